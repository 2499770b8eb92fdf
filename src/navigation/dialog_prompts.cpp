/*
 * Answers navigation's prompts with Qt dialogs and desktop services. Most calls are modal and
 * return the user's answer, but the folder properties dialog is shown without waiting. The folder
 * picker receives this same object as its prompts, together with the volume source, special
 * folders and gvfsFolder_ given at construction.
 */
#include "navigation/dialog_prompts.h"

#include <QDesktopServices>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

#include "navigation/file_operation_dialogs.h"
#include "navigation/folder_picker.h"
#include "navigation/folder_properties_dialog.h"
#include "navigation/folder_tree.h"
#include "platform/file_operations.h"

namespace orvane {

DialogPrompts::DialogPrompts(VolumeSource& volumes, SpecialFolders& specialFolders,
                             QByteArray gvfsFolder)
    : volumes_(volumes), specialFolders_(specialFolders), gvfsFolder_(std::move(gvfsFolder)) {}

// Held in a QPointer, so a destroyed tree reaches the picker as null rather than as a dangling
// pointer.
void DialogPrompts::setMainTree(FolderTree* tree) { mainTree_ = tree; }

QByteArray DialogPrompts::PickFolder(QWidget* owner, const QByteArray& startPath,
                                     const QString& caption) {
  // Assembled on each call with this object as the prompts, so questions the picker asks come back
  // here.
  NavigationServices services{volumes_, specialFolders_, *this, gvfsFolder_};
  return orvane::PickFolder(services, owner, startPath, caption, mainTree_, sideStrip_);
}

std::optional<QString> DialogPrompts::AskNewFolderName(QWidget* owner) {
  bool ok = false;
  const QString name = QInputDialog::getText(owner, QStringLiteral("New folder name"), QString(),
                                             QLineEdit::Normal, QStringLiteral("New_Folder"), &ok);
  // Only Cancel or closing gives nothing; OK on an empty field returns an empty name.
  if (!ok) return std::nullopt;
  return name;
}

// Only Yes moves; No, Escape and closing all return false.
bool DialogPrompts::ConfirmFolderMove(QWidget* owner, const QByteArray& destination) {
  return QMessageBox::question(owner, QStringLiteral("Move Folder"),
                               QStringLiteral("Move folder to ") + QFile::decodeName(destination),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void DialogPrompts::ShowMessage(QWidget* owner, const QString& text) {
  QMessageBox::warning(owner, QString(), text);
}

void DialogPrompts::OpenInFileManager(const QByteArray& folder) {
  // Percent-encoded bytes keep a name that is not UTF-8 intact.
  QDesktopServices::openUrl(QUrl::fromEncoded("file://" + folder.toPercentEncoding("/")));
}

// Not modal: returns at once, and the dialog deletes itself when it is closed.
void DialogPrompts::ShowFolderProperties(QWidget* owner, const QByteArray& folder) {
  auto* dialog = new FolderPropertiesDialog(folder, owner);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->show();
}

Status<FileOpError> DialogPrompts::RunFileOperation(QWidget* owner,
                                                    const FileOperationRequest& request) {
  // The dialogs, and any progress window they open, live only for this one operation.
  FileOperationDialogs dialogs(owner);
  return orvane::RunFileOperation(request, dialogs);
}

}  // namespace orvane
