#pragma once

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "support/file_bytes.h"

namespace orvane::testing {

// A fresh folder under the system's temporary folder, removed with its
// contents when the test ends.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-test-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    // Folders made read-only by a test must be writable again to go.
    ::chmod(path_.c_str(), 0700);
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->is_directory(ec)) ::chmod(it->path().c_str(), 0700);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  // Writes a file of `size` bytes; `modified` (if non-zero) becomes its write time.
  std::string write(const std::string& name, std::size_t size = 1, std::time_t modified = 0) const {
    const std::string path = file(name);
    WriteWholeFile(path, std::string(size, 'x'));
    if (modified != 0) setTime(path, modified);
    return path;
  }
  std::string writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const std::string path = file(name);
    WriteWholeFile(path, bytes);
    return path;
  }
  static void setTime(const std::string& path, std::time_t modified) {
    const timeval times[2] = {{modified, 0}, {modified, 0}};
    ::utimes(path.c_str(), times);
  }

 private:
  std::string path_;
};

}  // namespace orvane::testing
