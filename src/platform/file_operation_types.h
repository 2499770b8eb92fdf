#pragma once

#include <QByteArray>
#include <QString>
#include <sys/types.h>
#include <functional>
#include <vector>

namespace orvane {

enum class FileOpKind { Copy, Move, Delete };

// Why a copy, move or delete stopped. `Cancelled` is the user's choice and is
// never shown as an error.
enum class FileOpError {
  Cancelled,
  SourceMissing,
  DestinationMissing,
  TargetInsideSource,
  SameFolder,
  SameFile,
  TypeMismatch,
  NotRegularFile,
  NoFreeName,
  ReadFailed,
  WriteFailed,
  VerifyFailed,
  CreateFolderFailed,
  RenameFailed,
  RemoveFailed,
};

const char* FileOpErrorText(FileOpError error);

struct FileOperationLog;

struct FileOperationRequest {
  FileOpKind kind = FileOpKind::Copy;
  std::vector<QByteArray> sources;  // full paths of files and folders
  QByteArray destination;           // the folder they go into (copy and move)
  bool renameOnCollision = false;   // "name (2).ext" instead of the overwrite question
  bool toTrash = false;             // a delete moves to the desktop's Trash instead
  FileOperationLog* log = nullptr;  // where the operation notes what it did, for an undo
};

enum class OverwriteAnswer { Yes, YesToAll, No, NoToAll, Cancel };

// What a running operation asks and tells the user. The program answers with
// dialogs; tests answer from a script.
class FileOperationQuestions {
 public:
  virtual ~FileOperationQuestions() = default;
  // Before anything is deleted, saying whether it goes to the Trash or is
  // deleted permanently.
  virtual bool ConfirmDelete(const std::vector<QByteArray>& paths, bool toTrash) = 0;
  // An entry's volume has no usable Trash (`reason` says why): true deletes it
  // permanently instead, and any further such entries of the same operation.
  virtual bool OfferPermanentDelete(const QByteArray& path, const QString& reason) = 0;
  virtual OverwriteAnswer AskOverwrite(const QByteArray& existing, const QByteArray& incoming) = 0;
  // Units are bytes plus one per entry; Progress returns false when the user cancels.
  virtual void Begin(FileOpKind kind, qint64 totalUnits) = 0;
  virtual bool Progress(qint64 doneUnits, const QByteArray& currentPath) = 0;
  virtual void End() = 0;
  // The reason an operation failed, naming the file concerned.
  virtual void ShowError(FileOpKind kind, const QString& message) = 0;
};

// The one place file bytes are written, so a test can make the disk fill up.
using WriteFunction = std::function<ssize_t(int fd, const void* data, size_t size)>;

}  // namespace orvane
