#pragma once

#include <QDate>
#include <QObject>

#include "browser/file_list/file_filter.h"
#include "settings/filter_history.h"
#include "settings/filter_panel_state.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace orvane {

class SizeField;
class TimeField;

// The filter panel (`searchPanel_`) below the search label: the name filter
// with its history, the size filter and the date filter with its picker.
// It fills the frame it is given, keeps the history and the stored filter
// state up to date, and asks for a new listing with searchRequested.
class FilterPanel : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kClearHistoryEntry = "---Clear filter items";

  // `searchLabel` opens the panel when clicked. The history and the state
  // must outlive the panel.
  FilterPanel(QFrame* panel, QWidget* searchLabel, FilterHistory& history, FilterPanelState& state);

  // What the scan reads.
  FilterPanelFields fields() const;

  // Opens the panel with the name box focused; a mode list without a choice
  // is set to "at least".
  void Open();
  void Hide();
  bool isOpen() const;

  // The controls, for the window's keys and for tests.
  QComboBox* nameFilterBox_ = nullptr;
  QCheckBox* sizeCheck_ = nullptr;
  QLabel* sizeLabel_ = nullptr;
  QComboBox* sizeModeList_ = nullptr;
  SizeField* sizeFrom_ = nullptr;
  SizeField* sizeTo_ = nullptr;
  QCheckBox* dateCheck_ = nullptr;
  QLabel* dateLabel_ = nullptr;
  QComboBox* dateModeList_ = nullptr;
  QLineEdit* dateFrom_ = nullptr;
  TimeField* timeFrom_ = nullptr;
  QLineEdit* dateTo_ = nullptr;
  TimeField* timeTo_ = nullptr;
  QDateTimeEdit* DatePicker = nullptr;
  QPushButton* searchButton_ = nullptr;

  // The date field the picker writes to (1 or 2; 0 none).
  int pickerRow() const { return pickerRow_; }
  // A date picked for the bound row, as the picker reports it.
  void DatePicked(const QDateTime& picked);

 signals:
  // The panel's button, Enter in a field, or a name picked from the history.
  void searchRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void RestoreState();
  void StoreState();
  void NameEntered();
  void NameChosen(int index);
  void RebuildHistoryList();
  void ModeChanged();
  void BindPicker(int row);
  void Search();
  bool InsidePanel(const QObject* object) const;

  QFrame* panel_;
  QWidget* searchLabel_;
  FilterHistory& history_;
  FilterPanelState& state_;
  QDate date1_, date2_;
  int pickerRow_ = 0;
  bool programChoice_ = false;
};

}  // namespace orvane
