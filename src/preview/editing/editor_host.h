#pragma once

#include <QString>

namespace orvane {

// What the picture editor asks of the window around it.
class EditorHost {
 public:
  virtual ~EditorHost() = default;

  // The current item is a video or sound file: there is nothing to enhance.
  virtual bool CurrentIsMedia() const = 0;
  // Where the first save of the run starts: the folder shown in the tree.
  virtual QString SelectedFolder() const = 0;
  // A picture was saved into `path`; the listing may need to follow.
  virtual void PictureSaved(const QString& path) = 0;
  // Why something could not be done, told to the user.
  virtual void ShowError(const QString& message) = 0;
};

}  // namespace orvane
