/*
 * Matches file names against * and ? patterns without regard to case. All-ASCII inputs compare
 * char by char with only A to Z folded; any other input is case-folded by Qt into UTF-32 and
 * compared by code point.
 */
#include "browser/file_list/name_pattern.h"

#include <QString>

#include <string>

namespace orvane {
namespace {

bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Greedy wildcard match with one backtrack point: linear in practice and
// never exponential, whatever the user types.
template <typename Char, typename Fold>
bool Match(const Char* p, std::size_t pn, const Char* s, std::size_t sn, Fold fold) {
  std::size_t pi = 0, si = 0, starP = std::string_view::npos, starS = 0;
  while (si < sn) {
    // A star records where to resume, and on a later mismatch only the latest star grows by one
    // character: for "a*c" against "abc", 'b' fails against 'c', so the star takes 'b' and 'c'
    // then matches.
    if (pi < pn && p[pi] == Char('*')) {
      starP = pi++;
      starS = si;
    } else if (pi < pn && (p[pi] == Char('?') || fold(p[pi]) == fold(s[si]))) {
      ++pi;
      ++si;
    } else if (starP != std::string_view::npos) {
      pi = starP + 1;
      si = ++starS;
    } else {
      return false;
    }
  }
  while (pi < pn && p[pi] == Char('*')) ++pi;
  // Trailing stars match the empty rest; an empty pattern matches only an empty name.
  return pi == pn;
}

std::u32string Folded(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toCaseFolded().toStdU32String();
}

}  // namespace

bool MatchesNamePattern(std::string_view pattern, std::string_view name) {
  if (IsAscii(pattern) && IsAscii(name))
    return Match(pattern.data(), pattern.size(), name.data(), name.size(), FoldAscii);
  const std::u32string p = Folded(pattern), s = Folded(name);
  return Match(p.data(), p.size(), s.data(), s.size(), [](char32_t c) { return c; });
}

}  // namespace orvane
