#pragma once

#include <QImage>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <unordered_map>

#include "print/picture_grab.h"
#include "print/print_captions.h"
#include "print/print_layout.h"

namespace orvane {

// `Pic_Preview` and the frame around it: draws the shown page with its
// pictures and captions, and moves, resizes and selects them with the mouse.
class PrintPageView : public QWidget {
  Q_OBJECT
 public:
  // `pixels` gives the kept picture of a picture object, or nullptr.
  PrintPageView(PrintLayout& layout, const CaptionSettings& captions,
                std::function<const QImage*(int id)> pixels, QWidget* parent);

  // The caption font and its line height on the page.
  static QFont CaptionFont();
  int LineHeight() const;
  // Forgets the drawn copies of pictures whose pixels changed or went.
  void ForgetDrawn(int id);
  void ForgetAllDrawn();

 signals:
  // The selection, a position or a size changed.
  void picturesChanged();
  // A picture was resized: its kept pixels may no longer do.
  void pictureResized(int id);
  void menuRequested(const QPoint& globalPos);
  void resized();
  void filesDropped(const QStringList& paths, const QPoint& at);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  const QImage* Drawn(const PrintPicture& picture);
  void ShowCursorAt(LayoutPoint point);

  PrintLayout& layout_;
  const CaptionSettings& captions_;
  std::function<const QImage*(int id)> pixels_;
  // Pictures scaled to their size on the page, redone when the size changes.
  std::unordered_map<int, QImage> drawn_;

  // The drag in progress.
  enum class Drag { kNone, kPicture, kBand } drag_ = Drag::kNone;
  GrabMode grab_ = GrabMode::kMove;
  int grabbedId_ = 0;
  LayoutRect grabbedBounds_;
  QPoint pressed_;
  QPoint last_;
  std::optional<QRect> band_;
};

}  // namespace orvane
