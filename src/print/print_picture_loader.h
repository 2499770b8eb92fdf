#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "print/print_picture_decode.h"

namespace orvane {

// One picture to read for the layout: `id` names the picture object it is
// for (0: a picture still to be added).
struct PrintPictureJob {
  int id = 0;
  std::string path;
  PrintNeed need;
};

struct PrintPictureResult {
  PrintPictureJob job;
  DecodedPrintPicture picture;
};

// Reads pictures for the layout on worker threads (one per core, two by
// default), in the order asked. `resultsReady` is called on a worker thread
// after a result was stored; the owner fetches them with TakeResults.
class PrintPictureLoader {
 public:
  explicit PrintPictureLoader(std::function<void()> resultsReady, int threads = 2);
  ~PrintPictureLoader();
  PrintPictureLoader(const PrintPictureLoader&) = delete;
  PrintPictureLoader& operator=(const PrintPictureLoader&) = delete;

  void Add(PrintPictureJob job);
  // Results in the order their jobs were added, each handed out once.
  std::vector<PrintPictureResult> TakeResults();
  // Forgets the queued jobs and the results of the running ones.
  void Cancel();
  // Jobs added and not yet taken as results.
  int Outstanding() const;

 private:
  void Run();

  std::function<void()> resultsReady_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<long, PrintPictureJob>> queue_;
  // Finished results by sequence number; handed out in sequence.
  std::vector<std::pair<long, PrintPictureResult>> done_;
  long nextSequence_ = 0;  // of the next job added
  long nextHandedOut_ = 0; // the sequence TakeResults waits for
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace orvane
