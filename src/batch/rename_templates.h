#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

// What choosing a rename template puts into the Rename page.
struct RestoredTemplate {
  std::string prefix;
  std::int32_t start = 0;
  int digits = 1;            // the start number's digit count
  std::string formatField;   // "#" marks, one per character of the stored format part
  std::string suffix;
};

// The rename patterns used in this run, newest last. Each entry is
// name "=" value: the name is prefix + format + suffix as typed, the value
// prefix "\" format "\" suffix.
class RenameTemplates {
 public:
  // Adds the pattern unless an entry of its name exists.
  void Remember(const std::string& prefix, const std::string& format, const std::string& suffix);
  const std::vector<std::string>& entries() const { return entries_; }

 private:
  std::vector<std::string> entries_;
};

// The name and the value of one entry.
std::string TemplateName(const std::string& entry);
std::string TemplateValue(const std::string& entry);

// The fields a template's value restores (only its first 64 characters count).
RestoredTemplate RestoreTemplate(const std::string& value);

}  // namespace orvane
