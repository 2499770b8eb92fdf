/*
 * Runs the program from its command line to the end of its event loop. The arguments are read
 * against the working folder; a named existing file is first offered to a running instance, and
 * when that offer goes through the process ends at once with 0. Otherwise it listens for later
 * hand-offs, prepares the settings store, builds the run state, the window, the browsing
 * controller and the browser assembly, wires hand-offs and termination signals to the window,
 * starts browsing and only then shows the window.
 */
#include "shell/program_start.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <filesystem>
#include <string>
#include <vector>

#include "browser/file_list/media_kinds.h"
#include "platform/program_folders.h"
#include "platform/single_instance.h"
#include "platform/termination_signals.h"
#include "settings/media_kinds_setting.h"
#include "shell/browsing/browser_assembly.h"
#include "shell/browsing/browsing_controller.h"
#include "shell/first_paint_probe.h"
#include "shell/start/run_state.h"
#include "shell/window/main_window.h"
#include "shell/start/command_line.h"

namespace orvane {

int RunBrowser(int& argc, char** argv) {
  // Started before QApplication, so the first-paint probe measures from the top of main.
  QElapsedTimer sinceMain;
  sinceMain.start();
  QApplication app(argc, argv);  // takes its own options out of argv
  QApplication::setApplicationName(QStringLiteral("Orvane1000"));

  // Read after QApplication has taken its own options out, and without the program's own name.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::error_code ignored;
  // With the error code, a failing current_path gives an empty path instead of throwing.
  const StartRequest request = ReadStartCommandLine(arguments, std::filesystem::current_path(ignored));
  const QString socketPath = HandOffSocketPath();
  // Only a file is handed over, never a folder. If the send fails, this process goes on as the
  // full instance.
  if (request.file && SendHandOff(socketPath, QFile::decodeName(QByteArray::fromStdString(*request.file)))) return 0;

  TerminationSignals termination;
  HandOffServer handOff;
  handOff.listen(socketPath);  // a second full instance leaves the hand-off to the first

  SettingsStore store(SettingsFilePath());
  AddMissingMediaKinds(store, kTodaysPictureKinds);
  AddMissingMediaKinds(store, kTodaysMediaKinds);
  RunState run(store, request, [] { return MediaKindLines(DefaultMediaKinds()); });
  MainWindow window(run);
  QObject::connect(&handOff, &HandOffServer::pathHandedOver, &window, &MainWindow::OpenHandedOverFile);
  // A termination signal goes through the window's normal close, so closeEvent runs as it does for
  // a user's close.
  QObject::connect(&termination, &TerminationSignals::terminationRequested, &window, [&window] { window.close(); });
  BrowsingController browsing(window, run, SystemNavigationBackends());
  const BrowserAssembly browser(window, run, browsing);
  browsing.Start();
  FirstPaintProbe::InstallIfAsked(app, sinceMain);
  window.show();
  return QApplication::exec();
}

}  // namespace orvane
