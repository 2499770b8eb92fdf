#pragma once

#include <QFont>
#include <QRect>
#include <QRegion>
#include <QString>
#include <vector>

#include "media/top_bar_skin_layout.h"
#include "media/skin_button.h"

class QImage;
class QPainter;

namespace orvane {

// Draws the main window's 86-pixel top bar from the top-bar skin: the title
// strip with the shown folder, the command buttons and the three layout
// toggles. It stretches with the window's width, keeps the hot (hovered or
// pressed) button and answers hit tests. It owns no window: the host hands it
// a painter in its paint event and repaints the regions it reports.
class ToolBarControl {
 public:
  struct Hit {
    int index = -1;  // the button, -1 for none
    QRect rect;      // its current place
  };

  // The button table as designed, laid out for the host's client width.
  explicit ToolBarControl(int clientWidth, int designWidth = top_bar::kDesignWidth);

  // The three layout toggles; each returns the area to repaint.
  QRegion SetFolderShown(bool shown);
  QRegion SetPreviewShown(bool shown);
  QRegion SetThumbnailsShown(bool shown);
  bool folderShown() const { return folderShown_; }
  bool previewShown() const { return previewShown_; }
  bool thumbnailsShown() const { return thumbnailsShown_; }

  // Places the right-anchored buttons for a client width: they move with the
  // right edge once the window is wider than the design, and stay put below.
  void Relayout(int clientWidth);

  // The button under `point` becomes the hot one, in its pressed look when
  // `pressed` (the left button alone is held), else in its hover look; the
  // previous hot button returns to its normal look. Returns the area to repaint.
  QRegion HotTrack(bool pressed, QPoint point);
  // No button is hot any more; the area to repaint.
  QRegion ClearHot();
  int hotIndex() const { return hot_; }

  // The text of the title strip (the shown folder); the title strip repaints.
  QRegion SetCaption(const QString& text);
  const QString& caption() const { return caption_; }

  // The whole bar for the client width last laid out, the toggles and the hot
  // button included.
  void Paint(QPainter& dest, const QImage& skin) const;
  // Only the title strip's rows.
  void PaintTitleStrip(QPainter& dest, const QImage& skin) const;
  // Each toggle at its home, from the hover band when on, the pressed band when off.
  void DrawToggles(QPainter& dest, const QImage& skin) const;

  // Lays out, then finds the first button whose current place holds the point.
  Hit HitTest(QPoint point);
  QString ButtonHint(int index) const;
  // The button's current place; empty for an index outside the table.
  QRect ButtonRect(int index) const;

  int clientWidth() const { return clientWidth_; }
  int designWidth() const { return designWidth_; }

 private:
  void PaintRows(QPainter& dest, const QImage& skin, int rows) const;
  void DrawCaption(QPainter& dest) const;
  QRegion SetToggle(bool& flag, bool shown, int index);
  bool IsToggle(int index) const;

  int rightOffset_ = 0;  // client width - design width
  int designWidth_;
  int clientWidth_ = 0;
  bool folderShown_ = true;
  bool previewShown_ = true;
  bool thumbnailsShown_ = true;
  QString caption_;
  QFont captionFont_;
  std::vector<SkinButton> buttons_;
  int hot_ = -1;
  bool hotPressed_ = false;
};

}  // namespace orvane
