#pragma once

#include <QString>

#include <string>

namespace orvane {

// What the preview pane asks of the window around it: the items of the file
// list and the state of playback and of the fullscreen viewer. The main
// window implements it; tests fake it.
class PreviewHost {
 public:
  virtual ~PreviewHost() = default;

  // The full path of list item `index`; empty when there is no such item.
  virtual std::string ItemPath(int index) const = 0;
  // The grid's current item; -1 without one or without a selected folder.
  virtual int CurrentIndex() const = 0;
  // A video occupies the pane, which then draws no picture.
  virtual bool VideoInPane() const { return false; }
  // The video plays fullscreen: the pane takes no drags.
  virtual bool VideoFullscreen() const { return false; }
  // The current item is a media file that is playing or paused: a drag then
  // does not hold the pointer in.
  virtual bool MediaActive() const { return false; }
  // The fullscreen viewer is up: showing an item does not draw the pane.
  virtual bool ViewerShowing() const { return false; }
  // Redraws the fullscreen viewer when it shows a picture, which then takes
  // a change of fit or zoom instead of the pane; false when it does not.
  virtual bool RedrawViewer() { return false; }
  // A reader's error the user is told about ("the picture is too large").
  virtual void ShowError(const QString& message) = 0;
};

}  // namespace orvane
