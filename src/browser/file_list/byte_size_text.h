#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>

namespace orvane {

// A size for the status bar and captions: KB below a million bytes (with one
// decimal from 1000 bytes), MB below a thousand million, GB above; numbers
// in the locale's format.
QString FormatByteSize(std::int64_t bytes, const QLocale& locale = QLocale::system());

}  // namespace orvane
