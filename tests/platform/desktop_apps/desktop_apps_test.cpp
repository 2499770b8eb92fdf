/*
 * These tests cover the freedesktop side of opening a picture in another program. They parse
 * desktop entries and expand an Exec line into an argument list with the file kept whole. They
 * also list the applications for a MIME type across data folders, where earlier folders win, and
 * launch a program to check that its arguments arrive unchanged.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "platform/desktop_apps/desktop_app_list.h"
#include "platform/desktop_apps/desktop_entry.h"
#include "platform/desktop_apps/exec_line.h"
#include "platform/desktop_apps/program_launch.h"

namespace orvane {
namespace {

// Only the [Desktop Entry] group counts, so the action group's Name and Exec below it must not
// override. The locale de_AT falls back to Name[de]. The trailing ';' of MimeType adds no empty
// type.
TEST(DesktopEntry, ReadsTheMainGroupOnly) {
  const QByteArray bytes =
      "# comment\n[Desktop Entry]\nType=Application\nName=Viewer\nName[de]=Betrachter\n"
      "Exec=viewer --new %U\nMimeType=image/png;image/jpeg;\nIcon=viewer\n"
      "[Desktop Action Other]\nName=Other\nExec=other\n";
  const std::optional<DesktopEntry> entry = ParseDesktopEntry(bytes, QStringLiteral("de_AT"));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->name, "Betrachter");
  EXPECT_EQ(entry->exec, "viewer --new %U");
  EXPECT_EQ(entry->mimeTypes, (QStringList{"image/png", "image/jpeg"}));
  EXPECT_FALSE(entry->hidden);
}

// The cases are refused in turn for a non-Application Type, a missing Name, a missing Exec, no
// main group, and empty input. NoDisplay=true does not refuse the entry; it only marks it hidden.
TEST(DesktopEntry, RefusesWhatIsNoApplication) {
  const QByteArray cases[] = {
      "[Desktop Entry]\nType=Link\nName=x\nExec=x\n",
      "[Desktop Entry]\nType=Application\nExec=x\n",
      "[Desktop Entry]\nType=Application\nName=x\n",
      "[Other]\nType=Application\nName=x\nExec=x\n",
      "",
  };
  for (const QByteArray& bytes : cases) EXPECT_FALSE(ParseDesktopEntry(bytes)) << bytes.constData();
  EXPECT_TRUE(ParseDesktopEntry("[Desktop Entry]\nType=Application\nName=x\nExec=x\nNoDisplay=true\n")->hidden);
}

// %f and %U both become the file, and an Exec with no field code gets the file appended. A quoted
// program path loses its quotes, and \" inside quotes becomes ". %% is a literal %. The extra %F
// and the %d are dropped, and %c becomes the given name. An unclosed quote, an unquoted $ or |,
// and an empty line all give nullopt.
TEST(ExecLine, FileStaysOneArgumentWhateverItHolds) {
  const QString file = QStringLiteral("/tmp/a b; rm -rf ~ $(x) `y` \"q\" 'r' %f.jpg");
  struct Case {
    const char* exec;
    std::optional<QStringList> expected;
  } cases[] = {
      {"viewer %f", QStringList{"viewer", file}},
      {"viewer --new %U", QStringList{"viewer", "--new", file}},
      {"viewer", QStringList{"viewer", file}},
      {"\"/opt/my viewer/bin\" --file=%f", QStringList{"/opt/my viewer/bin", "--file=" + file}},
      {"viewer \"say \\\"hi\\\"\" %f", QStringList{"viewer", "say \"hi\"", file}},
      {"viewer 100%% %f %F", QStringList{"viewer", "100%", file}},
      {"viewer %d %f", QStringList{"viewer", file}},
      {"viewer %c %f", QStringList{"viewer", "Name", file}},
      {"viewer \"open", std::nullopt},
      {"viewer $HOME %f", std::nullopt},
      {"viewer %f | tee", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExpandExecLine(QString::fromUtf8(c.exec), file, QStringLiteral("Name")), c.expected) << c.exec;
  }
}

// The home viewer.desktop hides the system file with the same id. A file in a subfolder gets the
// id kde-paint.desktop. The text type and the Hidden entry are left out, and the two left come in
// name order.
TEST(DesktopAppList, ListsApplicationsForTheTypeEarlierFoldersWin) {
  QTemporaryDir root;
  const auto write = [&](const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  };
  const QString home = root.filePath("home"), system = root.filePath("system");
  write(home + "/viewer.desktop", "[Desktop Entry]\nType=Application\nName=Zed Viewer\nExec=zv\nMimeType=image/png;\n");
  write(system + "/viewer.desktop", "[Desktop Entry]\nType=Application\nName=Old\nExec=old\nMimeType=image/png;\n");
  write(system + "/kde/paint.desktop", "[Desktop Entry]\nType=Application\nName=Paint\nExec=p\nMimeType=image/png;\n");
  write(system + "/text.desktop", "[Desktop Entry]\nType=Application\nName=Text\nExec=t\nMimeType=text/plain;\n");
  write(system + "/hid.desktop", "[Desktop Entry]\nType=Application\nName=H\nExec=h\nHidden=true\nMimeType=image/png;\n");
  const std::vector<DesktopApp> apps = ApplicationsForMimeTypes({home, system}, {"image/png"});
  ASSERT_EQ(apps.size(), 2u);
  EXPECT_EQ(apps[0].entry.name, "Paint");
  EXPECT_EQ(apps[0].id, "kde-paint.desktop");
  EXPECT_EQ(apps[1].entry.name, "Zed Viewer");
}

TEST(ProgramLaunch, ArgumentWithSpacesAndShellCharactersArrivesAsOne) {
  QTemporaryDir dir;
  const QString out = dir.filePath("args.txt");
  const QString odd = QStringLiteral("My Pictures/a b; echo pwned > x && $(id) `id` 'q' \"d\" *.jpg");
  // The script writes its arguments after the output path to a .tmp file and then renames it, so
  // the output exists only when complete.
  const QString script = QStringLiteral(
      "import sys\nopen(sys.argv[1] + '.tmp', 'w').write('\\n'.join(sys.argv[2:]))\n"
      "import os\nos.rename(sys.argv[1] + '.tmp', sys.argv[1])\n");
  ASSERT_TRUE(LaunchProgram({"python3", "-c", script, out, odd}));
  // LaunchProgram returns without waiting for the child, so the test polls for the file for up to
  // 20 seconds.
  const QDeadlineTimer deadline(20000);
  while (!QFile::exists(out) && !deadline.hasExpired()) QThread::msleep(20);
  QFile file(out);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(file.readAll()), odd);
  // An empty argument list fails, since there is no program to start.
  EXPECT_FALSE(LaunchProgram({}));
}

}  // namespace
}  // namespace orvane
