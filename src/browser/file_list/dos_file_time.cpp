/*
 * Converts between time_t, packed DOS date-time words and zone-free wall-clock seconds. Packing
 * goes through the local time zone; unpacking only rebuilds the calendar fields and counts days
 * with DaysFromCivil, so the result compares as the user's wall clock.
 */
#include "browser/file_list/dos_file_time.h"

namespace orvane {
namespace {

// Days from 1970-01-01 in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Treats January and February as months 11 and 12 of the previous year so the leap day falls at
  // the end of the counted year.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Trace for 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306, doe 135080; 4 × 146097 + 135080
  // = 719468, so the result is 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

CivilSeconds MakeCivilSeconds(int year, int month, int day, int hour, int minute, int second) {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
         hour * 3600 + minute * 60 + second;
}

std::int32_t PackDosDateTime(std::time_t modified) {
  std::tm local{};
  // A time localtime_r cannot convert packs as the lowest value, the same as a year before 1980.
  if (!localtime_r(&modified, &local)) return 0x00210000;
  const int year = local.tm_year + 1900;
  if (year < 1980) return 0x00210000;  // 1980-01-01 00:00:00
  if (year > 2107) return static_cast<std::int32_t>(0xFF9FBF7Du);  // 2107-12-31 23:59:58
  // Year offset takes bits 9 up, month bits 5–8, day bits 0–4; 2024-03-15 gives 44 << 9 | 3 << 5 |
  // 15.
  const std::uint32_t date = static_cast<std::uint32_t>(year - 1980) << 9 |
                             static_cast<std::uint32_t>(local.tm_mon + 1) << 5 |
                             static_cast<std::uint32_t>(local.tm_mday);
  // tm_sec may be 60; keeping it at 59 stops second / 2 from reaching 30.
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;  // leap second
  const std::uint32_t time = static_cast<std::uint32_t>(local.tm_hour) << 11 |
                             static_cast<std::uint32_t>(local.tm_min) << 5 |
                             static_cast<std::uint32_t>(second / 2);
  return static_cast<std::int32_t>(date << 16 | time);
}

CivilSeconds DosDateTimeToCivil(std::int32_t dosDateTime) {
  const auto packed = static_cast<std::uint32_t>(dosDateTime);
  const unsigned date = packed >> 16;
  const unsigned time = packed & 0xFFFF;
  const int year = 1980 + static_cast<int>(date >> 9);
  int month = static_cast<int>((date >> 5) & 15);
  int day = static_cast<int>(date & 31);
  // Month fields 0 or 13–15 and day 0 are pulled into range so a damaged value still yields a
  // date.
  if (month < 1) month = 1;
  if (month > 12) month = 12;
  if (day < 1) day = 1;
  return MakeCivilSeconds(year, month, day, static_cast<int>(time >> 11),
                          static_cast<int>((time >> 5) & 63), static_cast<int>(time & 31) * 2);
}

}  // namespace orvane
