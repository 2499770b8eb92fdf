#pragma once

#include <QList>
#include <QObject>
#include <QPoint>

#include <memory>

#include "preview/editing/editor_host.h"
#include "shell/commands/edit_command_target.h"

class QAction;

namespace orvane {

class BrowserCommands;

class BrowsingController;
class MainWindow;
class PictureEditor;

// Puts picture editing into the browser: the editor on the preview pane,
// its panel over the folder tree in the folder pane, the "Enhance..."
// button, the preview menu's "Set as Wallpaper", and the edit commands of
// the menus, keys and tool bar. It must go before the controller does.
class PictureEditingAssembly : public QObject, public EditCommandTarget, public EditorHost {
  Q_OBJECT
 public:
  PictureEditingAssembly(MainWindow& window, BrowsingController& browsing, BrowserCommands& commands);
  ~PictureEditingAssembly() override;

  PictureEditor& editor() { return *editor_; }

  // EditCommandTarget.
  EditMenuState EditState() const override;
  void ToggleEnhancePanel() override;
  void CopyPicture() override;
  void PastePicture() override;
  void CropPicture() override;
  void ClearFloatingCopy() override;
  void RevertPicture() override;
  void SavePicture() override;

  // EditorHost.
  bool CurrentIsMedia() const override;
  QString SelectedFolder() const override;
  void PictureSaved(const QString& path) override;
  void ShowError(const QString& message) override;

 protected:
  // Keeps the panel over the tree as the folder pane resizes.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // "Set as Wallpaper": the preview surface fitted into nine tenths of the
  // screen, centred on black (crops and quarter turns show, adjustments not).
  void SetPreviewAsWallpaper();
  // `Menu_File` with only `items` shown, at the pointer; afterwards every
  // item is visible again except those.
  void PopupEditItems(const QList<QAction*>& items, const QPoint& globalPos);

  MainWindow& window_;
  BrowsingController& browsing_;
  BrowserCommands& commands_;
  std::unique_ptr<PictureEditor> editor_;
};

}  // namespace orvane
