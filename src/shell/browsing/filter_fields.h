#pragma once

#include <QLineEdit>

namespace orvane {

// A size field of the filter panel: takes digits only while the text stays a
// non-negative integer of at most 6 digits; a taken key ticks the size filter.
class SizeField : public QLineEdit {
  Q_OBJECT
 public:
  explicit SizeField(QWidget* parent);

 signals:
  void keyAccepted();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A time field ("hh:nn") edited in overwrite style: one character is always
// selected, typing replaces it, the arrows move the selection, Delete does
// nothing.
class TimeField : public QLineEdit {
  Q_OBJECT
 public:
  explicit TimeField(QWidget* parent);

  void selectCharacter(int position);
  int selectedCharacter() const { return selected_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int selected_ = 0;
};

}  // namespace orvane
