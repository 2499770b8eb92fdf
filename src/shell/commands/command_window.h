#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace orvane {

// What the commands need of the main window: its frame commands and where
// the title buttons and the history spot sit. The main window is adapted to
// it; tests use a plain widget.
class CommandWindow {
 public:
  virtual ~CommandWindow() = default;
  virtual QWidget* widget() = 0;
  virtual void ShowPreviewPane() = 0;
  virtual void ZoomThumbnails(bool larger) = 0;
  // A tool bar or title button in the window's client coordinates.
  virtual QRect ButtonRect(int button) const = 0;
  virtual QString ProgramFolder() const = 0;
  virtual QStringList FolderHistory() const = 0;
  virtual void ClearFolderHistory() = 0;
  // The area the wheel pans: the preview (the video window in the base panel).
  virtual QWidget* PreviewArea() = 0;
};

}  // namespace orvane
