#pragma once

#include <QStatusBar>
#include <array>

class QFontMetrics;
class QImage;

namespace orvane {

// The main window's status bar, painted from the top-bar skin's strip: three
// sunken boxes carry its texts. It keeps the texts of its eight panels as the
// rest of the program writes them; the panels themselves are not drawn, except
// the last thumbnail run's summary, which stands at the bar's lead, left of
// its buttons, where the progress counter ran.
class SkinnedStatusBar : public QStatusBar {
  Q_OBJECT
 public:
  static constexpr int kHeight = 22;
  static constexpr int kPanelCount = 8;
  static constexpr std::array<int, kPanelCount> kPanelWidths = {120, 125, 80, 266, 68, 58, 50, 50};

  // The texts shown in the three boxes.
  struct BoxTexts {
    QString left;    // the current item (written from x 8 into the box)
    QString leftEnd;  // the end of `left` a narrow box still shows whole
    QString middle;  // its size (centred)
    QString right;   // the count and total size (centred in the sample width)
  };
  struct Boxes {
    QRect left, middle, right;
  };

  // `skin` is the top-bar skin bitmap; it must outlive the status bar.
  SkinnedStatusBar(const QImage& skin, QWidget* parent);

  void setPanelText(int panel, const QString& text);
  QString panelText(int panel) const;
  void setBoxTexts(const BoxTexts& texts);
  const BoxTexts& boxTexts() const { return texts_; }

  // Where the boxes lie for the current width; the left one starts right of
  // the button panels at `leftStart`.
  Boxes BoxRects() const;
  void setLeftBoxStart(int x);
  // The summary is clipped left of `x`, clear of the buttons there.
  void setLeadEnd(int x);
  static constexpr int kSummaryPanel = 3;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString FittedLeftText(const QFontMetrics& metrics, int width) const;

  const QImage& skin_;
  std::array<QString, kPanelCount> panels_;
  BoxTexts texts_;
  int leftStart_ = 180;
  int leadEnd_ = 180;
};

}  // namespace orvane
