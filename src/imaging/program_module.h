#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace orvane {

// How the loader recognises a module: its file, the call returning its
// version and the version this program was built with, and the calls it must export.
struct ModuleIdentity {
  std::string fileName;
  std::string versionCall;
  int version = 0;
  std::vector<std::string> calls;
  // What the user loses without it, for the one line on stderr.
  std::string withoutIt;
};

// A part of the program that links many shared libraries of its own (FFmpeg,
// the codecs of today's picture formats), kept out of every program's start:
// loaded on first use from the first of its folders that holds it, with its
// libraries kept local to it, and never unloaded.
class ProgramModule {
 public:
  // `reportFailure` writes the reason to stderr once when the module does not load.
  ProgramModule(ModuleIdentity identity, std::vector<std::filesystem::path> folders, bool reportFailure = false);
  ProgramModule(const ProgramModule&) = delete;
  ProgramModule& operator=(const ProgramModule&) = delete;

  // One of the identity's calls, loading the module on the first use from
  // any thread; null when the module cannot be loaded.
  void* call(const std::string& name);
  // Why the module did not load (each file tried and the system loader's
  // answer); empty when it did.
  const std::string& loadFailure();

 private:
  void Load();

  ModuleIdentity identity_;
  std::vector<std::filesystem::path> folders_;
  bool reportFailure_ = false;
  std::once_flag once_;
  bool loaded_ = false;
  std::vector<void*> calls_;
  std::string failure_;
};

// Beside the program, the installed library folder, then the build's output
// folder (for a program run from elsewhere).
std::vector<std::filesystem::path> ProgramModuleFolders();

}  // namespace orvane
