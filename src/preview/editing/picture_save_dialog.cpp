/*
 * Builds a modal save dialog with five format filters. It proposes the given name's base and
 * suffix and returns the first selected path, or an empty string when the dialog is cancelled.
 */
#include "preview/editing/picture_save_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace orvane {

QString AskSavePicturePath(QWidget* parent, const QString& proposedName, const QString& folder) {
  const QStringList filters = {
      QStringLiteral("Bitmap image (*.bmp)"), QStringLiteral("GIF image   (*.gif)"),
      QStringLiteral("JPEG image  (*.jpg)"),  QStringLiteral("PNG image   (*.png)"),
      QStringLiteral("TIFF image  (*.tif)"),
  };
  const QFileInfo proposed(proposedName);
  QFileDialog dialog(parent, QStringLiteral("Save current image as"), folder);
  dialog.setObjectName(QStringLiteral("SavePictureDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  // A name typed without an extension gets the proposed name's suffix.
  dialog.setDefaultSuffix(proposed.suffix());
  // completeBaseName drops only the last suffix, so "a.b.jpg" proposes "a.b".
  dialog.selectFile(proposed.completeBaseName());
  // JPEG is offered first; the dialog may have tidied the captions.
  dialog.selectNameFilter(dialog.nameFilters().value(2));
  // Cancelling and an empty selection both give an empty path.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace orvane
