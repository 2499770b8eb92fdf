/*
 * Declares the adapter that implements BrowserCommandTarget over the browsing controller, the
 * thumbnail grid panel and the main window, all held by reference. It also keeps the run's rename
 * templates, guarded pointers to open batch dialogs and the print preview window. The private
 * helpers Transfer, RunFolderCommand and RepaintGrid carry the shared work of the file, folder and
 * selection commands.
 */
#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

#include "batch/rename_templates.h"
#include "navigation/file_transfer.h"
#include "navigation/folder_commands.h"
#include "print/print_preview_window.h"
#include "shell/commands/browser_command_target.h"

namespace orvane {

// Forward declarations are enough because only references to these types are held.
class BrowsingController;
class MainWindow;
class ThumbnailGridPanel;

// The browser as the menus, keys and tool bar reach it: the controller's
// list and tree, the grid panel and the preview. Files and folders change
// only through the navigation file-operation service.
class BrowserCommandAdapter : public BrowserCommandTarget {
 public:
  // The three objects passed in must stay alive for as long as the adapter does.
  BrowserCommandAdapter(MainWindow& window, BrowsingController& browsing, ThumbnailGridPanel& grid);
  // Closes the batch dialogs still open: they work through the controller.
  ~BrowserCommandAdapter() override;

  bool HasSelectedFolder() const override;
  QString CurrentFilePath() const override;
  int CurrentIndex() const override;
  int FileCount() const override;
  QString FileNameAt(int index) const override;
  int FirstSelected() const override;
  int LastSelected() const override;
  int SelectedCount() const override;
  bool IsTagged(int index) const override;
  int GridColumns() const override;
  FocusArea Focus() const override;
  bool PictureShown() const override;
  bool PreviewAreaVisible() const override;
  bool ThumbnailWorkerRunning() const override;
  bool AutoScrollRunning() const override;

  void ActivateItem(int index) override;
  void SetCurrentQuietly(int index) override;
  void ClearSelection() override;
  void SelectRange(int first, int last) override;
  void SelectAll() override;
  void SetTagOfSelected(bool tagged) override;
  void ToggleTagOfSelected() override;
  void ShowTaggedOnly() override;
  void Rescan() override;
  void Sort(SortMenuEntry entry) override;
  void StopThumbnailWorker() override;
  void StartAutoScroll(bool up, int speed) override;
  void StopAutoScroll() override;
  int AutoScrollSpeed() const override;
  void SetAutoScrollSpeed(int speed) override;
  void SetAutoScrollButtons(bool upPressed, bool downPressed) override;
  void ShowPictureOverThumbnails() override;

  void SetPreviewZoomDigit(int digit) override;
  void StepPreviewZoom(bool in) override;
  void ChoosePreviewFit(PreviewFit fit) override;
  void PanPreview(int stepsX, int stepsY) override;
  void EndPreviewPan() override;
  void WheelPreview(int notches, bool sideways) override;

  void CopySelectedTo() override;
  void MoveSelectedTo() override;
  void DeleteSelected() override;
  void StartFullscreenViewer(std::optional<bool> mosaic) override;
  void DeleteSelectedPermanently() override;
  QString FileUndoCaption() const override;
  void UndoFileOperation() override;
  void RenameConvertSelected() override;
  void PrintPreviewSelected() override;
  const QWidget* FullscreenWindow() const override;
  bool FullscreenShowsSlides() const override;
  void NewFolder() override;
  void RenameFolder() override;
  void DeleteFolder() override;
  void ExploreFolder() override;
  void FolderProperties() override;
  void SelectFolder(const QString& path) override;
  void SaveAcquiredPicture(const QImage& picture, const QString& proposedName) override;

 private:
  // This is true for 0 up to the list length minus one. Every command that takes an index checks
  // it first.
  bool ValidIndex(int index) const;
  // This gathers the selection and runs one transfer kind; the listing is refreshed unless the
  // kind is a copy.
  void Transfer(TransferCommand command);
  void RunFolderCommand(FolderCommand command);
  // This paints both grid panes, then lets the controller refresh the status texts.
  void RepaintGrid();

  // None of these three is owned.
  MainWindow& window_;
  BrowsingController& browsing_;
  ThumbnailGridPanel& grid_;
  // The rename patterns of this run, offered by every batch dialog.
  RenameTemplates renameTemplates_;
  // Guarded pointers to dialogs opened by RenameConvertSelected. An entry turns null when its
  // dialog is destroyed, and null entries are pruned at the next opening.
  std::vector<QPointer<QWidget>> batchDialogs_;
  // Made on first use, kept for the run.
  QPointer<PrintPreviewWindow> printWindow_;
};

}  // namespace orvane
