#include "imaging/video/video_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <system_error>
#include <utility>

namespace orvane {

VideoModule::VideoModule(std::vector<std::filesystem::path> folders, bool reportFailure)
    : folders_(std::move(folders)), reportFailure_(reportFailure) {}

VideoModule::VideoModule(OrvaneVideoReadFirstFrameCall readFirstFrame) : readFirstFrame_(readFirstFrame) {}

OrvaneVideoReadFirstFrameCall VideoModule::readFirstFrame() {
  std::call_once(once_, [this] {
    if (readFirstFrame_) return;
    Load();
    if (!readFirstFrame_ && reportFailure_)
      std::fprintf(stderr, "orvane: %s; videos show the placeholder picture\n", failure_.c_str());
  });
  return readFirstFrame_;
}

const std::string& VideoModule::loadFailure() {
  readFirstFrame();
  return failure_;
}

void VideoModule::Load() {
  std::vector<std::string> reasons;
  for (const auto& folder : folders_) {
    const std::filesystem::path file = folder / kFileName;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
      reasons.push_back("not in " + folder.string());
      continue;
    }
    // Bound now, so a module that does not fit this system fails here and not mid-read.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      reasons.emplace_back(dlerror());
      continue;
    }
    const auto version = reinterpret_cast<OrvaneVideoModuleVersionCall>(dlsym(handle, "orvane_video_module_version"));
    const auto read = reinterpret_cast<OrvaneVideoReadFirstFrameCall>(dlsym(handle, "orvane_video_read_first_frame"));
    if (version && read && version() == ORVANE_VIDEO_MODULE_VERSION) {
      readFirstFrame_ = read;
      return;
    }
    reasons.push_back(file.string() + " is of another version");
    dlclose(handle);
  }
  if (reasons.empty()) reasons.emplace_back("no folder to look in");
  failure_ = kFileName;
  failure_ += " cannot be loaded";
  for (std::size_t i = 0; i < reasons.size(); ++i) (failure_ += i == 0 ? ": " : "; ") += reasons[i];
}

std::vector<std::filesystem::path> ProgramVideoModuleFolders() {
  std::vector<std::filesystem::path> folders;
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    folders.push_back(program.parent_path());
#ifdef ORVANE_VIDEO_MODULE_INSTALL_FOLDER
    // Installed, the module sits in a library folder beside bin/ (cmake --install, the package).
    folders.push_back(program.parent_path().parent_path() / ORVANE_VIDEO_MODULE_INSTALL_FOLDER);
#endif
  }
#ifdef ORVANE_VIDEO_MODULE_BUILD_FOLDER
  if (folders.empty() || folders.front() != ORVANE_VIDEO_MODULE_BUILD_FOLDER)
    folders.emplace_back(ORVANE_VIDEO_MODULE_BUILD_FOLDER);
#endif
  return folders;
}

VideoModule& ProgramVideoModule() {
  // Worker threads may read videos up to the end of the process.
  static VideoModule* const module = new VideoModule(ProgramVideoModuleFolders(), true);
  return *module;
}

}  // namespace orvane
