/*
 * Serves the Options dialog as its OptionsHost. OpenOptions runs the dialog modally and remembers
 * its last page. The host methods read the run's settings, the shown folder and the window
 * palette, and write changes back. Changes to the transition effect or the media kinds reload the
 * browsing settings at once, and OptionsApplied reloads the window's appearance.
 */
#include "shell/browsing/options_launcher.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include "options/options_dialog.h"
#include "shell/browsing/browsing_controller.h"
#include "shell/start/run_state.h"
#include "shell/window/colour_setting.h"
#include "shell/window/main_window.h"
#include "skins/load_skin_picture.h"
#include "skins/skin_resources.h"
#include "viewer/fullscreen_viewer.h"

namespace orvane {

OptionsLauncher::OptionsLauncher(MainWindow& window, RunState& run, BrowsingController& browsing)
    : window_(window), run_(run), browsing_(browsing) {}

void OptionsLauncher::OpenOptions(int page) {
  // A second request during the modal loop, such as another F4, is ignored while a dialog is open.
  if (open_) return;
  open_ = true;
  // The side strip is the skin picture at the dialog's strip width by 600 px, backed by the window
  // colour.
  const QImage strip = MakeSkinBitmap(kSkinDialogStrip, QSize(OptionsDialog::kStripWidth, 600),
                                      window_.palette().color(QPalette::Window));
  // Over the viewer when it asked, so the dialog is not hidden behind it.
  QWidget* owner = browsing_.viewer().isVisible() ? static_cast<QWidget*>(&browsing_.viewer()) : &window_;
  OptionsDialog dialog(run_.store, *this, strip, owner);
  dialog.ShowPage(page);
  dialog.exec();
  // Remembered for OpenOptionsOnLastPage.
  lastPage_ = dialog.currentPage();
  open_ = false;
}

// An empty string means no folder is shown.
std::string OptionsLauncher::SelectedFolder() const { return browsing_.shownFolder().value_or(std::string()); }

QString OptionsLauncher::PickFolder(QWidget* owner, const QString& start) {
  // Converts the start path and the result between QString and the file-name byte encoding on
  // either side of the prompts.
  return QFile::decodeName(browsing_.services().prompts.PickFolder(owner, QFile::encodeName(start), QString()));
}

QColor OptionsLauncher::ShownColour(std::int32_t stored) const { return ColourFromSetting(stored, window_.palette()); }

int OptionsLauncher::MonitorCount() const { return static_cast<int>(QGuiApplication::screens().size()); }

bool OptionsLauncher::VideoRenderer() const { return run_.settings.VideoMixingRenderer; }

MediaKinds OptionsLauncher::Kinds() const { return ParseMediaKinds(run_.mediaKindLines); }

// Only stored; nothing is reloaded for it.
void OptionsLauncher::SetViewerMonitor(int monitor) { run_.settings.ViewerMonitor = monitor; }

void OptionsLauncher::SetTransitionEffect(int effect) {
  run_.settings.TransitionEffect = effect;
  // Reloads the browsing side at once so the new effect is used.
  browsing_.ApplyReloadedSettings();
}

void OptionsLauncher::SetMosaicSize(int size) { run_.settings.MosaicSize = size; }

void OptionsLauncher::SetKinds(const MediaKinds& kinds) {
  run_.mediaKindLines = MediaKindLines(kinds);
  browsing_.ApplyReloadedSettings();
}

void OptionsLauncher::OptionsApplied() { window_.ReloadAppearance(); }

}  // namespace orvane
