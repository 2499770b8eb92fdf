/*
 * Builds the picture-adjustment panel: scroll bars with value labels, flip and rotate buttons, and
 * buttons that only forward signals. Each user change to a bar or flip emits settingsChanged, and
 * Settings() then takes a snapshot of every control. quiet_ marks value changes made by the panel
 * itself, so locked channels and resets emit nothing extra. motionOnly_ records whether the latest
 * bar change came from the motion blur bar.
 */
#include "preview/editing/enhance_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orvane {
namespace {

const QColor kPanelColour(158, 168, 180);
const QColor kSectionColour(86, 116, 175);
constexpr int kVerticalBarWidth = 16;

QLabel* SectionCaption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // The background fill is needed for the caption's Window colour to show.
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, kSectionColour);
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

QLabel* Coloured(const QString& text, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

QPushButton* Button(const char* name, const QString& caption, const QString& hint, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setToolTip(hint);
  // Clicking a button leaves keyboard focus on the bar last used.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

EnhancePanel::EnhancePanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Panel_Edit"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kPanelColour);
  setPalette(palette);

  // Brightness runs from -150 to 150 in steps of 10 and pages of 20, starting at 0.
  scb_Bright = AddBar("scb_Bright", tr("Adjust image brightness"), Qt::Horizontal, -150, 150, 10, 20, 0);
  scb_Contrast = AddBar("scb_Contrast", tr("Adjust image contrast"), Qt::Horizontal, -120, 120, 16, 32, 0);
  // Channel bars run from 1 to 254 and start neutral. Their labels show 255 minus the value, so 1
  // reads 254.
  scb_Red = AddBar("scb_Red", tr("Adjust image Red channel"), Qt::Vertical, 1, 254, 1, 4, EnhanceSettings::kNeutralChannel);
  scb_Green = AddBar("scb_Green", tr("Adjust image Green channel"), Qt::Vertical, 1, 254, 1, 4,
                     EnhanceSettings::kNeutralChannel);
  scb_Blue = AddBar("scb_Blue", tr("Adjust image Blue channel"), Qt::Vertical, 1, 254, 1, 4,
                    EnhanceSettings::kNeutralChannel);
  scb_Img_Sharp = AddBar("scb_Img_Sharp", tr("Adjust image sharpness"), Qt::Horizontal, -9, 9, 1, 2, 0);
  motionBlurBar_ = AddBar("ScrollBar2", tr("Adjust image sharpness"), Qt::Horizontal, 0, 30, 1, 2, 1);
  // Rotation is counted in half degrees: 720 reads "360.0" and 45 reads "22.5".
  scb_Img_Rotate = AddBar("scb_Img_Rotate", tr("Free rotate"), Qt::Vertical, -720, 720, 1, 10, 0);

  Chk_LockRGB = new QCheckBox(tr("Lock"), this);
  Chk_LockRGB->setObjectName(QStringLiteral("Chk_LockRGB"));
  Chk_LockRGB->setToolTip(tr("Lock RGB channels"));
  // Locked by default, so moving one channel bar moves all three.
  Chk_LockRGB->setChecked(true);

  const auto label = [this](const char* name) {
    auto* shown = new QLabel(this);
    shown->setObjectName(QLatin1String(name));
    // Room for "-360.0", the widest text a label can show, the rotation's lower end.
    shown->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-360.0")));
    return shown;
  };
  lbl_Bright = label("lbl_Bright");
  lbl_Contrast = label("lbl_Contrast");
  Lbl_R = label("Lbl_R");
  Lbl_G = label("Lbl_G");
  Lbl_B = label("Lbl_B");
  Lbl_Sharp = label("Lbl_Sharp");
  motionBlurLabel_ = label("motionBlurLabel");
  Lbl_Rotate = label("Lbl_Rotate");

  Btn_FlipH = Button("Btn_FlipH", tr("Flip H"), tr("Flip Horizontal"), this);
  Btn_FlipV = Button("Btn_FlipV", tr("Flip V"), tr("Flip Vertical"), this);
  Btn_Img_Rotate = Button("Btn_Img_Rotate", tr("90°"), tr("Rotate right 90 deg."), this);
  Btn_Undo = Button("Btn_Undo", tr("Revert"), tr("Revert to original"), this);
  Btn_Img_Select = Button("Btn_Img_Select", tr("Select"), tr("Select Tool"), this);
  Btn_Merge = Button("Btn_Merge", tr("Merge"), tr("Merge"), this);
  // Stays off until SetMergeEnabled turns it on.
  Btn_Merge->setEnabled(false);
  closeButton_ = Button("SpeedButton2", tr("Close"), tr("Close the image adjustment panel"), this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  column->addWidget(SectionCaption(tr(" Brightness & Contrast"), this));
  auto* tones = new QGridLayout;
  tones->addWidget(new QLabel(tr("Brightness:"), this), 0, 0);
  tones->addWidget(scb_Bright, 0, 1);
  tones->addWidget(lbl_Bright, 0, 2);
  tones->addWidget(new QLabel(tr("Contrast:"), this), 1, 0);
  tones->addWidget(scb_Contrast, 1, 1);
  tones->addWidget(lbl_Contrast, 1, 2);
  column->addLayout(tones);

  column->addWidget(SectionCaption(tr(" Channel"), this));
  auto* channels = new QGridLayout;
  const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue};
  const QString names[] = {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};
  QScrollBar* bars[] = {scb_Red, scb_Green, scb_Blue};
  QLabel* values[] = {Lbl_R, Lbl_G, Lbl_B};
  for (int i = 0; i < 3; ++i) {
    channels->addWidget(Coloured(names[i], colours[i], this), 0, i, Qt::AlignHCenter);
    channels->addWidget(bars[i], 1, i, Qt::AlignHCenter);
    channels->addWidget(values[i], 2, i, Qt::AlignHCenter);
  }
  channels->addWidget(Chk_LockRGB, 1, 3);
  column->addLayout(channels);

  column->addWidget(SectionCaption(tr(" Sharpen & Blur"), this));
  auto* sharpen = new QGridLayout;
  sharpen->addWidget(new QLabel(tr("Sharpness:"), this), 0, 0);
  sharpen->addWidget(scb_Img_Sharp, 0, 1);
  sharpen->addWidget(Lbl_Sharp, 0, 2);
  sharpen->addWidget(new QLabel(tr("Motion Blur:"), this), 1, 0);
  sharpen->addWidget(motionBlurBar_, 1, 1);
  sharpen->addWidget(motionBlurLabel_, 1, 2);
  column->addLayout(sharpen);

  column->addWidget(SectionCaption(tr(" Rotate & Flip"), this));
  auto* rotate = new QGridLayout;
  rotate->addWidget(new QLabel(tr("Rotate"), this), 0, 0);
  // The rotation bar spans three rows, beside the value label and the three buttons.
  rotate->addWidget(scb_Img_Rotate, 0, 1, 3, 1, Qt::AlignHCenter);
  rotate->addWidget(Lbl_Rotate, 1, 2);
  rotate->addWidget(new QLabel(QStringLiteral("o"), this), 1, 3);
  rotate->addWidget(Btn_FlipH, 0, 4);
  rotate->addWidget(Btn_FlipV, 1, 4);
  rotate->addWidget(Btn_Img_Rotate, 2, 4);
  column->addLayout(rotate);

  auto* tools = new QGridLayout;
  tools->addWidget(Btn_Img_Select, 0, 0);
  tools->addWidget(Btn_Merge, 0, 1);
  tools->addWidget(Btn_Undo, 1, 0);
  tools->addWidget(closeButton_, 1, 1);
  column->addLayout(tools);
  column->addStretch(1);

  connect(Btn_FlipH, &QPushButton::clicked, this, [this] {
    // Each click flips the state and reports it; two clicks restore the original.
    flipHorizontal_ = !flipHorizontal_;
    emit settingsChanged();
  });
  connect(Btn_FlipV, &QPushButton::clicked, this, [this] {
    flipVertical_ = !flipVertical_;
    emit settingsChanged();
  });
  connect(Btn_Img_Rotate, &QPushButton::clicked, this, &EnhancePanel::quarterTurnRequested);
  connect(Btn_Undo, &QPushButton::clicked, this, &EnhancePanel::revertRequested);
  connect(Btn_Img_Select, &QPushButton::clicked, this, &EnhancePanel::selectToolRequested);
  connect(Btn_Merge, &QPushButton::clicked, this, &EnhancePanel::mergeRequested);
  connect(closeButton_, &QPushButton::clicked, this, &EnhancePanel::closeRequested);
  // Fills the labels once for the initial values.
  ShowLabels();
}

QScrollBar* EnhancePanel::AddBar(const char* name, const QString& hint, Qt::Orientation orientation, int minimum,
                                 int maximum, int single, int page, int initial) {
  auto* bar = new QScrollBar(orientation, this);
  bar->setObjectName(QLatin1String(name));
  bar->setToolTip(hint);
  bar->setRange(minimum, maximum);
  bar->setSingleStep(single);
  bar->setPageStep(page);
  // Set before valueChanged is connected, so no OnBarChanged runs while the labels do not exist
  // yet.
  bar->setValue(initial);
  // A click gives the bar the keys, so the arrows move it too.
  bar->setFocusPolicy(Qt::StrongFocus);
  // Right and Down move a bar towards its maximum, as the position reads.
  bar->setInvertedControls(false);
  if (orientation == Qt::Vertical) {
    bar->setFixedWidth(kVerticalBarWidth);
    bar->setMinimumHeight(96);
  } else {
    bar->setMinimumWidth(96);
  }
  connect(bar, &QScrollBar::valueChanged, this, [this, bar] { OnBarChanged(bar); });
  return bar;
}

// Labels are refreshed on every change, including quiet ones.
void EnhancePanel::OnBarChanged(QScrollBar* bar) {
  ShowLabels();
  // Changes made by the panel itself come back here and stop before any copying or signal.
  if (quiet_) return;
  const bool channel = bar == scb_Red || bar == scb_Green || bar == scb_Blue;
  // When red is moved to 100 with the lock on, green and blue are set to 100 quietly, and one
  // settingsChanged follows.
  if (channel && Chk_LockRGB->isChecked()) {
    quiet_ = true;
    for (QScrollBar* other : {scb_Red, scb_Green, scb_Blue}) other->setValue(bar->value());
    quiet_ = false;
    ShowLabels();
  }
  // Any other bar clears it; the flip buttons leave it as it is.
  motionOnly_ = bar == motionBlurBar_;
  emit settingsChanged();
}

void EnhancePanel::ShowLabels() {
  lbl_Bright->setText(QString::number(scb_Bright->value()));
  lbl_Contrast->setText(QString::number(scb_Contrast->value()));
  Lbl_R->setText(QString::number(255 - scb_Red->value()));
  Lbl_G->setText(QString::number(255 - scb_Green->value()));
  Lbl_B->setText(QString::number(255 - scb_Blue->value()));
  Lbl_Sharp->setText(QString::number(scb_Img_Sharp->value()));
  motionBlurLabel_->setText(QString::number(motionBlurBar_->value()));
  Lbl_Rotate->setText(QString::number(scb_Img_Rotate->value() / 2.0, 'f', 1));
}

// Reports the raw bar values: channels as positions 1 to 254, not the labels' 255-minus figures,
// and rotation in half degrees.
EnhanceSettings EnhancePanel::Settings() const {
  EnhanceSettings s;
  s.brightness = scb_Bright->value();
  s.contrast = scb_Contrast->value();
  s.red = scb_Red->value();
  s.green = scb_Green->value();
  s.blue = scb_Blue->value();
  s.sharpness = scb_Img_Sharp->value();
  s.rotation = scb_Img_Rotate->value();
  s.motionBlur = motionBlurBar_->value();
  s.motionOnly = motionOnly_;
  s.flipHorizontal = flipHorizontal_;
  s.flipVertical = flipVertical_;
  return s;
}

// Puts every bar except motion blur back to neutral and clears the flips and motionOnly_. It emits
// no settingsChanged, so the caller must read Settings() itself.
void EnhancePanel::ResetEnhanceControls() {
  quiet_ = true;
  scb_Bright->setValue(0);
  scb_Contrast->setValue(0);
  for (QScrollBar* channel : {scb_Red, scb_Green, scb_Blue}) channel->setValue(EnhanceSettings::kNeutralChannel);
  scb_Img_Sharp->setValue(0);
  scb_Img_Rotate->setValue(0);
  quiet_ = false;
  motionOnly_ = false;
  flipHorizontal_ = flipVertical_ = false;
  ShowLabels();
}

void EnhancePanel::SetMergeEnabled(bool enabled) { Btn_Merge->setEnabled(enabled); }

}  // namespace orvane
