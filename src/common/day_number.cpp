/*
 * Converts between QDateTime and day numbers counted from 30 December 1899 in local time, with the
 * fraction as the time of day. For dates before that day, both directions treat the sign and the
 * fraction separately.
 */
#include "common/day_number.h"

#include <cmath>

namespace orvane {
namespace {

constexpr qint64 kMsecsPerDay = 24 * 60 * 60 * 1000;

QDate DayZero() { return QDate(1899, 12, 30); }

}  // namespace

double DateTimeToDayNumber(const QDateTime& dateTime) {
  const QDateTime local = dateTime.toLocalTime();
  const qint64 days = DayZero().daysTo(local.date());
  const double fraction = static_cast<double>(local.time().msecsSinceStartOfDay()) / kMsecsPerDay;
  // For negative days the fraction is subtracted. For example, 29 December 1899 at 06:00 is day -1
  // with fraction 0.25, which gives -1.25.
  return days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
}

QDateTime DayNumberToDateTime(double dayNumber) {
  if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 3.0e6) return {};  // beyond year 9999
  double days = std::trunc(dayNumber);
  // The magnitude of the fraction is used. For -1.25, trunc gives day -1 and 0.25 of a day, which
  // is 21600000 ms, that is 06:00.
  auto msecs = static_cast<qint64>(std::llround(std::fabs(dayNumber - days) * kMsecsPerDay));
  // Rounding can reach a whole day when the fraction is just below 1. That carries into the next
  // day at 00:00.
  if (msecs >= kMsecsPerDay) {
    msecs -= kMsecsPerDay;
    days += 1;  // the time part always counts forward from midnight
  }
  const QDate date = DayZero().addDays(static_cast<qint64>(days));
  return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

}  // namespace orvane
