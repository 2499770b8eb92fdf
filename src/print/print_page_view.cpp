/*
 * The widget that shows the layout's shown page in preview pixels and edits it with the mouse. A
 * press selects a picture and picks its grab zone, or starts a selection band on empty paper.
 * Moves then drag the band, move the selection, or resize the grabbed picture; a release ends the
 * drag. Each picture's scaled copy is cached by id in drawn_, and ForgetDrawn must be called when
 * a picture's pixels change. Changes are reported through signals rather than applied elsewhere.
 */
#include "print/print_page_view.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace orvane {
namespace {

// The selection frame sits this far outside a selected picture.
constexpr int kSelectionGap = 2;
// Pictures up to this many pages in area keep a copy at their drawn size.
constexpr int kLargestDrawnPages = 2;

LayoutPoint ToLayout(QPoint p) { return {p.x(), p.y()}; }
QRect ToRect(const LayoutRect& r) { return {r.left, r.top, r.width, r.height}; }

Qt::CursorShape CursorOf(GrabMode mode) {
  switch (mode) {
    case GrabMode::kTopLeft:
    case GrabMode::kBottomRight: return Qt::SizeFDiagCursor;
    case GrabMode::kBottomLeft:
    case GrabMode::kTopRight: return Qt::SizeBDiagCursor;
    case GrabMode::kLeft:
    case GrabMode::kRight: return Qt::SizeHorCursor;
    case GrabMode::kTop:
    case GrabMode::kBottom: return Qt::SizeVerCursor;
    case GrabMode::kMove: break;
  }
  return Qt::SizeAllCursor;
}

}  // namespace

PrintPageView::PrintPageView(PrintLayout& layout, const CaptionSettings& captions,
                             std::function<const QImage*(int id)> pixels, QWidget* parent)
    : QWidget(parent), layout_(layout), captions_(captions), pixels_(std::move(pixels)) {
  setObjectName(QStringLiteral("Pic_Preview"));
  // Tracking lets the cursor change over grab zones while no button is held.
  setMouseTracking(true);
  setAcceptDrops(true);
  setFocusPolicy(Qt::ClickFocus);
  setAutoFillBackground(true);
}

QFont PrintPageView::CaptionFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(7);
  return font;
}

int PrintPageView::LineHeight() const { return QFontMetrics(CaptionFont(), this).height(); }

void PrintPageView::ForgetDrawn(int id) { drawn_.erase(id); }
void PrintPageView::ForgetAllDrawn() { drawn_.clear(); }

// Returns null when the picture has no pixels, so paintEvent draws a grey box instead. The pointer
// points into drawn_ and holds until that entry changes.
const QImage* PrintPageView::Drawn(const PrintPicture& picture) {
  const QImage* source = pixels_(picture.id);
  if (!source || source->isNull()) return nullptr;
  // A picture much larger than the page is drawn straight from its pixels:
  // a copy at its size would hold far more than ever shows.
  const std::int64_t area = std::int64_t{picture.bounds.width} * picture.bounds.height;
  const std::int64_t pageArea = std::int64_t{layout_.page().width} * layout_.page().height;
  // With a 600x800 page the limit is 960000 pixels, so a 1200x900 picture is drawn from its source
  // and any copy held for it is dropped.
  if (area > kLargestDrawnPages * pageArea) {
    drawn_.erase(picture.id);
    return source;
  }
  const QSize size(picture.bounds.width, picture.bounds.height);
  QImage& drawn = drawn_[picture.id];
  // Rescales only when the bounds have changed size, so repaints during a move reuse the copy.
  if (drawn.size() != size) drawn = source->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return &drawn;
}

void PrintPageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect page = ToRect(layout_.page());
  painter.fillRect(page, Qt::white);
  painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
  const int midX = page.left() + page.width() / 2;
  const int midY = page.top() + page.height() / 2;
  painter.drawLine(midX, page.top(), midX, page.bottom());
  painter.drawLine(page.left(), midY, page.right(), midY);

  painter.setFont(CaptionFont());
  painter.setPen(Qt::black);
  const int line = LineHeight();
  for (const PrintPicture* picture : layout_.PicturesOnPage(layout_.shownPage())) {
    const QRect bounds = ToRect(picture->bounds);
    const QImage* drawn = Drawn(*picture);
    if (!drawn) {
      painter.fillRect(bounds, Qt::lightGray);
    } else if (drawn->size() == bounds.size()) {
      painter.drawImage(bounds.topLeft(), *drawn);
    } else {
      painter.drawImage(bounds, *drawn);
    }
    const QStringList lines = PictureCaptionLines(*picture, captions_);
    for (int i = 0; i < lines.size(); ++i) {
      // bottom() is the last pixel row, so the captions begin just below the picture.
      painter.drawText(QRect(bounds.left(), bounds.bottom() + 1 + i * line, 4 * bounds.width() + 200, line),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, lines[i]);
    }
  }
  painter.setPen(QPen(QColor(0, 0, 128), 1));
  painter.setBrush(Qt::NoBrush);
  // A second pass, so no picture is drawn over another's selection frame.
  for (const PrintPicture* picture : layout_.PicturesOnPage(layout_.shownPage())) {
    if (!picture->selected()) continue;
    // With a 1-pixel pen drawRect reaches one pixel past right() and bottom(), so the frame lands
    // two pixels outside the picture on every side.
    painter.drawRect(ToRect(picture->bounds).adjusted(-kSelectionGap, -kSelectionGap, kSelectionGap - 1,
                                                      kSelectionGap - 1));
  }
  if (band_) {
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(band_->normalized());
  }
}

void PrintPageView::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const int index = layout_.PictureAt(ToLayout(at));
  pressed_ = last_ = at;
  if (index >= 0) {
    const PrintPicture& picture = layout_.pictures()[static_cast<std::size_t>(index)];
    // A press inside a selection of several keeps it, so the group moves together.
    const bool group = picture.selected() && event->button() == Qt::LeftButton;
    if (!group) layout_.SelectOnly(index);
    grabbedId_ = picture.id;
    grabbedBounds_ = picture.bounds;
    // The zone is taken once, at the press, from the point relative to the picture's top-left.
    grab_ = GrabModeAt({at.x() - picture.bounds.left, at.y() - picture.bounds.top}, picture.bounds.width,
                       picture.bounds.height);
    // Only the left button drags; a right press still selects the picture and then asks for the
    // menu.
    drag_ = event->button() == Qt::LeftButton ? Drag::kPicture : Drag::kNone;
    update();
    emit picturesChanged();
    if (event->button() == Qt::RightButton) emit menuRequested(event->globalPosition().toPoint());
    return;
  }
  // A press on empty paper clears the selection whatever the button, and only the left button
  // drags a band.
  layout_.ClearSelection();
  drag_ = event->button() == Qt::LeftButton ? Drag::kBand : Drag::kNone;
  band_ = QRect(at, at);
  update();
  emit picturesChanged();
}

void PrintPageView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // Without a left-button drag, moves only update the cursor.
  if (!(event->buttons() & Qt::LeftButton) || drag_ == Drag::kNone) {
    ShowCursorAt(ToLayout(at));
    return;
  }
  if (drag_ == Drag::kBand) {
    band_ = QRect(pressed_, at).normalized();
    layout_.SelectInBand({band_->left(), band_->top(), band_->width(), band_->height()});
  } else if (grab_ == GrabMode::kMove) {
    // Moves by the distance since the previous move, so the whole selection moves step by step.
    layout_.MoveSelected(at.x() - last_.x(), at.y() - last_.y());
  } else {
    const QPoint offset = at - pressed_;
    // Measured against the bounds at the press, not the current ones, so steps don't add up. The
    // picture is found by id, and an id no longer present gives -1, which SetBounds ignores.
    const auto resized = ResizedBounds(grab_, grabbedBounds_,
                                       {at.x() - grabbedBounds_.left, at.y() - grabbedBounds_.top},
                                       {offset.x(), offset.y()});
    if (resized) {
      layout_.SetBounds(layout_.IndexOfId(grabbedId_), *resized);
      emit pictureResized(grabbedId_);
    }
  }
  last_ = at;
  update();
  emit picturesChanged();
}

void PrintPageView::mouseReleaseEvent(QMouseEvent*) {
  // The selection stays as the drag left it.
  drag_ = Drag::kNone;
  band_.reset();
  update();
}

void PrintPageView::ShowCursorAt(LayoutPoint point) {
  const int index = layout_.PictureAt(point);
  if (index < 0) {
    unsetCursor();
    return;
  }
  const LayoutRect& b = layout_.pictures()[static_cast<std::size_t>(index)].bounds;
  // Shows the zone of the front-most picture, so the cursor matches what a press there would grab.
  setCursor(CursorOf(GrabModeAt({point.x - b.left, point.y - b.top}, b.width, b.height)));
}

void PrintPageView::resizeEvent(QResizeEvent*) { emit resized(); }

void PrintPageView::dragEnterEvent(QDragEnterEvent* event) {
  // Only drags carrying URLs are accepted.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void PrintPageView::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    // Non-local URLs are dropped silently, and the signal goes out even when no path is left.
    if (url.isLocalFile()) paths << url.toLocalFile();
  }
  event->acceptProposedAction();
  emit filesDropped(paths, event->position().toPoint());
}

}  // namespace orvane
