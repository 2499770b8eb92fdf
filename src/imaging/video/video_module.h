#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "imaging/program_module.h"
#include "imaging/video/video_module_interface.h"

namespace orvane {

// The video module (FFmpeg behind video_module_interface.h), loaded on first
// use from the first of its folders that holds it, and never unloaded.
class VideoModule {
 public:
  static constexpr const char* kFileName = "orvane_video_module.so";

  // `reportFailure` writes the reason to stderr once when the module does not load.
  explicit VideoModule(std::vector<std::filesystem::path> folders, bool reportFailure = false);
  // The module's code linked into the program itself (the fuzz target).
  explicit VideoModule(OrvaneVideoReadFirstFrameCall readFirstFrame);
  VideoModule(const VideoModule&) = delete;
  VideoModule& operator=(const VideoModule&) = delete;

  // Loads the module on the first call from any thread; null when it cannot be loaded.
  OrvaneVideoReadFirstFrameCall readFirstFrame();
  // Why the module did not load (each file tried and the system loader's
  // answer); empty when it did.
  const std::string& loadFailure();

 private:
  ProgramModule module_;
  OrvaneVideoReadFirstFrameCall linked_ = nullptr;
};

// Where the program looks for its modules (ProgramModuleFolders()).
std::vector<std::filesystem::path> ProgramVideoModuleFolders();

// The program's module, from ProgramModuleFolders(). A failure to load it
// is written once to stderr: every video then shows the placeholder picture.
VideoModule& ProgramVideoModule();

}  // namespace orvane
