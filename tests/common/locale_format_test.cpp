/*
 * Checks FormatLocalNumber, FormatLocalDate and the day-number conversions against fixed US
 * English and German locales. Number patterns use '#', '0', ',' and quoted text, take their
 * separators from the locale, drop the decimals of values above 100, and round ties to the even
 * digit of the decimal text. In date patterns, '/' and ':' are replaced by the locale's
 * separators. A day number counts days from 30 December 1899, with the time of day as its
 * fraction.
 */
#include "common/locale_format.h"

#include <gtest/gtest.h>

#include "common/day_number.h"
#include "qt_test_print.h"

namespace orvane {
namespace {

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

TEST(FormatLocalNumber, FormatsPatternsWithTheLocaleSeparators) {
  const struct {
    const char* format;
    double value;
    // The reference binds to kEnglish or kGerman, namespace-scope constants that outlive the
    // table.
    const QLocale& locale;
    const char* expected;
  } cases[] = {
      {"#,##0.0", 1.5, kEnglish, "1.5"},
      {"#,##0.0", 12.34, kGerman, "12,3"},
      {"#,##0.0", 100, kEnglish, "100.0"},            // 100 is not above 100
      {"#,##0.0", 1234.56, kEnglish, "1,235"},        // sizes above 100 lose their decimals
      {"#,##0.00", 100.25, kGerman, "100"},
      {"#,##0", 1234567, kGerman, "1.234.567"},
      {"###0", 1234567, kEnglish, "1234567"},         // no comma: no grouping
      {"###0", 0.4, kEnglish, "0"},
      {"#.##", 0.5, kEnglish, ".5"},                  // no '0' before the point
      {"0.00", 2.5, kEnglish, "2.50"},
      {"000", 7, kEnglish, "007"},                    // zero-padded rename numbers
      {"000", 1234, kEnglish, "1234"},
      {"0.00\"x\"", 1.5, kEnglish, "1.50x"},
      {"#,##0.0", -1234.5, kEnglish, "-1,234.5"},  // only values above 100 lose them
      {"#,##0.0", -0.04, kEnglish, "0.0"},            // no sign on a value that rounds to zero
      {"", 1.5, kGerman, "1,5"},
  };
  // For example, 1234.56 under #,##0.0 is above 100 and prints as 1,235 with no decimal; an empty
  // pattern still uses the locale's decimal comma, giving 1,5.
  for (const auto& c : cases)
    EXPECT_EQ(FormatLocalNumber(QString::fromUtf8(c.format), c.value, c.locale), QString::fromUtf8(c.expected))
        << c.format << " " << c.value;
}

TEST(FormatLocalNumber, RoundsDecimalHalvesToTheEvenDigit) {
  const struct {
    const char* format;
    double value;
    const char* expected;
  } cases[] = {
      {"0.00", 2.675, "2.68"},  // the decimal text, not the nearest double below it
      {"0.00", 2.665, "2.66"},
      {"0.00", 1.005, "1.00"},
      {"0", 0.5, "0"},
      {"0", 1.5, "2"},
      {"0", 2.5, "2"},
      {"#,##0.0", 99.95, "100.0"},  // the carry runs into the integer part
      {"0.0", 9.96, "10.0"},
      {"0.00", 2.6751, "2.68"},
  };
  // 2.675 has no exact double and is stored slightly below it, yet the tie in its decimal text
  // rounds up to the even 8, while 2.665 stays at the even 6.
  for (const auto& c : cases)
    EXPECT_EQ(FormatLocalNumber(QString::fromUtf8(c.format), c.value, kEnglish), QString::fromUtf8(c.expected))
        << c.format << " " << c.value;
}

TEST(FormatLocalDate, ShortDatesAreMonthDayYearWithTheLocaleSeparator) {
  // A Tuesday at 14:07:09; most patterns below leave out the seconds.
  const double value = DateTimeToDayNumber(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
  // mm is the month and nn the minute; English keeps '/', and German turns it into '.'.
  EXPECT_EQ(FormatLocalDate(u"mm/dd/yyyy hh:nn", value, kEnglish), QStringLiteral("03/05/2024 14:07"));
  EXPECT_EQ(FormatLocalDate(u"mm/dd/yyyy hh:nn", value, kGerman), QStringLiteral("03.05.2024 14:07"));
  // The C locale keeps '/'.
  EXPECT_EQ(FormatLocalDate(u"mm/dd/yyyy", value, QLocale::c()), QStringLiteral("03/05/2024"));
  // Other patterns keep their order; '/' and ':' are the locale's separators.
  EXPECT_EQ(FormatLocalDate(u"dd/mm/yyyy hh:mm:ss", value, kGerman), QStringLiteral("05.03.2024 14:07:09"));
  // Quoted text such as 'at' is copied without its quotes.
  EXPECT_EQ(FormatLocalDate(u"yyyy-mm-dd 'at' h:nn", value, kEnglish), QStringLiteral("2024-03-05 at 14:07"));
  // dddd and mmmm give the full day and month names, and d gives the day with no leading zero.
  EXPECT_EQ(FormatLocalDate(u"dddd d mmmm", value, kEnglish), QStringLiteral("Tuesday 5 March"));
}

TEST(FormatLocalDate, BareTimesKeepThePattern) {
  // 0.75 of a day is 18:00, with day 0 as the date part.
  EXPECT_EQ(FormatLocalDate(u"hh:nn", 0.75, kEnglish), QStringLiteral("18:00"));
  // Day 0 is 30 December 1899, and the half day does not move the date.
  EXPECT_EQ(FormatLocalDate(u"mm/dd/yyyy", 0.5, kEnglish), QStringLiteral("12/30/1899"));
  // am/pm switches to a 12-hour clock, so 18:00 prints as 6:00 PM.
  EXPECT_EQ(FormatLocalDate(u"h:nn am/pm", 0.75, kEnglish), QStringLiteral("6:00 PM"));
}

TEST(DayNumber, CountsDaysFromTheEndOf1899) {
  // 45356 days after 30 December 1899 is 5 March 2024, and noon adds 0.5.
  EXPECT_DOUBLE_EQ(DateTimeToDayNumber(QDateTime(QDate(2024, 3, 5), QTime(12, 0))), 45356.5);
  // Before day 0, the whole part gives the date and the size of the fraction gives the time: day
  // -1 is 29 December and .25 is 06:00, so the value is -1.25, not -0.75.
  EXPECT_DOUBLE_EQ(DateTimeToDayNumber(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
  EXPECT_EQ(DayNumberToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
  // 0.999999999 of a day is less than a millisecond short of midnight, and the result rounds up to
  // 00:00 of the next day.
  EXPECT_EQ(DayNumberToDateTime(45356.999999999), QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
  // A number far outside the date range yields an invalid QDateTime.
  EXPECT_FALSE(DayNumberToDateTime(1e300).isValid());
}

}  // namespace
}  // namespace orvane
