/*
 * Checks two pure formatting functions of the status area. StatusBoxTexts builds the three status
 * box texts from StatusFacts under a fixed US English locale; ThumbProgressCounter gives the
 * progress counter text and the bar width.
 */
#include <gtest/gtest.h>

#include "shell/browsing/status_texts.h"
#include "shell/browsing/thumb_progress_counter.h"

namespace orvane {
namespace {

// A fixed locale makes size texts such as 3.0 MB come out the same on every machine.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

TEST(StatusTexts, BoxesShowCountTotalCurrentSizeAndItem) {
  // Sizes show in KB or MB with one decimal, and a size under 1 KB shows as 0 KB, as the second
  // row's total of 500 does.
  const struct {
    StatusFacts facts;
    const char* left;
    const char* middle;
    const char* right;
  } table[] = {
      // The reset's blanks in the count panel show the list's length.
      {{" ", QString(120, QLatin1Char(' ')), " ", 3, 3 * 1024 * 1024, std::nullopt}, "     ", "", "3 objects   3.0 MB"},
      {{"640x480 pixel - 24bit", "12", "no. 2  b.jpg", 12, 500, 2048},
       "no. 2  b.jpg   640x480 pixel - 24bit", "2.0 KB", "12 objects   0 KB"},
      {{"", "", "", 0, 0, std::nullopt}, "   ", "", "0 objects   0 KB"},
  };
  for (const auto& row : table) {
    const SkinnedStatusBar::BoxTexts texts = StatusBoxTexts(row.facts, kEnglish);
    EXPECT_EQ(texts.left, QString::fromLatin1(row.left));
    EXPECT_EQ(texts.middle, QString::fromLatin1(row.middle));
    EXPECT_EQ(texts.right, QString::fromLatin1(row.right));
  }
}

TEST(ThumbProgressCounter, CountsTheFileInHandAndFillsTheBarByTheShareDone) {
  // The counter shows the done count plus one, for the file in hand, but not past the total: 0 of
  // 40 shows 1/40 and 40 of 40 shows 40/40.
  EXPECT_EQ(ThumbProgressCounter::CounterText({0, 40}), QStringLiteral(" 1/40 "));
  EXPECT_EQ(ThumbProgressCounter::CounterText({40, 40}), QStringLiteral(" 40/40 "));
  // Half done (20 of 40) gives 48; a zero total gives width 0 instead of a division by zero.
  EXPECT_EQ(ThumbProgressCounter::BarWidth({20, 40}), 48);
  EXPECT_EQ(ThumbProgressCounter::BarWidth({40, 40}), ThumbProgressCounter::kBarWidth);
  EXPECT_EQ(ThumbProgressCounter::BarWidth({0, 0}), 0);
}

}  // namespace
}  // namespace orvane
