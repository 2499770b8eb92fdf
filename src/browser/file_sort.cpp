/*
 * Sorts a TFileStoreRec in place by one key, records a user order as name CRC-32s and swaps
 * records back into it, and resets ThumbSlot to positions. Text keys sort a vector of positions by
 * Qt collator sort keys and then rebuild the record vector in that order; integer keys stable-sort
 * the records directly.
 */
#include "browser/file_sort.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QString>

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "common/crc32.h"

namespace orvane {
namespace {

// Any key not named here, kSortBySpare included, reads Spare.
std::int32_t IntegerKey(const TFileStore& r, int key) {
  switch (key) {
    case kSortBySize: return r.Size;
    case kSortByDate: return r.FileTime;
    case kSortBySlot: return r.ThumbSlot;
    case kSortByWidth: return r.Picture.Width;
    case kSortByHeight: return r.Picture.Height;
    case kSortByBits: return r.Picture.BitsPerPixel;
    default: return r.Spare;
  }
}

// Reorders the records by a permutation of their positions.
void Permute(TFileStoreRec& list, const std::vector<std::uint32_t>& order) {
  std::vector<TFileStore> sorted;
  sorted.reserve(order.size());
  // Each index occurs once in a permutation, so every record is moved out exactly once before the
  // old vector is replaced.
  for (std::uint32_t i : order) sorted.push_back(std::move(list[i]));
  list.records() = std::move(sorted);
}

void SortByText(TFileStoreRec& list, bool ascending, int key, const QLocale& locale) {
  QCollator collator(locale);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // The C locale collates by code point and ignores the case setting, so
  // there the texts are case-folded first.
  const bool foldFirst = locale.language() == QLocale::C;
  std::vector<QCollatorSortKey> keys;
  keys.reserve(list.size());
  for (const TFileStore& r : list.records()) {
    const std::string& text = key == kSortByName ? r.Name : r.Picture.TypeName;
    QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    keys.push_back(collator.sortKey(foldFirst ? qtext.toCaseFolded() : qtext));
  }
  std::vector<std::uint32_t> order(list.size());
  std::iota(order.begin(), order.end(), 0u);
  const auto less = [&](std::uint32_t a, std::uint32_t b) {
    const int c = keys[a].compare(keys[b]);
    if (c != 0) return c < 0;
    // Only names break collation ties by bytes; equal types keep their list order through the
    // stable sort.
    return key == kSortByName && list[a].Name < list[b].Name;
  };
  if (ascending)
    std::stable_sort(order.begin(), order.end(), less);
  else
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return less(b, a); });
  // Must follow the sort, because less reads list by original position.
  Permute(list, order);
}

}  // namespace

void SortFileList(TFileStoreRec& list, bool ascending, int key, const QLocale& locale) {
  // Fewer than two records are already in order.
  if (list.size() < 2) return;
  if (key == kSortByName || key == kSortByType) {
    SortByText(list, ascending, key, locale);
    return;
  }
  auto& records = list.records();
  if (ascending)
    std::stable_sort(records.begin(), records.end(),
                     [key](const TFileStore& a, const TFileStore& b) { return IntegerKey(a, key) < IntegerKey(b, key); });
  else
    std::stable_sort(records.begin(), records.end(),
                     [key](const TFileStore& a, const TFileStore& b) { return IntegerKey(b, key) < IntegerKey(a, key); });
}

std::vector<std::int32_t> RecordUserOrder(const TFileStoreRec& list) {
  std::vector<std::int32_t> order;
  order.reserve(list.size());
  // Equal names give equal CRC-32s; ApplyUserOrder takes the first unplaced match after each
  // position.
  for (const TFileStore& r : list.records()) order.push_back(Crc32OfText(r.Name));
  return order;
}

void ApplyUserOrder(TFileStoreRec& list, const std::vector<std::int32_t>& order) {
  const std::size_t n = std::min(order.size(), list.size());
  std::vector<std::int32_t> crcs;
  crcs.reserve(list.size());
  // Positions of the records not yet placed, per CRC-32 (in list order).
  std::unordered_multimap<std::int32_t, std::size_t> where;
  for (std::size_t i = 0; i < list.size(); ++i) {
    crcs.push_back(Crc32OfText(list[i].Name));
    where.emplace(crcs.back(), i);
  }
  const auto forget = [&](std::int32_t crc, std::size_t pos) {
    auto [first, last] = where.equal_range(crc);
    for (auto it = first; it != last; ++it)
      if (it->second == pos) {
        where.erase(it);
        return;
      }
  };
  // Example: CRCs [B,A,C] with order [A,B,C]: p=0 finds A at 1 and swaps, re-entering B at 1;
  // positions 1 and 2 then match.
  for (std::size_t p = 0; p < n; ++p) {
    if (crcs[p] != order[p]) {
      // The first unplaced record after p with the wanted CRC-32.
      std::size_t best = list.size();
      auto [first, last] = where.equal_range(order[p]);
      for (auto it = first; it != last; ++it)
        if (it->second > p && it->second < best) best = it->second;
      // With no unplaced match after p, the record at p stays in place; positions from n onward
      // are never visited.
      if (best < list.size()) {
        forget(crcs[p], p);
        forget(order[p], best);
        std::swap(list[p], list[best]);
        std::swap(crcs[p], crcs[best]);
        where.emplace(crcs[best], best);
        continue;
      }
    }
    forget(crcs[p], p);
  }
}

void ResetThumbSlots(TFileStoreRec& list) {
  for (std::size_t i = 0; i < list.size(); ++i) list[i].ThumbSlot = static_cast<std::int32_t>(i);
}

}  // namespace orvane
