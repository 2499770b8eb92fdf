#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "navigation/navigation_services.h"

namespace orvane::testing {

// A person who answers nothing: no folder picked, no name given, every move
// and file operation declined.
class NoPrompts : public NavigationPrompts {
 public:
  QByteArray PickFolder(QWidget*, const QByteArray&, const QString&) override { return {}; }
  std::optional<QString> AskNewFolderName(QWidget*) override { return std::nullopt; }
  bool ConfirmFolderMove(QWidget*, const QByteArray&) override { return false; }
  void ShowMessage(QWidget*, const QString&) override {}
  void OpenInFileManager(const QByteArray&) override {}
  void ShowFolderProperties(QWidget*, const QByteArray&) override {}
  Status<FileOpError> RunFileOperation(QWidget*, const FileOperationRequest&) override {
    return Fail(FileOpError::Cancelled);
  }
};

}  // namespace orvane::testing
