#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "imaging/fit_size.h"
#include "print/print_units.h"

namespace orvane {

enum class PictureSelection { kNone = 0, kPrimary = 1, kSelected = 2 };

// What the captions under a picture tell.
struct PictureFacts {
  std::string path;
  std::int64_t fileBytes = 0;
  int bits = 24;
};

// One picture of the layout. Its pixels live with the window, under `id`.
struct PrintPicture {
  int id = 0;
  int page = 0;
  PictureSelection selection = PictureSelection::kNone;
  PictureSize natural;  // the picture's full size in pixels
  LayoutRect bounds;    // preview pixels, in the coordinates the page sits in
  PictureFacts facts;
  bool selected() const { return selection != PictureSelection::kNone; }
};

enum class AlignCommand { kLeft, kRight, kTop, kBottom, kCenterHorizontal, kCenterVertical, kCenterToPage };
enum class ScaleCommand { kWidthToSmallest, kWidthToLargest, kHeightToSmallest, kHeightToLargest };

// Pictures laid out on pages of one paper size. Pages are numbered from 0
// and have no gaps: a page left empty by "Move To Page" goes and the later
// pages move down. Commands act on the selected pictures of the shown page.
class PrintLayout {
 public:
  // Places the page; every picture moves with it.
  void SetPage(const LayoutRect& page);
  const LayoutRect& page() const { return page_; }

  // A picture of `natural` pixels, selected alone: on the shown page (page 0
  // when none is shown) when `samePage`, else on a new page that is then
  // shown. Centred on `drop` when given on the same page, else centred on
  // the page, or at its top-left + 4 when it covers the page. Its index.
  int AddPicture(PictureSize natural, PictureFacts facts, std::optional<LayoutPoint> drop, bool samePage);

  int pageCount() const { return pageCount_; }
  int shownPage() const { return shownPage_; }
  // Clears the selection and shows `page`.
  void ShowPage(int page);

  const std::vector<PrintPicture>& pictures() const { return pictures_; }
  // The pictures of a page, back to front (the order they are drawn in).
  std::vector<const PrintPicture*> PicturesOnPage(int page) const;
  // The front-most picture of the shown page under `point`, or -1.
  int PictureAt(LayoutPoint point) const;
  int IndexOfId(int id) const;
  // The selected picture whose position the fields show, or -1.
  int primary() const;

  // Pressing a picture: it alone is selected, as the primary one.
  void SelectOnly(int index);
  void ClearSelection();
  void SelectAll();
  // The pictures of the shown page wholly inside `band` become selected.
  void SelectInBand(const LayoutRect& band);

  void MoveSelected(int dx, int dy);
  void SetBounds(int index, const LayoutRect& bounds);
  // Moves the primary picture so its left or top lies where given (preview
  // pixels from the page's edge).
  void MovePrimaryTo(std::optional<int> left, std::optional<int> top);

  void Align(AlignCommand command);
  void Scale(ScaleCommand command);
  // Spreads the selection out side by side or one under another; captions
  // take `lineHeight` per line under a picture.
  void Space(bool horizontal, int lineHeight);
  void BringToFront();
  void SendToBack();
  void ActualSize();
  void ClearSelected();
  // Moves the selection to `page`; an emptied page goes. False when `page`
  // is the shown page or no such page exists.
  bool MoveSelectedToPage(int page);

  // Back to an empty layout.
  void Clear();

 private:
  std::vector<PrintPicture*> Selected();

  std::vector<PrintPicture> pictures_;  // front first
  LayoutRect page_;
  int pageCount_ = 0;
  int shownPage_ = -1;
  int nextId_ = 1;
};

}  // namespace orvane
