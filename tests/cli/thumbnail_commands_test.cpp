#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "browser/temp_folder.h"
#include "browser/test_jpeg.h"
#include "browser/thumb_stream_header.h"
#include "browser/thumbnail_cache_store.h"
#include "cli/cli_commands.h"

namespace orvane::cli {
namespace {

int Run(std::vector<std::string> words, std::string* out, std::string* err) {
  std::vector<char*> args;
  for (auto& w : words) args.push_back(w.data());
  std::ostringstream o, e;
  const int code = RunCommandLine(args, o, e);
  *out = o.str();
  *err = e.str();
  return code;
}

TEST(ThumbsCommand, MakesThenReadsThumbnailsAndListsTheCache) {
  orvane::testing::TempFolder pictures, cache;
  for (const char* name : {"a.jpg", "b.jpg", "c.JPG"}) pictures.writeBytes(name, orvane::testing::JpegBytes(320, 240));
  pictures.write("notes.txt");
  std::string out, err;
  ASSERT_EQ(Run({"thumbs", pictures.path(), "--cache-dir", cache.path(), "--jobs", "2"}, &out, &err), kExitOk) << err;
  EXPECT_TRUE(std::regex_match(out, std::regex("3 files, 3 made, 0 from cache, [0-9]+\\.[0-9]{3} s\n"))) << out;
  ASSERT_EQ(Run({"thumbs", pictures.path(), "--cache-dir", cache.path()}, &out, &err), kExitOk);
  EXPECT_TRUE(out.starts_with("3 files, 0 made, 3 from cache, ")) << out;
  ASSERT_EQ(Run({"thumbs", pictures.path(), "--no-cache", "--size", "64x48"}, &out, &err), kExitOk);
  EXPECT_TRUE(out.starts_with("3 files, 3 made, 0 from cache, ")) << out;

  ASSERT_EQ(Run({"cache-list", UnifiedCacheFile(cache.path(), pictures.path())}, &out, &err), kExitOk) << err;
  std::istringstream lines(out);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    EXPECT_TRUE(std::regex_match(line, std::regex("-?[0-9]+\t-?[0-9]+\tJPEG\t320\t240\t24\t[0-9]+"))) << line;
  }
  EXPECT_EQ(count, 3);
  EXPECT_NE(out.find(ThumbStreamName("c.JPG") + "\t"), std::string::npos);
}

TEST(ThumbsCommand, UsageAndUnreadableInput) {
  orvane::testing::TempFolder dir;
  std::string out, err;
  EXPECT_EQ(Run({"thumbs"}, &out, &err), kExitUsage);
  EXPECT_EQ(Run({"thumbs", dir.path(), "--size", "big"}, &out, &err), kExitUsage);
  EXPECT_EQ(Run({"thumbs", dir.path(), "--jobs", "0"}, &out, &err), kExitUsage);
  ASSERT_EQ(Run({"thumbs", dir / "missing", "--no-cache"}, &out, &err), kExitOk);
  EXPECT_TRUE(out.starts_with("0 files, 0 made, 0 from cache, ")) << out;
  EXPECT_EQ(Run({"cache-list"}, &out, &err), kExitUsage);
  EXPECT_EQ(Run({"cache-list", dir.write("imb95.wdb", 100)}, &out, &err), kExitNoPicture);
}

}  // namespace
}  // namespace orvane::cli
