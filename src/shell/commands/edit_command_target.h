#pragma once

#include "shell/commands/menu_preparation.h"

namespace orvane {

// The picture editing as the menus, keys and tool bar reach it: the
// enhancement panel, selection, clipboard, crop, revert and saving.
// Main thread only.
class EditCommandTarget {
 public:
  virtual ~EditCommandTarget() = default;

  // What enables Copy, Paste, Crop, Clear Selection and Undo.
  virtual EditMenuState EditState() const = 0;
  // "Enhance..." and "Enhance Image...": the panel shown or hidden.
  virtual void ToggleEnhancePanel() = 0;
  virtual void CopyPicture() = 0;
  virtual void PastePicture() = 0;
  virtual void CropPicture() = 0;
  virtual void ClearFloatingCopy() = 0;
  // "Undo" and "Revert to original".
  virtual void RevertPicture() = 0;
  // "&Save": the edited picture through the save dialog.
  virtual void SavePicture() = 0;
};

}  // namespace orvane
