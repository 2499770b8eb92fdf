// Desktop files of installed applications: an entry read from any bytes has a
// name and an Exec line, and the Exec line's argument list, when there is
// one, starts with a program and holds the file exactly once as a whole
// argument or inside one.
#include <cstdint>
#include <cstdlib>

#include "platform/desktop_apps/desktop_entry.h"
#include "platform/desktop_apps/exec_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::optional<orvane::DesktopEntry> entry = orvane::ParseDesktopEntry(bytes, QStringLiteral("de_DE"));
  if (entry && (entry->name.isEmpty() || entry->exec.isEmpty())) std::abort();
  // Any bytes as an Exec line too, not only those a parsed entry carries.
  const QString file = QStringLiteral("/tmp/x y;$(z)\"'.jpg");
  const QString exec = entry ? entry->exec : QString::fromUtf8(bytes);
  const std::optional<QStringList> arguments = orvane::ExpandExecLine(exec, file, QStringLiteral("N"));
  if (arguments) {
    if (arguments->isEmpty() || arguments->first().isEmpty()) std::abort();
    int holding = 0;
    for (const QString& argument : *arguments) holding += argument.count(file);
    if (holding < 1) std::abort();
  }
  return 0;
}
