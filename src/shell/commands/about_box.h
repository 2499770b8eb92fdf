#pragma once

#include <QDialog>
#include <QString>

class QLabel;

namespace orvane {

// The program's version as four numbers joined by ".".
QString ProgramVersionText();
// The operating system's pretty name.
QString OperatingSystemText();

// The About box: a borderless 440 × 340 window over the main window showing
// skin pictures 400 and 402, the version and the system. A left click
// anywhere closes it.
class AboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit AboutBox(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void RefreshTexts();

  QImage top_;
  QImage foot_;
  QLabel* versionLabel_ = nullptr;
  QLabel* systemLabel_ = nullptr;
};

}  // namespace orvane
