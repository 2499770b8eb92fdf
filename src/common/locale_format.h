#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

namespace orvane {

// A number in a digit pattern ("#,##0.0", "0.00", "000") with the locale's
// group separator and decimal point. `0` is a digit that is always shown, `#`
// one shown when significant, a `,` before the point asks for grouping, the
// first `.` places the decimal point; other characters and quoted text are
// copied around the number. Sizes above 100 are shown without decimals: with
// a value greater than 100 the patterns "#,##0.00" and "#,##0.0" become
// "#,##0". An empty pattern gives the shortest plain form. Halves round to the
// even neighbour.
QString FormatLocalNumber(QStringView format, double value, const QLocale& locale = QLocale::system());

// A date-time given as a day number (days since 30 December 1899, the fraction
// is the time of day) in a date pattern: d dd ddd dddd (day, weekday names),
// m mm mmm mmmm (month; minutes right after an hour), yy yyyy, h hh, n nn
// (minutes), s ss, z zzz, am/pm, '/' and ':' as the locale's separators,
// quoted text as is. The program's short date is month, day and four-digit
// year with the locale's separator whatever the locale's own order, so
// "mm/dd/yyyy" is what every short date shown to the user looks like.
QString FormatLocalDate(QStringView format, double value, const QLocale& locale = QLocale::system());

}  // namespace orvane
