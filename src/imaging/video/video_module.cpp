/*
 * Hands out the video module's first-frame call, either from a function linked into the program or
 * from a ProgramModule that loads the shared library on first use. Both readFirstFrame and
 * loadFailure check linked_ first, so a linked build never reaches the loader. ProgramVideoModule
 * keeps a single process-wide instance.
 */
#include "imaging/video/video_module.h"

#include <utility>

namespace orvane {
namespace {

constexpr const char* kReadFirstFrame = "orvane_video_read_first_frame";

ModuleIdentity VideoModuleIdentity() {
  // The identity gives the library file name, its version entry point and the version this build
  // expects, the one call it needs, and the text telling what a failed load means.
  return {VideoModule::kFileName, "orvane_video_module_version", ORVANE_VIDEO_MODULE_VERSION, {kReadFirstFrame},
          "videos show the placeholder picture"};
}

}  // namespace

VideoModule::VideoModule(std::vector<std::filesystem::path> folders, bool reportFailure)
    : module_(VideoModuleIdentity(), std::move(folders), reportFailure) {}

// No folders are given, so linked_ answers every call and the loader is never asked.
VideoModule::VideoModule(OrvaneVideoReadFirstFrameCall readFirstFrame)
    : module_(VideoModuleIdentity(), {}), linked_(readFirstFrame) {}

OrvaneVideoReadFirstFrameCall VideoModule::readFirstFrame() {
  if (linked_) return linked_;
  // module_.call returns an untyped address; the cast must match the declaration of
  // orvane_video_read_first_frame.
  return reinterpret_cast<OrvaneVideoReadFirstFrameCall>(module_.call(kReadFirstFrame));
}

const std::string& VideoModule::loadFailure() {
  // A static empty string, so the returned reference stays valid after the call.
  static const std::string kNone;
  return linked_ ? kNone : module_.loadFailure();
}

std::vector<std::filesystem::path> ProgramVideoModuleFolders() { return ProgramModuleFolders(); }

VideoModule& ProgramVideoModule() {
  // Worker threads may read videos up to the end of the process.
  static VideoModule* const module = new VideoModule(ProgramModuleFolders(), true);
  return *module;
}

}  // namespace orvane
