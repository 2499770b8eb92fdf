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

TFrm_Folders::TFrm_Folders(NavigationServices& services, const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      services_(services) {
  setObjectName(QStringLiteral("Frm_Folders"));
  setWindowTitle(caption.isEmpty() ? QStringLiteral("Select Folder") : caption);
  setFixedWidth(328);
  setMinimumHeight(240);
  setMaximumHeight(600);
  resize(328, 362);

  auto* bevel = new QFrame(this);
  bevel->setFrameShape(QFrame::Panel);
  bevel->setFrameShadow(QFrame::Raised);
  Lbl_Folder_ = new QLabel(bevel);
  Lbl_Folder_->setObjectName(QStringLiteral("Lbl_Folder"));
  Lbl_Folder_->setWordWrap(true);
  Lbl_Folder_->setMinimumHeight(2 * fontMetrics().height());
  Lbl_Folder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* bevelLayout = new QVBoxLayout(bevel);
  bevelLayout->setContentsMargins(6, 4, 6, 4);
  bevelLayout->addWidget(Lbl_Folder_);

  NAV_ = new TFrame1(services_, TFrame1::Mode::Picker, this);

  Btn_NewFolder_ = new QPushButton(QStringLiteral("New Folder..."), this);
  Btn_NewFolder_->setObjectName(QStringLiteral("Btn_NewFolder"));
  Btn_NewFolder_->setAutoDefault(false);
  Btn_OK_ = new QPushButton(QStringLiteral("OK"), this);
  Btn_OK_->setObjectName(QStringLiteral("Btn_OK"));
  Btn_OK_->setDefault(true);
  Btn_Cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  Btn_Cancel_->setObjectName(QStringLiteral("Btn_Cancel"));
  Btn_Cancel_->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Btn_NewFolder_);
  buttons->addStretch();
  buttons->addWidget(Btn_OK_);
  buttons->addWidget(Btn_Cancel_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kStripWidth + 8, 8, 8, 8);
  layout->addWidget(bevel);
  layout->addWidget(NAV_, 1);
  layout->addLayout(buttons);

  connect(Btn_OK_, &QPushButton::clicked, this, &QDialog::accept);
  connect(Btn_Cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(Btn_NewFolder_, &QPushButton::clicked, this, &TFrm_Folders::Btn_NewFolderClick);
  // The selection, not the current node: the view makes its first node
  // current when it gains the focus, and that is no choice.
  connect(NAV_->treeView(), &QTreeWidget::itemSelectionChanged, this,
          &TFrm_Folders::TreeSelectionChange);

  NAV_->BuildTree();
}

void TFrm_Folders::setSideStrip(const QPixmap& strip) {
  strip_ = strip;
  update();
}

void TFrm_Folders::Preselect(const QByteArray& startPath) { NAV_->SelectPath(startPath); }

QTreeWidgetItem* TFrm_Folders::SelectedNode() const {
  const QList<QTreeWidgetItem*> selected = NAV_->treeView()->selectedItems();
  return selected.isEmpty() ? nullptr : selected.front();
}

void TFrm_Folders::TreeSelectionChange() {
  const QByteArray path = NAV_->NodePath(SelectedNode());
  // A drive without medium or a node that stands for no folder is no choice.
  if (path.isEmpty() || !DriveReady(services_.volumes, path) || !IsExistingFolder(path)) return;
  chosen_ = path;
  Lbl_Folder_->setText(QFile::decodeName(path));
}

void TFrm_Folders::Btn_NewFolderClick() {
  QTreeWidgetItem* node = SelectedNode();
  const QByteArray folder = NAV_->NodePath(node);
  if (!node || !IsExistingFolder(folder)) return;
  const std::optional<QString> name = services_.prompts.AskNewFolderName(this);
  if (!name) return;
  const QByteArray bytes = QFile::encodeName(*name);
  if (!IsValidComponentName(bytes) || ::mkdir(JoinPath(folder, bytes).constData(), 0777) != 0)
    return;
  NAV_->Relist(node);
  if (mainTree_ && mainTree_->Selected()) mainTree_->Relist(mainTree_->Selected());
}

void TFrm_Folders::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  const QRect band(0, 0, kStripWidth, height());
  if (!strip_.isNull()) {
    // Aligned to the bottom of the client area, as the other dialogs paint it.
    painter.drawPixmap(0, height() - strip_.height(), strip_);
    return;
  }
  QLinearGradient shade(band.topLeft(), band.bottomLeft());
  const QColor base = palette().color(QPalette::Highlight);
  shade.setColorAt(0, base.lighter(140));
  shade.setColorAt(1, base.darker(130));
  painter.fillRect(band, shade);
}

void TFrm_Folders::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* where = screen()) move(where->availableGeometry().center() - rect().center());
}

QByteArray PickFolder(NavigationServices& services, QWidget* owner, const QByteArray& startPath,
                      const QString& caption, TFrame1* mainTree) {
  TFrm_Folders picker(services, caption, owner);
  picker.setMainTree(mainTree);
  picker.Preselect(startPath);
  return picker.exec() == QDialog::Accepted ? picker.ChosenFolder() : QByteArray();
}

}  // namespace orvane
