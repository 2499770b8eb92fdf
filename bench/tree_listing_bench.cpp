// How long the folder tree holds the event loop when a folder of many
// sub-folders is opened: the time until the list shows and can be scrolled,
// the longest stall while the expand buttons fill in, and the time until all
// sub-folder tests are done. The folder comes from ORVANE_BENCH_FOLDER
// (bench/run-navigation.sh makes one of 20,000 sub-folders).
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "navigation/folder_tree.h"
#include "navigation/folder_tree_view.h"
#include "navigation/navigation_services.h"
#include "platform/folder_listing.h"
#include "platform/path_helpers.h"
#include "platform/shell_folders.h"
#include "platform/system_volume_source.h"
#include "support/no_prompts.h"

namespace orvane {
namespace {

void BM_OpenFolderOfManySubfolders(benchmark::State& state) {
  const char* folder = std::getenv("ORVANE_BENCH_FOLDER");
  if (!folder) {
    state.SkipWithError("ORVANE_BENCH_FOLDER is not set");
    return;
  }
  const QByteArray big = WithoutTrailingSeparator(folder);
  SystemVolumeSource volumes;
  SpecialFolders specialFolders;
  testing::NoPrompts prompts;  // never asked while a folder is listed
  NavigationServices services{volumes, specialFolders, prompts, {}};
  double firstScrollMs = 0, longestStallMs = 0, allTestedMs = 0;
  qint64 children = 0;
  for (auto _ : state) {
    FolderTree tree(services, FolderTree::Mode::Browser);
    tree.resize(300, 800);
    tree.show();
    tree.BuildTree();
    tree.SelectPath(FolderOf(big));
    QTreeWidgetItem* parent = tree.Selected();
    QTreeWidgetItem* node = nullptr;
    for (int i = 0; parent && i < parent->childCount(); ++i)
      if (AsFolderNode(parent->child(i))->name == FileNameOf(big)) node = parent->child(i);
    if (!node) {
      state.SkipWithError("the folder is not in the tree");
      return;
    }
    QApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    tree.OpenNode(node);
    // The user's scroll lands on the next turn of the event loop.
    QScrollBar* bar = tree.treeView()->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    QApplication::processEvents();
    const double first = clock.nsecsElapsed() / 1e6;

    double longest = 0;
    qint64 last = clock.nsecsElapsed();
    int step = 0;
    while (tree.isListingPending()) {
      bar->setValue((bar->maximum() / 97) * (++step % 97));
      QApplication::processEvents();
      const qint64 now = clock.nsecsElapsed();
      longest = std::max(longest, (now - last) / 1e6);
      last = now;
    }
    const double all = clock.nsecsElapsed() / 1e6;
    state.SetIterationTime(first / 1000);
    firstScrollMs = std::max(firstScrollMs, first);
    longestStallMs = std::max(longestStallMs, longest);
    allTestedMs = std::max(allTestedMs, all);
    children = node->childCount();
  }
  state.counters["subfolders"] = static_cast<double>(children);
  state.counters["first_scroll_ms"] = firstScrollMs;
  state.counters["longest_stall_ms"] = longestStallMs;
  state.counters["all_tested_ms"] = allTestedMs;
}
// The part of opening that reads and sorts the names.
void BM_ListAndSortSubfolders(benchmark::State& state) {
  const char* folder = std::getenv("ORVANE_BENCH_FOLDER");
  if (!folder) {
    state.SkipWithError("ORVANE_BENCH_FOLDER is not set");
    return;
  }
  for (auto _ : state) {
    std::vector<QByteArray> names = ListSubfolders(folder);
    SortFolderNames(names);
    benchmark::DoNotOptimize(names.data());
  }
}
BENCHMARK(BM_ListAndSortSubfolders)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_OpenFolderOfManySubfolders)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
