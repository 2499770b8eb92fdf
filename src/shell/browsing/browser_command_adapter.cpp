/*
 * Carries out the browser's menu, key and tool-bar commands by passing each one to the browsing
 * controller, its folder sequence and tree, the thumbnail grid panel or the preview pane. Every
 * index a caller passes is checked against the current list length, and queries turn an
 * out-of-range index into -1 or false. Commands that change the selection or the tags repaint both
 * grid panes and then tell the controller, so the status texts follow. File commands gather the
 * selected names in list order and relist the folder after files have left it. Batch rename
 * dialogs are tracked through guarded pointers and closed when the adapter goes.
 */
#include "shell/browsing/browser_command_adapter.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QMessageBox>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

#include "batch/batch_files_dialog.h"
#include "browser/file_list/file_selection.h"
#include "browser/grid/thumbnail_grid_panel.h"
#include "navigation/folder_picker.h"
#include "navigation/folder_tree.h"
#include "preview/preview_pane.h"
#include "shell/browsing/browsing_controller.h"
#include "shell/window/main_window.h"
#include "viewer/fullscreen_viewer.h"

namespace orvane {

// The three references are held, not owned, so the window, controller and grid must outlive the
// adapter.
BrowserCommandAdapter::BrowserCommandAdapter(MainWindow& window, BrowsingController& browsing,
                                             ThumbnailGridPanel& grid)
    : window_(window), browsing_(browsing), grid_(grid) {}

// The valid range is 0 to FileCount() - 1. On an empty list no index passes, so every command that
// takes an index does nothing.
bool BrowserCommandAdapter::ValidIndex(int index) const { return index >= 0 && index < FileCount(); }

bool BrowserCommandAdapter::HasSelectedFolder() const { return browsing_.shownFolder().has_value(); }

// CurrentIndex gives -1 when there is no valid current item, and ItemPath then returns an empty
// string, so the result is an empty QString. decodeName turns the file system's 8-bit bytes into a
// QString.
QString BrowserCommandAdapter::CurrentFilePath() const {
  const std::string path = browsing_.ItemPath(CurrentIndex());
  return QFile::decodeName(QByteArray::fromStdString(path));
}

// The controller's index may point past a list that has shrunk. Such an index is reported as -1:
// with 3 files and a stored index of 5, the result is -1.
int BrowserCommandAdapter::CurrentIndex() const {
  const int index = browsing_.CurrentIndex();
  return ValidIndex(index) ? index : -1;
}

int BrowserCommandAdapter::FileCount() const { return static_cast<int>(browsing_.sequence().list().size()); }

QString BrowserCommandAdapter::FileNameAt(int index) const {
  return QFile::decodeName(browsing_.FileNameAt(index));
}

int BrowserCommandAdapter::FirstSelected() const { return orvane::FirstSelected(browsing_.sequence().list()); }

// When nothing is selected this returns -1 without asking the list.
int BrowserCommandAdapter::LastSelected() const {
  const FileList& list = browsing_.sequence().list();
  return CountSelected(list) == 0 ? -1 : orvane::LastSelected(list);
}

int BrowserCommandAdapter::SelectedCount() const { return CountSelected(browsing_.sequence().list()); }

// Any nonzero Tagged value counts as tagged. An index outside the list gives false.
bool BrowserCommandAdapter::IsTagged(int index) const {
  return ValidIndex(index) && browsing_.sequence().list()[static_cast<std::size_t>(index)].Tagged != 0;
}

// This is the column count of the pane the grid currently shows, kept at 1 or more so callers can
// step by rows. A layout that reports 0 columns gives 1.
int BrowserCommandAdapter::GridColumns() const { return std::max(1, grid_.paneLayout(grid_.currentPane()).columns); }

// A widget counts as inside an area when it is the area or one of its descendants. The scroll bar
// is tested before the grid panel, so that a scroll bar placed inside the panel is still reported
// as the scroll bar.
FocusArea BrowserCommandAdapter::Focus() const {
  const QWidget* focus = QApplication::focusWidget();
  if (!focus) return FocusArea::Other;
  const auto within = [focus](const QWidget* area) { return area && (focus == area || area->isAncestorOf(focus)); };
  if (within(grid_.scrollBar())) return FocusArea::GridScrollBar;
  // A click on a thumbnail focuses the grid panel around the paint boxes.
  if (within(&grid_)) return FocusArea::ThumbnailPanel;
  if (within(&browsing_.previewPane())) return FocusArea::Preview;
  // The filter box is looked up by object name under the search panel. If none is found, within()
  // receives null and returns false.
  if (within(window_.searchPanel()->findChild<QComboBox*>(QStringLiteral("nameFilterBox")))) return FocusArea::FilterBox;
  return FocusArea::Other;
}

bool BrowserCommandAdapter::PictureShown() const { return browsing_.previewDrawer().HasPicture(); }

bool BrowserCommandAdapter::PreviewAreaVisible() const { return window_.previewPane()->isVisible(); }

bool BrowserCommandAdapter::ThumbnailWorkerRunning() const { return browsing_.sequence().workerRunning(); }

bool BrowserCommandAdapter::AutoScrollRunning() const { return grid_.autoScrollActive(); }

// The file list and the grid.

void BrowserCommandAdapter::ActivateItem(int index) {
  if (ValidIndex(index)) grid_.ActivateItem(index);
}

// This only moves the sequence's current index. Unlike ActivateItem, it does not go through the
// grid and nothing is shown.
void BrowserCommandAdapter::SetCurrentQuietly(int index) {
  if (ValidIndex(index)) browsing_.sequence().SetCurrent(index);
}

// Both panes, 0 and 1, are repainted, and SelectionChanged then rebuilds the status bar's box
// texts from the new selection.
void BrowserCommandAdapter::RepaintGrid() {
  grid_.PaintPane(0);
  grid_.PaintPane(1);
  browsing_.SelectionChanged();
}

void BrowserCommandAdapter::ClearSelection() {
  browsing_.sequence().ClearSelection();
  RepaintGrid();
}

// An empty list returns before the sequence is touched. After the range is selected, a valid
// current item is shown again so the preview and the status texts follow it.
void BrowserCommandAdapter::SelectRange(int first, int last) {
  if (FileCount() == 0) return;
  browsing_.sequence().SelectRange(first, last);
  RepaintGrid();
  if (CurrentIndex() >= 0) browsing_.ShowCurrentItem(CurrentIndex());
}

void BrowserCommandAdapter::SelectAll() { grid_.SelectAll(); }

void BrowserCommandAdapter::SetTagOfSelected(bool tagged) {
  browsing_.sequence().SetTagOfSelected(tagged);
  RepaintGrid();
}

void BrowserCommandAdapter::ToggleTagOfSelected() {
  browsing_.sequence().ToggleTagOfSelected();
  RepaintGrid();
}

void BrowserCommandAdapter::ShowTaggedOnly() {
  FolderSequence& sequence = browsing_.sequence();
  sequence.ShowTaggedOnly(!sequence.taggedOnly());
}

void BrowserCommandAdapter::Rescan() { browsing_.Refresh(); }

void BrowserCommandAdapter::Sort(SortMenuEntry entry) { browsing_.sequence().OnSortChosen(entry); }

void BrowserCommandAdapter::StopThumbnailWorker() { browsing_.sequence().StopRun(); }

// The grid's flag is the opposite of up: up = true passes false to StartAutoScroll. The step is
// set first, so the first tick already uses the new speed.
void BrowserCommandAdapter::StartAutoScroll(bool up, int speed) {
  grid_.setAutoScrollStep(speed);
  grid_.StartAutoScroll(!up);
}

void BrowserCommandAdapter::StopAutoScroll() { grid_.StopAutoScroll(); }

int BrowserCommandAdapter::AutoScrollSpeed() const { return grid_.autoScrollStep(); }

// The speed is held to 1..6: 0 becomes 1 and 9 becomes 6.
void BrowserCommandAdapter::SetAutoScrollSpeed(int speed) { grid_.setAutoScrollStep(std::clamp(speed, 1, 6)); }

// This only sets the checked state of the window's two scroll buttons. It neither starts nor stops
// scrolling.
void BrowserCommandAdapter::SetAutoScrollButtons(bool upPressed, bool downPressed) {
  window_.scrollUpButton()->setChecked(upPressed);
  window_.scrollDownButton()->setChecked(downPressed);
}

void BrowserCommandAdapter::ShowPictureOverThumbnails() { grid_.ShowPictureCard(); }

// The preview.

void BrowserCommandAdapter::SetPreviewZoomDigit(int digit) { browsing_.previewPane().ZoomToDigit(digit); }

void BrowserCommandAdapter::StepPreviewZoom(bool in) {
  PreviewPane& preview = browsing_.previewPane();
  if (in) {
    preview.ZoomIn();
  } else {
    preview.ZoomOut();
  }
}

void BrowserCommandAdapter::ChoosePreviewFit(PreviewFit fit) { browsing_.previewPane().mPrev_FitNClick(fit); }

// Each axis gets its own call, and only when it has steps. The first argument of ScrollPreview is
// false for horizontal and true for vertical.
void BrowserCommandAdapter::PanPreview(int stepsX, int stepsY) {
  PreviewPane& preview = browsing_.previewPane();
  if (stepsX != 0) preview.ScrollPreview(false, &preview, false, stepsX);
  if (stepsY != 0) preview.ScrollPreview(true, &preview, false, stepsY);
}

// The pan is ended with a zero-step horizontal ScrollPreview call.
void BrowserCommandAdapter::EndPreviewPan() {
  PreviewPane& preview = browsing_.previewPane();
  preview.ScrollPreview(false, &preview, false, 0);
}

void BrowserCommandAdapter::WheelPreview(int notches, bool sideways) {
  browsing_.previewPane().PreviewWheel(notches, sideways);
}

// Files and folders.

void BrowserCommandAdapter::Transfer(TransferCommand kind) {
  // Nothing happens without a shown folder or a selection. Names are gathered from the first
  // selected index, following NextSelected until it returns a negative index, so they keep list
  // order.
  const std::optional<std::string> folder = browsing_.shownFolder();
  const FileList& list = browsing_.sequence().list();
  if (!folder || CountSelected(list) == 0) return;
  FileSelection selection;
  selection.folder = QByteArray::fromStdString(*folder);
  selection.firstPosition = orvane::FirstSelected(list);
  for (int i = selection.firstPosition; i >= 0; i = NextSelected(list, i))
    selection.names << QByteArray::fromStdString(list[static_cast<std::size_t>(i)].Name);
  // The list is rebuilt from the folder after files left it; a copy leaves it as it is.
  if (TransferSelectedFiles(kind, selection, browsing_.services(), &window_) && kind != TransferCommand::CopyTo)
    browsing_.Refresh();
}

void BrowserCommandAdapter::CopySelectedTo() { Transfer(TransferCommand::CopyTo); }
void BrowserCommandAdapter::MoveSelectedTo() { Transfer(TransferCommand::MoveTo); }
void BrowserCommandAdapter::DeleteSelected() { Transfer(TransferCommand::DeleteFiles); }
void BrowserCommandAdapter::StartFullscreenViewer(std::optional<bool> mosaic) {
  browsing_.StartFullscreenViewer(mosaic);
}
void BrowserCommandAdapter::DeleteSelectedPermanently() { Transfer(TransferCommand::DeleteFilesPermanently); }

QString BrowserCommandAdapter::FileUndoCaption() const { return browsing_.journal().UndoCaption(); }

// The journal is asked which folders are involved, and where the shown folder ends up, before Undo
// runs, while it still describes the step to be undone.
void BrowserCommandAdapter::UndoFileOperation() {
  FileOperationJournal& journal = browsing_.journal();
  if (!journal.CanUndo()) return;
  const std::vector<QByteArray> folders = journal.FoldersInvolved();
  const std::optional<std::string> shown = browsing_.shownFolder();
  // With no folder shown, shownAfter stays empty and the step that follows the folder is skipped.
  const QByteArray shownAfter = shown ? journal.PlaceAfterUndo(QByteArray::fromStdString(*shown)) : QByteArray();
  const Status<UndoFailure> undone = journal.Undo();
  FolderTree& tree = browsing_.folderTree();
  {
    // Each involved folder that is loaded in the tree is relisted inside a batch that never fires,
    // so no listing starts per folder. Firing works again once the scope closes, before any
    // selection is made.
    FolderTree::ChangeBatch batch(tree, FolderTree::ChangeBatch::Fire::Never);
    for (const QByteArray& folder : folders)
      if (QTreeWidgetItem* node = tree.FindLoadedNode(folder)) tree.Relist(node);
  }
  // A failed undo still has its folders relisted and the listing refreshed; the only addition is
  // the message.
  if (!undone) browsing_.services().prompts.ShowMessage(&window_, undone.error().message);
  // The shown folder was moved back itself: follow it there.
  if (shown && shownAfter != QByteArray::fromStdString(*shown) && tree.SelectPath(shownAfter)) return;
  // This is reached when nothing moved, when the new place could not be selected, or when no
  // folder was shown. If the shown folder /a/b was moved back to /c/b and /c/b can be selected,
  // the tree's change lists it instead and the method returns before this line.
  browsing_.Refresh();
}

// data() is null for a dialog that is already gone, and deleting null does nothing, so only
// dialogs still open are deleted.
BrowserCommandAdapter::~BrowserCommandAdapter() {
  for (const QPointer<QWidget>& dialog : batchDialogs_) delete dialog.data();
}

// The names are taken in list order from the selection. The dialog gets the folder as it stood
// when opened, the run's rename templates and hooks back into the controller.
void BrowserCommandAdapter::RenameConvertSelected() {
  const std::optional<std::string> folder = browsing_.shownFolder();
  const FileList& list = browsing_.sequence().list();
  if (!folder || CountSelected(list) == 0) return;
  std::vector<std::string> names;
  for (int i = orvane::FirstSelected(list); i >= 0; i = NextSelected(list, i))
    names.push_back(list[static_cast<std::size_t>(i)].Name);
  BatchDialogHooks hooks;
  BrowsingController& browsing = browsing_;
  // The folder is captured by value, so the hooks keep comparing against the dialog's folder after
  // the browser has moved on.
  const std::string shown = *folder;
  // The dialog keeps its folder; the listing follows only while it still shows that folder.
  const auto showingIt = [&browsing, shown] { return browsing.shownFolder() == shown; };
  // A true argument always reaches the controller, which hands it to PauseWatcher. A false
  // argument reaches it only while the dialog's folder is still shown.
  hooks.watchFolder = [&browsing, showingIt](bool on) {
    if (on || showingIt()) browsing.WatchShownFolder(on);
  };
  hooks.filesChanged = [&browsing, showingIt] {
    if (showingIt()) browsing.Refresh();
  };
  // The controller updates folder memory only when it already has a record for that folder.
  hooks.renamed = [&browsing](const std::string& dialogFolder, const std::string& name) {
    browsing.RememberCurrentFile(dialogFolder, name);
  };
  // PickFolder works in encoded bytes, so the start folder is encoded and the result decoded.
  hooks.pickFolder = [&browsing](QWidget* owner, const QString& start) {
    return QFile::decodeName(PickFolder(browsing.services(), owner, QFile::encodeName(start), QString()));
  };
  // The dialog is parented to the main window.
  auto* dialog = new BatchFilesDialog(*folder, names, renameTemplates_, std::move(hooks), &window_);
  // Entries whose dialog has already been destroyed are dropped before the new one is added, so
  // the list does not grow with every opening.
  std::erase_if(batchDialogs_, [](const QPointer<QWidget>& open) { return open.isNull(); });
  batchDialogs_.emplace_back(dialog);
  dialog->show();
}

// Each selected name is joined to the shown folder to give a full path, in list order.
void BrowserCommandAdapter::PrintPreviewSelected() {
  const std::optional<std::string> folder = browsing_.shownFolder();
  if (!folder) return;
  const FileList& list = browsing_.sequence().list();
  const QString shown = QFile::decodeName(QByteArray::fromStdString(*folder));
  QStringList paths;
  for (int i = orvane::FirstSelected(list); i >= 0; i = NextSelected(list, i)) {
    paths << QDir(shown).filePath(QFile::decodeName(QByteArray::fromStdString(list[static_cast<std::size_t>(i)].Name)));
  }
  // The window is made on first use and parented to the main window. If it has been destroyed, the
  // QPointer reads null and a new window is made.
  if (!printWindow_) printWindow_ = new PrintPreviewWindow(&window_);
  printWindow_->ShowPrintPreview(paths, shown);
}

const QWidget* BrowserCommandAdapter::FullscreenWindow() const { return &browsing_.viewer(); }
// Slides means the viewer is not in mosaic mode.
bool BrowserCommandAdapter::FullscreenShowsSlides() const { return !browsing_.viewer().mosaicMode(); }

// Folder commands act on the tree's selected node, and nothing happens when no node is selected. A
// fresh FolderCommands object is built for each command.
void BrowserCommandAdapter::RunFolderCommand(FolderCommand command) {
  FolderTree& tree = browsing_.folderTree();
  QTreeWidgetItem* node = tree.Selected();
  if (!node) return;
  FolderCommands(tree, &window_).OnFolderCommand(command, node);
}

void BrowserCommandAdapter::NewFolder() { RunFolderCommand(FolderCommand::NewFolder); }
void BrowserCommandAdapter::RenameFolder() { RunFolderCommand(FolderCommand::RenameFolder); }
void BrowserCommandAdapter::DeleteFolder() { RunFolderCommand(FolderCommand::DeleteFolder); }
void BrowserCommandAdapter::ExploreFolder() { RunFolderCommand(FolderCommand::Explore); }
void BrowserCommandAdapter::FolderProperties() { RunFolderCommand(FolderCommand::Properties); }

// The path is encoded to the file system's bytes before the controller looks it up in the tree.
void BrowserCommandAdapter::SelectFolder(const QString& path) {
  browsing_.SelectFolder(QFile::encodeName(path).toStdString());
}

// The save dialog starts in the shown folder with the proposed name. A cancelled dialog returns an
// empty path, and the method stops there.
void BrowserCommandAdapter::SaveAcquiredPicture(const QImage& picture, const QString& proposedName) {
  const std::optional<std::string> folder = browsing_.shownFolder();
  const QString start = folder ? QFile::decodeName(QByteArray::fromStdString(*folder)) + QLatin1Char('/') + proposedName
                               : proposedName;
  const QString path = QFileDialog::getSaveFileName(&window_, QStringLiteral("Save As"), start,
                                                    QStringLiteral("JPEG (*.jpg *.jpeg);;PNG (*.png);;BMP (*.bmp)"));
  if (path.isEmpty()) return;
  // QImageWriter picks the format from the chosen file's suffix. On failure it supplies the
  // message shown in the warning.
  QImageWriter writer(path);
  if (!writer.write(picture)) {
    QMessageBox::warning(&window_, QStringLiteral("Orvane10"), writer.errorString());
    return;
  }
  // The listing is refreshed only when the file went into the shown folder, compared as absolute
  // paths: with /pics shown, saving /pics/a.jpg gives /pics and refreshes, while saving /tmp/a.jpg
  // does not.
  if (folder && QFileInfo(path).absolutePath() == QFile::decodeName(QByteArray::fromStdString(*folder))) browsing_.Refresh();
}

}  // namespace orvane
