// The pane layout of the main window: applied from the stored record at
// start, changed by the layout menu and the tool bar's toggles, kept while
// the window changes size, and taken back into the record at close.

#include <QAction>
#include <QFrame>
#include <algorithm>

#include "media/panel_tool_bar_control.h"
#include "media/top_bar_skin_layout.h"
#include "shell/align_layout.h"
#include "shell/custom_window_style.h"
#include "shell/layout_menu.h"
#include "shell/main_window.h"
#include "shell/pane_splitter.h"
#include "shell/skinned_status_bar.h"

namespace orvane {
namespace {

using Side = AlignLayout::Side;

// Maps a stored pane alignment onto the align layout's side; None, and any stored byte that
// matches no case, falls out of the switch and ends as Side::None.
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

// The reverse of SideOf: Side::None, and any side with no case, becomes PaneAlignment::None.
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

// The panel's alignment is read back from the side the base layout holds for it, so the base
// layout is the one place where the panel's position is kept.
PaneAlignment TAPPWindowMain::thumbnailAlignment() const { return AlignmentOf(baseLayout_->side(Pan_Thumbs)); }

// The panel's width when it sits on the right and its height when it sits at the bottom, as the
// base layout holds it.
int TAPPWindowMain::thumbnailExtent() const { return baseLayout_->extent(Pan_Thumbs); }

// Lays out at once, outermost first (window frame, form client, base panel), so Panel_Base has its
// real size before a caller reads it, as ApplyStoredLayout does right after setting the sides.
void TAPPWindowMain::LayOutNow() {
  if (QLayout* frame = layout()) frame->setGeometry(contentsRect());
  formLayout_->layOut(FormClient->rect());
  baseLayout_->layOut(Panel_Base->rect());
}

// Keeps the settings flag and the layout menu's orientation item in step; AlignThumbnailPanel
// later reads the vertical item's check to resolve PaneAlignment::None.
void TAPPWindowMain::SetVerticalFlag(bool vertical) {
  settings_.VerticalLayout = vertical;
  (vertical ? PopupMenu_Layout->menuLayout_ShowVertical : PopupMenu_Layout->menuLayout_ShowHorizontal)
      ->setChecked(true);
}

// Joined with bitwise | rather than ||, so every setter runs even after an earlier one has
// reported a change; the top band is repainted from the combined result.
void TAPPWindowMain::UpdateToolBarToggles() {
  RepaintTopBand(toolBar_->SetFolderShown(PopupMenu_Layout->menuLayout_ShowFolder->isChecked()) |
                 toolBar_->SetPreviewShown(PopupMenu_Layout->menuLayout_ShowPreview->isChecked()) |
                 toolBar_->SetThumbnailsShown(PopupMenu_Layout->menuLayout_ShowThumbnails->isChecked()));
}

// The second splitter takes the same side as the thumbnail panel so that both move together.
void TAPPWindowMain::SetThumbnailSide(PaneAlignment alignment) {
  baseLayout_->setSide(Pan_Thumbs, SideOf(alignment));
  baseLayout_->setSide(Splitter2, SideOf(alignment));
}

// The smallest and largest extent of the thumbnail panel beside the preview:
// one cell (and the scroll bar or the strip below the grid) on either side.
std::pair<int, int> TAPPWindowMain::ThumbnailExtentLimits() const {
  // For a right-hand panel with a 100 cell width, a 20 scroll bar, an 800 wide base and a 5
  // splitter, the range is 120 to 675. A base only 200 wide gives 75 as the upper bound, which max
  // lifts to 120, so the range shrinks to one value instead of turning upside down.
  const ThumbGeometry& g = settings_.Geometry;
  const bool right = thumbnailAlignment() == PaneAlignment::Right;
  const int least = right ? g.CellWidth + kThumbScrollBarWidth : g.CellHeight + kSplitter3Height;
  const int base = right ? Panel_Base->width() : Panel_Base->height();
  return {least, std::max(least, base - kSplitter2Width - least)};
}

// Clamps or moves the panes for one layout change, then emits layoutApplied; the Form case returns
// early and emits nothing.
void TAPPWindowMain::ApplyLayout(LayoutComponent component, PaneAlignment alignment) {
  const ThumbGeometry& g = settings_.Geometry;
  switch (component) {
    case LayoutComponent::Form: {
      // The Form case runs when the window's size changes: the panel keeps its extent unless that
      // would leave the preview less than one cell. At the bottom, with a 500 high base, 100 cells
      // and a 10 strip, the cap is 390, so 450 becomes 390; a 150 high base gives a cap of 40,
      // which max lifts to 110, one cell plus the strip.
      int extent = thumbnailExtent();
      if (thumbnailAlignment() == PaneAlignment::Right) {
        extent = std::min(extent, Panel_Base->width() - (g.CellWidth + kThumbScrollBarWidth));
      } else if (thumbnailAlignment() == PaneAlignment::Bottom) {
        const int highest = Panel_Base->height() - (g.CellHeight + kSplitter3Height);
        if (extent > highest) extent = std::max(highest, g.CellHeight + kSplitter3Height);
      }
      baseLayout_->setExtent(Pan_Thumbs, extent);
      const QMargins frame = contentsMargins();
      // The window can never shrink below the top bar, the status bar, two thumbnail rows and the
      // frame.
      setMinimumHeight(top_bar::kHeight + SkinnedStatusBar::kHeight + 2 * g.CellHeight + frame.top() +
                       frame.bottom());
      return;
    }
    // The menu has already toggled the item's check, so the tool bar and the panes only follow the
    // checks.
    case LayoutComponent::ShowFolder:
    case LayoutComponent::ShowPreview:
    case LayoutComponent::ShowThumbnails:
      UpdateToolBarToggles();
      ShowPanesByChecks();
      break;
    case LayoutComponent::HorizontalLayout:
    case LayoutComponent::VerticalLayout: {
      const bool vertical = component == LayoutComponent::VerticalLayout;
      SetVerticalFlag(vertical);
      // Both panes are shown first, so that AlignThumbnailPanel finds the thumbnail panel visible
      // and shows the splitter. The preview takes the client side, and both menu checks are set to
      // match.
      Pan_Thumbs->show();
      DS_WinVideo->show();
      baseLayout_->setSide(DS_WinVideo, Side::Client);
      AlignThumbnailPanel(vertical ? PaneAlignment::Right : PaneAlignment::Bottom);
      PopupMenu_Layout->menuLayout_ShowPreview->setChecked(true);
      PopupMenu_Layout->menuLayout_ShowThumbnails->setChecked(true);
      UpdateToolBarToggles();
      break;
    }
    case LayoutComponent::ThumbnailPanel: AlignThumbnailPanel(alignment); break;
  }
  emit layoutApplied();
}

void TAPPWindowMain::ShowPanesByChecks() {
  const bool folder = PopupMenu_Layout->menuLayout_ShowFolder->isChecked();
  const bool preview = PopupMenu_Layout->menuLayout_ShowPreview->isChecked();
  const bool thumbnails = PopupMenu_Layout->menuLayout_ShowThumbnails->isChecked();
  // The check states go into the record as 0 or 1, the form TakeLayout and ApplyStoredLayout use.
  desktopInfo_.folderShown = folder ? 1 : 0;
  desktopInfo_.previewShown = preview ? 1 : 0;
  desktopInfo_.thumbnailShown = thumbnails ? 1 : 0;
  NAV->setVisible(folder);
  Splitter1->setVisible(folder);  // a splitter beside no folder pane would split nothing
  DS_WinVideo->setVisible(preview);
  Pan_Thumbs->setVisible(thumbnails);
  // A hidden preview gives up the client side, so that it takes no room.
  baseLayout_->setSide(DS_WinVideo, preview ? Side::Client : Side::None);
  // Without thumbnails, the hidden panel still goes back to the orientation's side, so that only
  // the preview holds the client side. With thumbnails, it goes beside a shown preview, or fills
  // the client side when the preview is off.
  if (preview && !thumbnails) AlignThumbnailPanel(PaneAlignment::None);
  if (thumbnails) AlignThumbnailPanel(preview ? PaneAlignment::None : PaneAlignment::Client);
  // Set last, after AlignThumbnailPanel has set it, so the splitter shows only when both panes are
  // shown.
  Splitter2->setVisible(thumbnails && preview);
}

void TAPPWindowMain::AlignThumbnailPanel(PaneAlignment alignment) {
  const ThumbGeometry& g = settings_.Geometry;
  // None stands for the orientation's own side: right when the vertical item is checked, bottom
  // otherwise.
  if (alignment == PaneAlignment::None)
    alignment = PopupMenu_Layout->menuLayout_ShowVertical->isChecked() ? PaneAlignment::Right : PaneAlignment::Bottom;
  const PaneAlignment current = thumbnailAlignment();
  if (alignment != current) {
    // The size of the side being left is kept for a return to it.
    const int extent = thumbnailExtent();
    if (current == PaneAlignment::Right) desktopInfo_.thumbnailWidth = extent;
    if (current == PaneAlignment::Bottom) desktopInfo_.thumbnailHeight = extent;
    int next = extent;
    if (alignment == PaneAlignment::Bottom) {
      const int stored = desktopInfo_.thumbnailHeight;
      // Moving to the bottom with a stored 300, a 350 high base and 100 cells gives min(300, 250)
      // = 250. With nothing stored the panel gets one cell height.
      next = stored > 0 ? std::min(stored, Panel_Base->height() - g.CellHeight) : g.CellHeight;
    } else if (alignment == PaneAlignment::Right) {
      const int stored = desktopInfo_.thumbnailWidth;
      // A stored width is kept between one cell plus the scroll bar and the base width less one
      // cell. With nothing stored it is two cells plus the scroll bar. A move to the client side
      // keeps the current extent.
      next = stored > 0 ? std::max(std::min(stored, Panel_Base->width() - g.CellWidth), g.CellWidth + kThumbScrollBarWidth)
                        : 2 * g.CellWidth + kThumbScrollBarWidth;
    }
    SetThumbnailSide(alignment);
    baseLayout_->setExtent(Pan_Thumbs, next);
  }
  // isHidden tests the panel's own hide flag, so the splitter follows the panel's state even while
  // the window itself is not shown yet.
  Splitter2->setVisible(!Pan_Thumbs->isHidden() && alignment != PaneAlignment::Client);
}

void TAPPWindowMain::ApplyStoredLayout(const DesktopInfo& info) {
  desktopInfo_ = info;
  const ThumbGeometry& g = settings_.Geometry;
  PopupMenu_Layout->menuLayout_ShowFolder->setChecked(info.folderShown != 0);
  PopupMenu_Layout->menuLayout_ShowPreview->setChecked(info.previewShown != 0);
  PopupMenu_Layout->menuLayout_ShowThumbnails->setChecked(info.thumbnailShown != 0);
  SetVerticalFlag(settings_.VerticalLayout);
  UpdateToolBarToggles();
  NAV->setVisible(info.folderShown != 0);
  Splitter1->setVisible(info.folderShown != 0);
  DS_WinVideo->setVisible(info.previewShown != 0);
  Pan_Thumbs->setVisible(info.thumbnailShown != 0);

  // The record's byte is taken as an alignment. Only Right and Client are taken as they stand; any
  // other value puts the panel at the bottom.
  const auto alignment = static_cast<PaneAlignment>(info.thumbnailAlignment);
  SetThumbnailSide(alignment == PaneAlignment::Right || alignment == PaneAlignment::Client ? alignment
                                                                                           : PaneAlignment::Bottom);
  LayOutNow();  // the base panel's size at the window's size
  // The lower bound wins when the base is too narrow, so the width is never less than one cell
  // plus the scroll bar.
  const int width = std::max(std::min(info.thumbnailWidth, Panel_Base->width() - g.CellWidth - kThumbScrollBarWidth),
                             g.CellWidth + kThumbScrollBarWidth);
  int height = std::min(info.thumbnailHeight, Panel_Base->height() - g.CellHeight - kSplitter3Height);
  // Zero or less, which includes a record with no stored height, becomes one cell plus the strip.
  // Both sizes go back into the record, so each side has a usable size for a later switch.
  if (height <= 0) height = g.CellHeight + kSplitter3Height;
  desktopInfo_.thumbnailWidth = width;
  desktopInfo_.thumbnailHeight = height;
  // The stored side overrides the orientation set from the settings. A Client panel keeps its
  // extent, and the flag stays as the settings had it.
  if (alignment == PaneAlignment::Right) {
    baseLayout_->setExtent(Pan_Thumbs, width);
    SetVerticalFlag(true);
  } else if (alignment != PaneAlignment::Client) {
    baseLayout_->setExtent(Pan_Thumbs, height);
    SetVerticalFlag(false);
  }
  // The panes' sides are then set again from the menu checks, as every toggle does.
  ShowPanesByChecks();
}

// Updates desktopInfo_ itself and returns a copy of it. Only the current side's size is taken; the
// other side keeps the size AlignThumbnailPanel or ApplyStoredLayout last stored there.
DesktopInfo TAPPWindowMain::TakeLayout() {
  DesktopInfo& record = desktopInfo_;
  const ThumbGeometry& g = settings_.Geometry;
  record.folderShown = NAV->isHidden() ? 0 : 1;
  record.previewShown = DS_WinVideo->isHidden() ? 0 : 1;
  record.thumbnailShown = Pan_Thumbs->isHidden() ? 0 : 1;
  // The folder pane is always recorded as left-aligned.
  record.folderAlignment = static_cast<std::uint8_t>(PaneAlignment::Left);
  record.previewAlignment = static_cast<std::uint8_t>(AlignmentOf(baseLayout_->side(DS_WinVideo)));
  const PaneAlignment thumbnails = thumbnailAlignment();
  record.thumbnailAlignment = static_cast<std::uint8_t>(thumbnails);
  const int extent = thumbnailExtent();
  // An extent of zero or less is stored as a default: two cells, plus the scroll bar for a width.
  if (thumbnails == PaneAlignment::Right) record.thumbnailWidth = extent > 0 ? extent : 2 * g.CellWidth + kThumbScrollBarWidth;
  if (thumbnails == PaneAlignment::Bottom) record.thumbnailHeight = extent > 0 ? extent : 2 * g.CellHeight;
  return record;
}

void TAPPWindowMain::menuLayout_SelectObject(QAction* item) {
  // The item's check has been toggled by the menu.
  const LayoutMenu& menu = *PopupMenu_Layout;
  // Any item that is neither the folder nor the preview item counts as the thumbnails item.
  const LayoutComponent component = item == menu.menuLayout_ShowFolder    ? LayoutComponent::ShowFolder
                                    : item == menu.menuLayout_ShowPreview ? LayoutComponent::ShowPreview
                                                                          : LayoutComponent::ShowThumbnails;
  ApplyLayout(component);
}

void TAPPWindowMain::menuLayout_SelectLayout(QAction* item) {
  // Ignored while the window is not shown. The chosen item is checked explicitly before the layout
  // changes.
  if (!isVisible()) return;
  item->setChecked(true);
  ApplyLayout(item == PopupMenu_Layout->menuLayout_ShowVertical ? LayoutComponent::VerticalLayout
                                                                : LayoutComponent::HorizontalLayout);
}

}  // namespace orvane
