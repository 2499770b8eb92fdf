#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "common/result.h"
#include "platform/file_operation_types.h"

class QWidget;

namespace orvane {

class FileOperationJournal;
class FolderMemory;
class SpecialFolders;
class VolumeSource;

// The folder watcher as navigation needs it: deleting or moving the shown
// folder first stops the watch on it.
class FolderWatcherControl {
 public:
  virtual ~FolderWatcherControl() = default;
  virtual void StopWatching() = 0;
};

// The files listed for the shown folder, by position in the list.
class ListedFiles {
 public:
  virtual ~ListedFiles() = default;
  // The position of a listed file, -1 when it is not listed.
  virtual int FindFileByName(const QByteArray& name) const = 0;
  virtual QByteArray FileNameAt(int position) const = 0;
};

// Everything navigation asks of the user or hands to the desktop. The program
// answers with dialogs (DialogPrompts); tests answer from a script.
class NavigationPrompts {
 public:
  virtual ~NavigationPrompts() = default;
  // The folder picker: the chosen folder, or empty when it was cancelled.
  virtual QByteArray PickFolder(QWidget* owner, const QByteArray& startPath,
                                const QString& caption) = 0;
  // The name for "New Folder..."; nothing when cancelled.
  virtual std::optional<QString> AskNewFolderName(QWidget* owner) = 0;
  // "Move folder to <destination>" with Yes and No.
  virtual bool ConfirmFolderMove(QWidget* owner, const QByteArray& destination) = 0;
  virtual void ShowMessage(QWidget* owner, const QString& text) = 0;
  // "Explore": the desktop's file manager on the folder.
  virtual void OpenInFileManager(const QByteArray& folder) = 0;
  virtual void ShowFolderProperties(QWidget* owner, const QByteArray& folder) = 0;
  // Copy, move or delete with confirmation, progress and the overwrite question.
  virtual Status<FileOpError> RunFileOperation(QWidget* owner,
                                               const FileOperationRequest& request) = 0;
};

// The services a folder tree and its commands work with; the main window owns
// them and hands the same ones to both trees (its own and the picker's).
struct NavigationServices {
  VolumeSource& volumes;
  SpecialFolders& specialFolders;
  NavigationPrompts& prompts;
  QByteArray gvfsFolder;                     // GVfs mounts listed under "My Network Place"
  FolderWatcherControl* watcher = nullptr;   // absent: nothing to stop
  ListedFiles* listedFiles = nullptr;        // absent: no file is listed
  FolderMemory* folderMemory = nullptr;      // absent: nothing is remembered
  FileOperationJournal* journal = nullptr;   // absent: nothing can be undone
  bool deleteToTrash = true;                 // "&Delete Files" moves to the Trash
};

}  // namespace orvane
