/*
 * Tests the media player: which files its playlist takes, how it numbers them and finds the next
 * one, how the window starts and reacts to good and bad files, and that the built player program
 * exits normally on SIGTERM.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>

#include <csignal>
#include <string>

#include "media/media_panel_control.h"
#include "media/media_panel_widget.h"
#include "player/player_playlist.h"
#include "player/player_window.h"
#include "qt_test_application.h"

namespace orvane {
namespace {

// ORVANE_SOURCE_DIR is a macro holding the source tree root, so clips are found wherever the test
// runs from.
QString Clip(const char* name) {
  return QString::fromUtf8(ORVANE_SOURCE_DIR) + QStringLiteral("/tests/media/clips/") + QString::fromLatin1(name);
}

TEST(PlayerPlaylist, DroppedMediaFilesAreNumberedAndOpenedFilesAreNotListedTwice) {
  PlayerPlaylist list;
  // AddDropped skips the text file and returns 2, the number taken; captions count from 1 with two
  // spaces before the path.
  EXPECT_EQ(list.AddDropped({"/m/a.avi", "/m/notes.txt", "/m/b.WMA"}), 2);
  EXPECT_EQ(list.Caption(0), QStringLiteral("1.  /m/a.avi"));
  EXPECT_EQ(list.Caption(1), QStringLiteral("2.  /m/b.WMA"));
  list.AddDropped({"/m/a.avi"});  // a drop lists it again
  list.AddOpened("/m/a.avi");     // opening it does not
  list.AddOpened("/m/c.ogg");
  EXPECT_EQ(list.entries(), QStringList({"/m/a.avi", "/m/b.WMA", "/m/a.avi", "/m/c.ogg"}));

  // After uses the first match, so a.avi, listed twice, is followed by b.WMA; the last entry and
  // an unlisted path give an empty string.
  const struct {
    const char* current;
    const char* next;
  } cases[] = {{"/m/a.avi", "/m/b.WMA"}, {"/m/c.ogg", ""}, {"/m/elsewhere.avi", ""}};
  for (const auto& c : cases) EXPECT_EQ(list.After(c.current), QString::fromLatin1(c.next)) << c.current;
}

// The check ignores case, as x.AVI shows, and a name without extension is not media.
TEST(PlayerPlaylist, TheMediaTestTakesWmaAndOgg) {
  const struct {
    const char* path;
    bool media;
  } cases[] = {{"/a/x.wma", true}, {"/a/x.ogg", true}, {"/a/x.AVI", true}, {"/a/x.jpg", false}, {"/a/noext", false}};
  for (const auto& c : cases) EXPECT_EQ(IsPlayerMediaFile(QString::fromLatin1(c.path)), c.media) << c.path;
}

// Blank images of the sizes the window is built with, for its top bar and panel; their pixels are
// never set.
class PlayerWindowTest : public ::testing::Test {
 protected:
  QImage topBar{640, 68, QImage::Format_RGB32};
  QImage panel{278, 248, QImage::Format_RGB32};
};

TEST_F(PlayerWindowTest, StartsInRepeatModeOnTheMediaFaceAndPlaysASoundFileWithoutAnAudioDevice) {
  PlayerWindow window(topBar, panel);
  window.show();
  EXPECT_TRUE(window.panel().control().mediaFace());
  EXPECT_TRUE(window.panel().control().modes().repeat);
  EXPECT_FALSE(window.panel().control().modes().playlist);
  window.OpenAndPlay(Clip("tone.wav"));
  // Repeat mode: the half-second tone ends and starts again, its clock running.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.engine().position() > 0; }, 20000));
  EXPECT_TRUE(window.statusText().contains(QStringLiteral("tone.wav")));
  EXPECT_EQ(window.playlist().entries(), QStringList({Clip("tone.wav")}));
}

// Both files go through one window, and each failure must name its cause and leave the engine
// inactive.
TEST_F(PlayerWindowTest, BadFilesLeaveAClearMessageAndNothingPlaying) {
  const QString picture = QString::fromUtf8(ORVANE_SOURCE_DIR) + QStringLiteral("/tests/media/clips/README.md");
  const struct {
    QString path;
    const char* says;
  } cases[] = {
      {QStringLiteral("/nonexistent/film.avi"), "does not exist"},
      {picture, "not a media file"},
  };
  PlayerWindow window(topBar, panel);
  for (const auto& c : cases) {
    window.OpenAndPlay(c.path);
    EXPECT_TRUE(window.statusText().contains(QString::fromLatin1(c.says))) << window.statusText().toStdString();
    EXPECT_EQ(window.engine().state(), MediaEngine::State::kInactive);
  }
}

// Runs the built binary on the offscreen platform for a playable clip and a missing file; after
// 1.5 seconds it must still be running, so an open error does not end it, and SIGTERM must give a
// normal exit with code 0.
TEST(PlayerProgram, PlaysAClipAsItsOwnProcessAndQuitsCleanly) {
  for (const QString& file : {Clip("clip.avi"), QStringLiteral("/nonexistent/film.avi")}) {
    QProcess player;
    player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    player.setProcessEnvironment(environment);
    player.start(QString::fromUtf8(ORVANE_PLAYER_PATH), {file});
    ASSERT_TRUE(player.waitForStarted(20000));
    // Whatever it is doing, a terminate request ends it through its event loop.
    QTest::qWait(1500);
    ASSERT_EQ(player.state(), QProcess::Running) << file.toStdString();
    ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
    ASSERT_TRUE(player.waitForFinished(30000));
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0) << file.toStdString();
  }
}

}  // namespace
}  // namespace orvane
