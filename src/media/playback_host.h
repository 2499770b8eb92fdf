#pragma once

#include <QImage>
#include <QString>

#include <string>

class QWidget;

namespace orvane {

class FileList;
class ThumbnailGridPanel;

// What playback in the main window asks of the window around it: the list
// and its current item, the panes video can appear in and the fullscreen
// viewer. The browser's assembly implements it.
class PlaybackHost {
 public:
  virtual ~PlaybackHost() = default;

  // The selected folder; empty when no folder node is selected.
  virtual std::string PlaybackFolder() const = 0;
  virtual const FileList& Items() const = 0;
  virtual int CurrentItem() const = 0;
  // Selects and shows list item `index` as a click on it does.
  virtual void SelectAndShowItem(int index) = 0;

  // The video window of the preview pane, and whether it is shown.
  virtual QWidget* VideoWindow() const = 0;
  // Shows the preview pane as "Show Preview" does.
  virtual void ShowPreviewPane() = 0;
  // The thumbnail grid, whose upper pane takes the video into a cell.
  virtual ThumbnailGridPanel& Grid() = 0;

  virtual QWidget* Viewer() const = 0;
  virtual void StartViewer() = 0;
  virtual void CloseViewer() = 0;

  // Writes `frame` as the thumbnail of list item `index` into the cache and
  // repaints the grid; false when the cache did not take it.
  virtual bool WriteFrameThumbnail(int index, const QImage& frame) = 0;
  // A status text for the user (a file that does not play).
  virtual void ShowPlaybackStatus(const QString& text) = 0;
};

}  // namespace orvane
