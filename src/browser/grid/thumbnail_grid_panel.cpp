/*
 * Builds the grid panel from a vertical splitter holding two paint boxes, plus a scroll bar, and
 * answers the folder sequence's grid calls. Each pane's layout, strip and paint flags live in
 * panes_. LayoutPaneAt recomputes a pane and, for the upper pane only, pushes the result into the
 * scroll bar. The scroll bar's value drives the upper pane's scroll offset, while the lower pane
 * scrolls through ScrollPaneBy. CurrentPane picks the pane that ActivateItem, SelectAll,
 * LayoutPane and ScrollToItem act on.
 */
#include "browser/grid/thumbnail_grid_panel.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

#include "browser/file_list/file_selection.h"
#include "browser/grid/grid_pane_splitter.h"
#include "browser/folder_sequence.h"
#include "browser/grid/grid_auto_scroll.h"
#include "browser/grid/grid_paint_box.h"
#include "skins/program_cursors.h"

namespace orvane {
namespace {

constexpr int kLowerPaneStrip = 2;  // the lower pane until the splitter is dragged
constexpr int kLowerPaneReset = 1;  // what a folder change shrinks it to

}  // namespace

// surfaces_ is declared before panes_, so it already exists when each pane's strip is built from
// it.
ThumbnailGridPanel::ThumbnailGridPanel(FolderSequence& sequence, ThumbnailGridHost& host,
                                       const GridAppearance& appearance, QWidget* thumbnailPane)
    : QWidget(thumbnailPane),
      sequence_(sequence),
      host_(host),
      panes_{Pane(surfaces_, 0), Pane(surfaces_, 1)},
      cursors_{LoadProgramCursor(ProgramCursor::HandMove), LoadProgramCursor(ProgramCursor::DragFiles),
               LoadProgramCursor(ProgramCursor::PopupMenu)} {
  renderer_.setAppearance(appearance);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  paneSplitter_ = new GridPaneSplitter(this);
  paneSplitter_->setChildrenCollapsible(false);
  upperPane_ = new GridPaintBox(*this, 0, paneSplitter_);
  lowerPane_ = new GridPaintBox(*this, 1, paneSplitter_);
  paneSplitter_->addWidget(upperPane_);
  paneSplitter_->addWidget(lowerPane_);
  paneSplitter_->setStretchFactor(0, 1);
  paneSplitter_->setStretchFactor(1, 0);
  scrollBar_ = new QScrollBar(Qt::Vertical, this);
  scrollBar_->setRange(0, 0);
  row->addWidget(paneSplitter_, 1);
  row->addWidget(scrollBar_);
  // Only user moves and ScrollPaneBy reach this handler; every other scroll bar update in the
  // panel is made with signals blocked.
  connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int position) { OnScrollBarMoved(position); });
  connect(paneSplitter_, &QSplitter::splitterMoved, this, [this] { lowerPane_->update(); });

  autoScroll_ = std::make_unique<GridAutoScroll>([this](bool down, int pixels) { return AutoScrollStep(down, pixels); });
  // Button states are set with signals blocked, since a toggled signal would call TB_ScrollAuto
  // and restart or stop the very scrolling being reported.
  connect(autoScroll_.get(), &GridAutoScroll::stateChanged, this, [this](bool active, bool down) {
    for (QToolButton* button : {scrollUpButton_, scrollDownButton_}) {
      if (!button) continue;
      const QSignalBlocker quiet(button);
      // While scrolling is active, only the button for the current direction is checked; when it
      // ends, both are cleared.
      button->setChecked(active && (button == scrollDownButton_) == down);
    }
    emit autoScrollChanged(active, down);
  });

  setFocusPolicy(Qt::ClickFocus);
  if (thumbnailPane) {
    QLayout* layout = thumbnailPane->layout();
    if (!layout) {
      layout = new QVBoxLayout(thumbnailPane);
      layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(this);
  }
  // The upper pane gets a large nominal size so the lower pane starts as the thin strip;
  // resizeEvent reapplies the strip once real heights exist.
  paneSplitter_->setSizes({4096, kLowerPaneStrip});
  SetPaneCursor(0, 0);
  SetPaneCursor(1, 0);
  // The panel registers last, when the panes, widgets and scroll bar that the grid calls touch
  // already exist.
  sequence_.AttachGrid(*this);
}

ThumbnailGridPanel::~ThumbnailGridPanel() {
  // Detaching first stops the sequence's grid calls; resetting autoScroll_ then ends its callback,
  // which uses this panel, before other members go.
  sequence_.DetachGrid(*this);
  autoScroll_.reset();
}

// Any index but 1 means the upper pane, matching Index.
QWidget* ThumbnailGridPanel::paintBox(int index) const { return index == 1 ? lowerPane_ : upperPane_; }

void ThumbnailGridPanel::OpenLowerPane(int height) {
  // Example: a 500-pixel splitter with an 11-pixel handle and height 2 gives sizes 487 and 2; the
  // upper pane never drops below 1.
  const int total = paneSplitter_->height() - paneSplitter_->handleWidth();
  paneSplitter_->setSizes({std::max(total - height, 1), height});
}

void ThumbnailGridPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Keeps the lower pane a thin strip until the user opens it.
  if (lowerPane_->height() <= kLowerPaneStrip) OpenLowerPane(lowerPane_->height() <= 0 ? kLowerPaneStrip : lowerPane_->height());
}

void ThumbnailGridPanel::setAppearance(const GridAppearance& appearance) {
  renderer_.setAppearance(appearance);
  SetRelayoutPending();
  LayoutGrid();
  upperPane_->update();
  lowerPane_->update();
}

void ThumbnailGridPanel::SetRelayoutPending() {
  for (Pane& p : panes_) p.relayoutPending = true;
}

// --- the grid calls of the folder sequence ---------------------------------

void ThumbnailGridPanel::ResetForFolder() {
  StopAutoScroll();
  for (Pane& p : panes_) {
    p.layout = PaneLayout{};
    p.strip.Reset();
    // -1 matches no real size, so the next paint takes its resize path and scrolls back to the
    // focus item.
    p.paintedColumns = p.paintedHeight = -1;
    p.relayoutPending = true;
    p.builtFinished = false;
    p.card = QImage();
    p.marker.reset();
  }
  // GridNotReady keeps both panes on the background until ThumbnailsReady reports the first
  // screenful.
  GridNotReady = true;
  CurrentPane = 0;
  OpenLowerPane(kLowerPaneReset);
  {
    // The range reset is blocked so it does not reach OnScrollBarMoved and paint the pane that was
    // just reset.
    const QSignalBlocker quiet(scrollBar_);
    scrollBar_->setRange(0, 0);
  }
  upperPane_->update();
  lowerPane_->update();
}

void ThumbnailGridPanel::ClearThumbnailPanes() {
  upperPane_->update();
  lowerPane_->update();
}

void ThumbnailGridPanel::LayoutGrid() { LayoutPaneAt(0); }

void ThumbnailGridPanel::LayoutPane() { LayoutPaneAt(CurrentPane); }

GridRequest ThumbnailGridPanel::PriorityRange() {
  // Pane 0 is laid out first so its rows and strip capacity are current before the range is read.
  LayoutPaneAt(0);
  const ThumbGeometry& g = appearance().geometry;
  const PriorityCells cells = PriorityRangeOf(pane(0).layout, {g.CellWidth, g.CellHeight}, pane(0).strip.capacity());
  return {cells.start, cells.end, cells.screenful};
}

int ThumbnailGridPanel::UpperPaneColumns() {
  LayoutPaneAt(0);
  return pane(0).layout.columns;
}

void ThumbnailGridPanel::ActivateItem(int index) { ActivateItem(index, true, SelectGesture::Plain); }

void ThumbnailGridPanel::ScrollToItem(int index, bool centred) { ScrollPaneToItem(CurrentPane, index, centred); }

void ThumbnailGridPanel::ListChanged() {
  SetRelayoutPending();
  LayoutPaneAt(CurrentPane);
  upperPane_->update();
  lowerPane_->update();
}

void ThumbnailGridPanel::ThumbnailsReady(bool firstScreenful) {
  LayoutPaneAt(CurrentPane);
  // The first screenful clears GridNotReady and paints pane 0 at once; batches that arrive before
  // it are ignored.
  if (firstScreenful) {
    SetRelayoutPending();
    GridNotReady = false;
    PaintPane(0);
    return;
  }
  // Cells rendered before their thumbnails were made are filled in.
  if (GridNotReady) return;
  SetRelayoutPending();
  upperPane_->update();
  lowerPane_->update();
}

// --- layout and scrolling ---------------------------------------------------

std::optional<LayoutOutcome> ThumbnailGridPanel::LayoutPaneAt(int index) {
  Pane& p = pane(index);
  const QWidget* box = paintBox(index);
  const ThumbGeometry& g = appearance().geometry;
  const std::optional<LayoutOutcome> outcome = orvane::LayoutPane(
      p.layout, {g.CellWidth, g.CellHeight}, {box->width(), box->height()}, sequence_.list().count(), p.strip.capacity());
  if (!outcome) return outcome;
  // A bigger strip needs every cell rendered again.
  if (outcome->capacityGrew) p.relayoutPending = true;
  ApplyScrollMaximum(index, *outcome);
  return outcome;
}

void ThumbnailGridPanel::ApplyScrollMaximum(int index, const LayoutOutcome& outcome) {
  Pane& p = pane(index);
  // A pane that grew at the end of the list keeps no empty space below it.
  if (-p.layout.scrollOffset > outcome.scrollMaximum) p.layout.scrollOffset = -outcome.scrollMaximum;
  if (index != 0) return;
  // Blocked so that updating the range and value during layout does not call OnScrollBarMoved and
  // paint.
  const QSignalBlocker quiet(scrollBar_);
  scrollBar_->setRange(0, outcome.scrollMaximum);
  scrollBar_->setSingleStep(appearance().geometry.CellHeight);
  // The page step stays at least 1 for a pane that has no height yet.
  scrollBar_->setPageStep(std::max(upperPane_->height(), 1));
  scrollBar_->setValue(-p.layout.scrollOffset);
}

void ThumbnailGridPanel::ScrollPaneToItem(int index, int item, bool centre) {
  // The pane is laid out first so its columns and content height match its current size.
  LayoutPaneAt(index);
  const ThumbGeometry& g = appearance().geometry;
  const std::optional<int> position =
      orvane::ScrollToItem(pane(index).layout, item, centre, {g.CellWidth, g.CellHeight}, paintBox(index)->height());
  // Only the upper pane has a scroll bar to follow; the lower pane keeps its offset in its layout
  // alone.
  if (position && index == 0) {
    const QSignalBlocker quiet(scrollBar_);
    scrollBar_->setValue(*position);
  }
}

bool ThumbnailGridPanel::PaneHasContent() const { return !sequence_.list().empty() && sequence_.buffer(); }

// The scroll bar belongs to the upper pane; the lower one scrolls by wheel
// and by dragging.
void ThumbnailGridPanel::OnScrollBarMoved(int position) {
  Pane& p = pane(0);
  // The bar's position is the negated offset; min keeps the offset at 0 or below.
  p.layout.scrollOffset = std::min(-position, 0);
  // Without a list or buffer the pane is only scheduled for an update; otherwise PaintPane drops
  // the picture card and repaints at once.
  if (!PaneHasContent()) {
    upperPane_->update();
    return;
  }
  PaintPane(0);
}

void ThumbnailGridPanel::ScrollPaneBy(int index, int pixels) {
  if (index == 0) {
    // The upper pane scrolls through the scroll bar, which clamps the value to its range and calls
    // OnScrollBarMoved.
    scrollBar_->setValue(scrollBar_->value() + pixels);
    return;
  }
  const std::optional<LayoutOutcome> outcome = LayoutPaneAt(index);
  if (!outcome) return;
  PaneLayout& layout = pane(index).layout;
  // Example: offset -100, 250 pixels down and a maximum of 300 clamp to -300.
  layout.scrollOffset = std::clamp(layout.scrollOffset - pixels, -outcome->scrollMaximum, 0);
  PaintPane(index);
}

void ThumbnailGridPanel::PicThumbsWheel(int index, QWheelEvent* event) {
  const int notches = wheel_.Add(event->angleDelta().y());
  // The event is accepted even when no notch results, so it does not go on to the parent.
  event->accept();
  if (notches == 0) return;
  const int line = appearance().geometry.CellHeight;
  // Towards the user scrolls down; away scrolls up only while not at the top.
  if (notches < 0) ScrollPaneBy(index, -notches * line);
  else if (-pane(index).layout.scrollOffset > 0) ScrollPaneBy(index, -notches * line);
}

// --- selection ----------------------------------------------------------------

void ThumbnailGridPanel::ActivateItem(int index, bool select, SelectGesture gesture) {
  const FileList& list = sequence_.list();
  // Out-of-range indexes change nothing, and neither does any index while the sequence's folder is
  // empty.
  if (index < 0 || index >= list.count() || sequence_.folder().empty()) return;
  sequence_.RememberFile(index);
  // The pane is read once, so the scrolling and the painting act on the same pane.
  const int active = CurrentPane;
  if (select) {
    // A negative result clears the current item; the item is still scrolled into view and shown.
    if (sequence_.ApplyGesture(index, gesture) >= 0) {
      sequence_.SetCurrent(index);
    } else {
      sequence_.ClearCurrent();
    }
    ScrollPaneToItem(active, index, false);
    PaintPane(active);
    host_.ShowCurrentItem(index);
  } else {
    sequence_.Deselect(index);
    sequence_.ClearCurrent();
    PaintPane(active);
  }
  host_.SelectionChanged();
}

void ThumbnailGridPanel::SelectAll() {
  sequence_.SelectAll();
  PaintPane(CurrentPane);
  host_.SelectionChanged();
}

// --- automatic scrolling -------------------------------------------------------

void ThumbnailGridPanel::AttachScrollButtons(QToolButton* up, QToolButton* down) {
  scrollUpButton_ = up;
  scrollDownButton_ = down;
  for (QToolButton* button : {up, down}) {
    if (!button) continue;
    button->setCheckable(true);
    connect(button, &QToolButton::toggled, this,
            [this, isDown = button == down](bool pressed) { TB_ScrollAuto(isDown, pressed); });
  }
}

void ThumbnailGridPanel::TB_ScrollAuto(bool down, bool pressed) {
  // With an empty list the pressed button is unchecked silently, so it does not look active and no
  // toggled signal comes back here.
  if (sequence_.list().empty()) {
    if (QToolButton* button = down ? scrollDownButton_ : scrollUpButton_) {
      const QSignalBlocker quiet(button);
      button->setChecked(false);
    }
    return;
  }
  if (pressed) StartAutoScroll(down);
  else autoScroll_->Stop();
}

void ThumbnailGridPanel::StartAutoScroll(bool down) { autoScroll_->Start(down); }
void ThumbnailGridPanel::StopAutoScroll() {
  // Both buttons are unchecked with signals blocked, so they do not call TB_ScrollAuto back.
  autoScroll_->Stop();
  for (QToolButton* button : {scrollUpButton_, scrollDownButton_}) {
    if (!button) continue;
    const QSignalBlocker quiet(button);
    button->setChecked(false);
  }
}
bool ThumbnailGridPanel::autoScrollActive() const { return autoScroll_->active(); }
void ThumbnailGridPanel::setAutoScrollStep(int pixels) { autoScroll_->setStep(pixels); }
int ThumbnailGridPanel::autoScrollStep() const { return autoScroll_->step(); }

// Automatic scrolling moves the upper pane, whose position the scroll bar
// shows; it ends exactly at the top or the bottom.
bool ThumbnailGridPanel::AutoScrollStep(bool down, int pixels) {
  // Reaching the maximum going down counts as the end, but reaching 0 going up does not. At 6 with
  // step 6, the bar goes to 0 and true is returned; the next tick lands at -6 and returns false
  // without painting.
  const int position = scrollBar_->value();
  const int next = down ? position + pixels : position - pixels;
  const bool end = down ? next >= scrollBar_->maximum() : next < 0;
  const int target = end ? (down ? scrollBar_->maximum() : 0) : next;
  if (target != position) {
    {
      const QSignalBlocker quiet(scrollBar_);
      scrollBar_->setValue(target);
    }
    // The bar was set silently, so the offset and the paint are set here rather than through
    // OnScrollBarMoved.
    pane(0).layout.scrollOffset = -target;
    PaintPane(0);
  }
  return !end;
}

}  // namespace orvane
