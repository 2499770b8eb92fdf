/*
 * Starts the stand-alone player. It installs the signal-to-quit hook, renders the top-bar and
 * media-panel skins against the palette's window colour, then shows the window and plays the first
 * argument.
 */
#include <QApplication>
#include <QGuiApplication>
#include <QPalette>

#include "media/media_panel_skin_layout.h"
#include "player/player_top_bar.h"
#include "player/player_window.h"
#include "player/quit_on_terminate.h"
#include "skins/load_skin_picture.h"
#include "skins/skin_resources.h"

int main(int argc, char* argv[]) {
  using namespace orvane;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Orvane10Player"));
  // Lives in main until exec returns, so SIGTERM and SIGINT quit the loop for the whole run.
  QuitOnTerminate quit;
  const QColor blank = QGuiApplication::palette().color(QPalette::Window);
  const QImage topBar = MakeSkinBitmap(kSkinPlayerTopBar, QSize(kPlayerTopBarWidth, kPlayerTopBarHeight), blank);
  const QImage panel = MakeSkinBitmap(kSkinMediaPanel, QSize(media_panel::kWidth, media_panel::kSkinHeight), blank);
  PlayerWindow window(topBar, panel);
  window.show();
  // The file is the first argument, whole: no joining, no shell.
  const QStringList arguments = QApplication::arguments();
  // With no argument an empty path goes in, and OpenAndPlay stops there without playing.
  window.OpenAndPlay(arguments.size() > 1 ? arguments[1] : QString());
  return QApplication::exec();
}
