// Timings of the browsing model that orvane-cli does not print:
//   browsing_bench scan FOLDER [REPEATS]      list + size/time + name sort of a folder
//   browsing_bench warm FOLDER CACHEDIR       a run of the folder sequence's scan and
//                                             worker: time to the first screenful and to the end
#include <QCoreApplication>
#include <QObject>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "browser/thumbnail_cache/thumbnail_cache_prefetch.h"
#include "browser/file_list/folder_scan.h"
#include "browser/thumbnail_worker/thumbnail_worker.h"
#include "browser/thumbnail_worker/thumbnail_worker_events.h"
#include "browser/thumbnail_cache/thumbnail_cache_store.h"
#include "browser/thumbnail_worker/thumbnail_maker.h"

namespace {

using namespace orvane;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int Scan(const std::string& folder, int repeats) {
  std::vector<double> times;
  int count = 0;
  for (int i = 0; i < repeats; ++i) {
    FileList list;
    const auto start = Clock::now();
    count = ScanFolder(folder, DefaultMediaKinds(), FilterState{}, list).count;
    times.push_back(Ms(Clock::now() - start));
  }
  std::sort(times.begin(), times.end());
  std::printf("scan %d files: min %.1f ms, median %.1f ms\n", count, times.front(), times[times.size() / 2]);
  return 0;
}

// Notes when the grid would get its first screenful and when the run ends.
class Receiver : public QObject {
 public:
  Clock::time_point firstScreenful{}, ended{};
  bool event(QEvent* e) override {
    if (e->type() == ThumbRangeDoneEvent::eventType()) {
      if (static_cast<ThumbRangeDoneEvent*>(e)->firstScreenful() && firstScreenful == Clock::time_point{})
        firstScreenful = Clock::now();
      return true;
    }
    if (e->type() == ThumbRunEndedEvent::eventType()) {
      ended = Clock::now();
      QCoreApplication::quit();
      return true;
    }
    return QObject::event(e);
  }
};

// One visit of the folder, as the folder sequence makes it.
void WarmVisit(const char* label, const std::string& folder, const std::string& cacheFolder) {
  Receiver receiver;
  const auto start = Clock::now();
  // The existing cache opens while the folder is listed, as in the sequence.
  const CachePlacement placement{true, cacheFolder};
  auto prefetch = std::make_shared<CachePrefetch>(FolderCacheOpener(placement, CacheOpening::kExistingOnly), folder);
  FileList list;
  const int count = ScanFolder(folder, DefaultMediaKinds(), FilterState{}, list).count;
  const auto scanned = Clock::now();
  ThumbnailBuffer buffer(list.size());
  const PictureThumbnailMaker maker{ThumbnailOptions{}};
  ThumbnailRequest request;
  request.Owner = &receiver;
  request.Folder = folder;
  request.Start = 0;
  request.End = 50;
  request.Screenful = 50;  // (6 visible rows + 4) × 5 columns
  request.Jobs = 2;
  ThumbnailWorker jet(request, list, buffer, maker, CachePrefetch::OpenerFor(prefetch, FolderCacheOpener(placement)));
  QCoreApplication::exec();
  jet.WaitFor();
  const ThumbRunCounts counts = jet.counts();
  std::printf(
      "warm %d files, %s: from the folder's selection first screenful %.1f ms, all %.1f ms "
      "(listing %.1f ms; %d from cache, %d made)\n",
      count, label, Ms(receiver.firstScreenful - start), Ms(receiver.ended - start), Ms(scanned - start),
      counts.fromCache, counts.made);
}

// The first visit in a fresh process, and a later one in a process that has
// browsed before (as the browser is: its freed memory is reused).
int Warm(int argc, char** argv, const std::string& folder, const std::string& cacheFolder) {
  QCoreApplication app(argc, argv);
  WarmVisit("first visit in a new process", folder, cacheFolder);
  WarmVisit("next visit", folder, cacheFolder);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "scan" && argc >= 3) return Scan(argv[2], argc > 3 ? std::atoi(argv[3]) : 5);
  if (mode == "warm" && argc >= 4) return Warm(argc, argv, argv[2], argv[3]);
  std::fprintf(stderr, "usage: browsing_bench scan FOLDER [REPEATS] | warm FOLDER CACHEDIR\n");
  return 2;
}
