#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>

namespace orvane {

// "  <count> items read in: <seconds> sec", the seconds with three decimals
// after rounding to three significant digits ("  12 items read in: 1.230 sec").
QString ThumbElapsedText(int handled, std::int64_t elapsedMs, const QLocale& locale = QLocale::system());

}  // namespace orvane
