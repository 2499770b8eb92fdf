/*
 * Checks the filter panel in two layers. The field rules are pure functions: one keystroke goes
 * into TypeIntoTimeField, MoveTimeFieldSelection or SizeFieldAccepts, and the result is compared.
 * FilterPanelTest shows a window holding a search label and a frame, then builds a FilterPanel
 * over them with a history and a state object that the panel reads and writes. Tests drive the
 * panel with real mouse and key events, or by calling and emitting its members directly, and read
 * its widgets to check the outcome.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "qt_test_application.h"
#include "shell/browsing/filter_field_rules.h"
#include "shell/browsing/filter_fields.h"
#include "shell/browsing/filter_panel.h"

namespace orvane {
namespace {

TEST(FilterFieldRules, TimeFieldOverwriteEditing) {
  const struct {
    const char* before;
    int position;
    char typed;
    const char* after;
    int selectedAfter;
  } table[] = {
      {"00:00", 0, '1', "10:00", 1},
      {"00:00", 0, '7', "20:00", 1},   // first hour digit at most 2
      {"20:00", 1, '9', "23:00", 3},   // after a 2 at most 3; the colon is skipped
      {"10:00", 1, '9', "19:00", 3},
      {"19:00", 0, '2', "23:00", 1},   // 29 hours become 23
      {"12:00", 2, '5', "12:00", 2},   // the colon takes nothing
      {"12:00", 3, '8', "12:50", 4},   // first minute digit at most 5
      {"12:50", 4, '9', "12:59", 4},
      {"12:34", 1, ' ', "12:34", 1},   // a blank only selects again
      {"12:34", 3, 'x', "12:34", 3},
  };
  for (const auto& row : table) {
    // Types one character over the selected position of an "HH:MM" text and returns the new text
    // and the next position. For example, "20:00" at 1 with '9' is held to 23, and the selection
    // then skips the colon to 3.
    const TimeFieldEdit edit = TypeIntoTimeField(QString::fromLatin1(row.before), row.position, QChar::fromLatin1(row.typed));
    EXPECT_EQ(edit.text, QString::fromLatin1(row.after)) << row.before << " @" << row.position << " " << row.typed;
    EXPECT_EQ(edit.position, row.selectedAfter) << row.before << " @" << row.position << " " << row.typed;
  }
}

TEST(FilterFieldRules, ArrowsMoveTheSelectionPastTheColonAndStayInside) {
  // Positions 1 and 3 are neighbours across the colon, and moves stop at 0 and 4.
  EXPECT_EQ(MoveTimeFieldSelection(1, +1), 3);
  EXPECT_EQ(MoveTimeFieldSelection(3, -1), 1);
  EXPECT_EQ(MoveTimeFieldSelection(0, -1), 0);
  EXPECT_EQ(MoveTimeFieldSelection(4, +1), 4);
}

TEST(FilterFieldRules, SizeFieldTakesOnlyKeysThatKeepANonNegativeIntegerOfSixDigits) {
  const struct {
    const char* text;
    char typed;
    bool accepted;
  } table[] = {
      {"", '5', true},  {"12", '0', true}, {"", '-', false}, {"", '+', false}, {"1", '.', false},
      {"1", 'a', false}, {"12345", '6', true}, {"123456", '7', false}, {"", ' ', false},
  };
  // Only a digit that keeps the text at six digits or fewer is accepted: "12345" takes '6', but
  // "123456" refuses '7'.
  for (const auto& row : table)
    EXPECT_EQ(SizeFieldAccepts(QString::fromLatin1(row.text), QChar::fromLatin1(row.typed)), row.accepted)
        << row.text << " + " << row.typed;
}

class FilterPanelTest : public ::testing::Test {
 protected:
  // The window is shown and exposed before any test runs, so the focus and visibility checks have
  // a real window to work in.
  FilterPanelTest() {
    window.resize(900, 400);
    label->setGeometry(10, 10, 200, 16);
    frame->move(10, 30);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  void Type(QWidget* field, const QString& keys) {
    field->setFocus();
    QTest::keyClicks(field, keys);
  }

  // Two stored entries and no active filter.
  FilterHistory history{{"ab", "cd"}, ""};
  FilterPanelState state;
  QWidget window;
  QLabel* label = new QLabel(QStringLiteral("Search:  "), &window);
  QFrame* frame = new QFrame(&window);
  // Declared last, so the frame, label, history and state it uses already exist when it is built.
  FilterPanel panel{frame, label, history, state};
};

TEST_F(FilterPanelTest, ClickingTheSearchLabelOpensThePanelWithModesSetAndTheNameBoxFocused) {
  EXPECT_FALSE(panel.isOpen());
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_TRUE(panel.isOpen());
  EXPECT_EQ(panel.sizeModeList_->currentText(), QStringLiteral("at least"));
  EXPECT_EQ(panel.dateModeList_->currentText(), QStringLiteral("at least"));
  EXPECT_TRUE(panel.nameFilterBox_->hasFocus() || panel.nameFilterBox_->lineEdit()->hasFocus());
}

TEST_F(FilterPanelTest, SizeFieldsTickTheFilterAndTheSecondShowsOnlyForBetween) {
  panel.Open();
  EXPECT_FALSE(panel.sizeTo_->isVisible());
  // Letters and the minus sign are dropped, leaving "123", and typing ticks the size filter.
  Type(panel.sizeFrom_, QStringLiteral("1x2-3"));
  EXPECT_EQ(panel.sizeFrom_->text(), QStringLiteral("123"));
  EXPECT_TRUE(panel.sizeCheck_->isChecked());
  // Index 2 is Between, as fields() then reports.
  panel.sizeModeList_->setCurrentIndex(2);
  EXPECT_TRUE(panel.sizeTo_->isVisible());
  // Clicking the size label removes the tick again.
  QTest::mouseClick(panel.sizeLabel_, Qt::LeftButton);
  EXPECT_FALSE(panel.sizeCheck_->isChecked());
  const FilterPanelFields fields = panel.fields();
  EXPECT_EQ(fields.sizeMode, FilterRangeMode::Between);
  EXPECT_EQ(fields.size1Text, QStringLiteral("123"));
}

TEST_F(FilterPanelTest, PickingADateFillsTheFieldTheTimeAndTicksTheDateFilter) {
  panel.Open();
  EXPECT_FALSE(panel.timeFrom_->isEnabled());
  panel.dateFrom_->setFocus();
  ASSERT_EQ(panel.pickerRow(), 1);
  EXPECT_TRUE(panel.DatePicker->isVisible());
  // The picker is placed at the height of the field it fills.
  EXPECT_EQ(panel.DatePicker->y(), panel.dateFrom_->y());
  panel.DatePicked(QDateTime(QDate(2024, 3, 5), QTime(14, 7)));
  EXPECT_EQ(panel.dateFrom_->text(), QLocale::system().toString(QDate(2024, 3, 5), QLocale::ShortFormat));
  EXPECT_EQ(panel.timeFrom_->text(), QStringLiteral("14:07"));
  EXPECT_TRUE(panel.timeFrom_->isEnabled());
  EXPECT_TRUE(panel.dateCheck_->isChecked());
  EXPECT_TRUE(panel.dateFrom_->isReadOnly());
  EXPECT_EQ(panel.fields().date1, QDate(2024, 3, 5));
  EXPECT_FALSE(panel.dateTo_->isVisible());
}

TEST_F(FilterPanelTest, TheTimeFieldIsEditedInPlace) {
  panel.Open();
  panel.dateFrom_->setFocus();
  panel.DatePicked(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
  panel.timeFrom_->setFocus();
  panel.timeFrom_->selectCharacter(0);
  QTest::keyClicks(panel.timeFrom_, QStringLiteral("2"));
  // Delete leaves the text and selection as they were. The steps are: '2' at 0 gives "20:00", '9'
  // at 1 is held to "23:00", and '7' at 3 is held to "23:50" with the last digit selected.
  QTest::keyClick(panel.timeFrom_, Qt::Key_Delete);
  QTest::keyClicks(panel.timeFrom_, QStringLiteral("97"));
  EXPECT_EQ(panel.timeFrom_->text(), QStringLiteral("23:50"));
  EXPECT_EQ(panel.timeFrom_->selectedText(), QStringLiteral("0"));
}

TEST_F(FilterPanelTest, NameHistoryEnterAddsOnceAtTheTopAndSearches) {
  QSignalSpy searches(&panel, &FilterPanel::searchRequested);
  panel.Open();
  panel.nameFilterBox_->setEditText(QStringLiteral("ph"));
  QTest::keyClick(panel.nameFilterBox_->lineEdit(), Qt::Key_Return);
  panel.nameFilterBox_->setEditText(QStringLiteral("ph"));
  // Enter with the same text searches again but does not add a second copy to the history.
  QTest::keyClick(panel.nameFilterBox_->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(searches.count(), 2);
  EXPECT_EQ(history.entries, (std::vector<std::string>{"ph", "ab", "cd"}));
  EXPECT_EQ(history.activeFilter, "ph");
  // Item 0 of the box is the clear entry, so three history entries make a count of 4.
  EXPECT_EQ(panel.nameFilterBox_->itemText(0), QString::fromLatin1(FilterPanel::kClearHistoryEntry));
  EXPECT_EQ(panel.nameFilterBox_->count(), 4);
}

TEST_F(FilterPanelTest, ChoosingFromTheHistoryMovesItUpAndSearchesButClearingDoesNot) {
  QSignalSpy searches(&panel, &FilterPanel::searchRequested);
  // Index 2 is "cd" because index 0 is the clear entry; choosing it moves "cd" to the top and
  // searches once.
  emit panel.nameFilterBox_->activated(2);  // "cd"
  EXPECT_EQ(searches.count(), 1);
  EXPECT_EQ(history.entries, (std::vector<std::string>{"cd", "ab"}));
  EXPECT_EQ(panel.fields().nameText, QStringLiteral("cd"));
  // The clear entry empties the history without searching, leaving only itself and no current
  // item.
  emit panel.nameFilterBox_->activated(0);
  EXPECT_EQ(searches.count(), 1);
  EXPECT_TRUE(history.entries.empty());
  EXPECT_EQ(panel.nameFilterBox_->count(), 1);
  EXPECT_EQ(panel.nameFilterBox_->currentIndex(), -1);
}

TEST_F(FilterPanelTest, APressElsewhereInTheWindowHidesThePanel) {
  auto* other = new QLineEdit(&window);
  other->setGeometry(600, 300, 100, 20);
  other->show();
  panel.Open();
  // A click inside the panel keeps it open, while a click on another widget of the window closes
  // it.
  QTest::mouseClick(panel.sizeFrom_, Qt::LeftButton);
  EXPECT_TRUE(panel.isOpen());
  QTest::mouseClick(other, Qt::LeftButton);
  EXPECT_FALSE(panel.isOpen());
}

TEST_F(FilterPanelTest, TheStoredFiltersComeBackAndGoBack) {
  FilterPanelState stored;
  stored.sizeOn = true;
  stored.sizeMode = 2;
  stored.firstSize = 10;
  stored.secondSize = 100;
  stored.dateOn = true;
  stored.dateMode = 0;
  stored.firstDate = "45356";  // 5 March 2024
  QWidget host;
  auto* hostFrame = new QFrame(&host);
  auto* hostLabel = new QLabel(&host);
  FilterHistory noHistory;
  // A panel built from stored state shows that state in its fields at once.
  FilterPanel restored(hostFrame, hostLabel, noHistory, stored);
  const FilterPanelFields fields = restored.fields();
  EXPECT_TRUE(fields.sizeTicked);
  EXPECT_EQ(fields.size2Text, QStringLiteral("100"));
  EXPECT_TRUE(fields.dateTicked);
  EXPECT_EQ(fields.date1, QDate(2024, 3, 5));
  // Searching writes the fields back into stored, and the values come back unchanged.
  emit restored.searchButton_->clicked();
  EXPECT_EQ(stored.firstDate, "45356");
  EXPECT_EQ(stored.secondSize, 100);
}

}  // namespace
}  // namespace orvane
