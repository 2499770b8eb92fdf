/*
 * Turns a numeric value into text through a spreadsheet-style pattern, using the locale only for
 * separators, the sign, names and am/pm. For numbers, the pattern is parsed into a NumberPattern,
 * RoundDecimal makes the rounded digit strings, GroupDigits adds separators, and FormatLocalNumber
 * assembles sign, prefix, digits and suffix. For dates, FormatLocalDate converts the day number
 * and hands it to FormatDatePattern, which walks the pattern run by run.
 */
#include "common/locale_format.h"

#include <charconv>
#include <cmath>
#include <string>

#include "common/day_number.h"

namespace orvane {
namespace {

// ---- numbers ---------------------------------------------------------------

struct NumberPattern {
  QString prefix;  // literal text before the first digit placeholder
  QString suffix;  // literal text after it
  int integerMinimum = 0;  // placeholders from the first '0' to the point
  bool grouping = false;
  int fractionMinimum = 0;  // up to the last '0' after the point
  int fractionMaximum = 0;  // all placeholders after the point
};

// Example: "#,##0.0#" gives integerMinimum 1, grouping, fractionMinimum 1 and fractionMaximum 2.
// Once a '0' has been seen before the point, later '#' placeholders there count towards
// integerMinimum too.
NumberPattern ParseNumberPattern(QStringView format) {
  NumberPattern pattern;
  bool afterPoint = false;
  bool seenDigit = false;
  bool seenIntegerZero = false;
  // Literal text goes to the prefix only until the first placeholder. Anything after that, even
  // text between placeholders, ends up in the suffix.
  auto literal = [&](QStringView text) { (seenDigit ? pattern.suffix : pattern.prefix) += text; };
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    if (c == u'"' || c == u'\'') {
      // A quote with no closing partner takes the rest of the pattern as literal text.
      const qsizetype end = format.indexOf(c, i + 1);
      const qsizetype stop = end < 0 ? format.size() : end;
      literal(format.sliced(i + 1, stop - i - 1));
      i = stop;
    } else if (c == u'0' || c == u'#') {
      seenDigit = true;
      if (afterPoint) {
        ++pattern.fractionMaximum;
        // Only the last '0' sets the minimum, so in "0.0#0" both '#' and '0' before it are kept as
        // well.
        if (c == u'0') pattern.fractionMinimum = pattern.fractionMaximum;
      } else {
        seenIntegerZero = seenIntegerZero || c == u'0';
        if (seenIntegerZero) ++pattern.integerMinimum;
      }
    } else if (c == u'.') {
      afterPoint = true;
    } else if (c == u',') {
      // Commas after the point are dropped and add no literal.
      if (!afterPoint) pattern.grouping = true;
    } else {
      literal(format.sliced(i, 1));
    }
  }
  return pattern;
}

// Decimal digits of |value| rounded to `decimals` places, halves to even.
// Works on the shortest decimal form of the double, so 2.675 is 2.675 here
// and not 2.67499999.
void RoundDecimal(double value, int decimals, std::string& integerDigits, std::string& fractionDigits) {
  // Fixed notation of the largest doubles runs to about 309 integer digits, so 400 bytes holds any
  // finite value.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
  const std::string text(buffer, result.ptr);
  const std::size_t point = text.find('.');
  integerDigits = text.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);

  const auto keep = static_cast<std::size_t>(decimals);
  bool roundUp = false;
  // Example: 0.125 to 2 places leaves "12" with '5' next and nothing after it. The kept '2' is
  // even, so no round up happens. 2.675 keeps "67", and the odd '7' rounds up to "68".
  if (fraction.size() > keep) {
    const char first = fraction[keep];
    const bool restNonZero = fraction.find_first_not_of('0', keep + 1) != std::string::npos;
    // With no decimals kept, the units digit decides the tie. The fixed form always has at least
    // one integer digit, so back() is safe.
    const char last = keep > 0 ? fraction[keep - 1] : integerDigits.back();
    const bool lastOdd = ((last - '0') % 2) != 0;
    roundUp = first > '5' || (first == '5' && (restNonZero || lastOdd));
    fraction.resize(keep);
  }
  // Pads the fraction with zeros when the number has fewer decimals than asked for.
  fraction.resize(keep, '0');
  if (roundUp) {
    std::string digits = integerDigits + fraction;
    int i = static_cast<int>(digits.size()) - 1;
    // The carry runs over integer and fraction digits together. Example: 9.995 to 2 places makes
    // "999" into "000" and then "1000", which splits back as "10" and "00".
    for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i) digits[static_cast<std::size_t>(i)] = '0';
    if (i < 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[static_cast<std::size_t>(i)];
    }
    integerDigits = digits.substr(0, digits.size() - keep);
    fraction = digits.substr(digits.size() - keep);
  }
  // Keeps a single "0" for a zero integer part and drops any leading zeros left from splitting.
  const std::size_t firstNonZero = integerDigits.find_first_not_of('0');
  integerDigits = firstNonZero == std::string::npos ? std::string("0") : integerDigits.substr(firstNonZero);
  fractionDigits = fraction;
}

QString GroupDigits(const std::string& digits, const QString& separator) {
  QString out;
  const auto count = static_cast<int>(digits.size());
  for (int i = 0; i < count; ++i) {
    // A separator goes before every digit that begins a group of three counted from the right.
    // Example: "1234567" gives "1,234,567".
    if (i > 0 && (count - i) % 3 == 0) out += separator;
    out += QChar::fromLatin1(digits[static_cast<std::size_t>(i)]);
  }
  return out;
}

// ---- dates -------------------------------------------------------------------

// The first character of a Qt date or time pattern that is neither a field
// letter nor a quote: the locale's separator.
QString SeparatorOf(const QString& qtPattern, const QString& fallback) {
  for (const QChar c : qtPattern) {
    if (!c.isLetter() && c != u'\'' && !c.isSpace()) return QString(c);
  }
  return fallback;
}

qsizetype RunLength(QStringView format, qsizetype i) {
  // Letters match without regard to case, so "Dd" is one run of length 2.
  const QChar c = format[i].toLower();
  qsizetype n = 1;
  while (i + n < format.size() && format[i + n].toLower() == c) ++n;
  return n;
}

QString TwoDigits(int value) { return QString::number(value).rightJustified(2, u'0'); }

QString FormatDatePattern(QStringView format, const QDateTime& dateTime, const QLocale& locale) {
  const QDate date = dateTime.date();
  const QTime time = dateTime.time();
  const QString dateSeparator = SeparatorOf(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
  const QString timeSeparator = SeparatorOf(locale.timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
  // Decided once for the whole pattern: any am/pm anywhere makes every hour field 12-hour.
  const bool twelveHour = format.contains(u"am/pm", Qt::CaseInsensitive);

  QString out;
  bool afterHour = false;  // "m" right after an hour means minutes
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format[i];
    const QChar lower = c.toLower();
    if (c == u'"' || c == u'\'') {
      // An unclosed quote copies the rest of the pattern, and the loop then ends.
      const qsizetype end = format.indexOf(c, i + 1);
      const qsizetype stop = end < 0 ? format.size() : end;
      out += format.sliced(i + 1, stop - i - 1);
      i = stop + 1;
      continue;
    }
    // Tested before the run of letters, since 'a' on its own is copied as a literal.
    if (format.sliced(i).startsWith(u"am/pm", Qt::CaseInsensitive)) {
      out += time.hour() < 12 ? locale.amText() : locale.pmText();
      i += 5;
      continue;
    }
    const qsizetype n = RunLength(format, i);
    if (lower == u'y') {
      // One or two 'y' give the year modulo 100 with two digits; three or more give the full year.
      out += n <= 2 ? TwoDigits(date.year() % 100) : QString::number(date.year());
    } else if (lower == u'd') {
      if (n == 1) out += QString::number(date.day());
      else if (n == 2) out += TwoDigits(date.day());
      else if (n == 3) out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
      else if (n == 4) out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
      else out += locale.toString(date, QLocale::ShortFormat);
    } else if (lower == u'm' && afterHour && n <= 2) {
      // Example: in "h:mm" the colon leaves afterHour set, so "mm" is minutes. In "mm/dd" nothing
      // comes before, so "mm" is the month. Three or more 'm' are always a month name.
      out += n == 1 ? QString::number(time.minute()) : TwoDigits(time.minute());
    } else if (lower == u'm') {
      if (n == 1) out += QString::number(date.month());
      else if (n == 2) out += TwoDigits(date.month());
      else if (n == 3) out += locale.monthName(date.month(), QLocale::ShortFormat);
      else out += locale.monthName(date.month(), QLocale::LongFormat);
    } else if (lower == u'h') {
      int hour = time.hour();
      // Hour 0 and hour 12 both show as 12, and 13 shows as 1.
      if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
      out += n == 1 ? QString::number(hour) : TwoDigits(hour);
    } else if (lower == u'n') {
      out += n == 1 ? QString::number(time.minute()) : TwoDigits(time.minute());
    } else if (lower == u's') {
      out += n == 1 ? QString::number(time.second()) : TwoDigits(time.second());
    } else if (lower == u'z') {
      // "z" and "zz" give the milliseconds unpadded; three or more give exactly three digits.
      out += n >= 3 ? QString::number(time.msec()).rightJustified(3, u'0') : QString::number(time.msec());
    } else if (c == u'/') {
      out += dateSeparator;
    } else if (c == u':') {
      out += timeSeparator;
    } else {
      // Any other character is copied as it stands, a whole run of it at once.
      out += format.sliced(i, n);
    }
    // Only a letter other than 'h' ends the minutes context; spaces and separators keep it.
    if (lower == u'h') afterHour = true;
    else if (lower.isLetter()) afterHour = false;
    i += n;
  }
  return out;
}

}  // namespace

QString FormatLocalNumber(QStringView format, double value, const QLocale& locale) {
  // Example: 1234.5 with "#,##0.00" becomes "#,##0". No decimals are kept, the even '4' keeps the
  // tie from rounding up, and the result reads "1,234".
  if (value > 100 && (format == u"#,##0.00" || format == u"#,##0.0")) format = u"#,##0";
  // NaN and infinities never reach the pattern code; the locale's shortest form shows them.
  if (format.isEmpty() || !std::isfinite(value)) return locale.toString(value, 'g', QLocale::FloatingPointShortest);

  const NumberPattern pattern = ParseNumberPattern(format);
  std::string integerDigits;
  std::string fractionDigits;
  RoundDecimal(value, pattern.fractionMaximum, integerDigits, fractionDigits);
  // Trailing zeros go only down to the pattern's minimum. "0.0#" shows 1.50 as "1.5" and 1.00 as
  // "1.0".
  while (static_cast<int>(fractionDigits.size()) > pattern.fractionMinimum && fractionDigits.back() == '0')
    fractionDigits.pop_back();
  // Tested before padding, so a value that rounds to zero, such as -0.001 in "0.00", shows with no
  // minus sign.
  const bool zero = integerDigits == "0" && fractionDigits.find_first_not_of('0') == std::string::npos;
  if (static_cast<int>(integerDigits.size()) < pattern.integerMinimum)
    integerDigits.insert(0, static_cast<std::size_t>(pattern.integerMinimum) - integerDigits.size(), '0');
  // A pattern with no '0' before the point, such as "#.00", shows 0.5 as ".50".
  if (pattern.integerMinimum == 0 && integerDigits == "0") integerDigits.clear();

  QString out;
  // The sign goes before the prefix, so a pattern with quoted text ahead of the digits gives the
  // sign first.
  if (value < 0 && !zero) out += locale.negativeSign();
  out += pattern.prefix;
  out += pattern.grouping ? GroupDigits(integerDigits, locale.groupSeparator())
                          : QString::fromLatin1(integerDigits.data(), static_cast<qsizetype>(integerDigits.size()));
  if (!fractionDigits.empty()) {
    out += locale.decimalPoint();
    out += QString::fromLatin1(fractionDigits.data(), static_cast<qsizetype>(fractionDigits.size()));
  }
  out += pattern.suffix;
  return out;
}

QString FormatLocalDate(QStringView format, double value, const QLocale& locale) {
  // A day number that gives no valid date-time yields an empty string rather than a formatted one.
  const QDateTime dateTime = DayNumberToDateTime(value);
  if (!dateTime.isValid()) return {};
  return FormatDatePattern(format, dateTime, locale);
}

}  // namespace orvane
