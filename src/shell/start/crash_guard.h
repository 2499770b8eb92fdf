#pragma once

#include "platform/settings_file/settings_store.h"

namespace orvane {

// Whether the previous run ended cleanly. "LastOK" is 0 while a folder's
// thumbnails are being made and 1 after a clean close, so a run that died
// making thumbnails (a picture that crashes a decoder) is known at the next
// start, whose first scan then lists the files without making thumbnails.
class CrashGuard {
 public:
  // Reads "LastOK" under "StartUp" (default 1).
  explicit CrashGuard(SettingsStore& store);

  bool LastRunOK() const { return lastRunOK_; }
  // The first scan after a crash has been listed without thumbnails; every
  // later one works normally.
  void Recovered() { lastRunOK_ = true; }

  // Before a thumbnail job starts: "LastOK" = 0.
  void ThumbnailJobStarted();
  // At a clean close: "LastOK" = 1.
  void CleanClose();

 private:
  SettingsStore& store_;
  bool lastRunOK_ = true;
};

}  // namespace orvane
