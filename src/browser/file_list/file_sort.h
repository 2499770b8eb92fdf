#pragma once

#include <QLocale>

#include <cstdint>
#include <vector>

#include "browser/file_list/file_list.h"

namespace orvane {

// Sort keys of the file list.
inline constexpr int kSortByName = 0;
inline constexpr int kSortByType = 1;
inline constexpr int kSortBySize = 2;
inline constexpr int kSortByDate = 3;
inline constexpr int kSortBySlot = 4;
inline constexpr int kSortByWidth = 5;
inline constexpr int kSortByHeight = 6;
inline constexpr int kSortByBits = 7;
inline constexpr int kSortBySpare = 8;
inline constexpr int kSortUserOrder = 11;

// Sorts the list in place by one key. Name and type compare as text in the
// locale's collation without regard to case (names equal that way fall back
// to their bytes, so the order never depends on the directory); the other
// keys as signed integers. Stable: records with equal keys keep their order.
// Must not run while a thumbnail worker is alive.
void SortFileList(FileList& list, bool ascending, int key, const QLocale& locale = QLocale::system());

// The user order of a list: CRC-32 of each name, in list order.
std::vector<std::int32_t> RecordUserOrder(const FileList& list);

// Moves the records into a recorded user order: for each position p covered
// by the order, a record whose name has the recorded CRC-32 is swapped into p
// when the record there does not already match.
void ApplyUserOrder(FileList& list, const std::vector<std::int32_t>& order);

// Sets every ThumbSlot to the record's position.
void ResetThumbSlots(FileList& list);

}  // namespace orvane
