/*
 * Shows a borderless, modal About dialog built from two skin pictures and two labels. The
 * constructor makes the top and foot images and the labels; RefreshTexts fills the labels with the
 * version and system name and resizes them, once at construction and again each time the dialog is
 * activated. showEvent centres the dialog over its parent's frame before the base class shows it.
 * paintEvent fills the background, draws the top image and puts the foot image right below it; a
 * left click accepts the dialog.
 */
#include "shell/commands/about_box.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QSysInfo>

#include "common/version.h"
#include "skins/load_skin_picture.h"

namespace orvane {
namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 340;
// The two pictures stack to the window's height: 300 + 40 = 340, the foot starting at y 300.
constexpr int kTopHeight = 300;
constexpr int kFootHeight = 40;
// 6579300 as the design stores colours (blue, green, red): a dark grey.
const QColor kBackground(0x64, 0x64, 0x64);
// The texts sit on the light top of picture 400.
const QColor kTextColour(0x2b, 0x3a, 0x4a);
const QPoint kVersionAt(10, 28);
const QPoint kSystemAt(10, 42);

}  // namespace

QString ProgramVersionText() {
  // The build carries three numbers; the fourth, the build number, is 0.
  return QStringLiteral("%1.%2.%3.0").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionPatch);
}

QString OperatingSystemText() {
  const QString name = QSysInfo::prettyProductName();
  // When the system reports no pretty product name, the kernel type is shown instead.
  return name.isEmpty() ? QSysInfo::kernelType() : name;
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("AboutBox"));
  setFixedSize(kWidth, kHeight);
  setModal(true);
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSize(8);
  setFont(font);
  top_ = MakeSkinBitmap(kSkinAboutTop, QSize(kWidth, kTopHeight), kBackground);
  foot_ = MakeSkinBitmap(kSkinAboutFoot, QSize(kWidth, kFootHeight), kBackground);
  versionLabel_ = new QLabel(this);
  systemLabel_ = new QLabel(this);
  for (QLabel* label : {versionLabel_, systemLabel_}) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kTextColour);
    label->setPalette(palette);
    // The labels let clicks through, so a click on the text still reaches mousePressEvent and
    // closes the box.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  versionLabel_->move(kVersionAt);
  systemLabel_->move(kSystemAt);
  RefreshTexts();
}

void AboutBox::RefreshTexts() {
  versionLabel_->setText(ProgramVersionText());
  systemLabel_->setText(OperatingSystemText());
  // Without adjustSize a label would keep its earlier size and cut off a longer new text.
  versionLabel_->adjustSize();
  systemLabel_->adjustSize();
}

void AboutBox::showEvent(QShowEvent* event) {
  if (QWidget* owner = parentWidget()) {
    // The dialog's centre lands on the owner's: an owner centred at (700, 500) puts the box's
    // top-left at (700 - 220, 500 - 170) = (480, 330).
    move(owner->frameGeometry().center() - QPoint(kWidth / 2, kHeight / 2));
  }
  QDialog::showEvent(event);
}

bool AboutBox::event(QEvent* event) {
  // Refreshing on every activation keeps the system text current each time the box comes to the
  // front.
  if (event->type() == QEvent::WindowActivate) RefreshTexts();
  return QDialog::event(event);
}

void AboutBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBackground);
  painter.drawImage(0, 0, top_);
  painter.drawImage(0, kTopHeight, foot_);
}

void AboutBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) accept();
}

}  // namespace orvane
