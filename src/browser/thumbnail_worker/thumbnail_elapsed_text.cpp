/*
 * Formats the status text for a finished thumbnail run.
 */
#include "browser/thumbnail_worker/thumbnail_elapsed_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orvane {

QString ThumbElapsedText(int handled, std::int64_t elapsedMs, const QLocale& locale) {
  const double seconds = static_cast<double>(elapsedMs) / 1000.0;
  QString number;
  if (seconds >= 1000.0) {
    number = locale.toString(seconds, 'E', 2);
  } else {
    // Three significant digits first, then shown with three decimals.
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.2e", seconds);
    // Example: 98765 ms is 98.765 s, which prints as "9.88e+01", reads back as 98.8 and is shown
    // as 98.800 in the locale's decimal form.
    number = locale.toString(std::strtod(digits, nullptr), 'f', 3);
  }
  return QStringLiteral("  %1 items read in: %2 sec").arg(handled).arg(number);
}

}  // namespace orvane
