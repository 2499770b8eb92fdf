// The browser program itself, started as real processes: the hand-off to a
// running instance, full second instances, and a close by signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "platform/settings_file/reg_text.h"
#include "platform/single_instance.h"
#include "qt_test_application.h"
#include "settings/settings_access.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using testing::TempFolder;
using testing::WriteWholeFile;

// Used for every wait in this file: process start, process finish and the hand-off signal.
constexpr int kProcessDeadlineMs = 120000;  // sanitizer builds start slowly

// Starts the built program as child processes; each test gets a temporary folder with its own
// runtime folder, where the program's single-instance socket is expected.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(runtime);
    // Leaves the runtime folder with owner permissions only before any process uses it.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    WriteWholeFile(folder.file("My Photo.jpg"), "x");
  }

  // A program run with its own settings, cache and runtime folders.
  std::unique_ptr<QProcess> Start(const QStringList& arguments, const std::string& configName) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A separate config name per run lets one test start several full instances without them
    // sharing a settings file.
    environment.insert(QStringLiteral("ORVANE_CONFIG_HOME"), QString::fromStdString(folder.file(configName)));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), QString::fromStdString(folder.file("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime));
    // The offscreen platform lets the program open its window without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(environment);
    // Relative arguments such as Photo.jpg resolve against this temporary folder.
    process->setWorkingDirectory(QString::fromStdString(folder.path()));
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(QStringLiteral(ORVANE1000_PATH), arguments);
    return process;
  }

  // A full instance has loaded its settings, which writes the settings file.
  static bool WaitUntilRunning(QProcess& process, const std::string& settingsFile) {
    // Stops waiting as soon as the settings file appears or the process exits, then succeeds only
    // if it is still running, so an early exit fails at once instead of after the deadline.
    return QTest::qWaitFor([&] { return std::filesystem::exists(settingsFile) || process.state() == QProcess::NotRunning; },
                           kProcessDeadlineMs) &&
           process.state() == QProcess::Running;
  }

  static bool EndsWithZero(QProcess& process) {
    // True only for a normal exit with code 0 inside the deadline; a crash or a death by signal
    // fails, so a signalled program must catch the signal and exit itself.
    return process.waitForFinished(kProcessDeadlineMs) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
  }

  TempFolder folder;
  std::string runtime = folder.file("runtime");
  // Expected socket path: the runtime folder, a fixed prefix and the numeric user id.
  QString socketPath = QString::fromStdString(runtime) + QStringLiteral("/orvane1110-") + QString::number(::getuid());
};

TEST_F(ProgramTest, ASecondStartWithAnExistingFileHandsItOverAndExitsZero) {
  // The test itself listens on the program's socket, so the started process finds an instance
  // already there.
  HandOffServer running;
  ASSERT_TRUE(running.listen(socketPath));
  QSignalSpy spy(&running, &HandOffServer::pathHandedOver);

  // The path arrives split at its blank, and relative to the working folder.
  auto second = Start({QStringLiteral("My"), QStringLiteral("Photo.jpg")}, "config");
  EXPECT_TRUE(EndsWithZero(*second));
  // The signal may already have arrived while waiting for the exit, so the recorded count is
  // checked before waiting again.
  ASSERT_TRUE(spy.size() > 0 || spy.wait(kProcessDeadlineMs));
  EXPECT_EQ(spy.at(0).at(0).toString(), QString::fromStdString(folder.file("My Photo.jpg")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("config/settings.reg")));  // no window was made
}

TEST_F(ProgramTest, WithAFolderAMissingFileOrNothingASecondStartRunsFully) {
  HandOffServer running;
  ASSERT_TRUE(running.listen(socketPath));
  QSignalSpy spy(&running, &HandOffServer::pathHandedOver);

  // None of these arguments is an existing file, so none may be handed over; each case uses its
  // own config folder and ends with the given signal.
  const struct {
    QStringList arguments;
    int signalNumber;
  } cases[] = {
      {{QString::fromStdString(folder.path())}, SIGTERM},
      {{QString::fromStdString(folder.file("missing.jpg"))}, SIGINT},
      {{}, SIGTERM},
  };
  int run = 0;
  for (const auto& c : cases) {
    const std::string config = "config" + std::to_string(run++);
    const std::string settingsFile = folder.file(config + "/settings.reg");
    auto process = Start(c.arguments, config);
    // The settings file must exist before the signal is sent, so the window has loaded its
    // settings first.
    ASSERT_TRUE(WaitUntilRunning(*process, settingsFile)) << config;
    ::kill(static_cast<pid_t>(process->processId()), c.signalNumber);
    // A signal closes the window like a normal close: settings saved, clean-close mark set.
    EXPECT_TRUE(EndsWithZero(*process)) << config;
    SettingsStore store(settingsFile);
    EXPECT_EQ(ReadSettingInteger(store, kSectionStartUp, "LastOK", -1), 1) << config;
    EXPECT_TRUE(ReadSettingRaw(store, kSectionAppLayout, "WindowInfo")) << config;
  }
  // Across all three runs the listening server must have received nothing.
  EXPECT_EQ(spy.size(), 0);
}

TEST_F(ProgramTest, TheFirstInstanceKeepsRunningWhileASecondHandsOver) {
  auto first = Start({}, "config");
  ASSERT_TRUE(WaitUntilRunning(*first, folder.file("config/settings.reg")));
  // Waiting for the socket too makes sure the second start finds the first instance rather than
  // running fully.
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(socketPath.toStdString()); }, kProcessDeadlineMs));

  auto second = Start({QString::fromStdString(folder.file("My Photo.jpg"))}, "config");
  EXPECT_TRUE(EndsWithZero(*second));
  // The hand-off must leave the first instance running.
  EXPECT_EQ(first->state(), QProcess::Running);
  // terminate sends SIGTERM; the clean exit must also remove the socket file.
  first->terminate();
  EXPECT_TRUE(EndsWithZero(*first));
  EXPECT_FALSE(std::filesystem::exists(socketPath.toStdString()));
}

}  // namespace
}  // namespace orvane
