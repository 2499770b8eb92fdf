#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace orvane {

// SANE, loaded at run time from "libsane.so.1" on first use and kept until
// program end: SANE's backends do not all come back cleanly from an exit and
// a second init. Without the library there are no devices and no scans.
// Main thread only.
class SaneLibrary {
 public:
  struct Device {
    QString name;    // what sane_open takes
    QString label;   // vendor and model, for the chooser
  };

  // The one binding of the process; the first call loads the library.
  static SaneLibrary& Instance();

  SaneLibrary(const SaneLibrary&) = delete;
  SaneLibrary& operator=(const SaneLibrary&) = delete;

  bool Loaded() const;
  std::vector<Device> Devices();
  // One picture from the device in colour at 8 bits per sample.
  std::optional<QImage> ScanColour(const QString& device);

 // The bound entries; opaque outside the binding.
  struct Api;

 private:
  SaneLibrary();
  ~SaneLibrary();
  std::unique_ptr<Api> api_;
};

}  // namespace orvane
