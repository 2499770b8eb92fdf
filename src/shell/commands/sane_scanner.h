#pragma once

#include "shell/commands/command_services.h"

namespace orvane {

// "Scan/Aquire..." on SANE: any device present, a chooser, a colour scan.
// The library is loaded at the first scan.
class SaneScanner : public ScannerService {
 public:
  bool Available() override;
  std::optional<QString> SelectSource(QWidget* owner) override;
  std::optional<QImage> Acquire(const QString& device) override;
};

}  // namespace orvane
