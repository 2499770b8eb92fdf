/*
 * Drives the thumbs and cache-list commands end to end through RunCli, which captures standard
 * output and error. The first test makes thumbnails into a cache folder, runs again to read them
 * back, runs once more without a cache, then lists the cache file and checks each line's
 * tab-separated fields. The second runs the command in a forked child under a file-size limit, so
 * the cache cannot grow, and reads its summary through a pipe. The third checks exit codes for bad
 * arguments and for input that is not there.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "browser/test_jpeg.h"
#include "browser/thumbnail_cache/thumbnail_stream_header.h"
#include "browser/thumbnail_cache/thumbnail_cache_store.h"
#include "cli/cli_test_support.h"
#include "cli/thumbnail_commands.h"
#include "support/temp_folder.h"

namespace orvane::cli {
namespace {

// The thumbnail commands run in their own program behind `orvane-cli`.
int RunCli(std::vector<std::string> words, std::string* out, std::string* err) {
  // The words are moved into the shared runner, which uses RunThumbnailCommandLine as the entry
  // point; out and err receive what the command printed.
  return testing::RunCli(std::move(words), out, err, RunThumbnailCommandLine);
}

TEST(ThumbsCommand, MakesThenReadsThumbnailsAndListsTheCache) {
  orvane::testing::TempFolder pictures, cache;
  // Three 320 x 240 JPEGs, one with an upper-case extension, plus a text file; the summaries below
  // count three files, so the text file is not counted.
  for (const char* name : {"a.jpg", "b.jpg", "c.JPG"}) pictures.writeBytes(name, orvane::testing::JpegBytes(320, 240));
  pictures.write("notes.txt");
  std::string out, err;
  // The cache folder starts empty, so this first run must make all three thumbnails.
  ASSERT_EQ(RunCli({"thumbs", pictures.path(), "--cache-dir", cache.path(), "--jobs", "2"}, &out, &err), kExitOk) << err;
  double seconds = -1;
  // sscanf returns 1 only when all the fixed text before %lf matches and a number follows it; the
  // trailing newline in the format matches any whitespace, so the ending is checked separately.
  EXPECT_EQ(std::sscanf(out.c_str(), "3 files, 3 made, 0 from cache, 0 not stored, 0 errors, %lf s\n", &seconds), 1)
      << out;
  EXPECT_GE(seconds, 0.0);
  EXPECT_TRUE(out.ends_with(" s\n")) << out;
  // Same pictures and cache folder again: every thumbnail now comes from the cache and none is
  // made.
  ASSERT_EQ(RunCli({"thumbs", pictures.path(), "--cache-dir", cache.path()}, &out, &err), kExitOk);
  EXPECT_TRUE(out.starts_with("3 files, 0 made, 3 from cache, ")) << out;
  // With --no-cache and another size, all three are made again because nothing is read from the
  // cache.
  ASSERT_EQ(RunCli({"thumbs", pictures.path(), "--no-cache", "--size", "64x48"}, &out, &err), kExitOk);
  EXPECT_TRUE(out.starts_with("3 files, 3 made, 0 from cache, ")) << out;

  // cache-list reads the one cache file that UnifiedCacheFile names for this pictures folder
  // inside the cache folder.
  ASSERT_EQ(RunCli({"cache-list", UnifiedCacheFile(cache.path(), pictures.path())}, &out, &err), kExitOk) << err;
  std::istringstream lines(out);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    // Every line has seven fields; fields 2 to 5 must be JPEG, 320, 240 and 24, and the last must
    // be a number above 100.
    ASSERT_EQ(fields.size(), 7u) << line;
    EXPECT_EQ(std::vector<std::string>(fields.begin() + 2, fields.end() - 1),
              (std::vector<std::string>{"JPEG", "320", "240", "24"}));
    EXPECT_GT(std::stoi(fields[6]), 100) << line;
  }
  // Three lines: the cached run and the --no-cache run added no further entries.
  EXPECT_EQ(count, 3);
  // The stream for c.JPG is found followed by a tab, so the upper-case name is stored through
  // ThumbStreamName as given.
  EXPECT_NE(out.find(ThumbStreamName("c.JPG") + "\t"), std::string::npos);
}

TEST(ThumbsCommand, ThumbnailsTheCacheDiskCannotKeepAreCounted) {
  orvane::testing::TempFolder pictures, cache;
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) pictures.writeBytes(name, orvane::testing::JpegBytes(320, 240));
  // The pipe carries the child's standard output back to this process.
  int output[2];
  ASSERT_EQ(::pipe(output), 0);
  // Forking keeps the file-size limit inside the child, so this process and the later run write
  // normally.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Files may grow to 4 KiB: the empty cache file fits, its thumbnails do not.
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::string out, err;
    const int code = RunCli({"thumbs", pictures.path(), "--cache-dir", cache.path()}, &out, &err);
    // Only standard output is sent back, and the number of bytes written is not checked.
    [[maybe_unused]] const ssize_t written = ::write(output[1], out.data(), out.size());
    ::_exit(code);
  }
  ::close(output[1]);
  std::string out;
  char chunk[256];
  // Reads until end of file or an error; the write end was closed in this process first, so end of
  // file arrives once the child exits.
  for (ssize_t n; (n = ::read(output[0], chunk, sizeof chunk)) > 0;) out.append(chunk, static_cast<std::size_t>(n));
  ::close(output[0]);
  int status = 0;
  // The child must exit normally with kExitOk, so failed stores are not treated as errors.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kExitOk);
  EXPECT_TRUE(out.starts_with("3 files, 3 made, 0 from cache, 3 not stored, 0 errors, ")) << out;

  // Nothing was kept, so a run on a sound disk makes them all again.
  std::string err;
  ASSERT_EQ(RunCli({"thumbs", pictures.path(), "--cache-dir", cache.path()}, &out, &err), kExitOk) << err;
  // 0 not stored now shows that the earlier count came from the limit alone.
  EXPECT_TRUE(out.starts_with("3 files, 3 made, 0 from cache, 0 not stored, 0 errors, ")) << out;
}

TEST(ThumbsCommand, UsageAndUnreadableInput) {
  orvane::testing::TempFolder dir;
  std::string out, err;
  EXPECT_EQ(RunCli({"thumbs"}, &out, &err), kExitUsage);
  // A size not written as width x height, such as 64x48 above, is a usage error.
  EXPECT_EQ(RunCli({"thumbs", dir.path(), "--size", "big"}, &out, &err), kExitUsage);
  // A job count of 0 is refused, while 2 was accepted in the first test.
  EXPECT_EQ(RunCli({"thumbs", dir.path(), "--jobs", "0"}, &out, &err), kExitUsage);
  // A folder that does not exist is not an error: the run succeeds and reports zero files.
  ASSERT_EQ(RunCli({"thumbs", dir.file("missing"), "--no-cache"}, &out, &err), kExitOk);
  EXPECT_TRUE(out.starts_with("0 files, 0 made, 0 from cache, ")) << out;
  EXPECT_EQ(RunCli({"cache-list"}, &out, &err), kExitUsage);
  // A 100-byte file written here is not a readable cache, and cache-list answers with
  // kExitNoPicture.
  EXPECT_EQ(RunCli({"cache-list", dir.write("imb95.wdb", 100)}, &out, &err), kExitNoPicture);
}

}  // namespace
}  // namespace orvane::cli
