/*
 * Tests how new file names are built from a rename pattern, how export names get the thumbnail
 * prefix, and how rename templates are stored and restored.
 */
#include "batch/new_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/rename_templates.h"

namespace orvane {
namespace {

// Photos(3) gives DSC1000.jpg, DSC1001.jpg and DSC1002.jpg.
std::vector<std::string> Photos(std::size_t count, const std::string& extension = ".jpg") {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) names.push_back("DSC" + std::to_string(1000 + i) + extension);
  return names;
}

struct NamingCase {
  const char* what;
  RenamePattern pattern;
  std::size_t rows;
  const char* first;
  const char* last;
};

TEST(NewNames, NumbersFillTheRaisedDigitCount) {
  // Each pattern lists the prefix, whether to number, the start, the digit count and the suffix,
  // in the same order as the pattern rebuilt from a restored template below.
  const NamingCase cases[] = {
      {"twelve files need two digits", {"IMG_", true, 1, 0, ""}, 12, "IMG_01.jpg", "IMG_12.jpg"},
      {"the last number decides: 95..104", {"IMG_", true, 95, 2, ""}, 10, "IMG_095.jpg", "IMG_104.jpg"},
      {"a wider count stays", {"P", true, 7, 4, "_x"}, 3, "P0007_x.jpg", "P0009_x.jpg"},
      {"start 0 of one file", {"A", true, 0, 0, ""}, 1, "A0.jpg", "A0.jpg"},
      {"without numbers every name is the same", {"Trip", false, 5, 3, "-b"}, 3, "Trip-b.jpg", "Trip-b.jpg"},
      {"an empty prefix empties the names", {"", true, 1, 0, "_a"}, 4, "", ""},
  };
  // Only the first and last names are compared, which is enough to show the start number and the
  // digit count.
  for (const NamingCase& c : cases) {
    const auto names = NewNames(c.pattern, Photos(c.rows));
    ASSERT_EQ(names.size(), c.rows) << c.what;
    EXPECT_EQ(names.front(), c.first) << c.what;
    EXPECT_EQ(names.back(), c.last) << c.what;
  }
}

TEST(NewNames, KeepEachFilesOwnExtension) {
  // The extension is everything after the last dot, kept in its own case. So c.tar.gz keeps only
  // .gz, and a name without a dot gets no extension.
  const auto names = NewNames({"X", true, 1, 0, ""}, {"a.png", "b.JPG", "noextension", "c.tar.gz"});
  EXPECT_EQ(names, (std::vector<std::string>{"X1.png", "X2.JPG", "X3", "X4.gz"}));
}

TEST(NewNames, DigitCountRisesOnlyWhenTheNumbersNeedIt) {
  // The digit count rises to fit the last number. 1 + 12 − 1 = 12 needs 2 digits, 95 + 9 = 104
  // needs 3, 95 + 4 = 99 keeps 2, and 999999 + 1 = 1000000 needs 7.
  EXPECT_EQ(RaisedDigitCount(0, 1, 12), 2);
  EXPECT_EQ(RaisedDigitCount(2, 95, 10), 3);
  EXPECT_EQ(RaisedDigitCount(2, 95, 5), 2);
  EXPECT_EQ(RaisedDigitCount(5, 999999, 2), 7);
  EXPECT_EQ(FormatMarks(3), "###");
}

TEST(ExportNames, UnchangedNamesGetTheThumbnailPrefixOnce) {
  struct {
    const char* current;
    const char* newName;
    const char* exported;
  } const cases[] = {
      {"beach.png", "beach.png", "TN_beach.png"},
      {"beach.png", "IMG_01.png", "IMG_01.png"},  // renamed rows keep their new name
      {"TN_old.png", "TN_old.png", "TN_old.png"},
  };
  // Only an unchanged name without TN_ gains the prefix; a renamed row keeps its new name.
  for (const auto& c : cases) EXPECT_EQ(ThumbnailExportName(c.current, c.newName), c.exported) << c.current;
  // OutputFileName swaps the extension for the target format's.
  EXPECT_EQ(OutputFileName("TN_beach.png", "jpg"), "TN_beach.jpg");
  EXPECT_EQ(OutputFileName("TN_beach.png", "gif"), "TN_beach.gif");
}

TEST(RenameTemplates, RestoreWhatWasTyped) {
  RenameTemplates templates;
  templates.Remember("Trip", "###", "_a");
  templates.Remember("Trip", "###", "_a");  // the same name again adds nothing
  templates.Remember("IMG_", "0095", "");
  // Remembering the same template twice keeps a single entry.
  ASSERT_EQ(templates.entries().size(), 2u);
  // An entry is the joined name, then "=", then the three fields separated by backslashes.
  EXPECT_EQ(templates.entries()[0], "Trip###_a=Trip\\###\\_a");
  EXPECT_EQ(TemplateName(templates.entries()[0]), "Trip###_a");

  const RestoredTemplate trip = RestoreTemplate(TemplateValue(templates.entries()[0]));
  EXPECT_EQ(trip.prefix, "Trip");
  EXPECT_EQ(trip.formatField, "###");
  EXPECT_EQ(trip.suffix, "_a");
  // "###" restores start 0 with one digit.
  EXPECT_EQ(trip.start, 0);
  EXPECT_EQ(trip.digits, 1);
  // The numbers take the start number's digit count, raised for the rows.
  const auto names = NewNames({trip.prefix, true, trip.start, trip.digits, trip.suffix}, Photos(12));
  EXPECT_EQ(names.front(), "Trip00_a.jpg");
  EXPECT_EQ(names.back(), "Trip11_a.jpg");

  const RestoredTemplate numbered = RestoreTemplate(TemplateValue(templates.entries()[1]));
  // A typed "0095" restores start 95 with the two digits of 95. The format field becomes four
  // marks, one for each character typed.
  EXPECT_EQ(numbered.start, 95);
  EXPECT_EQ(numbered.digits, 2);
  EXPECT_EQ(numbered.formatField, "####");
  EXPECT_EQ(numbered.suffix, "");
}

TEST(RenameTemplates, OnlyTheFirst64CharactersOfAValueCount) {
  const RestoredTemplate restored = RestoreTemplate("p\\#\\" + std::string(70, 's'));
  // The value is 4 + 70 = 74 characters long. Cutting it to 64 leaves 64 − 4 = 60 of the s's in
  // the suffix.
  EXPECT_EQ(restored.suffix.size(), 64u - 4u);
  // A value with no backslash is all prefix.
  EXPECT_EQ(RestoreTemplate("only a prefix").prefix, "only a prefix");
}

}  // namespace
}  // namespace orvane
