#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <memory>

#include "platform/file_operation_types.h"

class QProgressDialog;
class QWidget;

namespace orvane {

// The windows of a copy, move or delete: the delete confirmation, the offer
// of a permanent delete where there is no Trash, the overwrite question, a
// progress window with Cancel once the operation has lasted half a second,
// and the error message.
class FileOperationDialogs : public FileOperationQuestions {
 public:
  explicit FileOperationDialogs(QWidget* owner);
  ~FileOperationDialogs() override;

  bool ConfirmDelete(const std::vector<QByteArray>& paths, bool toTrash) override;
  bool OfferPermanentDelete(const QByteArray& path, const QString& reason) override;
  OverwriteAnswer AskOverwrite(const QByteArray& existing, const QByteArray& incoming) override;
  void Begin(FileOpKind kind, qint64 totalUnits) override;
  bool Progress(qint64 doneUnits, const QByteArray& currentPath) override;
  void End() override;
  void ShowError(FileOpKind kind, const QString& message) override;

  static constexpr int kShowProgressAfterMs = 500;

 private:
  QPointer<QWidget> owner_;
  std::unique_ptr<QProgressDialog> progress_;
  QElapsedTimer started_;
  QElapsedTimer lastEvents_;
  FileOpKind kind_ = FileOpKind::Copy;
  qint64 total_ = 0;
};

}  // namespace orvane
