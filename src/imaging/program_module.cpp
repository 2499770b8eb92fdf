/*
 * Loads a shared library on first use and hands out the calls it exports. call runs Load through
 * std::call_once, so concurrent first callers wait for one load, and then returns the pointer
 * stored at the same index as the name in the identity's call list. Load tries the folders in
 * order and keeps the first file whose version call returns the expected version and which exports
 * every listed call. Otherwise failure_ collects one reason per folder tried.
 */
#include "imaging/program_module.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <utility>

namespace orvane {

ProgramModule::ProgramModule(ModuleIdentity identity, std::vector<std::filesystem::path> folders, bool reportFailure)
    : identity_(std::move(identity)), folders_(std::move(folders)), reportFailure_(reportFailure) {}

void* ProgramModule::call(const std::string& name) {
  // call_once orders the writes to loaded_, calls_ and failure_ before every later read, on any
  // thread.
  std::call_once(once_, [this] {
    Load();
    if (!loaded_ && reportFailure_)
      std::fprintf(stderr, "orvane: %s; %s\n", failure_.c_str(), identity_.withoutIt.c_str());
  });
  const auto at = std::find(identity_.calls.begin(), identity_.calls.end(), name);
  if (!loaded_ || at == identity_.calls.end()) return nullptr;
  return calls_[static_cast<std::size_t>(at - identity_.calls.begin())];
}

const std::string& ProgramModule::loadFailure() {
  // An empty name only forces the load; the returned pointer is discarded.
  call(std::string());
  return failure_;
}

void ProgramModule::Load() {
  std::vector<std::string> reasons;
  for (const auto& folder : folders_) {
    const std::filesystem::path file = folder / identity_.fileName;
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
    const auto version = reinterpret_cast<int (*)()>(dlsym(handle, identity_.versionCall.c_str()));
    std::vector<void*> calls;
    for (const auto& name : identity_.calls) {
      // Missing symbols are left out, so the count check below catches any of them.
      if (void* call = dlsym(handle, name.c_str())) calls.push_back(call);
    }
    // A missing version call, another version or a missing symbol rejects the file and moves on to
    // the next folder.
    if (version && version() == identity_.version && calls.size() == identity_.calls.size()) {
      calls_ = std::move(calls);
      loaded_ = true;
      // The handle stays open, so the stored pointers remain valid for the process's life.
      return;
    }
    reasons.push_back(file.string() + " is of another version");
    dlclose(handle);
  }
  if (reasons.empty()) reasons.emplace_back("no folder to look in");
  failure_ = identity_.fileName + " cannot be loaded";
  // Reasons are joined as "name cannot be loaded: not in A; B is of another version".
  for (std::size_t i = 0; i < reasons.size(); ++i) (failure_ += i == 0 ? ": " : "; ") += reasons[i];
}

std::vector<std::filesystem::path> ProgramModuleFolders() {
  std::vector<std::filesystem::path> folders;
  std::error_code error;
  // Without /proc the program's own folders are skipped and only the build folder remains.
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    folders.push_back(program.parent_path());
#ifdef ORVANE_MODULE_INSTALL_FOLDER
    // Installed, modules sit in a library folder beside bin/ (cmake --install, the package).
    folders.push_back(program.parent_path().parent_path() / ORVANE_MODULE_INSTALL_FOLDER);
#endif
  }
#ifdef ORVANE_MODULE_BUILD_FOLDER
  // Keeps the build folder from being tried twice when the program runs from it.
  if (folders.empty() || folders.front() != ORVANE_MODULE_BUILD_FOLDER) folders.emplace_back(ORVANE_MODULE_BUILD_FOLDER);
#endif
  return folders;
}

}  // namespace orvane
