/*
 * Builds and runs the filter panel. It lays out the name, size and date controls inside the given
 * frame, loads them from the stored state and history, and writes them back before each search.
 * Open and Hide show and close the panel. One application-wide event filter opens the panel from
 * the search label, ticks boxes from label clicks, handles Enter in the name box, binds the single
 * date picker to the row whose field gets focus, and hides the panel on presses elsewhere. The
 * picked dates live in date1_ and date2_; the read-only date fields only show them.
 */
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

// Tries the system locale's number format first and then the C format, so both "45000,5" and
// "45000.5" can be read. The fraction is cut off by the cast. Unreadable text or a day number
// below 1 gives an invalid date. Example: "2" gives 30 December 1899 plus 2 days, which is 1
// January 1900.
QDate DateOfDayNumber(const std::string& text) {
  if (text.empty()) return {};
  bool ok = false;
  double days = QLocale::system().toDouble(QString::fromStdString(text), &ok);
  if (!ok) days = QString::fromStdString(text).toDouble(&ok);
  if (!ok || days < 1) return {};
  return kDayZero.addDays(static_cast<qint64>(days));
}

// This is the inverse of DateOfDayNumber: 1 January 1900 gives "2". An invalid date gives an empty
// string, which DateOfDayNumber reads back as no date.
std::string DayNumberOf(const QDate& date) {
  return date.isValid() ? std::to_string(kDayZero.daysTo(date)) : std::string();
}

// An invalid date gives empty text, so the date field shows its placeholder.
QString ShortDate(const QDate& date) {
  return date.isValid() ? QLocale::system().toString(date, QLocale::ShortFormat) : QString();
}

// Casts the list index straight to the mode, so the items added in NewModeList must stay in the
// order of FilterRangeMode. With nothing chosen, the index is -1 and is cast as it is.
FilterRangeMode ModeOf(const QComboBox* box) { return static_cast<FilterRangeMode>(box->currentIndex()); }

QComboBox* NewModeList(const char* name, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->addItems({QStringLiteral("at least"), QStringLiteral("at most"), QStringLiteral("between")});
  // Starts with no choice shown; RestoreState or Open picks one later.
  box->setCurrentIndex(-1);
  return box;
}

// Rows are 26 px apart and 22 px tall, and every field column starts 150 px from the panel's left
// edge.
constexpr int kRowHeight = 22;
constexpr int kRowStep = 26;
constexpr int kFieldX = 150;
constexpr int kModeWidth = 76;
constexpr int kDateWidth = 84;
constexpr int kTimeWidth = 44;

}  // namespace

FilterPanel::FilterPanel(QFrame* panel, QWidget* searchLabel, FilterHistory& history, FilterPanelState& state)
    : QObject(panel), panel_(panel), searchLabel_(searchLabel), history_(history), state_(state) {
  // The controls must exist before RestoreState fills them, and the panel starts hidden.
  CreateControls();
  RestoreState();
  panel_->hide();
  // One filter on the application sees the label, the fields and presses elsewhere.
  searchLabel_->setCursor(Qt::PointingHandCursor);
  // A filter on the whole application is needed because the label, the panel's fields and the
  // widgets clicked elsewhere are all different objects.
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    // Hides the panel only when focus moves from inside it to another widget. When focus leaves
    // the application, now is null; that case is covered by the state handler below.
    if (isOpen() && InsidePanel(old) && now && !InsidePanel(now)) Hide();
  });
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    // Switching to another application hides the panel, along with the picker.
    if (s != Qt::ApplicationActive) Hide();
  });
}

void FilterPanel::CreateControls() {
  panel_->setFrameShape(QFrame::StyledPanel);
  panel_->setFrameShadow(QFrame::Raised);
  // Right edge of the time column: 150 + 76 + 4 + 84 + 4 + 44 = 362. The name box spans 150..362,
  // and the picker and button start at 370.
  const int right = kFieldX + kModeWidth + 4 + kDateWidth + 4 + kTimeWidth;
  auto label = [this](const char* name, const char* text, int row) {
    auto* l = new QLabel(QString::fromLatin1(text), panel_);
    l->setObjectName(QString::fromLatin1(name));
    // The leading blanks of the captions leave room for the tick boxes on them.
    l->setGeometry(14, 8 + row * kRowStep, kFieldX - 18, kRowHeight);
    return l;
  };
  label("nameLabel", "   Filter by File name:", 0);
  nameFilterBox_ = new QComboBox(panel_);
  nameFilterBox_->setObjectName(QStringLiteral("nameFilterBox"));
  nameFilterBox_->setEditable(true);
  // Enter never adds the text to the list by itself; NameEntered keeps the history and puts new
  // entries at the top.
  nameFilterBox_->setInsertPolicy(QComboBox::NoInsert);
  nameFilterBox_->setGeometry(kFieldX, 8, right - kFieldX, kRowHeight);

  sizeLabel_ = label("sizeLabel", "   Filter by File size (kb):", 1);
  sizeCheck_ = new QCheckBox(panel_);
  sizeCheck_->setObjectName(QStringLiteral("sizeCheck"));
  sizeCheck_->setGeometry(6, 8 + kRowStep, 18, kRowHeight);
  sizeModeList_ = NewModeList("sizeModeList", panel_);
  sizeModeList_->setGeometry(kFieldX, 8 + kRowStep, kModeWidth, kRowHeight);
  sizeFrom_ = new SizeField(panel_);
  sizeFrom_->setObjectName(QStringLiteral("sizeFrom"));
  sizeFrom_->setGeometry(kFieldX + kModeWidth + 4, 8 + kRowStep, 60, kRowHeight);
  sizeTo_ = new SizeField(panel_);
  sizeTo_->setObjectName(QStringLiteral("sizeTo"));
  // geometry().right() is x + width - 1. With sizeFrom_ at x 230, that is 289, so sizeTo_ starts
  // at 294.
  sizeTo_->setGeometry(sizeFrom_->geometry().right() + 5, 8 + kRowStep, 60, kRowHeight);

  dateLabel_ = label("dateLabel", "   Filter by File date:", 2);
  dateCheck_ = new QCheckBox(panel_);
  dateCheck_->setObjectName(QStringLiteral("dateCheck"));
  dateCheck_->setGeometry(6, 8 + 2 * kRowStep, 18, kRowHeight);
  dateModeList_ = NewModeList("dateModeList", panel_);
  dateModeList_->setGeometry(kFieldX, 8 + 2 * kRowStep, kModeWidth, kRowHeight);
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
    // A time field stays disabled until its row has a date, either restored or picked.
    field->setEnabled(false);
    return field;
  };
  dateFrom_ = dateField("dateFrom", 2);
  timeFrom_ = timeField("timeFrom", 2);
  dateTo_ = dateField("dateTo", 3);
  timeTo_ = timeField("timeTo", 3);

  // One picker serves both date rows; BindPicker moves it to the focused row and sets which row it
  // writes to.
  DatePicker = new QDateTimeEdit(QDateTime::currentDateTime(), panel_);
  DatePicker->setObjectName(QStringLiteral("DatePicker"));
  DatePicker->setCalendarPopup(true);
  DatePicker->setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat) + QStringLiteral(" HH:mm"));
  DatePicker->setGeometry(right + 8, 8 + 2 * kRowStep, 150, kRowHeight);
  DatePicker->hide();

  searchButton_ = new QPushButton(QStringLiteral("Search"), panel_);
  searchButton_->setObjectName(QStringLiteral("searchButton"));
  // The button's right edge lines up with the picker's: x = 370 + 150 - 90 = 430, and y = 8 + 104
  // - 4 = 108.
  searchButton_->setGeometry(right + 8 + 150 - 90, 8 + 4 * kRowStep - 4, 90, 24);
  // The panel is 370 + 158 = 528 px wide and 8 + 130 - 2 = 136 px tall.
  panel_->resize(right + 8 + 150 + 8, 8 + 5 * kRowStep - 2);

  connect(nameFilterBox_, &QComboBox::activated, this, &FilterPanel::NameChosen);
  connect(sizeFrom_, &SizeField::keyAccepted, this, [this] { sizeCheck_->setChecked(true); });
  connect(sizeTo_, &SizeField::keyAccepted, this, [this] { sizeCheck_->setChecked(true); });
  // Enter in the size and time fields searches. The name box's Enter goes through eventFilter
  // instead, and the read-only date fields are left out.
  for (QLineEdit* field : {static_cast<QLineEdit*>(sizeFrom_), static_cast<QLineEdit*>(sizeTo_),
                           static_cast<QLineEdit*>(timeFrom_), static_cast<QLineEdit*>(timeTo_)})
    connect(field, &QLineEdit::returnPressed, this, &FilterPanel::Search);
  connect(sizeModeList_, &QComboBox::currentIndexChanged, this, &FilterPanel::ModeChanged);
  connect(dateModeList_, &QComboBox::currentIndexChanged, this, &FilterPanel::ModeChanged);
  // Showing a first date ticks the date filter; the second date field has no such link.
  connect(dateFrom_, &QLineEdit::textChanged, this, [this] { dateCheck_->setChecked(true); });
  connect(DatePicker, &QDateTimeEdit::dateTimeChanged, this, &FilterPanel::DatePicked);
  connect(searchButton_, &QPushButton::clicked, this, &FilterPanel::Search);
  // Sets the first visibility of the "to" fields. No mode is chosen yet, so index -1 hides them.
  ModeChanged();
}

// The mode indexes are clamped to -1..2, so an out-of-range stored value cannot select a missing
// item. A stored size of 0 or less leaves its field empty.
void FilterPanel::RestoreState() {
  RebuildHistoryList();
  // This is set after the rebuild, because RebuildHistoryList keeps whatever text the box already
  // had, which is empty here.
  nameFilterBox_->setEditText(QString::fromStdString(history_.activeFilter));
  sizeCheck_->setChecked(state_.sizeOn);
  sizeModeList_->setCurrentIndex(std::clamp(state_.sizeMode, -1, 2));
  if (state_.firstSize > 0) sizeFrom_->setText(QString::number(state_.firstSize));
  if (state_.secondSize > 0) sizeTo_->setText(QString::number(state_.secondSize));
  dateModeList_->setCurrentIndex(std::clamp(state_.dateMode, -1, 2));
  date1_ = DateOfDayNumber(state_.firstDate);
  date2_ = DateOfDayNumber(state_.secondDate);
  dateFrom_->setText(ShortDate(date1_));
  dateTo_->setText(ShortDate(date2_));
  timeFrom_->setEnabled(date1_.isValid());
  timeTo_->setEnabled(date2_.isValid());
  // This is set last, because filling dateFrom_ above ticks the box through its textChanged
  // connection. A stored tick without a valid first date stays off.
  dateCheck_->setChecked(state_.dateOn && date1_.isValid());
}

void FilterPanel::StoreState() {
  state_.sizeOn = sizeCheck_->isChecked();
  state_.sizeMode = sizeModeList_->currentIndex();
  // toInt gives 0 for empty or non-numeric text, and RestoreState then leaves the field empty.
  state_.firstSize = sizeFrom_->text().toInt();
  state_.secondSize = sizeTo_->text().toInt();
  state_.dateOn = dateCheck_->isChecked();
  state_.dateMode = dateModeList_->currentIndex();
  // The dates come from date1_ and date2_, not from the displayed text, so the locale's short
  // format never has to be parsed back.
  state_.firstDate = DayNumberOf(date1_);
  state_.secondDate = DayNumberOf(date2_);
  history_.activeFilter = nameFilterBox_->currentText().toStdString();
}

// Returns the texts raw; parsing sizes and times is left to the reader. Both dates are passed even
// while the second row is hidden.
FilterPanelFields FilterPanel::fields() const {
  FilterPanelFields f;
  f.nameText = nameFilterBox_->currentText();
  f.sizeTicked = sizeCheck_->isChecked();
  f.sizeMode = ModeOf(sizeModeList_);
  f.size1Text = sizeFrom_->text();
  f.size2Text = sizeTo_->text();
  f.dateTicked = dateCheck_->isChecked();
  f.dateMode = ModeOf(dateModeList_);
  f.date1 = date1_;
  f.date2 = date2_;
  f.time1Text = timeFrom_->text();
  f.time2Text = timeTo_->text();
  return f;
}

void FilterPanel::Open() {
  for (QComboBox* modes : {sizeModeList_, dateModeList_}) {
    // A list with no choice gets index 0, "at least".
    if (modes->currentIndex() < 0) modes->setCurrentIndex(0);
  }
  // Kept inside the window when it is narrow.
  if (QWidget* parent = panel_->parentWidget())
    panel_->move(std::max(0, std::min(panel_->x(), parent->width() - panel_->width() - 8)), panel_->y());
  panel_->setEnabled(true);
  panel_->show();
  panel_->raise();
  nameFilterBox_->setFocus();
}

void FilterPanel::Hide() {
  // Returns early when already hidden, so the repeated focus and application-state signals cost
  // nothing.
  if (!panel_->isVisible()) return;
  DatePicker->hide();
  // With no row bound, DatePicked ignores picker changes until a date or time field gets focus
  // again.
  pickerRow_ = 0;
  panel_->hide();
}

bool FilterPanel::isOpen() const { return panel_->isVisible(); }

void FilterPanel::Search() {
  // State and history are written before the signal, so anything reading them on searchRequested
  // sees the current controls.
  StoreState();
  emit searchRequested();
}

// Searches first, then adds non-empty text at the top of the history. Text already in the history
// is neither added again nor moved.
void FilterPanel::NameEntered() {
  Search();
  const QString text = nameFilterBox_->currentText();
  if (text.isEmpty()) return;
  const std::string entry = text.toStdString();
  if (std::find(history_.entries.begin(), history_.entries.end(), entry) != history_.entries.end()) return;
  history_.entries.insert(history_.entries.begin(), entry);
  RebuildHistoryList();
  nameFilterBox_->setEditText(text);
}

void FilterPanel::NameChosen(int index) {
  // Ignores activations while RebuildHistoryList refills the box.
  if (programChoice_) return;
  // Index 0 is the clear entry, and -1 is no choice; both empty the history and the name text
  // without searching.
  if (index <= 0) {
    history_.entries.clear();
    RebuildHistoryList();
    nameFilterBox_->setCurrentIndex(-1);
    nameFilterBox_->setEditText(QString());
    return;
  }
  const std::size_t at = static_cast<std::size_t>(index - 1);
  // An index past the history is ignored.
  if (at >= history_.entries.size()) return;
  const std::string chosen = history_.entries[at];
  history_.entries.erase(history_.entries.begin() + static_cast<std::ptrdiff_t>(at));
  history_.entries.insert(history_.entries.begin(), chosen);
  RebuildHistoryList();
  // Example: with entries {a, b, c}, choosing index 3 picks "c". The history becomes {c, a, b},
  // and index 1 now shows "c" in the box.
  nameFilterBox_->setCurrentIndex(1);
  Search();
}

// Row 0 is always the clear entry, so history entry i sits at index i + 1. The typed text is saved
// before clear() and put back afterwards.
void FilterPanel::RebuildHistoryList() {
  programChoice_ = true;
  const QString text = nameFilterBox_->currentText();
  nameFilterBox_->clear();
  nameFilterBox_->addItem(QString::fromLatin1(kClearHistoryEntry));
  for (const std::string& entry : history_.entries) nameFilterBox_->addItem(QString::fromStdString(entry));
  nameFilterBox_->setCurrentIndex(-1);
  nameFilterBox_->setEditText(text);
  programChoice_ = false;
}

void FilterPanel::ModeChanged() {
  // The second size field shows only for "between"; no choice (-1) hides it too.
  sizeTo_->setVisible(sizeModeList_->currentIndex() == static_cast<int>(FilterRangeMode::Between));
  const bool between = dateModeList_->currentIndex() == static_cast<int>(FilterRangeMode::Between);
  dateTo_->setVisible(between);
  timeTo_->setVisible(between);
  // When the second row is hidden while the picker writes to it, the picker moves to row 1 so it
  // never writes to a hidden row.
  if (!between && pickerRow_ == 2) BindPicker(1);
}

// The picker starts at the row's date and its "hh:mm" time. When either is missing, today's date
// or the current time is used.
void FilterPanel::BindPicker(int row) {
  pickerRow_ = row;
  QLineEdit* date = row == 1 ? dateFrom_ : dateTo_;
  const QDate bound = row == 1 ? date1_ : date2_;
  const QTime time = QTime::fromString((row == 1 ? timeFrom_ : timeTo_)->text(), QStringLiteral("hh:mm"));
  // Blocks the picker's signals, so setting its value here does not run DatePicked and overwrite
  // the row.
  const QSignalBlocker quiet(DatePicker);
  DatePicker->setDateTime(QDateTime(bound.isValid() ? bound : QDate::currentDate(),
                                    time.isValid() ? time : QTime::currentTime()));
  DatePicker->move(DatePicker->x(), date->y());
  DatePicker->show();
}

void FilterPanel::DatePicked(const QDateTime& picked) {
  if (pickerRow_ == 0) return;
  QLineEdit* date = pickerRow_ == 1 ? dateFrom_ : dateTo_;
  TimeField* time = pickerRow_ == 1 ? timeFrom_ : timeTo_;
  (pickerRow_ == 1 ? date1_ : date2_) = picked.date();
  date->setText(ShortDate(picked.date()));
  // A time already typed into an enabled field is kept when only the date is picked again. An
  // empty or disabled field takes the picker's time.
  if (time->text().isEmpty() || !time->isEnabled()) time->setText(picked.time().toString(QStringLiteral("hh:mm")));
  time->setEnabled(true);
}

bool FilterPanel::InsidePanel(const QObject* object) const {
  // Walks the parent chain; null, or an object with no ancestor that is the panel, gives false.
  for (const QObject* o = object; o; o = o->parent()) {
    if (o == panel_) return true;
  }
  return false;
}

bool FilterPanel::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == searchLabel_ && type == QEvent::MouseButtonRelease) {
    Open();
    // The release is consumed, so the label does not also handle it.
    return true;
  }
  if ((watched == sizeLabel_ || watched == dateLabel_) && type == QEvent::MouseButtonRelease) {
    QCheckBox* tick = watched == sizeLabel_ ? sizeCheck_ : dateCheck_;
    // A click on a size or date caption toggles its tick box, which is placed under the caption's
    // leading blanks.
    tick->setChecked(!tick->isChecked());
    return true;
  }
  // Enter in the name box is ours: the box would otherwise also report it as a choice from its list.
  if (type == QEvent::KeyPress && watched == nameFilterBox_->lineEdit()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      NameEntered();
      return true;
    }
  }
  // Focus events are only watched, not consumed; they bind the picker to the row the field belongs
  // to.
  if (type == QEvent::FocusIn) {
    if (watched == dateFrom_ || watched == timeFrom_) BindPicker(1);
    if (watched == dateTo_ || watched == timeTo_) BindPicker(2);
  }
  // A press on another control of the same window closes the panel.
  if (type == QEvent::MouseButtonPress && isOpen() && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // A left press on a widget of another window, such as a popup, does not hide the panel. The
    // search label is left out, so its own click opens the panel instead of closing it.
    if (mouse->button() == Qt::LeftButton && widget->window() == panel_->window() && !InsidePanel(widget) &&
        widget != searchLabel_)
      Hide();
  }
  // Every other event goes on to its target.
  return false;
}

}  // namespace orvane
