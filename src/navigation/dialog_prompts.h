#pragma once

#include <QImage>
#include <QPointer>

#include "navigation/navigation_services.h"

namespace orvane {

class FolderTree;

// The program's answers to navigation's questions: the folder picker,
// message boxes, the file-operation windows, the desktop's file manager and
// the folder properties dialog.
class DialogPrompts : public NavigationPrompts {
 public:
  DialogPrompts(VolumeSource& volumes, SpecialFolders& specialFolders, QByteArray gvfsFolder);

  // The main window's tree, which lists a folder made in the picker as well.
  void setMainTree(FolderTree* tree);
  // The skin strip the picker paints along its left edge.
  void setSideStrip(const QImage& strip) { sideStrip_ = strip; }

  QByteArray PickFolder(QWidget* owner, const QByteArray& startPath, const QString& caption) override;
  std::optional<QString> AskNewFolderName(QWidget* owner) override;
  bool ConfirmFolderMove(QWidget* owner, const QByteArray& destination) override;
  void ShowMessage(QWidget* owner, const QString& text) override;
  void OpenInFileManager(const QByteArray& folder) override;
  void ShowFolderProperties(QWidget* owner, const QByteArray& folder) override;
  Status<FileOpError> RunFileOperation(QWidget* owner, const FileOperationRequest& request) override;

 private:
  VolumeSource& volumes_;
  SpecialFolders& specialFolders_;
  QByteArray gvfsFolder_;
  QPointer<FolderTree> mainTree_;
  QImage sideStrip_;
};

}  // namespace orvane
