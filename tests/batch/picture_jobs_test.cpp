/*
 * Tests the batch picture jobs against real files. PlanOutputs maps each source name to an output
 * path and flags any output that would overwrite a different source of the same batch.
 * ConvertPicture and ExportThumbnail each act on one plan and report a JobOutcome.
 * PrepareOutputFolder and OutputFolderOf settle the destination folder. Each test writes gradient
 * pictures into a TempFolder with the helpers below, runs a job, and checks both the reported
 * result and what is left on disk.
 */
#include "batch/picture_jobs.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <set>

#include "batch/new_names.h"
#include "batch/output_folder.h"
#include "imaging/load_picture.h"
#include "imaging/save_picture.h"
#include "imaging/test_pictures.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using testing::TempFolder;

// Saves a gradient picture of the given size with SavePictureDib arguments 24 and 90. A failed
// save is only a nonfatal expectation naming the file, and the path is returned either way so the
// test goes on.
std::string WritePicture(const TempFolder& folder, const std::string& name, std::int32_t width, std::int32_t height) {
  const std::string path = folder.file(name);
  EXPECT_TRUE(SavePictureDib(path, test::GradientPicture(width, height), 24, 90)) << name;
  return path;
}

// Collects the file names directly inside a folder, without recursion, as a set so comparisons
// ignore listing order.
std::set<std::string> Listing(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Loads the picture and returns its width and height, or a default PictureSize when it cannot be
// loaded, so a missing output never matches a real size.
PictureSize SizeOf(const std::string& path) {
  PictureLoadContext context;
  auto picture = LoadPictureDib(path, true, context);
  return picture ? PictureSize{picture->width(), picture->height()} : PictureSize{};
}

TEST(PlanOutputs, AnOutputMayReplaceOnlyItsOwnSource) {
  // a.png is planned onto /pics/a.jpg, a name that a.jpg of the same batch already holds, so only
  // that plan is flagged.
  const auto plans = PlanOutputs("/pics", {"a.png", "a.jpg", "b.jpg"}, {"a.png", "a.jpg", "b.jpg"}, "/pics", "jpg");
  ASSERT_EQ(plans.size(), 3u);
  EXPECT_EQ(plans[0].output, "/pics/a.jpg");
  EXPECT_TRUE(plans[0].wouldReplaceSource);   // a.png would overwrite a.jpg of the batch
  EXPECT_FALSE(plans[1].wouldReplaceSource);  // the same name and format: the user's choice
  // Planned into /out, no batch source sits at any output path, so nothing is flagged.
  EXPECT_FALSE(PlanOutputs("/pics", {"a.png", "a.jpg"}, {"a.png", "a.jpg"}, "/out", "jpg")[0].wouldReplaceSource);
}

TEST(ConvertPicture, ThreeOfFiveReadableFilesAreConverted) {
  TempFolder folder;
  WritePicture(folder, "one.bmp", 40, 30);
  WritePicture(folder, "two.png", 50, 20);
  WritePicture(folder, "three.jpg", 64, 64);
  folder.write("notes.jpg", 200);  // not a picture
  // notes.jpg has a picture extension but 200 non-picture bytes, and gone.gif never exists; the
  // loop requires both to come back kUnreadable and no other failure.
  const std::vector<std::string> names = {"one.bmp", "two.png", "three.jpg", "notes.jpg", "gone.gif"};
  const std::string out = folder.file("out");
  ASSERT_TRUE(PrepareOutputFolder(out));

  int written = 0;
  for (const OutputPlan& plan : PlanOutputs(folder.path(), names, names, out, "png")) {
    const JobResult result = ConvertPicture(plan, 24, 80);
    if (result.outcome == JobOutcome::kWritten) {
      ++written;
      // The size in the result must equal the size of the file actually on disk.
      EXPECT_EQ(result.size, std::filesystem::file_size(plan.output));
    } else {
      EXPECT_EQ(result.outcome, JobOutcome::kUnreadable) << plan.source;
    }
  }
  EXPECT_EQ(written, 3);
  EXPECT_EQ(Listing(out), (std::set<std::string>{"one.png", "two.png", "three.png"}));
  // The converted PNG must keep the source's 50x20 dimensions.
  EXPECT_EQ(SizeOf(out + "/two.png"), (PictureSize{50, 20}));
}

TEST(ConvertPicture, AWriteThatRunsOutOfSpaceLeavesTheSourceAndNoOutput) {
  TempFolder folder;
  const std::string source = WritePicture(folder, "big.png", 200, 200);
  const std::string before = testing::ReadWholeFile(source);
  const auto plan = PlanOutputs(folder.path(), {"big.png"}, {"big.png"}, folder.path(), "bmp")[0];

  // A file-size limit fails writes past 4 KiB the way a full disk does.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Hitting the file-size limit raises SIGXFSZ, which would end the test process; ignoring it
  // turns the overrun into an ordinary failed write.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The limit and the signal handler are put back right after this call and before any check, so
  // later tests run with the original settings even if this one fails.
  const JobResult result = ConvertPicture(plan, 24, 80);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(result.outcome, JobOutcome::kWriteFailed);
  // Only big.png may remain: neither a partial big.bmp nor any temporary file is left behind.
  EXPECT_EQ(Listing(folder.path()), (std::set<std::string>{"big.png"}));
  EXPECT_EQ(testing::ReadWholeFile(source), before);
}

TEST(ConvertPicture, NeverWritesOverAnotherSource) {
  TempFolder folder;
  WritePicture(folder, "a.png", 40, 40);
  const std::string keep = WritePicture(folder, "a.jpg", 40, 40);
  const std::string before = testing::ReadWholeFile(keep);
  const auto plans = PlanOutputs(folder.path(), {"a.png", "a.jpg"}, {"a.png", "a.jpg"}, folder.path(), "jpg");
  // The refusal comes before anything is written, so a.jpg keeps its original bytes.
  EXPECT_EQ(ConvertPicture(plans[0], 24, 80).outcome, JobOutcome::kWouldReplaceSource);
  EXPECT_EQ(testing::ReadWholeFile(keep), before);
}

// Each case plans one file under its ThumbnailExportName and exports it with default settings
// except the gif flag. The output must exist exactly when the outcome is kWritten. Expected sizes
// come from the cases: 400x300 fits to 72x54, 100x400 to 14x54, and 20x20 stays at its own size.
TEST(ExportThumbnail, WritesFittedThumbnailsAndRefusesTinyOnes) {
  TempFolder folder;
  WritePicture(folder, "beach.png", 400, 300);
  WritePicture(folder, "tall.bmp", 100, 400);
  WritePicture(folder, "icon16.bmp", 16, 16);   // 40 + 16 x 48 = 808 bytes packed
  WritePicture(folder, "icon20.bmp", 20, 20);   // 1,240 bytes: written at its own size
  const struct {
    const char* name;
    bool gif;
    JobOutcome outcome;
    PictureSize size;
  } cases[] = {
      {"beach.png", false, JobOutcome::kWritten, {72, 54}},
      {"beach.png", true, JobOutcome::kWritten, {72, 54}},
      {"tall.bmp", false, JobOutcome::kWritten, {14, 54}},
      {"icon16.bmp", false, JobOutcome::kTooSmall, {}},
      {"icon20.bmp", false, JobOutcome::kWritten, {20, 20}},
      {"missing.png", false, JobOutcome::kUnreadable, {}},
  };
  for (const auto& c : cases) {
    ThumbnailSettings settings;
    settings.gif = c.gif;
    const std::string newName = ThumbnailExportName(c.name, c.name);
    const auto plan = PlanOutputs(folder.path(), {c.name}, {newName}, folder.path(), c.gif ? "gif" : "jpg")[0];
    const JobResult result = ExportThumbnail(plan, settings);
    EXPECT_EQ(result.outcome, c.outcome) << c.name;
    EXPECT_EQ(std::filesystem::exists(plan.output), c.outcome == JobOutcome::kWritten) << plan.output;
    if (c.outcome != JobOutcome::kWritten) continue;
    EXPECT_EQ(result.dimension, c.size) << c.name;
    EXPECT_EQ(SizeOf(plan.output), c.size) << c.name;
  }
  // The jpg and gif runs of the same source write two separate files, TN_beach.jpg and
  // TN_beach.gif.
  EXPECT_TRUE(std::filesystem::exists(folder.file("TN_beach.jpg")));
  EXPECT_TRUE(std::filesystem::exists(folder.file("TN_beach.gif")));
}

// OutputFolderOf maps kSameAsSource and an empty string to the source folder and passes any other
// path through unchanged. PrepareOutputFolder accepts a new or an already existing folder and
// otherwise returns the system's error code.
TEST(OutputFolder, IsMadeOnceOrRefusedWithTheSystemsReason) {
  TempFolder folder;
  EXPECT_EQ(OutputFolderOf(kSameAsSource, "/src"), "/src");
  EXPECT_EQ(OutputFolderOf("", "/src"), "/src");
  EXPECT_EQ(OutputFolderOf("/elsewhere", "/src"), "/elsewhere");

  EXPECT_TRUE(PrepareOutputFolder(folder.file("new")));
  EXPECT_TRUE(PrepareOutputFolder(folder.file("new")));  // already there
  // The parent folder a does not exist and is not created; only the last level is made, so the
  // call fails with no_such_file_or_directory.
  const auto twoLevels = PrepareOutputFolder(folder.file("a/b"));
  ASSERT_FALSE(twoLevels);
  EXPECT_EQ(twoLevels.error(), std::errc::no_such_file_or_directory);
  folder.write("plain");
  const auto underAFile = PrepareOutputFolder(folder.file("plain/sub"));
  ASSERT_FALSE(underAFile);
  EXPECT_EQ(underAFile.error(), std::errc::not_a_directory);
  // An existing plain file at the folder's own path is refused with not_a_directory rather than
  // accepted.
  EXPECT_EQ(PrepareOutputFolder(folder.file("plain")).error(), std::errc::not_a_directory);
}

}  // namespace
}  // namespace orvane
