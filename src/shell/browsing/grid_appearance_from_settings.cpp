#include "shell/browsing/grid_appearance_from_settings.h"

#include <QWidget>

namespace orvane {

// Copies the grid settings, then takes the background, the text colour and the font from the
// thumbnail pane as they are when this is called.
GridAppearance GridAppearanceFromSettings(const AppSettings& settings, const QWidget& thumbnailPane) {
  GridAppearance look;
  look.geometry = settings.Geometry;
  look.showFrames = settings.ShowFrames;
  look.captions = settings.Captions;
  look.back = thumbnailPane.palette().color(QPalette::Window);
  look.text = thumbnailPane.palette().color(QPalette::WindowText);
  look.font = thumbnailPane.font();
  return look;
}

}  // namespace orvane
