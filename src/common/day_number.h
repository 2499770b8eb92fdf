#pragma once

#include <QDateTime>

namespace orvane {

// Dates as the settings and the file list keep them: days since
// 30 December 1899 in local time, the fraction being the time of day. Before
// that day the fraction still counts forward from midnight (-1.25 is
// 29 December 1899, 06:00).
double DateTimeToDayNumber(const QDateTime& dateTime);
QDateTime DayNumberToDateTime(double dayNumber);

}  // namespace orvane
