#pragma once

#include <QByteArray>
#include <functional>
#include <optional>

namespace orvane {

// The special folder kinds the browser asks for.
enum SpecialFolderKind : int {
  kDesktopFolder = 0,    // the XDG Desktop folder
  kDocumentsFolder = 5,  // the XDG Documents folder
  kAppDataFolder = 26,   // $XDG_DATA_HOME/Orvane1000, the program's own data folder
};

// Where a special folder kind lives on this machine; nothing for other kinds.
std::optional<QByteArray> SystemSpecialFolder(int kind);

// Answers `SpecialFolderPath`, remembering the last kind asked and its answer,
// so the tree's many questions about the same folder cost one lookup.
class SpecialFolders {
 public:
  using Lookup = std::function<std::optional<QByteArray>(int kind)>;

  explicit SpecialFolders(Lookup lookup = SystemSpecialFolder) : lookup_(std::move(lookup)) {}

  // The folder of a kind, or nothing for a kind that names no special folder.
  std::optional<QByteArray> SpecialFolderPath(int kind);

  // For callers that only deal with the three known kinds.
  QByteArray Desktop() { return SpecialFolderPath(kDesktopFolder).value_or(QByteArray()); }
  QByteArray Documents() { return SpecialFolderPath(kDocumentsFolder).value_or(QByteArray()); }

 private:
  Lookup lookup_;
  int memoKind_ = -1;
  std::optional<QByteArray> memo_;
};

// There is no older system to tell apart: the AppData folder always applies.
constexpr bool IsWin2000OrLater() { return true; }

}  // namespace orvane
