/*
 * Sorts a FileList in place by one key, and records or reapplies a user order. Text keys build one
 * key per record, stable-sort a vector of positions and then move the records by that permutation;
 * integer keys stable-sort the records directly. A user order is the names' CRC-32s, matched back
 * by swapping records. ResetThumbSlots is a separate step that sets ThumbSlot to each position
 * after a reorder.
 */
#include "browser/file_list/file_sort.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QString>

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "common/crc32.h"

namespace orvane {
namespace {

// kSortBySpare and any key not named here, kSortUserOrder included, read Spare.
std::int32_t IntegerKey(const FileRecord& r, int key) {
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

// Reorders the records in place so that position p holds the record that
// was at order[p], following each cycle of the permutation.
void Permute(FileList& list, const std::vector<std::uint32_t>& order) {
  // Marks written positions so each cycle is walked once; for order {2,0,1} the cycle from 0 moves
  // old 2 to 0, old 1 to 2, then the saved old 0 to 1.
  std::vector<bool> placed(order.size(), false);
  for (std::uint32_t start = 0; start < order.size(); ++start) {
    if (placed[start]) continue;
    FileRecord first = std::move(list[start]);
    std::uint32_t at = start;
    while (order[at] != start) {
      list[at] = std::move(list[order[at]]);
      placed[at] = true;
      at = order[at];
    }
    list[at] = std::move(first);
    placed[at] = true;
  }
}

const std::string& TextKey(const FileRecord& r, int key) { return key == kSortByName ? r.Name : r.Picture.TypeName; }

// Sorts by precomputed keys; names that collate alike fall back to their
// bytes, so the order never depends on the directory.
template <typename Key, typename Compare>
void SortByKeys(FileList& list, bool ascending, int key, const std::vector<Key>& keys, Compare compare) {
  std::vector<std::uint32_t> order(list.size());
  std::iota(order.begin(), order.end(), 0u);
  const auto less = [&](std::uint32_t a, std::uint32_t b) {
    const int c = compare(keys[a], keys[b]);
    if (c != 0) return c < 0;
    // Only names break collation ties by raw bytes; equal type texts give false both ways and keep
    // their list order through the stable sort.
    return key == kSortByName && list[a].Name < list[b].Name;
  };
  // Descending swaps the arguments instead of reversing the result, so records with equal keys
  // keep their original relative order.
  if (ascending)
    std::stable_sort(order.begin(), order.end(), less);
  else
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return less(b, a); });
  // Must follow the sort, because less reads list by original position and needs the records
  // unmoved.
  Permute(list, order);
}

// Case-folded UTF-8: in the C locale texts compare by code point.
std::string FoldedText(const std::string& text) {
  std::string folded = text;
  // Only A to Z are lowered while the text stays ASCII; the first byte of 0x80 or above sends the
  // whole original text through Qt's case folding instead.
  for (char& c : folded) {
    if (static_cast<unsigned char>(c) >= 0x80)
      return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toCaseFolded().toStdString();
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return folded;
}

void SortByText(FileList& list, bool ascending, int key, const QLocale& locale) {
  if (locale.language() == QLocale::C) {
    // The collator of the C locale ignores the case setting; folding first
    // is the same order, without a collator.
    std::vector<std::string> keys;
    keys.reserve(list.size());
    for (const FileRecord& r : list.records()) keys.push_back(FoldedText(TextKey(r, key)));
    // Byte comparison of UTF-8 gives the code point order of the folded texts.
    SortByKeys(list, ascending, key, keys, [](const std::string& a, const std::string& b) { return a.compare(b); });
    return;
  }
  QCollator collator(locale);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::vector<QCollatorSortKey> keys;
  keys.reserve(list.size());
  for (const FileRecord& r : list.records()) {
    const std::string& text = TextKey(r, key);
    keys.push_back(collator.sortKey(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
  }
  SortByKeys(list, ascending, key, keys,
             [](const QCollatorSortKey& a, const QCollatorSortKey& b) { return a.compare(b); });
}

}  // namespace

void SortFileList(FileList& list, bool ascending, int key, const QLocale& locale) {
  if (list.size() < 2) return;
  if (key == kSortByName || key == kSortByType) {
    SortByText(list, ascending, key, locale);
    return;
  }
  auto& records = list.records();
  if (ascending)
    std::stable_sort(records.begin(), records.end(),
                     [key](const FileRecord& a, const FileRecord& b) { return IntegerKey(a, key) < IntegerKey(b, key); });
  else
    std::stable_sort(records.begin(), records.end(),
                     [key](const FileRecord& a, const FileRecord& b) { return IntegerKey(b, key) < IntegerKey(a, key); });
}

std::vector<std::int32_t> RecordUserOrder(const FileList& list) {
  std::vector<std::int32_t> order;
  order.reserve(list.size());
  for (const FileRecord& r : list.records()) order.push_back(Crc32OfText(r.Name));
  return order;
}

void ApplyUserOrder(FileList& list, const std::vector<std::int32_t>& order) {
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
  // Positions from n onward are never visited. Example: CRCs [B,A,C] with order [A,B,C]: at p=0, A
  // is found at 1, the records swap and B is re-entered at 1; p=1 and p=2 then already match and
  // are only forgotten.
  for (std::size_t p = 0; p < n; ++p) {
    if (crcs[p] != order[p]) {
      // The first unplaced record after p with the wanted CRC-32.
      std::size_t best = list.size();
      auto [first, last] = where.equal_range(order[p]);
      for (auto it = first; it != last; ++it)
        if (it->second > p && it->second < best) best = it->second;
      // With no unplaced match after p, the record at p stays where it is and is only dropped from
      // where.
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

void ResetThumbSlots(FileList& list) {
  for (std::size_t i = 0; i < list.size(); ++i) list[i].ThumbSlot = static_cast<std::int32_t>(i);
}

}  // namespace orvane
