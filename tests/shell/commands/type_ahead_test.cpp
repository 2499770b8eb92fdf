/*
 * Checks two helpers. TypeAhead finds the next file whose name starts with a typed character,
 * ignoring case; the search begins after the previous find and goes up to the end of the list.
 * StepCurrent works out where an arrow key moves the current item and which range to select. Both
 * take the file count and names as arguments, so no widgets are needed.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "shell/commands/type_ahead.h"

namespace orvane {
namespace {

TEST(TypeAhead, SameLetterCyclesThroughItsFilesThenRestsOnePress) {
  const QStringList names{"apple.jpg", "Berry.png", "avocado.jpg", "banana.gif", "Apricot.tif"};
  const auto nameAt = [&](int i) { return names[i]; };
  TypeAhead typeAhead;
  std::vector<std::optional<int>> found;
  // Indices 0, 2 and 4 start with a or A, so presses find 0, 2 and 4. The next press finds
  // nothing, because the search does not wrap past the end, and the press after that starts over
  // at 0.
  for (int i = 0; i < 5; ++i) found.push_back(typeAhead.Next(u'A', static_cast<int>(names.size()), nameAt));
  const std::vector<std::optional<int>> expected{0, 2, 4, std::nullopt, 0};
  EXPECT_EQ(found, expected);
}

TEST(TypeAhead, NextSearchStartsAfterWhateverThePreviousPressFound) {
  const QStringList names{"b1", "a1", "b2", "a2"};
  const auto nameAt = [&](int i) { return names[i]; };
  TypeAhead typeAhead;
  EXPECT_EQ(typeAhead.Next(u'a', 4, nameAt), 1);
  EXPECT_EQ(typeAhead.Next(u'b', 4, nameAt), 2);
  // The position is shared across letters. b began after 1 and found 2, so this a starts after 2
  // and finds 3. The miss on '7' makes b start over from the beginning and find 0.
  EXPECT_EQ(typeAhead.Next(u'a', 4, nameAt), 3);
  EXPECT_EQ(typeAhead.Next(u'7', 4, nameAt), std::nullopt);
  EXPECT_EQ(typeAhead.Next(u'b', 4, nameAt), 0);
}

TEST(ArrowStep, RangeGrowsFromTheFarEndOfTheSelection) {
  struct Case {
    int current, delta, count;
    bool range;
    int first, last;
    std::optional<std::array<int, 3>> expected;  // current, select first, select last
  } cases[] = {
      {-1, 1, 5, false, -1, -1, std::array{1, 1, 1}},  // nothing current: counts from 0
      {4, 1, 5, false, 4, 4, std::nullopt},            // past the end
      {2, -4, 5, false, 2, 2, std::nullopt},           // a row up from the first row
      {3, -2, 9, true, 3, 5, std::array{1, 1, 5}},     // before the first selected: up to the last
      {5, 2, 9, true, 3, 5, std::array{7, 3, 7}},      // after it: from the first
      {3, 0, 9, true, 3, 5, std::array{3, 3, 5}},      // at the first selected
  };
  // Where no move is expected only its absence is checked. Otherwise the new current item and the
  // range are compared as one array: for example, current 5 stepping 2 with 3 to 5 selected gives
  // 7 and the range 3 to 7.
  for (const Case& c : cases) {
    const std::optional<ArrowMove> move = StepCurrent(c.current, c.delta, c.count, c.range, c.first, c.last);
    ASSERT_EQ(move.has_value(), c.expected.has_value()) << c.current << " " << c.delta;
    if (!move) continue;
    EXPECT_EQ((std::array{move->current, move->selectFirst, move->selectLast}), *c.expected) << c.current;
  }
}

}  // namespace
}  // namespace orvane
