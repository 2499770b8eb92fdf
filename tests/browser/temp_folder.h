#pragma once

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvane::testing {

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-browser-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    path_ = ::mkdtemp(buffer.data());
  }
  ~TempFolder() {
    std::error_code ec;
    // Folders made read-only by a test must be writable again to go.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->is_directory(ec)) ::chmod(it->path().c_str(), 0700);
    ::chmod(path_.c_str(), 0700);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  // Writes a file of `size` bytes; `modified` (if non-zero) becomes its write time.
  std::string write(const std::string& name, std::size_t size = 1, std::time_t modified = 0) const {
    const std::string file = *this / name;
    std::ofstream(file, std::ios::binary) << std::string(size, 'x');
    if (modified != 0) setTime(file, modified);
    return file;
  }
  std::string writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const std::string file = *this / name;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return file;
  }
  static void setTime(const std::string& file, std::time_t modified) {
    const timeval times[2] = {{modified, 0}, {modified, 0}};
    ::utimes(file.c_str(), times);
  }

 private:
  std::string path_;
};

// Local wall-clock time as a time_t, for files written "on" a date.
inline std::time_t LocalTime(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

}  // namespace orvane::testing
