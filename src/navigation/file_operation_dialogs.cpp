/*
 * Supplies the modal questions, progress window and error box that a file operation runs through.
 * The operation calls Begin, then Progress repeatedly, then End. Progress opens a window-modal
 * progress dialog once kShowProgressAfterMs have passed and reports a Cancel click by returning
 * false. Questions asked while that dialog is open are parented to it; otherwise they belong to
 * the owner, which is held as a QPointer.
 */
#include "navigation/file_operation_dialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>
#include <sys/stat.h>

#include "platform/path_helpers.h"

namespace orvane {
namespace {

QString Shown(const QByteArray& path) { return QFile::decodeName(FileNameOf(path)); }

QString Facts(const QByteArray& path) {
  struct stat st {};
  // A path stat cannot read yields an empty string, which leaves a blank line in the overwrite
  // question.
  if (::stat(path.constData(), &st) != 0) return {};
  const QLocale locale = QLocale::system();
  // Uses whole seconds only; the nanoseconds of st_mtim are dropped.
  const QDateTime modified = QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec);
  return QStringLiteral("%1, modified %2")
      .arg(locale.formattedDataSize(st.st_size), locale.toString(modified, QLocale::ShortFormat));
}

const char* Doing(FileOpKind kind) {
  switch (kind) {
    case FileOpKind::Copy: return "Copying";
    case FileOpKind::Move: return "Moving";
    case FileOpKind::Delete: return "Deleting";
  }
  // Reached only for a value outside the three kinds, and gives an empty verb.
  return "";
}

}  // namespace

FileOperationDialogs::FileOperationDialogs(QWidget* owner) : owner_(owner) {}

FileOperationDialogs::~FileOperationDialogs() = default;

bool FileOperationDialogs::ConfirmDelete(const std::vector<QByteArray>& paths, bool toTrash) {
  QMessageBox box(owner_);
  box.setIcon(QMessageBox::Warning);
  // An empty list also takes the multiple-item branch and reports 0 items.
  if (paths.size() == 1) {
    const bool folder = IsExistingFolder(paths.front());
    const QString name = Shown(paths.front());
    box.setWindowTitle(folder ? "Confirm Folder Delete" : "Confirm File Delete");
    if (toTrash) {
      box.setText(folder ? QStringLiteral("Are you sure you want to move the folder \"%1\" and everything in it "
                                          "to the Trash?")
                               .arg(name)
                         : QStringLiteral("Are you sure you want to move \"%1\" to the Trash?").arg(name));
    } else {
      box.setText(folder ? QStringLiteral("Are you sure you want to permanently delete the folder "
                                          "\"%1\" and everything in it?")
                               .arg(name)
                         : QStringLiteral("Are you sure you want to permanently delete \"%1\"?").arg(name));
    }
  } else {
    box.setWindowTitle("Confirm Multiple File Delete");
    box.setText(toTrash ? QStringLiteral("Are you sure you want to move these %1 items to the Trash?").arg(paths.size())
                        : QStringLiteral("Are you sure you want to permanently delete these %1 items?")
                              .arg(paths.size()));
    QStringList names;
    for (const QByteArray& path : paths) names << QFile::decodeName(path);
    // The count stays in the main text, and the full decoded paths go behind the details button.
    box.setDetailedText(names.join('\n'));
  }
  box.setInformativeText(toTrash ? "The desktop's Trash keeps them until it is emptied." : "This cannot be undone.");
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  // Enter confirms, while Escape or closing refuses.
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

bool FileOperationDialogs::OfferPermanentDelete(const QByteArray& path, const QString& reason) {
  // Parented to the progress window while it exists, so the box opens above that window-modal
  // dialog rather than behind it.
  QMessageBox box(progress_ ? static_cast<QWidget*>(progress_.get()) : owner_.data());
  box.setIcon(QMessageBox::Warning);
  box.setWindowTitle("No Trash");
  box.setText(QStringLiteral("\"%1\" cannot go to the Trash. %2").arg(Shown(path), reason));
  box.setInformativeText("Delete it permanently instead, and any other file here without a Trash? "
                         "This cannot be undone.");
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  // No is the default here, so a stray Enter keeps the file rather than destroying it.
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

OverwriteAnswer FileOperationDialogs::AskOverwrite(const QByteArray& existing,
                                                   const QByteArray& incoming) {
  QMessageBox box(progress_ ? static_cast<QWidget*>(progress_.get()) : owner_.data());
  box.setIcon(QMessageBox::Question);
  box.setWindowTitle("Confirm File Replace");
  box.setText(QStringLiteral("This folder already contains a file named \"%1\".").arg(Shown(existing)));
  box.setInformativeText(QStringLiteral("Would you like to replace the existing file\n    %1\n"
                                        "with this one?\n    %2")
                             .arg(Facts(existing), Facts(incoming)));
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No |
                         QMessageBox::NoToAll | QMessageBox::Cancel);
  box.setDefaultButton(QMessageBox::Yes);
  switch (box.exec()) {
    case QMessageBox::Yes: return OverwriteAnswer::Yes;
    case QMessageBox::YesToAll: return OverwriteAnswer::YesToAll;
    case QMessageBox::No: return OverwriteAnswer::No;
    case QMessageBox::NoToAll: return OverwriteAnswer::NoToAll;
    // Escape, closing and any other result map to Cancel.
    default: return OverwriteAnswer::Cancel;
  }
}

void FileOperationDialogs::Begin(FileOpKind kind, qint64 totalUnits) {
  kind_ = kind;
  // At least 1, so Progress never divides by zero. Both timers restart, so each operation gets its
  // own delay and its own throttle.
  total_ = std::max<qint64>(totalUnits, 1);
  started_.start();
  lastEvents_.start();
}

bool FileOperationDialogs::Progress(qint64 doneUnits, const QByteArray& currentPath) {
  // Created lazily once the operation has run 500 ms, so short operations never show a window.
  if (!progress_ && started_.elapsed() >= kShowProgressAfterMs) {
    progress_ = std::make_unique<QProgressDialog>(owner_);
    progress_->setWindowTitle(QStringLiteral("%1...").arg(QLatin1String(Doing(kind_))));
    progress_->setCancelButtonText("Cancel");
    // A per-mille scale, so unit totals larger than an int still map onto the bar.
    progress_->setRange(0, 1000);
    // Zero makes the dialog show at once instead of waiting for the dialog's own time estimate.
    progress_->setMinimumDuration(0);
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumWidth(420);
    progress_->show();
  }
  // Calls within 30 ms of the last event pass return the known Cancel state without relabelling or
  // processing events.
  if (lastEvents_.elapsed() < 30) return !(progress_ && progress_->wasCanceled());
  lastEvents_.restart();
  if (progress_) {
    progress_->setLabelText(QStringLiteral("%1 \"%2\"").arg(QLatin1String(Doing(kind_)), Shown(currentPath)));
    // Example: 250 of 1000 units sets 250, and a done count beyond the total is capped at 1000.
    progress_->setValue(static_cast<int>(std::min<qint64>(1000, doneUnits * 1000 / total_)));
    // Lets a Cancel click reach the dialog, while window modality keeps input away from the owner.
    QCoreApplication::processEvents();
    return !progress_->wasCanceled();
  }
  // Before the progress window shows, the owner repaints but takes no input.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  return true;
}

// Destroying the dialog closes it; a later Begin leads to a new one created lazily.
void FileOperationDialogs::End() { progress_.reset(); }

void FileOperationDialogs::ShowError(FileOpKind kind, const QString& message) {
  const char* title = kind == FileOpKind::Copy   ? "Error Copying File or Folder"
                      : kind == FileOpKind::Move ? "Error Moving File or Folder"
                                                 : "Error Deleting File or Folder";
  // Delete, and any other kind, share the delete title.
  QMessageBox::critical(owner_, title, message);
}

}  // namespace orvane
