// The batch dialog's work, timed the way a user meets it:
//   batch_bench convert OUT FILE...   every file to JPEG quality 85 in OUT, two workers
//   batch_bench export OUT FILE...    160 x 120 JPEG thumbnails in OUT, two workers
//   batch_bench dialog FOLDER         the dialog on every file of FOLDER: time to its
//                                     list painted, then the time of "&Rename" to IMG_
// convert and export print nothing; the script times the whole process, as it
// does for the peers. dialog prints "list_ms N" and "rename_ms N".
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "batch/batch_files_dialog.h"
#include "batch/batch_workers.h"
#include "batch/new_names.h"
#include "batch/picture_jobs.h"
#include "batch/rename_templates.h"

namespace {

using namespace orvane;

constexpr int kJpegQuality = 85;
constexpr int kTrueColour = 24;

int Usage() {
  std::fprintf(stderr, "usage: batch_bench convert|export OUT FILE... | batch_bench dialog FOLDER\n");
  return 2;
}

// The sources as the dialog would plan them: each keeps its name, gets the
// output's extension and lands in `out`.
std::vector<OutputPlan> Plans(const std::string& out, std::vector<std::string> paths, const std::string& extension) {
  std::vector<OutputPlan> plans;
  for (const std::string& path : paths) {
    const std::filesystem::path source(path);
    plans.push_back({path, out + "/" + OutputFileName(source.filename().string(), extension), false});
  }
  return plans;
}

template <typename Job>
int RunPictureJobs(const std::vector<OutputPlan>& plans, Job job) {
  std::atomic<int> failed{0};
  BatchWorkers workers(
      plans.size(), [&](std::size_t i) { if (job(plans[i]).outcome != JobOutcome::kWritten) ++failed; },
      [](std::size_t) {});
  workers.Wait();
  if (failed > 0) std::fprintf(stderr, "%d files not written\n", failed.load());
  return failed > 0 ? 1 : 0;
}

// Stops the clock when the list has painted for the first time.
class FirstPaint : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return QObject::eventFilter(watched, event);
  }
};

int TimeDialog(int argc, char** argv, const std::string& folder) {
  QApplication app(argc, argv);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  RenameTemplates templates;

  QElapsedTimer clock;
  clock.start();
  auto* dialog = new BatchFilesDialog(folder, names, templates, {});
  auto* list = dialog->findChild<QTreeView*>(QStringLiteral("ListView1"));
  FirstPaint firstPaint;
  list->viewport()->installEventFilter(&firstPaint);
  dialog->show();
  while (!firstPaint.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
  std::printf("list_ms %lld\n", static_cast<long long>(clock.elapsed()));

  QPointer<BatchFilesDialog> open(dialog);
  QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("Txt_Prefix")), QStringLiteral("IMG_"));
  QApplication::processEvents();
  clock.restart();
  dialog->findChild<QPushButton*>(QStringLiteral("Btn_OK"))->click();
  const qint64 renameMs = clock.elapsed();
  std::printf("rename_ms %lld\n", static_cast<long long>(renameMs));
  // Every file renamed closes the dialog; one still open kept some names.
  QApplication::processEvents();
  if (open) {
    std::fprintf(stderr, "the dialog stayed open: some files kept their names\n");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string mode = argv[1];
  if (mode == "dialog") return TimeDialog(argc, argv, argv[2]);
  if (argc < 4) return Usage();
  const std::string out = argv[2];
  const std::vector<std::string> files(argv + 3, argv + argc);
  if (mode == "convert") {
    return RunPictureJobs(Plans(out, files, "jpg"),
                          [](const OutputPlan& plan) { return ConvertPicture(plan, kTrueColour, kJpegQuality); });
  }
  if (mode == "export") {
    ThumbnailSettings settings;
    settings.box = {160, 120};
    return RunPictureJobs(Plans(out, files, "jpg"),
                          [&](const OutputPlan& plan) { return ExportThumbnail(plan, settings); });
  }
  return Usage();
}
