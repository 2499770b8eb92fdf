/*
 * Scanning through the SANE library singleton: it checks whether any device exists, lets the user
 * pick one by label, and scans it in colour. SelectSource returns the device name that Acquire
 * expects.
 */
#include "shell/commands/sane_scanner.h"

#include <QInputDialog>

#include "platform/sane/sane_library.h"

namespace orvane {

// The device list is queried again on each call and is not cached here.
bool SaneScanner::Available() { return !SaneLibrary::Instance().Devices().empty(); }

std::optional<QString> SaneScanner::SelectSource(QWidget* owner) {
  const std::vector<SaneLibrary::Device> devices = SaneLibrary::Instance().Devices();
  if (devices.empty()) return std::nullopt;
  QStringList labels;
  for (const SaneLibrary::Device& device : devices) labels << device.label;
  bool chosen = false;
  const QString label = QInputDialog::getItem(owner, QStringLiteral("Select Source"), QStringLiteral("Scanner:"),
                                              labels, 0, false, &chosen);
  if (!chosen) return std::nullopt;
  // The dialog is not editable, so the label is always one from the list. If two devices share a
  // label, the first of them is chosen.
  return devices[static_cast<std::size_t>(labels.indexOf(label))].name;
}

std::optional<QImage> SaneScanner::Acquire(const QString& device) { return SaneLibrary::Instance().ScanColour(device); }

}  // namespace orvane
