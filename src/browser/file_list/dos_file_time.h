#pragma once

#include <cstdint>
#include <ctime>

namespace orvane {

// A wall-clock date and time without zone, as seconds counted from
// 1970-01-01 00:00:00 of the same wall clock. Comparing two of these is
// comparing the dates and times the user sees.
using CivilSeconds = std::int64_t;

CivilSeconds MakeCivilSeconds(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0);

// The last-write time as the directory search of the original platform gave
// it: local time packed as a DOS date (high 16 bits) and time (low 16 bits),
// 2-second resolution. Times outside 1980..2107 are clamped to that range,
// so caches made elsewhere keep matching for every real file.
std::int32_t PackDosDateTime(std::time_t modified);

// The wall-clock time a packed DOS date and time stands for.
CivilSeconds DosDateTimeToCivil(std::int32_t dosDateTime);

}  // namespace orvane
