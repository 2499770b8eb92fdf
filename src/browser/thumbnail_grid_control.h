#pragma once

#include <QPoint>

namespace orvane {

// The priority range the grid asks for: two rows above the first visible
// row, as many cells as the pane has shown, and the screenful.
struct GridRequest {
  int start = 0;
  int end = 0;
  int screenful = 0;
};

// What the folder sequence asks of the thumbnail grid. The grid implements
// it. Main thread only.
class ThumbnailGridControl {
 public:
  virtual ~ThumbnailGridControl() = default;

  // The folder reset: scroll state, strips and surfaces; the panes paint
  // only their background until the first screenful is ready.
  virtual void ResetForFolder() = 0;
  virtual void ClearThumbnailPanes() = 0;
  virtual void LayoutGrid() = 0;
  virtual void LayoutPane() = 0;
  virtual GridRequest PriorityRange() = 0;
  virtual int UpperPaneColumns() = 0;
  // Makes the item current and selected (plain left click), scrolls it into
  // view, repaints and shows it.
  virtual void ActivateItem(int index) = 0;
  virtual void ScrollToItem(int index, bool centred) = 0;
  // The list was sorted or narrowed in place: every cell is rendered anew
  // and the panes are repainted.
  virtual void ListChanged() = 0;
  // Also releases the automatic-scroll buttons.
  virtual void StopAutoScroll() = 0;
  // The worker's messages.
  virtual void ThumbnailsReady(bool firstScreenful) = 0;
};

// What the grid asks of the window around it.
class ThumbnailGridHost {
 public:
  virtual ~ThumbnailGridHost() = default;

  // The current item changed: show it in the preview and update the status
  // texts.
  virtual void ShowCurrentItem(int index) = 0;
  // The per-file menu at a screen position (the commands supply it).
  virtual void PopupFileMenu(const QPoint& globalPos) = 0;
  // The selection or the tags changed: status texts.
  virtual void SelectionChanged() = 0;
  // The play and stop buttons of a media cell were released on.
  virtual void ResumeMedia() {}
  virtual void StopMedia() {}
  // The picture card shows only while the preview pane is hidden; once it
  // is drawn, the preview forgets what it last drew.
  virtual bool PreviewPaneHidden() const { return false; }
  virtual void PictureCardShown() {}
  // The list item whose cell a playing video occupies; -1 for none.
  virtual int CellVideoIndex() const { return -1; }
};

}  // namespace orvane
