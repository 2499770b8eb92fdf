#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "imaging/formats/modern_picture_reader.h"
#include "imaging/module_load_failures.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

const std::string kFixtures = std::string(ORVANE_SOURCE_DIR) + "/tests/imaging/formats/fixtures/";

TEST(FormatsModule, TheModuleBesideTheProgramLoads) { EXPECT_EQ(ProgramFormatsModule().loadFailure(), ""); }

// Installed without the module, or with a damaged one, the program still
// shows every other picture; these give none and the reason names the files tried.
TEST(FormatsModule, WithoutALoadableModuleThesePicturesGiveNoneAndTheReason) {
  testing::TempFolder folder;
  for (const auto& c : testing::ModuleLoadFailures(folder, kFormatsModuleFileName)) {
    ProgramModule module(FormatsModuleIdentity(), c.folders);
    const auto read = ReadModernPicture(ORVANE_FORMAT_HEIF, kFixtures + "blocks.heic", {}, module);
    ASSERT_FALSE(read.ok()) << c.name;
    EXPECT_EQ(read.error(), ImagingError::kNoReader) << c.name;
    EXPECT_THAT(module.loadFailure(), ::testing::StartsWith(std::string(kFormatsModuleFileName) + " cannot be loaded"))
        << c.name;
    for (const auto& reason : c.reasons) EXPECT_THAT(module.loadFailure(), ::testing::HasSubstr(reason)) << c.name;
  }
}

// A library that loads but is no formats module of this program is refused.
TEST(FormatsModule, AModuleOfAnotherVersionIsRefused) {
  testing::TempFolder folder;
  const std::filesystem::path other = "/lib/x86_64-linux-gnu/libz.so.1";
  ASSERT_TRUE(std::filesystem::exists(other));
  std::filesystem::copy_file(other, std::filesystem::path(folder.path()) / kFormatsModuleFileName);
  ProgramModule module(FormatsModuleIdentity(), {folder.path()});
  EXPECT_FALSE(ReadModernPicture(ORVANE_FORMAT_JXL, kFixtures + "blocks-lossy.jxl", {}, module).ok());
  EXPECT_THAT(module.loadFailure(), ::testing::HasSubstr("is of another version"));
}

}  // namespace
}  // namespace orvane
