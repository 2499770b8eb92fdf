#pragma once

#include <QImage>
#include <QString>

#include <optional>

class QWidget;

#include "browser/file_list/sort_menu.h"
#include "preview/preview_view_state.h"

namespace orvane {

// Where the keyboard focus is, as the key tables tell places apart.
enum class FocusArea {
  Other,
  ThumbnailPanel,      // a click on a thumbnail gives it the focus
  GridScrollBar,       // the grid's scroll bar
  Preview,             // a click on the picture gives it the focus
  FilterBox,           // the name filter box of the search panel
};

// What the menus, keys and tool bar ask of the browser, by area. The
// browsing side implements each; the commands hold no browsing state of
// their own. A later area (editing, the viewer, playback) adds its own
// target rather than widening these. Main thread only.

// The file list, its selection and the grid.
class ThumbnailCommandTarget {
 public:
  virtual ~ThumbnailCommandTarget() = default;

  virtual int CurrentIndex() const = 0;  // -1 for none
  virtual int FileCount() const = 0;
  virtual QString FileNameAt(int index) const = 0;
  virtual int FirstSelected() const = 0;  // -1 for none
  virtual int LastSelected() const = 0;   // -1 for none
  virtual int SelectedCount() const = 0;
  virtual bool IsTagged(int index) const = 0;
  virtual int GridColumns() const = 0;
  virtual bool ThumbnailWorkerRunning() const = 0;
  virtual bool AutoScrollRunning() const = 0;

  // Makes the item current and selected, scrolls it into view, repaints and
  // shows it in the preview.
  virtual void ActivateItem(int index) = 0;
  // Makes the item current without repainting, scrolling or showing it
  // (type-ahead).
  virtual void SetCurrentQuietly(int index) = 0;
  virtual void ClearSelection() = 0;
  // Selects the files from `first` to `last` and shows the current file.
  virtual void SelectRange(int first, int last) = 0;
  virtual void SelectAll() = 0;
  virtual void SetTagOfSelected(bool tagged) = 0;
  virtual void ToggleTagOfSelected() = 0;
  // List only the tagged files, or all again.
  virtual void ShowTaggedOnly() = 0;
  virtual void Sort(SortMenuEntry entry) = 0;
  virtual void StopThumbnailWorker() = 0;
  // Automatic scrolling of the grid, speed 1 to 6.
  virtual void StartAutoScroll(bool up, int speed) = 0;
  virtual void StopAutoScroll() = 0;
  virtual int AutoScrollSpeed() const = 0;
  virtual void SetAutoScrollSpeed(int speed) = 0;
  // The pressed look of the grid's two auto-scroll buttons.
  virtual void SetAutoScrollButtons(bool upPressed, bool downPressed) = 0;
  // Space: the current picture over the whole thumbnail area while the
  // preview pane is hidden.
  virtual void ShowPictureOverThumbnails() = 0;
};

// The preview and where the keyboard focus is.
class ViewCommandTarget {
 public:
  virtual ~ViewCommandTarget() = default;

  virtual FocusArea Focus() const = 0;
  virtual bool PictureShown() const = 0;
  virtual bool PreviewAreaVisible() const = 0;
  // Digits: "Actual Size" at that zoom factor; 0 sets "Fit Auto".
  virtual void SetPreviewZoomDigit(int digit) = 0;
  // + and -: one zoom step in or out.
  virtual void StepPreviewZoom(bool in) = 0;
  // An item of the fit menu.
  virtual void ChoosePreviewFit(PreviewFit fit) = 0;
  // Moves the picture by whole steps (left and up are positive).
  virtual void PanPreview(int stepsX, int stepsY) = 0;
  virtual void EndPreviewPan() = 0;
  // The wheel over the preview: an animated scroll, sideways with the right
  // button held.
  virtual void WheelPreview(int notches, bool sideways) = 0;
};

// The folder tree and the folders, through the file-operation service.
class NavigationCommandTarget {
 public:
  virtual ~NavigationCommandTarget() = default;

  virtual bool HasSelectedFolder() const = 0;
  // List the selected folder anew (the folder tree's change event).
  virtual void Rescan() = 0;
  // Shows a folder of the folder history.
  virtual void SelectFolder(const QString& path) = 0;
  virtual void NewFolder() = 0;
  virtual void RenameFolder() = 0;
  virtual void DeleteFolder() = 0;
  virtual void ExploreFolder() = 0;
  virtual void FolderProperties() = 0;
};

// The selected files, through the file-operation service.
class FileCommandTarget {
 public:
  virtual ~FileCommandTarget() = default;

  // The full path of the current file; empty without a selected folder or
  // a current file.
  virtual QString CurrentFilePath() const = 0;
  virtual void CopySelectedTo() = 0;
  virtual void MoveSelectedTo() = 0;
  // To the Trash or permanently, as the setting says.
  virtual void DeleteSelected() = 0;
  // The fullscreen viewer on the current item: in mosaic mode or slides as
  // asked, else in the mode it was last in.
  virtual void StartFullscreenViewer(std::optional<bool> mosaic) = 0;
  // Shift+Del: permanently, after a confirmation that says so.
  virtual void DeleteSelectedPermanently() = 0;
  // "&Undo <operation>" for the last file operation of the run; empty when
  // there is none.
  virtual QString FileUndoCaption() const = 0;
  virtual void UndoFileOperation() = 0;
  // The rename, convert and export dialog on the selected files.
  virtual void RenameConvertSelected() = 0;
  // The print preview with the selected files added.
  virtual void PrintPreviewSelected() = 0;
  // The viewer's own window: its Del deletes like the grid's while it shows slides.
  virtual const QWidget* FullscreenWindow() const = 0;
  virtual bool FullscreenShowsSlides() const = 0;
  // A scanned picture: the save dialog with a proposed name.
  virtual void SaveAcquiredPicture(const QImage& picture, const QString& proposedName) = 0;
};

// The browser's areas together, as the browser's command layer takes them.
class BrowserCommandTarget : public ThumbnailCommandTarget,
                             public ViewCommandTarget,
                             public NavigationCommandTarget,
                             public FileCommandTarget {};

}  // namespace orvane
