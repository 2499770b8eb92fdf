// The pane layout of the main window: applied from the stored record at
// start, changed by the layout menu and the tool bar's toggles, kept while
// the window changes size, and taken back into the record at close.

#include <QAction>
#include <QFrame>
#include <algorithm>

#include "browser/grid/grid_pane_splitter.h"
#include "media/panel_tool_bar_control.h"
#include "media/top_bar_skin_layout.h"
#include "shell/window/align_layout.h"
#include "shell/window/custom_window_style.h"
#include "shell/window/frame_parts.h"
#include "shell/window/layout_menu.h"
#include "shell/window/main_window.h"
#include "shell/window/pane_splitter.h"
#include "shell/window/skinned_status_bar.h"
#include "shell/window/top_band.h"
#include "shell/start/run_state.h"

namespace orvane {
namespace {

using Side = AlignLayout::Side;

// Converts a pane alignment to the align layout's side one to one; None, and any value outside the
// switch, gives Side::None.
Side SideOf(PaneAlignment alignment) {
  switch (alignment) {
    case PaneAlignment::Top: return Side::Top;
    case PaneAlignment::Bottom: return Side::Bottom;
    case PaneAlignment::Left: return Side::Left;
    case PaneAlignment::Right: return Side::Right;
    case PaneAlignment::Client: return Side::Client;
    case PaneAlignment::None: break;
  }
  return Side::None;
}

// The inverse of SideOf, so a side read back from the base layout can be stored as a
// PaneAlignment.
PaneAlignment AlignmentOf(Side side) {
  switch (side) {
    case Side::Top: return PaneAlignment::Top;
    case Side::Bottom: return PaneAlignment::Bottom;
    case Side::Left: return PaneAlignment::Left;
    case Side::Right: return PaneAlignment::Right;
    case Side::Client: return PaneAlignment::Client;
    case Side::None: break;
  }
  return PaneAlignment::None;
}

}  // namespace

// The alignment is read from the base layout each time rather than kept in a field, so the
// layout's side for the thumbnail pane is the only record of it.
PaneAlignment MainWindow::thumbnailAlignment() const { return AlignmentOf(baseLayout_->side(thumbnailPane_)); }

int MainWindow::thumbnailExtent() const { return baseLayout_->extent(thumbnailPane_); }

// Lays out from the outside in: the frame's layout first, then the form layout over the client
// area, which sizes the base panel, then the base layout inside the base panel's new rect.
// Reversing the order would place the panes in a stale base panel size.
void MainWindow::LayOutNow() {
  if (QLayout* frame = layout()) frame->setGeometry(contentsRect());
  formLayout_->layOut(clientArea_->rect());
  baseLayout_->layOut(basePanel_->rect());
}

// Keeps the settings flag and the checked layout menu item in step; ApplyStoredLayout and the
// layout choices both go through here.
void MainWindow::SetVerticalFlag(bool vertical) {
  run_.settings.VerticalLayout = vertical;
  (vertical ? layoutMenu_->verticalLayoutAction : layoutMenu_->horizontalLayoutAction)
      ->setChecked(true);
}

// Mirrors the three pane checks of the layout menu into the top band's toggle buttons.
void MainWindow::UpdateToolBarToggles() {
  topBand_->SetToggles(layoutMenu_->showFolderAction->isChecked(), layoutMenu_->showPreviewAction->isChecked(),
                       layoutMenu_->showThumbnailsAction->isChecked());
}

// The splitter gets the same side as the thumbnail pane so that it stays on the pane's inner edge.
void MainWindow::SetThumbnailSide(PaneAlignment alignment) {
  baseLayout_->setSide(thumbnailPane_, SideOf(alignment));
  baseLayout_->setSide(thumbnailSplitter_, SideOf(alignment));
}

// The smallest and largest extent of the thumbnail panel beside the preview:
// one cell (and the scroll bar or the strip below the grid) on either side.
std::pair<int, int> MainWindow::ThumbnailExtentLimits() const {
  const ThumbGeometry& g = run_.settings.Geometry;
  const bool right = thumbnailAlignment() == PaneAlignment::Right;
  // The least extent is one cell plus the scroll bar (right) or plus the strip below the grid
  // (bottom).
  const int least = right ? g.CellWidth + kThumbScrollBarWidth : g.CellHeight + kPaneSplitterHeight;
  const int base = right ? basePanel_->width() : basePanel_->height();
  // The upper limit leaves the splitter and one least extent for the preview. If the base panel is
  // too small, max keeps the upper limit no lower than the lower one.
  return {least, std::max(least, base - kThumbnailSplitterWidth - least)};
}

void MainWindow::ApplyLayout(LayoutComponent component, PaneAlignment alignment) {
  const ThumbGeometry& g = run_.settings.Geometry;
  switch (component) {
    // Clamps the stored extent after a resize so that the preview keeps at least one cell. For
    // example, at the bottom with a base height of 500, a cell height of 120 and a strip of 20,
    // highest is 360 and an extent of 400 becomes 360. With a base height of 100, highest is -40
    // and the extent becomes 140.
    case LayoutComponent::Form: {
      int extent = thumbnailExtent();
      if (thumbnailAlignment() == PaneAlignment::Right) {
        extent = std::min(extent, basePanel_->width() - (g.CellWidth + kThumbScrollBarWidth));
      } else if (thumbnailAlignment() == PaneAlignment::Bottom) {
        const int highest = basePanel_->height() - (g.CellHeight + kPaneSplitterHeight);
        if (extent > highest) extent = std::max(highest, g.CellHeight + kPaneSplitterHeight);
      }
      baseLayout_->setExtent(thumbnailPane_, extent);
      const QMargins frame = contentsMargins();
      // The window may not shrink below the top band, the status bar, two rows of cells and the
      // frame.
      setMinimumHeight(top_bar::kHeight + SkinnedStatusBar::kHeight + 2 * g.CellHeight + frame.top() +
                       frame.bottom());
      // A resize returns without emitting layoutApplied; only menu, toggle and alignment changes
      // emit it.
      return;
    }
    case LayoutComponent::ShowFolder:
    case LayoutComponent::ShowPreview:
    case LayoutComponent::ShowThumbnails:
      UpdateToolBarToggles();
      ShowPanesByChecks();
      break;
    // Choosing a layout always shows and checks both the preview and the thumbnails, whatever the
    // checks were before.
    case LayoutComponent::HorizontalLayout:
    case LayoutComponent::VerticalLayout: {
      const bool vertical = component == LayoutComponent::VerticalLayout;
      SetVerticalFlag(vertical);
      thumbnailPane_->show();
      previewPane_->show();
      baseLayout_->setSide(previewPane_, Side::Client);
      AlignThumbnailPanel(vertical ? PaneAlignment::Right : PaneAlignment::Bottom);
      layoutMenu_->showPreviewAction->setChecked(true);
      layoutMenu_->showThumbnailsAction->setChecked(true);
      UpdateToolBarToggles();
      break;
    }
    case LayoutComponent::ThumbnailPanel: AlignThumbnailPanel(alignment); break;
  }
  emit layoutApplied();
}

// Records the checks in desktopInfo_ as 0 or 1, so TakeLayout and a later start see them.
void MainWindow::ShowPanesByChecks() {
  const bool folder = layoutMenu_->showFolderAction->isChecked();
  const bool preview = layoutMenu_->showPreviewAction->isChecked();
  const bool thumbnails = layoutMenu_->showThumbnailsAction->isChecked();
  desktopInfo_.folderShown = folder ? 1 : 0;
  desktopInfo_.previewShown = preview ? 1 : 0;
  desktopInfo_.thumbnailShown = thumbnails ? 1 : 0;
  folderPane_->setVisible(folder);
  folderSplitter_->setVisible(folder);  // a splitter beside no folder pane would split nothing
  previewPane_->setVisible(preview);
  thumbnailPane_->setVisible(thumbnails);
  // A hidden preview gives up the client side so that the thumbnail panel can take it.
  baseLayout_->setSide(previewPane_, preview ? Side::Client : Side::None);
  // With the preview alone, the hidden thumbnail panel still returns to the layout's side, so
  // showing it later does not leave it filling the client area.
  if (preview && !thumbnails) AlignThumbnailPanel(PaneAlignment::None);
  // Thumbnails beside the preview go to the layout's side; thumbnails alone fill the base panel as
  // Client.
  if (thumbnails) AlignThumbnailPanel(preview ? PaneAlignment::None : PaneAlignment::Client);
  thumbnailSplitter_->setVisible(thumbnails && preview);
}

// With None, the side comes from the layout menu: Right when vertical is checked, otherwise
// Bottom.
void MainWindow::AlignThumbnailPanel(PaneAlignment alignment) {
  const ThumbGeometry& g = run_.settings.Geometry;
  if (alignment == PaneAlignment::None)
    alignment = layoutMenu_->verticalLayoutAction->isChecked() ? PaneAlignment::Right : PaneAlignment::Bottom;
  const PaneAlignment current = thumbnailAlignment();
  // Extents change only on a real side change. The side being left saves its extent in
  // desktopInfo_, and the new side starts from its own saved extent.
  if (alignment != current) {
    // The size of the side being left is kept for a return to it.
    const int extent = thumbnailExtent();
    if (current == PaneAlignment::Right) desktopInfo_.thumbnailWidth = extent;
    if (current == PaneAlignment::Bottom) desktopInfo_.thumbnailHeight = extent;
    int next = extent;
    if (alignment == PaneAlignment::Bottom) {
      const int stored = desktopInfo_.thumbnailHeight;
      // Example: a saved height of 300 with a base height of 400 and a cell height of 120 gives
      // min(300, 280) = 280. With nothing saved, the panel is one cell high.
      next = stored > 0 ? std::min(stored, basePanel_->height() - g.CellHeight) : g.CellHeight;
    } else if (alignment == PaneAlignment::Right) {
      const int stored = desktopInfo_.thumbnailWidth;
      // The saved width is held between one cell plus the scroll bar and the base width minus one
      // cell. With nothing saved, the panel is two cells plus the scroll bar wide.
      next = stored > 0 ? std::max(std::min(stored, basePanel_->width() - g.CellWidth), g.CellWidth + kThumbScrollBarWidth)
                        : 2 * g.CellWidth + kThumbScrollBarWidth;
    }
    SetThumbnailSide(alignment);
    baseLayout_->setExtent(thumbnailPane_, next);
  }
  // isHidden, not isVisible, so that the test also holds before the window is shown.
  thumbnailSplitter_->setVisible(!thumbnailPane_->isHidden() && alignment != PaneAlignment::Client);
}

void MainWindow::ApplyStoredLayout(const DesktopInfo& info) {
  desktopInfo_ = info;
  const ThumbGeometry& g = run_.settings.Geometry;
  layoutMenu_->showFolderAction->setChecked(info.folderShown != 0);
  layoutMenu_->showPreviewAction->setChecked(info.previewShown != 0);
  layoutMenu_->showThumbnailsAction->setChecked(info.thumbnailShown != 0);
  SetVerticalFlag(run_.settings.VerticalLayout);
  UpdateToolBarToggles();
  folderPane_->setVisible(info.folderShown != 0);
  folderSplitter_->setVisible(info.folderShown != 0);
  previewPane_->setVisible(info.previewShown != 0);
  thumbnailPane_->setVisible(info.thumbnailShown != 0);

  // The stored byte is cast unchecked; any value other than Right or Client is laid out as Bottom.
  const auto alignment = static_cast<PaneAlignment>(info.thumbnailAlignment);
  SetThumbnailSide(alignment == PaneAlignment::Right || alignment == PaneAlignment::Client ? alignment
                                                                                           : PaneAlignment::Bottom);
  // The clamps below need the base panel's real size, which exists only after this layout pass.
  LayOutNow();  // the base panel's size at the window's size
  const int width = std::max(std::min(info.thumbnailWidth, basePanel_->width() - g.CellWidth - kThumbScrollBarWidth),
                             g.CellWidth + kThumbScrollBarWidth);
  int height = std::min(info.thumbnailHeight, basePanel_->height() - g.CellHeight - kPaneSplitterHeight);
  if (height <= 0) height = g.CellHeight + kPaneSplitterHeight;
  desktopInfo_.thumbnailWidth = width;
  desktopInfo_.thumbnailHeight = height;
  // The stored alignment overrides the vertical flag set from the settings above; Client leaves
  // both the extent and the flag as they were.
  if (alignment == PaneAlignment::Right) {
    baseLayout_->setExtent(thumbnailPane_, width);
    SetVerticalFlag(true);
  } else if (alignment != PaneAlignment::Client) {
    baseLayout_->setExtent(thumbnailPane_, height);
    SetVerticalFlag(false);
  }
  // Runs last so that the final visibility and side follow the checks, and may realign the
  // thumbnail panel again.
  ShowPanesByChecks();
}

// Updates desktopInfo_ in place and returns a copy. The folder alignment is always written as
// Left.
DesktopInfo MainWindow::TakeLayout() {
  DesktopInfo& record = desktopInfo_;
  const ThumbGeometry& g = run_.settings.Geometry;
  record.folderShown = folderPane_->isHidden() ? 0 : 1;
  record.previewShown = previewPane_->isHidden() ? 0 : 1;
  record.thumbnailShown = thumbnailPane_->isHidden() ? 0 : 1;
  record.folderAlignment = static_cast<std::uint8_t>(PaneAlignment::Left);
  record.previewAlignment = static_cast<std::uint8_t>(AlignmentOf(baseLayout_->side(previewPane_)));
  const PaneAlignment thumbnails = thumbnailAlignment();
  record.thumbnailAlignment = static_cast<std::uint8_t>(thumbnails);
  const int extent = thumbnailExtent();
  // A zero extent, as with a pane never laid out, falls back to two cells.
  if (thumbnails == PaneAlignment::Right) record.thumbnailWidth = extent > 0 ? extent : 2 * g.CellWidth + kThumbScrollBarWidth;
  if (thumbnails == PaneAlignment::Bottom) record.thumbnailHeight = extent > 0 ? extent : 2 * g.CellHeight;
  return record;
}

void MainWindow::OnPaneCheckChosen(QAction* item) {
  // The item's check has been toggled by the menu.
  const LayoutMenu& menu = *layoutMenu_;
  // Any item other than the folder and preview checks is taken as the thumbnails check.
  const LayoutComponent component = item == menu.showFolderAction    ? LayoutComponent::ShowFolder
                                    : item == menu.showPreviewAction ? LayoutComponent::ShowPreview
                                                                          : LayoutComponent::ShowThumbnails;
  ApplyLayout(component);
}

void MainWindow::OnLayoutChosen(QAction* item) {
  // Choices made while the window is hidden are ignored, since the base panel has no usable size
  // yet.
  if (!isVisible()) return;
  item->setChecked(true);
  ApplyLayout(item == layoutMenu_->verticalLayoutAction ? LayoutComponent::VerticalLayout
                                                                : LayoutComponent::HorizontalLayout);
}

}  // namespace orvane
