// Associations read from a crafted XDG tree: which application opens a
// picture type, and what the "Associated with" column makes of its program.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/desktop_apps/file_associations.h"
#include "platform/desktop_apps/mime_apps_list.h"

namespace orvane {
namespace {

// Builds a private XDG tree of config and application folders under a temporary root for each
// test.
class FileAssociationsTest : public ::testing::Test {
 protected:
  void Write(const QString& relative, const QByteArray& bytes) {
    const QString path = root.filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Writes a minimal application entry. An empty types value still writes a bare MimeType= line,
  // which declares no type.
  void App(const QString& folder, const QString& id, const QByteArray& name, const QByteArray& exec,
           const QByteArray& types = "") {
    Write(folder + "/" + id, "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec +
                                 "\nMimeType=" + types + "\n");
  }
  // Config folders, then application folders, each listed user first and system second, followed
  // by the desktop names. With "xfce" named, xfce-mimeapps.list is read in each config folder.
  AssociationFolders Folders() const {
    return {{root.filePath("user-config"), root.filePath("system-config")},
            {root.filePath("user-data/applications"), root.filePath("system-data/applications")},
            {"xfce"}};
  }
  QTemporaryDir root;
};

TEST_F(FileAssociationsTest, TheUsersDefaultWinsOverTheSystemsAndMissingAppsAreSkipped) {
  App("system-data/applications", "viewer.desktop", "Viewer", "/usr/bin/viewer %U", "image/png;");
  App("system-data/applications", "paint.desktop", "Paint", "paint %f", "image/png;");
  Write("system-config/mimeapps.list", "[Default Applications]\nimage/png=viewer.desktop\n");
  Write("user-config/mimeapps.list", "[Default Applications]\nimage/png=gone.desktop;paint.desktop;\n");
  FileAssociations associations(Folders());
  const FileAssociation png = associations.Lookup("png");
  EXPECT_EQ(png.fileType, "image/png");
  EXPECT_EQ(png.openCommand, "paint %f");
  EXPECT_EQ(png.program, "paint");
}

// In the same folder, xfce-mimeapps.list beats mimeapps.list for gif. jpeg has only an Added
// Associations line in the system config, and that is still used. A quoted program path keeps its
// spaces.
TEST_F(FileAssociationsTest, DesktopSpecificListsComeFirstAndAddedAssociationsFollowDefaults) {
  App("system-data/applications", "viewer.desktop", "Viewer", "\"/opt/My Viewer/Viewer\" %f");
  App("user-data/applications", "gimp.desktop", "Gimp", "gimp-2.10 %U");
  Write("user-config/mimeapps.list", "[Default Applications]\nimage/gif=gimp.desktop\n");
  Write("user-config/xfce-mimeapps.list", "[Default Applications]\nimage/gif=viewer.desktop\n");
  Write("system-config/mimeapps.list", "[Added Associations]\nimage/jpeg=viewer.desktop;\n");
  FileAssociations associations(Folders());
  EXPECT_EQ(associations.Lookup("gif").program, "/opt/My Viewer/Viewer");
  EXPECT_EQ(associations.Lookup("jpg").program, "/opt/My Viewer/Viewer");
}

// No folder has a default for these types, so the entries that declare them are used. The user's
// Removed Associations takes Alpha away for tiff, which leaves Beta for both types.
TEST_F(FileAssociationsTest, WithoutAListTheDeclaringAppsOpenTheTypeUnlessRemoved) {
  App("system-data/applications", "b.desktop", "Beta", "beta %f", "image/tiff;image/bmp;");
  App("system-data/applications", "a.desktop", "Alpha", "alpha %f", "image/tiff;");
  Write("user-config/mimeapps.list", "[Removed Associations]\nimage/tiff=a.desktop;\n");
  FileAssociations associations(Folders());
  EXPECT_EQ(associations.Lookup("tif").program, "beta");
  EXPECT_EQ(associations.Lookup("bmp").program, "beta");
}

// Every case here yields no program: an entry without Exec, an Exec with an unclosed quote, an
// entry overwritten with bytes that are no entry, and list lines that are garbage, have an empty
// key or have a type without a slash. The picture types still get a MIME type. An unknown
// extension gets extension + "file" as its type.
TEST_F(FileAssociationsTest, MalformedEntriesAndUnknownExtensionsShowNoProgram) {
  Write("system-data/applications/noexec.desktop", "[Desktop Entry]\nType=Application\nName=X\n");
  App("system-data/applications", "badexec.desktop", "Bad", "viewer \"open %f");
  App("system-data/applications", "binary.desktop", "Bin", "bin %f", "image/x-pcx;");
  Write("system-data/applications/binary.desktop", QByteArray("\0\xff[Desktop", 10));
  Write("user-config/mimeapps.list",
        "garbage\n[Default Applications]\n=x.desktop\nimage/png=noexec.desktop\n"
        "image/jpeg=badexec.desktop\nno-slash=badexec.desktop\n");
  FileAssociations associations(Folders());
  for (const char* extension : {"png", "jpg", "pcx"}) {
    const FileAssociation found = associations.Lookup(extension);
    EXPECT_FALSE(found.fileType.isEmpty()) << extension;
    EXPECT_TRUE(found.openCommand.isEmpty()) << extension;
    EXPECT_TRUE(found.program.isEmpty()) << extension;
  }
  const FileAssociation unknown = associations.Lookup("zzqx");
  EXPECT_EQ(unknown.fileType, "zzqxfile");
  EXPECT_TRUE(unknown.program.isEmpty());
}

// Spaces around '=' and ';' are trimmed, and items not ending in .desktop are dropped. Keys in
// groups other than the three known ones are ignored.
TEST(MimeAppsList, KeepsTheThreeGroupsInOrder) {
  const MimeAppsList list = ParseMimeAppsList(
      "[Default Applications]\nimage/png = a.desktop ; b.desktop;notadesktop\n[Other]\nimage/png=c.desktop\n"
      "[Added Associations]\nimage/png=d.desktop;\n[Removed Associations]\nimage/png=e.desktop\n");
  EXPECT_EQ(list.defaults.value("image/png"), (QStringList{"a.desktop", "b.desktop"}));
  EXPECT_EQ(list.added.value("image/png"), QStringList{"d.desktop"});
  EXPECT_EQ(list.removed.value("image/png"), QStringList{"e.desktop"});
}

// The name is lower-cased and cut after the extension, so a quoted Windows path with "%1" gives
// view.exe, and arguments after rundll32.exe go. ProgramFolder is checked only for paths with '/',
// and "/bin" gives "/". A bare name that is not found gives an empty folder.
TEST(ProgramFileName, IsTheLowerCaseFileNameCutAfterTheExtensionOfAProgram) {
  const struct {
    const char* program;
    const char* name;
    const char* folder;
  } cases[] = {
      {"/usr/bin/Eog", "eog", "/usr/bin"},
      {"/opt/My Viewer/VIEWER.EXE", "viewer.exe", "/opt/My Viewer"},
      {"C:\\Program Files\\View\\View.exe\" \"%1\"", "view.exe", ""},
      {"rundll32.exe shimgvw.dll,ImageView", "rundll32.exe", ""},
      {"c:\\windows\\shimgvw.dll", "shimgvw.dll", ""},
      {"/bin", "bin", "/"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProgramFileName(c.program), c.name) << c.program;
    if (QString(c.program).contains(u'/')) {
      EXPECT_EQ(ProgramFolder(c.program), c.folder) << c.program;
    }
  }
  EXPECT_EQ(ProgramFolder("orvane-no-such-program-here"), "");
}

}  // namespace
}  // namespace orvane
