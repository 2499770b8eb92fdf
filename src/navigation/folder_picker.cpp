/*
 * Builds the modal folder picker around a FolderTree in picker mode, which can neither edit nor
 * take drops. The chosen folder follows the tree's selection, but only when that selection names
 * an existing folder on a ready drive, and the label above the tree shows it. "New Folder..."
 * makes a folder inside the selected one and relists it both here and in the main window's tree.
 * PickFolder wires these together, preselects the start path, runs the dialog and returns the
 * choice or an empty path.
 */
#include "navigation/folder_picker.h"

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <sys/stat.h>

#include "navigation/folder_tree.h"
#include "navigation/folder_tree_view.h"
#include "platform/drive_naming.h"
#include "platform/path_helpers.h"

namespace orvane {

FolderPickerDialog::FolderPickerDialog(NavigationServices& services, const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      services_(services) {
  setObjectName(QStringLiteral("Frm_Folders"));
  setWindowTitle(caption.isEmpty() ? QStringLiteral("Select Folder") : caption);
  // The width is fixed; only the height can be dragged, between 240 and 600.
  setFixedWidth(328);
  setMinimumHeight(240);
  setMaximumHeight(600);
  resize(328, 362);

  auto* bevel = new QFrame(this);
  bevel->setFrameShape(QFrame::Panel);
  bevel->setFrameShadow(QFrame::Raised);
  folderLabel_ = new QLabel(bevel);
  folderLabel_->setObjectName(QStringLiteral("folderLabel"));
  folderLabel_->setWordWrap(true);
  // Leaves room for two lines of a wrapped path above the tree.
  folderLabel_->setMinimumHeight(2 * fontMetrics().height());
  folderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* bevelLayout = new QVBoxLayout(bevel);
  bevelLayout->setContentsMargins(6, 4, 6, 4);
  bevelLayout->addWidget(folderLabel_);

  folderTree_ = new FolderTree(services_, FolderTree::Mode::Picker, this);

  newFolderButton_ = new QPushButton(QStringLiteral("New Folder..."), this);
  newFolderButton_->setObjectName(QStringLiteral("newFolderButton"));
  // Only OK is a default button, so Enter accepts the dialog from anywhere in it.
  newFolderButton_->setAutoDefault(false);
  okButton_ = new QPushButton(QStringLiteral("OK"), this);
  okButton_->setObjectName(QStringLiteral("okButton"));
  okButton_->setDefault(true);
  cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancelButton_->setObjectName(QStringLiteral("cancelButton"));
  cancelButton_->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(newFolderButton_);
  buttons->addStretch();
  buttons->addWidget(okButton_);
  buttons->addWidget(cancelButton_);

  auto* layout = new QVBoxLayout(this);
  // The left margin keeps the controls clear of the strip painted in paintEvent.
  layout->setContentsMargins(kStripWidth + 8, 8, 8, 8);
  layout->addWidget(bevel);
  layout->addWidget(folderTree_, 1);
  layout->addLayout(buttons);

  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  connect(newFolderButton_, &QPushButton::clicked, this, &FolderPickerDialog::Btn_NewFolderClick);
  // The selection, not the current node: the view makes its first node
  // current when it gains the focus, and that is no choice.
  connect(folderTree_->treeView(), &QTreeWidget::itemSelectionChanged, this,
          &FolderPickerDialog::TreeSelectionChange);

  // Built here, before Preselect, which walks the existing nodes.
  folderTree_->BuildTree();
}

void FolderPickerDialog::setSideStrip(const QPixmap& strip) {
  strip_ = strip;
  update();
}

void FolderPickerDialog::Preselect(const QByteArray& startPath) { folderTree_->SelectPath(startPath); }

QTreeWidgetItem* FolderPickerDialog::SelectedNode() const {
  const QList<QTreeWidgetItem*> selected = folderTree_->treeView()->selectedItems();
  return selected.isEmpty() ? nullptr : selected.front();
}

void FolderPickerDialog::TreeSelectionChange() {
  const QByteArray path = folderTree_->NodePath(SelectedNode());
  // A drive without medium or a node that stands for no folder is no choice.
  if (path.isEmpty() || !DriveReady(services_.volumes, path) || !IsExistingFolder(path)) return;
  chosen_ = path;
  folderLabel_->setText(QFile::decodeName(path));
}

void FolderPickerDialog::Btn_NewFolderClick() {
  QTreeWidgetItem* node = SelectedNode();
  const QByteArray folder = folderTree_->NodePath(node);
  // Nothing is made without a selected, existing folder.
  if (!node || !IsExistingFolder(folder)) return;
  const std::optional<QString> name = services_.prompts.AskNewFolderName(this);
  if (!name) return;
  const QByteArray bytes = QFile::encodeName(*name);
  // A name that is not a valid path component, or a failing mkdir (for example because the name
  // exists), ends the command silently.
  if (!IsValidComponentName(bytes) || ::mkdir(JoinPath(folder, bytes).constData(), 0777) != 0)
    return;
  folderTree_->Relist(node);
  // The main tree relists its own selected node; mainTree_ is a QPointer, so a main tree that is
  // already gone reads as null.
  if (mainTree_ && mainTree_->Selected()) mainTree_->Relist(mainTree_->Selected());
}

void FolderPickerDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  const QRect band(0, 0, kStripWidth, height());
  if (!strip_.isNull()) {
    // Aligned to the bottom of the client area, as the other dialogs paint it.
    painter.drawPixmap(0, height() - strip_.height(), strip_);
    return;
  }
  // Without a strip, the band fades from a lighter to a darker highlight colour, top to bottom.
  QLinearGradient shade(band.topLeft(), band.bottomLeft());
  const QColor base = palette().color(QPalette::Highlight);
  shade.setColorAt(0, base.lighter(140));
  shade.setColorAt(1, base.darker(130));
  painter.fillRect(band, shade);
}

void FolderPickerDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centres the dialog on the available area of its screen each time it is shown.
  if (const QScreen* where = screen()) move(where->availableGeometry().center() - rect().center());
}

QByteArray PickFolder(NavigationServices& services, QWidget* owner, const QByteArray& startPath,
                      const QString& caption, FolderTree* mainTree, const QImage& sideStrip) {
  FolderPickerDialog picker(services, caption, owner);
  picker.setMainTree(mainTree);
  if (!sideStrip.isNull()) picker.setSideStrip(QPixmap::fromImage(sideStrip));
  picker.Preselect(startPath);
  // OK pressed before any valid selection returns the still empty chosen_.
  return picker.exec() == QDialog::Accepted ? picker.ChosenFolder() : QByteArray();
}

}  // namespace orvane
