/*
 * Checks that FolderPropertiesDialog counts a folder's files, folders and bytes on a worker and
 * fills its fields once countingFinished fires, and that destroying it mid-count does not stop a
 * later dialog from finishing. The tests wait on countingFinished only while isCounting is true,
 * since a fast count can be over before the spy exists.
 */
#include <QLocale>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "navigation/folder_properties_dialog.h"
#include "platform/scratch_folder.h"

namespace orvane::testing {
namespace {

TEST(FolderProperties, CountsWhatTheFolderHoldsOnAWorker) {
  ScratchFolder scratch;
  scratch.MakeFolder("Album/Day 1");
  scratch.MakeFolder("Album/caf\xe9");
  scratch.WriteFile("Album/a.jpg", QByteArray(1000, 'a'));
  scratch.WriteFile("Album/Day 1/b.jpg", QByteArray(234, 'b'));
  scratch.WriteFile("Album/caf\xe9/c.jpg", "");
  ::symlink("/", (scratch / "Album/link-to-root").constData());
  FolderPropertiesDialog dialog(scratch / "Album");
  QSignalSpy finished(&dialog, &FolderPropertiesDialog::countingFinished);
  ASSERT_TRUE(dialog.isCounting() ? finished.wait(10000) : true);
  EXPECT_EQ(dialog.fieldText("Contains"), "4 Files, 2 Folders");
  const QString bytes = QLocale::system().toString(1234);
  EXPECT_TRUE(dialog.fieldText("Size").endsWith("(" + bytes + " bytes)"))
      << dialog.fieldText("Size").toStdString();
  EXPECT_EQ(dialog.fieldText("Location"), QFile::decodeName(scratch.path()));
  EXPECT_TRUE(dialog.fieldText("Permissions").startsWith("rwx"));
  EXPECT_EQ(dialog.windowTitle(), "Album Properties");
}

TEST(FolderProperties, ClosingWhileCountingStopsTheWorker) {
  ScratchFolder scratch;
  // 200 folders, each with one child, give 400 folders and no files.
  for (int i = 0; i < 200; ++i) scratch.MakeFolder("big/f" + QByteArray::number(i) + "/g");
  // Five dialogs are destroyed right after construction, while their counts may still be running;
  // the sixth must still reach the full count.
  for (int round = 0; round < 5; ++round) {
    auto dialog = std::make_unique<FolderPropertiesDialog>(scratch / "big");
    dialog.reset();
  }
  FolderPropertiesDialog last(scratch / "big");
  QSignalSpy finished(&last, &FolderPropertiesDialog::countingFinished);
  ASSERT_TRUE(last.isCounting() ? finished.wait(10000) : true);
  EXPECT_EQ(last.fieldText("Contains"), "0 Files, 400 Folders");
}

}  // namespace
}  // namespace orvane::testing
