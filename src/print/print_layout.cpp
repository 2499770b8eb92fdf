/*
 * Keeps every picture of every page in one vector, front-most first. The page number on each
 * picture puts it on its page. Every command on the selection goes through Selected(), which holds
 * only the shown page's selected pictures. Its pointers point into the vector, so they are used up
 * before anything is inserted or erased.
 */
#include "print/print_layout.h"

#include <algorithm>
#include <climits>

#include "common/rounding.h"

namespace orvane {
namespace {

// Gaps the spacing leaves between pictures, in preview pixels.
constexpr int kHorizontalGap = 16;
constexpr int kVerticalGap = 8;
// Space leaves room under each picture for this many caption lines.
constexpr int kCaptionLines = 3;
// Offset from the page's top-left for a picture that covers the whole page.
constexpr int kCoveringInset = 4;

}  // namespace

// Moves every picture by the page's shift, so a picture keeps its place relative to the page: with
// the page moving from left 10 to 30, a picture at 50 goes to 70.
void PrintLayout::SetPage(const LayoutRect& page) {
  const int dx = page.left - page_.left;
  const int dy = page.top - page_.top;
  for (PrintPicture& picture : pictures_) {
    picture.bounds.left += dx;
    picture.bounds.top += dy;
  }
  page_ = page;
}

int PrintLayout::AddPicture(PictureSize natural, PictureFacts facts, std::optional<LayoutPoint> drop,
                            bool samePage) {
  // The selection is cleared on every page, not just the shown one.
  for (PrintPicture& picture : pictures_) picture.selection = PictureSelection::kNone;
  PrintPicture added;
  // nextId_ is never reset, not even by Clear, so an id never repeats.
  added.id = nextId_++;
  // A shownPage_ of -1, meaning no page is shown, maps to page 0; a new page is numbered
  // pageCount_, one past the last.
  added.page = samePage ? std::max(shownPage_, 0) : pageCount_;
  added.selection = PictureSelection::kPrimary;
  added.natural = natural;
  added.facts = std::move(facts);
  const PictureSize size = PreviewSizeOf(natural);
  LayoutRect& b = added.bounds;
  b.width = size.width;
  b.height = size.height;
  // A drop at 0 on either axis counts as no drop.
  if (samePage && drop && drop->x != 0 && drop->y != 0) {
    b.left = drop->x - b.width / 2;
    b.top = drop->y - b.height / 2;
  } else if (b.width < page_.width || b.height < page_.height) {
    b.left = page_.left + (page_.width - b.width) / 2;
    b.top = page_.top + (page_.height - b.height) / 2;
  } else {
    b.left = page_.left + kCoveringInset;
    b.top = page_.top + kCoveringInset;
  }
  pageCount_ = std::max(pageCount_, added.page + 1);
  shownPage_ = added.page;
  // Inserted at the front, so it is drawn on top and its index is always 0.
  pictures_.insert(pictures_.begin(), std::move(added));
  return 0;
}

void PrintLayout::ShowPage(int page) {
  // Out-of-range pages are ignored and leave the selection alone.
  if (page < 0 || page >= pageCount_) return;
  ClearSelection();
  shownPage_ = page;
}

std::vector<const PrintPicture*> PrintLayout::PicturesOnPage(int page) const {
  std::vector<const PrintPicture*> onPage;
  // Walks the vector backwards because it is stored front first.
  for (auto it = pictures_.rbegin(); it != pictures_.rend(); ++it) {
    if (it->page == page) onPage.push_back(&*it);
  }
  return onPage;
}

int PrintLayout::PictureAt(LayoutPoint point) const {
  // The first hit in front-first order is the front-most picture; the index counts pictures of all
  // pages.
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    const PrintPicture& p = pictures_[i];
    if (p.page == shownPage_ && point.x >= p.bounds.left && point.x < p.bounds.right() &&
        point.y >= p.bounds.top && point.y < p.bounds.bottom()) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int PrintLayout::IndexOfId(int id) const {
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    if (pictures_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

int PrintLayout::primary() const {
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    if (pictures_[i].page == shownPage_ && pictures_[i].selection == PictureSelection::kPrimary) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void PrintLayout::SelectOnly(int index) {
  ClearSelection();
  // An out-of-range index leaves nothing selected at all.
  if (index >= 0 && index < static_cast<int>(pictures_.size())) {
    pictures_[static_cast<std::size_t>(index)].selection = PictureSelection::kPrimary;
  }
}

void PrintLayout::ClearSelection() {
  for (PrintPicture& picture : pictures_) picture.selection = PictureSelection::kNone;
}

void PrintLayout::SelectAll() {
  for (PrintPicture& picture : pictures_) {
    // Leaves the primary picture as primary and marks the rest plain selected.
    if (picture.page == shownPage_ && picture.selection == PictureSelection::kNone) {
      picture.selection = PictureSelection::kSelected;
    }
  }
}

void PrintLayout::SelectInBand(const LayoutRect& band) {
  for (PrintPicture& picture : pictures_) {
    if (picture.page != shownPage_) continue;
    // Sets the selection afresh on each move of the band, so a picture leaving it, even the
    // primary, becomes unselected.
    picture.selection = band.contains(picture.bounds) ? PictureSelection::kSelected : PictureSelection::kNone;
  }
}

std::vector<PrintPicture*> PrintLayout::Selected() {
  std::vector<PrintPicture*> selected;
  for (PrintPicture& picture : pictures_) {
    if (picture.page == shownPage_ && picture.selected()) selected.push_back(&picture);
  }
  return selected;
}

void PrintLayout::MoveSelected(int dx, int dy) {
  for (PrintPicture* picture : Selected()) {
    picture->bounds.left += dx;
    picture->bounds.top += dy;
  }
}

void PrintLayout::SetBounds(int index, const LayoutRect& bounds) {
  if (index >= 0 && index < static_cast<int>(pictures_.size())) {
    pictures_[static_cast<std::size_t>(index)].bounds = bounds;
  }
}

void PrintLayout::MovePrimaryTo(std::optional<int> left, std::optional<int> top) {
  const int index = primary();
  if (index < 0) return;
  LayoutRect& b = pictures_[static_cast<std::size_t>(index)].bounds;
  if (left) b.left = page_.left + *left;
  if (top) b.top = page_.top + *top;
}

void PrintLayout::Align(AlignCommand command) {
  const std::vector<PrintPicture*> selected = Selected();
  // An empty selection leaves these at their extremes, but the loop below then has nothing to
  // move.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (const PrintPicture* p : selected) {
    left = std::min(left, p->bounds.left);
    top = std::min(top, p->bounds.top);
    right = std::max(right, p->bounds.right());
    bottom = std::max(bottom, p->bounds.bottom());
  }
  for (PrintPicture* p : selected) {
    LayoutRect& b = p->bounds;
    // The centring commands use each picture's own centre on the page, not the selection's box.
    const int centredLeft = page_.left + (page_.width - b.width) / 2;
    const int centredTop = page_.top + (page_.height - b.height) / 2;
    switch (command) {
      case AlignCommand::kLeft: b.left = left; break;
      case AlignCommand::kRight: b.left = right - b.width; break;
      case AlignCommand::kTop: b.top = top; break;
      case AlignCommand::kBottom: b.top = bottom - b.height; break;
      case AlignCommand::kCenterHorizontal: b.left = centredLeft; break;
      case AlignCommand::kCenterVertical: b.top = centredTop; break;
      case AlignCommand::kCenterToPage:
        b.left = centredLeft;
        b.top = centredTop;
        break;
    }
  }
}

void PrintLayout::Scale(ScaleCommand command) {
  const std::vector<PrintPicture*> selected = Selected();
  if (selected.empty()) return;
  int smallestWidth = INT_MAX, largestWidth = 0, smallestHeight = INT_MAX, largestHeight = 0;
  for (const PrintPicture* p : selected) {
    smallestWidth = std::min(smallestWidth, p->bounds.width);
    largestWidth = std::max(largestWidth, p->bounds.width);
    smallestHeight = std::min(smallestHeight, p->bounds.height);
    largestHeight = std::max(largestHeight, p->bounds.height);
  }
  for (PrintPicture* p : selected) {
    LayoutRect& b = p->bounds;
    // Skipping empty pictures keeps MulDiv from dividing by zero.
    if (b.width <= 0 || b.height <= 0) continue;
    switch (command) {
      case ScaleCommand::kWidthToSmallest:
      case ScaleCommand::kWidthToLargest: {
        const int width = command == ScaleCommand::kWidthToSmallest ? smallestWidth : largestWidth;
        // Keeps the aspect: with pictures of 200x100 and 100x80, width to smallest turns the first
        // into 100x50.
        b.height = MulDiv(width, b.height, b.width);
        b.width = width;
        break;
      }
      case ScaleCommand::kHeightToSmallest:
      case ScaleCommand::kHeightToLargest: {
        const int height = command == ScaleCommand::kHeightToSmallest ? smallestHeight : largestHeight;
        b.width = MulDiv(height, b.width, b.height);
        b.height = height;
        break;
      }
    }
  }
}

void PrintLayout::Space(bool horizontal, int lineHeight) {
  std::vector<PrintPicture*> selected = Selected();
  // Stable, so pictures level on the sort axis keep their front-to-back order.
  std::stable_sort(selected.begin(), selected.end(), [horizontal](const PrintPicture* a, const PrintPicture* b) {
    return horizontal ? a->bounds.left < b->bounds.left : a->bounds.top < b->bounds.top;
  });
  // The first picture stays put; each later one moves only on the spacing axis.
  for (std::size_t i = 1; i < selected.size(); ++i) {
    const LayoutRect& before = selected[i - 1]->bounds;
    LayoutRect& b = selected[i]->bounds;
    if (horizontal) {
      b.left = before.right() + kHorizontalGap;
    } else {
      // Below the previous picture plus its captions: a bottom of 100 with 12-pixel lines gives a
      // top of 100 + 36 + 8 = 144.
      b.top = before.bottom() + kCaptionLines * lineHeight + kVerticalGap;
    }
  }
}

void PrintLayout::BringToFront() {
  // Stable, so the moved pictures keep their stacking among themselves, and so do the rest.
  std::stable_partition(pictures_.begin(), pictures_.end(),
                        [this](const PrintPicture& p) { return p.page == shownPage_ && p.selected(); });
}

void PrintLayout::SendToBack() {
  std::stable_partition(pictures_.begin(), pictures_.end(),
                        [this](const PrintPicture& p) { return !(p.page == shownPage_ && p.selected()); });
}

void PrintLayout::ActualSize() {
  for (PrintPicture* p : Selected()) {
    // Keeps the top-left and takes back the natural size.
    const PictureSize size = PreviewSizeOf(p->natural);
    p->bounds.width = size.width;
    p->bounds.height = size.height;
  }
}

void PrintLayout::ClearSelected() {
  std::erase_if(pictures_, [this](const PrintPicture& p) { return p.page == shownPage_ && p.selected(); });
}

bool PrintLayout::MoveSelectedToPage(int page) {
  if (page == shownPage_ || page < 0 || page >= pageCount_) return false;
  const int from = shownPage_;
  // Renumbers before testing, so the source page counts as emptied only when all of its pictures
  // were moved.
  for (PrintPicture* p : Selected()) p->page = page;
  const bool emptied = std::none_of(pictures_.begin(), pictures_.end(),
                                    [from](const PrintPicture& p) { return p.page == from; });
  if (emptied) {
    for (PrintPicture& p : pictures_) {
      // Closes the gap: with pages 0 to 2, moving all of page 1 to page 2 leaves two pages, and
      // the target becomes page 1.
      if (p.page > from) --p.page;
    }
    --pageCount_;
    if (page > from) --page;
  }
  shownPage_ = page;
  ClearSelection();
  return true;
}

void PrintLayout::Clear() {
  pictures_.clear();
  pageCount_ = 0;
  shownPage_ = -1;
}

}  // namespace orvane
