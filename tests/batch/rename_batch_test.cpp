/*
 * Tests RunRenameBatch, which renames files inside one folder from a list of RenameRequest rows.
 * It returns a RenameReport with an outcome for each row, counts of renamed and skipped rows, and
 * the index of the first renamed row. The tests cover chains and swaps in which a target name is
 * held by another file of the batch. They also cover rows refused for duplicate targets, invalid
 * names, outside files or vanished sources, and check that no temporary name is left. The last
 * test calls RenameNoReplace and RenameByLink directly.
 */
#include "batch/rename_batch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "batch/no_replace_rename.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using testing::TempFolder;

// Each file holds its original name, so a test can tell which file ended where.
void MakeFiles(const TempFolder& folder, const std::vector<std::string>& names) {
  for (const std::string& name : names) testing::WriteWholeFile(folder.file(name), name);
}

std::string Contents(const TempFolder& folder, const std::string& name) {
  return testing::ReadWholeFile(folder.file(name));
}

std::set<std::string> Listing(const TempFolder& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Numbered("IMG_", 3) gives "IMG_03.jpg" and Numbered("IMG_", 12) gives "IMG_12.jpg"; the zero
// padding keeps numbers below 100 at two digits.
std::string Numbered(const char* prefix, int n) {
  return prefix + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".jpg";
}

TEST(RenameBatch, RenumbersASeriesOntoItsOwnNames) {
  TempFolder folder;
  std::vector<RenameRequest> requests;
  std::vector<std::string> originals;
  // Each IMG_n moves to IMG_(n-2), so IMG_03 to IMG_10 move onto names still held by IMG_05 to
  // IMG_12 of the same batch; the run must order or stage the renames so that no file is lost.
  for (int n = 3; n <= 12; ++n) {
    originals.push_back(Numbered("IMG_", n));
    requests.push_back({Numbered("IMG_", n), Numbered("IMG_", n - 2)});
  }
  MakeFiles(folder, originals);

  const RenameReport report = RunRenameBatch(folder.path(), requests);

  EXPECT_EQ(report.renamed, 10u);
  EXPECT_EQ(report.skipped, 0u);
  EXPECT_EQ(report.firstRenamed, 0);
  std::set<std::string> expected;
  for (int n = 1; n <= 10; ++n) {
    expected.insert(Numbered("IMG_", n));
    // Content proves the mapping: IMG_01 now holds what was IMG_03.
    EXPECT_EQ(Contents(folder, Numbered("IMG_", n)), Numbered("IMG_", n + 2));
  }
  EXPECT_EQ(Listing(folder), expected);  // no temporary name left behind
}

TEST(RenameBatch, SwapsTwoNames) {
  TempFolder folder;
  MakeFiles(folder, {"a.jpg", "b.jpg"});
  // Each target is held by the other row's source, so a plain rename in either order would
  // collide.
  const RenameReport report = RunRenameBatch(folder.path(), {{"a.jpg", "b.jpg"}, {"b.jpg", "a.jpg"}});
  EXPECT_EQ(report.renamed, 2u);
  EXPECT_EQ(Contents(folder, "a.jpg"), "b.jpg");
  EXPECT_EQ(Contents(folder, "b.jpg"), "a.jpg");
  EXPECT_EQ(Listing(folder).size(), 2u);
}

TEST(RenameBatch, SkipsRowsItCannotDoAndSaysWhy) {
  TempFolder folder;
  MakeFiles(folder, {"one.jpg", "two.jpg", "three.jpg", "outside.jpg", "four.jpg"});
  const std::vector<RenameRequest> requests = {
      {"one.jpg", "outside.jpg"},  // a file outside the batch holds the name
      {"two.jpg", "new.jpg"},
      {"three.jpg", "new.jpg"},    // the same name twice
      {"four.jpg", "bad/name.jpg"},
      {"gone.jpg", "was-gone.jpg"},  // vanished since the dialog opened
      {"one.jpg", ""},             // no new name: not a skip
  };
  const RenameReport report = RunRenameBatch(folder.path(), requests);

  ASSERT_EQ(report.rows.size(), requests.size());
  EXPECT_EQ(report.rows[0].outcome, RenameOutcome::kTargetExists);
  EXPECT_EQ(report.rows[1].outcome, RenameOutcome::kRenamed);
  EXPECT_EQ(report.rows[2].outcome, RenameOutcome::kDuplicateName);
  EXPECT_EQ(report.rows[3].outcome, RenameOutcome::kInvalidName);
  // gone.jpg does not exist, so the rename is attempted and fails, and the row keeps the system
  // error.
  EXPECT_EQ(report.rows[4].outcome, RenameOutcome::kFailed);
  EXPECT_EQ(report.rows[4].error, std::errc::no_such_file_or_directory);
  EXPECT_EQ(report.rows[5].outcome, RenameOutcome::kUnchanged);
  // kUnchanged rows count as neither renamed nor skipped: rows 0, 2, 3 and 4 are skipped, and row
  // 1 is both the only rename and the first one.
  EXPECT_EQ(report.renamed, 1u);
  EXPECT_EQ(report.skipped, 4u);
  EXPECT_EQ(report.firstRenamed, 1);
  EXPECT_EQ(Contents(folder, "outside.jpg"), "outside.jpg");
  // one.jpg appears in two rows; the refused first row and the empty last row both leave it in
  // place.
  EXPECT_EQ(Contents(folder, "one.jpg"), "one.jpg");
  EXPECT_EQ(Listing(folder), (std::set<std::string>{"one.jpg", "new.jpg", "three.jpg", "outside.jpg", "four.jpg"}));
}

TEST(RenameBatch, ARowHeldByARefusedRowIsRefusedToo) {
  TempFolder folder;
  MakeFiles(folder, {"p1.jpg", "p2.jpg", "p3.jpg", "p9.jpg"});
  // p2 cannot become p9 (an outside file), so p1 cannot become p2.
  const RenameReport report =
      RunRenameBatch(folder.path(), {{"p1.jpg", "p2.jpg"}, {"p2.jpg", "p9.jpg"}, {"p3.jpg", "p4.jpg"}});
  // The refusal spreads along the chain: row 1 is refused, so p2.jpg stays where it is and still
  // blocks row 0. Row 2 is independent and goes ahead.
  EXPECT_EQ(report.rows[0].outcome, RenameOutcome::kTargetExists);
  EXPECT_EQ(report.rows[1].outcome, RenameOutcome::kTargetExists);
  EXPECT_EQ(report.rows[2].outcome, RenameOutcome::kRenamed);
  EXPECT_EQ(report.skipped, 2u);
  EXPECT_EQ(Listing(folder), (std::set<std::string>{"p1.jpg", "p2.jpg", "p4.jpg", "p9.jpg"}));
  EXPECT_EQ(Contents(folder, "p2.jpg"), "p2.jpg");
  EXPECT_EQ(Contents(folder, "p4.jpg"), "p3.jpg");
}

TEST(RenameBatch, AFileGoneInsideASeriesKeepsTheRestAndLeavesNoTemporaryName) {
  TempFolder folder;
  std::vector<RenameRequest> requests;
  for (int n = 3; n <= 7; ++n) requests.push_back({Numbered("IMG_", n), Numbered("IMG_", n - 2)});
  MakeFiles(folder, {Numbered("IMG_", 3), Numbered("IMG_", 4), Numbered("IMG_", 6), Numbered("IMG_", 7)});

  // IMG_05 is missing, so its row (index 2) fails. The rows around it still complete: 03 to 01, 04
  // to 02, 06 to 04 and 07 to 05.
  const RenameReport report = RunRenameBatch(folder.path(), requests);

  EXPECT_EQ(report.renamed, 4u);
  EXPECT_EQ(report.skipped, 1u);
  EXPECT_EQ(report.rows[2].outcome, RenameOutcome::kFailed);
  EXPECT_EQ(Listing(folder), (std::set<std::string>{Numbered("IMG_", 1), Numbered("IMG_", 2),
                                                    Numbered("IMG_", 4), Numbered("IMG_", 5)}));
  // IMG_07's rename onto IMG_05 completes even though IMG_05 is the source name of the failed row.
  EXPECT_EQ(Contents(folder, Numbered("IMG_", 5)), Numbered("IMG_", 7));
}

TEST(RenameBatch, AnEmptyBatchRenamesNothing) {
  TempFolder folder;
  MakeFiles(folder, {"a.jpg", "b.jpg"});
  const RenameReport report = RunRenameBatch(folder.path(), {{"a.jpg", ""}, {"b.jpg", ""}});
  EXPECT_EQ(report.renamed, 0u);
  EXPECT_EQ(report.skipped, 0u);
  // firstRenamed is -1 when no row was renamed.
  EXPECT_EQ(report.firstRenamed, -1);
  EXPECT_EQ(Listing(folder), (std::set<std::string>{"a.jpg", "b.jpg"}));
}

TEST(NoReplaceRename, NeverReplacesAnExistingName) {
  TempFolder folder;
  MakeFiles(folder, {"from", "to"});
  // Both functions are called against an existing target; each must fail with file_exists and
  // leave both files' contents untouched.
  for (auto rename : {&RenameNoReplace, &RenameByLink}) {
    const auto result = rename(folder.file("from"), folder.file("to"));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), std::errc::file_exists);
    EXPECT_EQ(Contents(folder, "from"), "from");
    EXPECT_EQ(Contents(folder, "to"), "to");
  }
  // Linking to a free name also removes the old one, leaving only moved and to.
  ASSERT_TRUE(RenameByLink(folder.file("from"), folder.file("moved")));
  EXPECT_EQ(Listing(folder), (std::set<std::string>{"moved", "to"}));
}

}  // namespace
}  // namespace orvane
