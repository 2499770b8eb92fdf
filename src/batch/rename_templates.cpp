/*
 * Stores rename patterns as "name=value" strings in the order they were added, and turns a stored
 * value back into page fields. Remember builds both halves from the same three parts, so
 * TemplateName reads back prefix + format + suffix. RestoreTemplate splits the value at its first
 * two backslashes and reads only the format part as a number.
 */
#include "batch/rename_templates.h"

#include <algorithm>
#include <charconv>

#include "batch/new_names.h"

namespace orvane {
namespace {

constexpr std::size_t kMaxTemplateValue = 64;

// The number a format part stands for; 0 when it is not one.
std::int32_t StartNumberOf(const std::string& text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars leaves `end` short on trailing text and accepts a leading '-', so "007" gives 7,
  // while "12a", "-3", "" or a value above kMaxStartNumber all give 0.
  if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value > kMaxStartNumber) return 0;
  return value;
}

}  // namespace

void RenameTemplates::Remember(const std::string& prefix, const std::string& format, const std::string& suffix) {
  const std::string name = prefix + format + suffix;
  // Duplicates are judged by name only, so the same typed text is kept once, with the parts it was
  // first stored with.
  if (std::any_of(entries_.begin(), entries_.end(), [&](const std::string& e) { return TemplateName(e) == name; })) {
    return;
  }
  entries_.push_back(name + "=" + prefix + "\\" + format + "\\" + suffix);
}

std::string TemplateName(const std::string& entry) { return entry.substr(0, entry.find('=')); }

std::string TemplateValue(const std::string& entry) {
  const auto equals = entry.find('=');
  return equals == std::string::npos ? std::string() : entry.substr(equals + 1);
}

RestoredTemplate RestoreTemplate(const std::string& value) {
  const std::string text = value.substr(0, std::min(value.size(), kMaxTemplateValue));
  RestoredTemplate restored;
  const auto first = text.find('\\');
  restored.prefix = text.substr(0, first);
  // Without a backslash the whole text is the prefix; start, digits, format field and suffix keep
  // their defaults.
  if (first == std::string::npos) return restored;
  const auto second = text.find('\\', first + 1);
  // Example: "Pic\007\.jpg" gives prefix "Pic", format "007", start 7, a three-mark format field
  // and suffix ".jpg".
  const std::string format = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  restored.start = StartNumberOf(format);
  restored.digits = DecimalDigits(restored.start);
  restored.formatField = FormatMarks(static_cast<int>(format.size()));
  if (second != std::string::npos) restored.suffix = text.substr(second + 1);
  return restored;
}

}  // namespace orvane
