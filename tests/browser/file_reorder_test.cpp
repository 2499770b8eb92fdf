#include <gtest/gtest.h>

#include <string>

#include "browser/file_list/file_reorder.h"

namespace orvane {
namespace {

// A list of one-letter names; the letters in `selected` are selected and
// each record's thumbnail slot is its starting position.
FileList Letters(const std::string& names, const std::string& selected) {
  FileList list;
  for (char c : names) {
    FileRecord r;
    r.Name = std::string(1, c);
    r.ThumbSlot = list.count();
    r.Selected = selected.find(c) != std::string::npos ? 1 : 0;
    list.push_back(r);
  }
  return list;
}

std::string Order(const FileList& list) {
  std::string names;
  for (const FileRecord& r : list.records()) names += r.Name;
  return names;
}

struct ReorderCase {
  const char* selected;
  int target;
  bool moved;
  const char* after;
};

TEST(MoveSelectedBeforeTest, MovesTheSelectedBlockBeforeTheTarget) {
  const ReorderCase cases[] = {
      {"BC", 4, true, "ADBCE"},   // cells 1 and 2 dropped on E
      {"DE", 1, true, "ADEBC"},   // D and E dropped on B
      {"AD", 2, true, "BADCE"},   // a split selection closes up
      {"E", 0, true, "EABCD"},    // to the front
      {"BC", 2, false, "ABCDE"},  // dropped on one of the selected
      {"", 3, false, "ABCDE"},    // nothing selected
      {"B", 5, false, "ABCDE"},   // outside the list
      {"B", -1, false, "ABCDE"},
  };
  for (const ReorderCase& c : cases) {
    SCOPED_TRACE(std::string(c.selected) + " on " + std::to_string(c.target));
    FileList list = Letters("ABCDE", c.selected);
    EXPECT_EQ(MoveSelectedBefore(list, c.target), c.moved);
    EXPECT_EQ(Order(list), c.after);
    // Each record keeps its thumbnail and its selection.
    for (const FileRecord& r : list.records()) {
      EXPECT_EQ(r.ThumbSlot, r.Name[0] - 'A');
      EXPECT_EQ(r.Selected != 0, std::string(c.selected).find(r.Name[0]) != std::string::npos);
    }
  }
}

}  // namespace
}  // namespace orvane
