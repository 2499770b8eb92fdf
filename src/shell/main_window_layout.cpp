// The pane layout of the main window: applied from the stored record at
// start, kept while the window changes size, and taken back at close.

#include <QFrame>
#include <QSplitter>
#include <algorithm>

#include "shell/main_window.h"

namespace orvane {
namespace {

constexpr int kSplitter3Height = 11;  // the strip under the thumbnail grid

}  // namespace

void TAPPWindowMain::ApplyStoredLayout(const DesktopInfo& info) {
  desktopInfo_ = info;
  NAV->setHidden(info.folderShown == 0);
  DS_WinVideo->setHidden(info.previewShown == 0);
  Pan_Thumbs->setHidden(info.thumbnailShown == 0);
  if (info.thumbnailAlignment == static_cast<std::uint8_t>(PaneAlignment::Right)) settings_.VerticalLayout = true;
  if (info.thumbnailAlignment == static_cast<std::uint8_t>(PaneAlignment::Bottom)) settings_.VerticalLayout = false;
  Splitter2->setOrientation(settings_.VerticalLayout ? Qt::Horizontal : Qt::Vertical);
  thumbnailExtent_ = settings_.VerticalLayout ? info.thumbnailWidth : info.thumbnailHeight;
  ApplyThumbnailExtent();
}

// The thumbnail panel's size beside the preview, once both are shown and
// the panel has a size: the wanted extent, cut so one cell (and the scroll
// bar) of the preview's side stays, and at least one cell itself.
void TAPPWindowMain::ApplyThumbnailExtent() {
  if (DS_WinVideo->isHidden() || Pan_Thumbs->isHidden()) return;
  const bool vertical = settings_.VerticalLayout;
  const int available = (vertical ? Splitter2->width() : Splitter2->height()) - Splitter2->handleWidth();
  if (available <= 0) return;
  const ThumbGeometry& g = settings_.Geometry;
  int extent = thumbnailExtent_;
  if (vertical) {
    extent = std::max(std::min(extent, available - g.CellWidth - kThumbScrollBarWidth), g.CellWidth + kThumbScrollBarWidth);
  } else {
    extent = std::min(extent, available - g.CellHeight - kSplitter3Height);
    if (extent <= 0) extent = g.CellHeight + kSplitter3Height;
  }
  extent = std::min(extent, available);
  Splitter2->setSizes({available - extent, extent});
}

std::optional<int> TAPPWindowMain::CurrentThumbnailExtent() const {
  if (DS_WinVideo->isHidden() || Pan_Thumbs->isHidden()) return std::nullopt;
  const QList<int> sizes = Splitter2->sizes();
  if (sizes.size() < 2 || sizes[1] <= 0) return std::nullopt;
  return sizes[1];
}

DesktopInfo TAPPWindowMain::TakeLayout() {
  DesktopInfo& record = desktopInfo_;
  const bool previewShown = !DS_WinVideo->isHidden();
  const bool thumbnailsShown = !Pan_Thumbs->isHidden();
  record.folderShown = NAV->isHidden() ? 0 : 1;
  record.previewShown = previewShown ? 1 : 0;
  record.thumbnailShown = thumbnailsShown ? 1 : 0;
  record.folderAlignment = static_cast<std::uint8_t>(PaneAlignment::Left);
  record.previewAlignment = static_cast<std::uint8_t>(previewShown ? PaneAlignment::Client : PaneAlignment::None);
  const PaneAlignment thumbnails = !previewShown && thumbnailsShown ? PaneAlignment::Client
                                   : settings_.VerticalLayout        ? PaneAlignment::Right
                                                                     : PaneAlignment::Bottom;
  record.thumbnailAlignment = static_cast<std::uint8_t>(thumbnails);
  const int extent = CurrentThumbnailExtent().value_or(thumbnailExtent_);
  (settings_.VerticalLayout ? record.thumbnailWidth : record.thumbnailHeight) = extent;
  return record;
}

}  // namespace orvane
