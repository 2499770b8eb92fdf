#include "shell/browsing/filter_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "shell/browsing/filter_fields.h"

namespace orvane {
namespace {

// Stored dates are day numbers counted from 30 December 1899.
const QDate kDayZero(1899, 12, 30);

QDate DateOfDayNumber(const std::string& text) {
  if (text.empty()) return {};
  bool ok = false;
  double days = QLocale::system().toDouble(QString::fromStdString(text), &ok);
  if (!ok) days = QString::fromStdString(text).toDouble(&ok);
  if (!ok || days < 1) return {};
  return kDayZero.addDays(static_cast<qint64>(days));
}

std::string DayNumberOf(const QDate& date) {
  return date.isValid() ? std::to_string(kDayZero.daysTo(date)) : std::string();
}

QString ShortDate(const QDate& date) {
  return date.isValid() ? QLocale::system().toString(date, QLocale::ShortFormat) : QString();
}

FilterRangeMode ModeOf(const QComboBox* box) { return static_cast<FilterRangeMode>(box->currentIndex()); }

QComboBox* NewModeList(const char* name, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->addItems({QStringLiteral("at least"), QStringLiteral("at most"), QStringLiteral("between")});
  box->setCurrentIndex(-1);
  return box;
}

constexpr int kRowHeight = 22;
constexpr int kRowStep = 26;
constexpr int kFieldX = 150;
constexpr int kModeWidth = 76;
constexpr int kDateWidth = 84;
constexpr int kTimeWidth = 44;

}  // namespace

FilterPanel::FilterPanel(QFrame* panel, QWidget* searchLabel, FilterHistory& history, FilterPanelState& state)
    : QObject(panel), panel_(panel), searchLabel_(searchLabel), history_(history), state_(state) {
  CreateControls();
  RestoreState();
  panel_->hide();
  // One filter on the application sees the label, the fields and presses elsewhere.
  searchLabel_->setCursor(Qt::PointingHandCursor);
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (isOpen() && InsidePanel(old) && now && !InsidePanel(now)) Hide();
  });
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s != Qt::ApplicationActive) Hide();
  });
}

void FilterPanel::CreateControls() {
  panel_->setFrameShape(QFrame::StyledPanel);
  panel_->setFrameShadow(QFrame::Raised);
  const int right = kFieldX + kModeWidth + 4 + kDateWidth + 4 + kTimeWidth;
  auto label = [this](const char* name, const char* text, int row) {
    auto* l = new QLabel(QString::fromLatin1(text), panel_);
    l->setObjectName(QString::fromLatin1(name));
    // The leading blanks of the captions leave room for the tick boxes on them.
    l->setGeometry(14, 8 + row * kRowStep, kFieldX - 18, kRowHeight);
    return l;
  };
  label("Lbl_Name", "   Filter by File name:", 0);
  Edit1 = new QComboBox(panel_);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setEditable(true);
  Edit1->setInsertPolicy(QComboBox::NoInsert);
  Edit1->setGeometry(kFieldX, 8, right - kFieldX, kRowHeight);

  Lbl_Size = label("Lbl_Size", "   Filter by File size (kb):", 1);
  Chk_Size = new QCheckBox(panel_);
  Chk_Size->setObjectName(QStringLiteral("Chk_Size"));
  Chk_Size->setGeometry(6, 8 + kRowStep, 18, kRowHeight);
  Cmb_SizeMode = NewModeList("Cmb_SizeMode", panel_);
  Cmb_SizeMode->setGeometry(kFieldX, 8 + kRowStep, kModeWidth, kRowHeight);
  Edit_Size1 = new SizeField(panel_);
  Edit_Size1->setObjectName(QStringLiteral("Edit_Size1"));
  Edit_Size1->setGeometry(kFieldX + kModeWidth + 4, 8 + kRowStep, 60, kRowHeight);
  Edit_Size2 = new SizeField(panel_);
  Edit_Size2->setObjectName(QStringLiteral("Edit_Size2"));
  Edit_Size2->setGeometry(Edit_Size1->geometry().right() + 5, 8 + kRowStep, 60, kRowHeight);

  Lbl_Date = label("Lbl_Date", "   Filter by File date:", 2);
  Chk_Date = new QCheckBox(panel_);
  Chk_Date->setObjectName(QStringLiteral("Chk_Date"));
  Chk_Date->setGeometry(6, 8 + 2 * kRowStep, 18, kRowHeight);
  Cmb_DateMode = NewModeList("Cmb_DateMode", panel_);
  Cmb_DateMode->setGeometry(kFieldX, 8 + 2 * kRowStep, kModeWidth, kRowHeight);
  auto dateField = [this](const char* name, int row) {
    auto* field = new QLineEdit(panel_);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setPlaceholderText(QStringLiteral("pick a date"));
    field->setGeometry(kFieldX + kModeWidth + 4, 8 + row * kRowStep, kDateWidth, kRowHeight);
    return field;
  };
  auto timeField = [this](const char* name, int row) {
    auto* field = new TimeField(panel_);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(kFieldX + kModeWidth + 4 + kDateWidth + 4, 8 + row * kRowStep, kTimeWidth, kRowHeight);
    field->setEnabled(false);
    return field;
  };
  Edit_Date1 = dateField("Edit_Date1", 2);
  Edit_Time1 = timeField("Edit_Time1", 2);
  Edit_Date2 = dateField("Edit_Date2", 3);
  Edit_Time2 = timeField("Edit_Time2", 3);

  DatePicker = new QDateTimeEdit(QDateTime::currentDateTime(), panel_);
  DatePicker->setObjectName(QStringLiteral("DatePicker"));
  DatePicker->setCalendarPopup(true);
  DatePicker->setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat) + QStringLiteral(" HH:mm"));
  DatePicker->setGeometry(right + 8, 8 + 2 * kRowStep, 150, kRowHeight);
  DatePicker->hide();

  Btn_Search = new QPushButton(QStringLiteral("Search"), panel_);
  Btn_Search->setObjectName(QStringLiteral("Btn_Search"));
  Btn_Search->setGeometry(right + 8 + 150 - 90, 8 + 4 * kRowStep - 4, 90, 24);
  panel_->resize(right + 8 + 150 + 8, 8 + 5 * kRowStep - 2);

  connect(Edit1, &QComboBox::activated, this, &FilterPanel::NameChosen);
  connect(Edit_Size1, &SizeField::keyAccepted, this, [this] { Chk_Size->setChecked(true); });
  connect(Edit_Size2, &SizeField::keyAccepted, this, [this] { Chk_Size->setChecked(true); });
  for (QLineEdit* field : {static_cast<QLineEdit*>(Edit_Size1), static_cast<QLineEdit*>(Edit_Size2),
                           static_cast<QLineEdit*>(Edit_Time1), static_cast<QLineEdit*>(Edit_Time2)})
    connect(field, &QLineEdit::returnPressed, this, &FilterPanel::Search);
  connect(Cmb_SizeMode, &QComboBox::currentIndexChanged, this, &FilterPanel::ModeChanged);
  connect(Cmb_DateMode, &QComboBox::currentIndexChanged, this, &FilterPanel::ModeChanged);
  connect(Edit_Date1, &QLineEdit::textChanged, this, [this] { Chk_Date->setChecked(true); });
  connect(DatePicker, &QDateTimeEdit::dateTimeChanged, this, &FilterPanel::DatePicked);
  connect(Btn_Search, &QPushButton::clicked, this, &FilterPanel::Search);
  ModeChanged();
}

void FilterPanel::RestoreState() {
  RebuildHistoryList();
  Edit1->setEditText(QString::fromStdString(history_.activeFilter));
  Chk_Size->setChecked(state_.sizeOn);
  Cmb_SizeMode->setCurrentIndex(std::clamp(state_.sizeMode, -1, 2));
  if (state_.firstSize > 0) Edit_Size1->setText(QString::number(state_.firstSize));
  if (state_.secondSize > 0) Edit_Size2->setText(QString::number(state_.secondSize));
  Cmb_DateMode->setCurrentIndex(std::clamp(state_.dateMode, -1, 2));
  date1_ = DateOfDayNumber(state_.firstDate);
  date2_ = DateOfDayNumber(state_.secondDate);
  Edit_Date1->setText(ShortDate(date1_));
  Edit_Date2->setText(ShortDate(date2_));
  Edit_Time1->setEnabled(date1_.isValid());
  Edit_Time2->setEnabled(date2_.isValid());
  Chk_Date->setChecked(state_.dateOn && date1_.isValid());
}

void FilterPanel::StoreState() {
  state_.sizeOn = Chk_Size->isChecked();
  state_.sizeMode = Cmb_SizeMode->currentIndex();
  state_.firstSize = Edit_Size1->text().toInt();
  state_.secondSize = Edit_Size2->text().toInt();
  state_.dateOn = Chk_Date->isChecked();
  state_.dateMode = Cmb_DateMode->currentIndex();
  state_.firstDate = DayNumberOf(date1_);
  state_.secondDate = DayNumberOf(date2_);
  history_.activeFilter = Edit1->currentText().toStdString();
}

FilterPanelFields FilterPanel::fields() const {
  FilterPanelFields f;
  f.nameText = Edit1->currentText();
  f.sizeTicked = Chk_Size->isChecked();
  f.sizeMode = ModeOf(Cmb_SizeMode);
  f.size1Text = Edit_Size1->text();
  f.size2Text = Edit_Size2->text();
  f.dateTicked = Chk_Date->isChecked();
  f.dateMode = ModeOf(Cmb_DateMode);
  f.date1 = date1_;
  f.date2 = date2_;
  f.time1Text = Edit_Time1->text();
  f.time2Text = Edit_Time2->text();
  return f;
}

void FilterPanel::Open() {
  for (QComboBox* modes : {Cmb_SizeMode, Cmb_DateMode}) {
    if (modes->currentIndex() < 0) modes->setCurrentIndex(0);
  }
  // Kept inside the window when it is narrow.
  if (QWidget* parent = panel_->parentWidget())
    panel_->move(std::max(0, std::min(panel_->x(), parent->width() - panel_->width() - 8)), panel_->y());
  panel_->setEnabled(true);
  panel_->show();
  panel_->raise();
  Edit1->setFocus();
}

void FilterPanel::Hide() {
  if (!panel_->isVisible()) return;
  DatePicker->hide();
  pickerRow_ = 0;
  panel_->hide();
}

bool FilterPanel::isOpen() const { return panel_->isVisible(); }

void FilterPanel::Search() {
  StoreState();
  emit searchRequested();
}

void FilterPanel::NameEntered() {
  Search();
  const QString text = Edit1->currentText();
  if (text.isEmpty()) return;
  const std::string entry = text.toStdString();
  if (std::find(history_.entries.begin(), history_.entries.end(), entry) != history_.entries.end()) return;
  history_.entries.insert(history_.entries.begin(), entry);
  RebuildHistoryList();
  Edit1->setEditText(text);
}

void FilterPanel::NameChosen(int index) {
  if (programChoice_) return;
  if (index <= 0) {
    history_.entries.clear();
    RebuildHistoryList();
    Edit1->setCurrentIndex(-1);
    Edit1->setEditText(QString());
    return;
  }
  const std::size_t at = static_cast<std::size_t>(index - 1);
  if (at >= history_.entries.size()) return;
  const std::string chosen = history_.entries[at];
  history_.entries.erase(history_.entries.begin() + static_cast<std::ptrdiff_t>(at));
  history_.entries.insert(history_.entries.begin(), chosen);
  RebuildHistoryList();
  Edit1->setCurrentIndex(1);
  Search();
}

void FilterPanel::RebuildHistoryList() {
  programChoice_ = true;
  const QString text = Edit1->currentText();
  Edit1->clear();
  Edit1->addItem(QString::fromLatin1(kClearHistoryEntry));
  for (const std::string& entry : history_.entries) Edit1->addItem(QString::fromStdString(entry));
  Edit1->setCurrentIndex(-1);
  Edit1->setEditText(text);
  programChoice_ = false;
}

void FilterPanel::ModeChanged() {
  Edit_Size2->setVisible(Cmb_SizeMode->currentIndex() == static_cast<int>(FilterRangeMode::Between));
  const bool between = Cmb_DateMode->currentIndex() == static_cast<int>(FilterRangeMode::Between);
  Edit_Date2->setVisible(between);
  Edit_Time2->setVisible(between);
  if (!between && pickerRow_ == 2) BindPicker(1);
}

void FilterPanel::BindPicker(int row) {
  pickerRow_ = row;
  QLineEdit* date = row == 1 ? Edit_Date1 : Edit_Date2;
  const QDate bound = row == 1 ? date1_ : date2_;
  const QTime time = QTime::fromString((row == 1 ? Edit_Time1 : Edit_Time2)->text(), QStringLiteral("hh:mm"));
  const QSignalBlocker quiet(DatePicker);
  DatePicker->setDateTime(QDateTime(bound.isValid() ? bound : QDate::currentDate(),
                                    time.isValid() ? time : QTime::currentTime()));
  DatePicker->move(DatePicker->x(), date->y());
  DatePicker->show();
}

void FilterPanel::DatePicked(const QDateTime& picked) {
  if (pickerRow_ == 0) return;
  QLineEdit* date = pickerRow_ == 1 ? Edit_Date1 : Edit_Date2;
  TimeField* time = pickerRow_ == 1 ? Edit_Time1 : Edit_Time2;
  (pickerRow_ == 1 ? date1_ : date2_) = picked.date();
  date->setText(ShortDate(picked.date()));
  if (time->text().isEmpty() || !time->isEnabled()) time->setText(picked.time().toString(QStringLiteral("hh:mm")));
  time->setEnabled(true);
}

bool FilterPanel::InsidePanel(const QObject* object) const {
  for (const QObject* o = object; o; o = o->parent()) {
    if (o == panel_) return true;
  }
  return false;
}

bool FilterPanel::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == searchLabel_ && type == QEvent::MouseButtonRelease) {
    Open();
    return true;
  }
  if ((watched == Lbl_Size || watched == Lbl_Date) && type == QEvent::MouseButtonRelease) {
    QCheckBox* tick = watched == Lbl_Size ? Chk_Size : Chk_Date;
    tick->setChecked(!tick->isChecked());
    return true;
  }
  // Enter in the name box is ours: the box would otherwise also report it as a choice from its list.
  if (type == QEvent::KeyPress && watched == Edit1->lineEdit()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      NameEntered();
      return true;
    }
  }
  if (type == QEvent::FocusIn) {
    if (watched == Edit_Date1 || watched == Edit_Time1) BindPicker(1);
    if (watched == Edit_Date2 || watched == Edit_Time2) BindPicker(2);
  }
  // A press on another control of the same window closes the panel.
  if (type == QEvent::MouseButtonPress && isOpen() && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && widget->window() == panel_->window() && !InsidePanel(widget) &&
        widget != searchLabel_)
      Hide();
  }
  return false;
}

}  // namespace orvane
