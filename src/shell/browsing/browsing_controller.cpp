/*
 * Owns and wires the browser: the folder tree, the folder sequence with its thumbnail maker and
 * cache openers, the preview drawer and pane, the fullscreen viewer and its panel, the filter
 * panel, the progress counter and the folder watcher. Selecting a tree node fires Change, which
 * runs ListSelectedFolder. The sequence then calls back through this controller to reset the
 * panes, count files, watch the folder and report thumbnail runs, while the grid, preview and
 * viewer read the list through the controller. Status bar panels 4 to 7 are written for the
 * current item, and the box texts are rebuilt from them and the list totals. Close records the
 * last folder and file and stops the worker, the progress counter and the watcher.
 */
#include "shell/browsing/browsing_controller.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QShortcut>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include <utility>

#include "browser/file_list/file_selection.h"
#include "browser/file_list/media_kinds.h"
#include "browser/thumbnail_cache/thumbnail_cache_store.h"
#include "media/main_window_playback.h"
#include "media/media_panel_skin_layout.h"
#include "media/media_panel_widget.h"
#include "navigation/folder_tree.h"
#include "navigation/watcher/folder_watcher.h"
#include "navigation/watcher/folder_changed_event.h"
#include "platform/path_helpers.h"
#include "platform/process_memory.h"
#include "preview/preview_pane.h"
#include "preview/preview_status.h"
#include "shell/browsing/filter_panel.h"
#include "shell/browsing/status_texts.h"
#include "shell/browsing/thumb_progress_counter.h"
#include "shell/start/run_state.h"
#include "shell/window/frame_parts.h"
#include "shell/window/main_window.h"
#include "shell/window/skinned_status_bar.h"
#include "viewer/fullscreen_viewer.h"

namespace orvane {
namespace {

// The status bar panels written here. kCountPanelBlanks is how many spaces the count panel
// receives when a folder is reset.
constexpr int kPicturePanel = 4;
constexpr int kCountPanel = 5;
constexpr int kPositionPanel = 6;
constexpr int kSizePanel = 7;
constexpr int kCountPanelBlanks = 120;

// The bytes are copied unchanged: paths stay in the file system's 8-bit form and are decoded only
// for display.
QByteArray Native(const std::string& path) { return QByteArray::fromStdString(path); }

// This is used both at construction and on reload, so both read the run settings and the media
// kind lines the same way.
BrowsingSettings BrowsingSettingsFrom(const AppSettings& app, const std::vector<std::string>& kindLines) {
  BrowsingSettings settings;
  settings.ThumbWidth = app.Geometry.ThumbWidth;
  settings.ThumbHeight = app.Geometry.ThumbHeight;
  settings.UseCache = app.UseCache;
  settings.UnifiedCache = app.UnifiedCache;
  settings.HighQualityThumbs = app.HighQualityThumbs;
  settings.ExifThumbnails = app.ExifThumbnails;
  settings.CacheFolder = app.CacheFolder;
  settings.Kinds = ParseMediaKinds(kindLines);
  return settings;
}

// What the viewer shows with: the run's settings and the preview's colour.
ViewerSettings ViewerSettingsOf(const AppSettings& app, const PreviewDrawer& drawer) {
  // The fourth value is the background colour of the drawer's current look.
  return {app.ViewerMonitor, app.MosaicSize, app.MosaicHighQuality, drawer.look().background};
}

}  // namespace

// The body's order matters: maker_ and placement_ must exist before the sequence that takes them.
// The sequence gets a cache opener that may create caches and one that only opens existing caches.
BrowsingController::BrowsingController(MainWindow& window, RunState& run, NavigationBackends backends)
    : window_(window),
      run_(run),
      backends_(std::move(backends)),
      services_{*backends_.volumes, *backends_.specialFolders, *backends_.prompts, backends_.gvfsFolder, this, this,
                &run.folderMemory, &journal_, run.settings.DeleteToTrash} {
  session_.LastRunOK = run_.crashGuard.LastRunOK();
  session_.LastFileSetting = run_.startLocation.file;
  const BrowsingSettings settings = BrowsingSettingsFrom(run_.settings, run_.mediaKindLines);
  maker_ = std::make_unique<PictureThumbnailMaker>(
      ThumbnailOptions{settings.ThumbWidth, settings.ThumbHeight, settings.HighQualityThumbs, settings.ExifThumbnails});
  placement_ = CachePlacement{settings.UnifiedCache, settings.CacheFolder};
  sequence_ = std::make_unique<FolderSequence>(*this, run_.folderMemory, session_, *maker_,
                                               FolderCacheOpener(placement_), this,
                                               FolderCacheOpener(placement_, CacheOpening::kExistingOnly));
  sequence_->setSettings(settings);
  // This is set before CreatePreview hands pictureContext_ to the drawer.
  pictureContext_.infoSink = sequence_.get();

  // The tree is built and connected here, but nothing is listed until Start selects a folder.
  CreateFolderTree();
  CreatePreview();
  filterPanel_ = std::make_unique<FilterPanel>(window_.searchPanel(), window_.searchLabel(), run_.filterHistory,
                                 run_.filterPanel);
  connect(filterPanel_.get(), &FilterPanel::searchRequested, this, &BrowsingController::ListSelectedFolder);
  progress_ = std::make_unique<ThumbProgressCounter>(window_.skinnedStatusBar());
  connect(&window_, &MainWindow::appearanceReloaded, this, &BrowsingController::ApplyReloadedSettings);
  connect(&window_, &MainWindow::pendingFileChanged, this, &BrowsingController::SelectPendingFile);
  connect(&window_, &MainWindow::closing, this, &BrowsingController::Close);
  // The window is the shortcut's Qt parent. F5 refreshes by firing the tree's change again.
  auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), &window_);
  f5->setObjectName(QStringLiteral("RefreshShortcut"));
  connect(f5, &QShortcut::activated, this, &BrowsingController::Refresh);
  // The first box texts are computed from the still-empty list.
  RefreshStatusTexts();
}

// Close also runs on the window's closing signal, so it can run twice; the second run records the
// last folder and file again.
BrowsingController::~BrowsingController() { Close(); }

// The mainTreeMade callback receives the tree before it is named, placed in the window and built.
// Mount changes are connected only when a mount table monitor is present.
void BrowsingController::CreateFolderTree() {
  tree_ = std::make_unique<FolderTree>(services_, FolderTree::Mode::Browser);
  if (backends_.mainTreeMade) backends_.mainTreeMade(tree_.get());
  tree_->setObjectName(QStringLiteral("folderTree"));
  window_.SetFolderTree(tree_.get());
  tree_->BuildTree();
  connect(tree_.get(), &FolderTree::Change, this, &BrowsingController::ListSelectedFolder);
  connect(tree_.get(), &FolderTree::FolderRenamed, this, &BrowsingController::FollowRenamedFolder);
  if (backends_.mountTable)
    connect(backends_.mountTable.get(), &MountTableMonitor::mountsChanged, tree_.get(), &FolderTree::MountsChanged);
}

void BrowsingController::CreatePreview() {
  // The drawer, preview and viewer all share view_, so a zoom, fit or pan stored there is common
  // to them.
  drawer_ = std::make_unique<PreviewDrawer>(view_, pictureContext_);
  drawer_->SetLook({window_.previewPane()->palette().color(QPalette::Window), run_.settings.TransitionEffect});
  preview_ = std::make_unique<PreviewPane>(view_, *drawer_, *this, window_.previewPane());
  preview_->setObjectName(QStringLiteral("GDI_View"));
  viewer_ = std::make_unique<FullscreenViewer>(view_, *drawer_, mosaicContext_, *this);
  // The viewer's media panel is parented to the viewer.
  viewerPanel_ = new MediaPanelWidget(run_.skins.panel, viewer_.get());
  viewer_->SetMediaPanel(viewerPanel_);
  connect(viewer_.get(), &FullscreenViewer::zoomCaptionChanged, viewerPanel_, [this](const QString& caption) {
    viewerPanel_->control().SetCaption(caption);
    viewerPanel_->update();
  });
  connect(preview_.get(), &PreviewPane::doubleClicked, this, [this] { StartFullscreenViewer(); });
  // A margin-free layout makes the preview pane fill the window's preview area.
  auto* fill = new QVBoxLayout(window_.previewPane());
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(preview_.get());

  // The zoom caption on the media control panel's picture face.
  zoomCaption_ = std::make_unique<QLabel>(window_.mediaControlPanel());
  zoomCaption_->setObjectName(QStringLiteral("ZoomCaption"));
  zoomCaption_->setAttribute(Qt::WA_TransparentForMouseEvents);
  zoomCaption_->setAlignment(Qt::AlignCenter);
  zoomCaption_->setStyleSheet(QStringLiteral("QLabel { background: black; color: rgb(0, 255, 255); }"));
  // The label's width is the text advance plus 6 pixels, centred within the caption's centre
  // width, with the height capped to stay inside the panel. A text 40 pixels wide gives a width of
  // 46 at x = (kCaptionCentreWidth - 46) / 2.
  const auto placeCaption = [this](const QString& text) {
    zoomCaption_->setText(text);
    const int width = zoomCaption_->fontMetrics().horizontalAdvance(text) + 6;
    const int height = zoomCaption_->fontMetrics().height();
    zoomCaption_->setGeometry((media_panel::kCaptionCentreWidth - width) / 2, media_panel::kCaptionTop, width,
                              std::min(height, media_panel::kHeight - media_panel::kCaptionTop - 2));
  };
  // While the preview has no zoom text yet, the caption is computed from the view's zoom factor.
  placeCaption(preview_->ZoomText().isEmpty() ? ZoomCaption(view_.ZoomFactor) : preview_->ZoomText());
  connect(preview_.get(), &PreviewPane::zoomTextChanged, this, placeCaption);
  // The preview's load has put the picture's size into the file's record.
  connect(preview_.get(), &PreviewPane::newPictureShown, this, &BrowsingController::WriteCurrentItemStatus);
}

void BrowsingController::Start() {
  // The pending file is taken with exchange, so it is used only once. The pending folder is tried
  // with its file name; if it cannot be selected, the name is cleared so the fallbacks do not look
  // for it.
  const PendingFile pending = std::exchange(run_.pendingFile, PendingFile());
  session_.PendingFileName = pending.PendingFileName;
  if (SelectFolder(pending.PendingFolder)) return;
  session_.PendingFileName.clear();
  // A stored folder that is gone leaves the documents folder, then the home folder.
  if (SelectFolder(run_.startLocation.folder)) return;
  if (SelectFolder(backends_.specialFolders->Documents().toStdString())) return;
  SelectFolder(QFile::encodeName(QDir::homePath()).toStdString());
}

// This returns false for an empty path or one the tree cannot select. If the path's node is
// already selected, SelectPath changes nothing and FireChange lists the folder anyway.
bool BrowsingController::SelectFolder(const std::string& path) {
  if (path.empty()) return false;
  const QTreeWidgetItem* before = tree_->Selected();
  if (!tree_->SelectPath(Native(path))) return false;
  // Selecting the node already selected fires no change; the folder is listed all the same.
  if (tree_->Selected() == before) tree_->FireChange();
  return true;
}

void BrowsingController::SelectPendingFile() {
  // The pending file is copied and cleared at once, so a later signal does not handle it again.
  PendingFile pending = run_.pendingFile;
  run_.pendingFile.clear();
  if (pending.empty()) return;
  session_.PendingFileName = pending.PendingFileName;
  const std::optional<std::string> shown = shownFolder();
  // If the folder is already shown, the selection is cleared and the remembered file is picked
  // within the current listing. Otherwise selecting the folder lists it using PendingFileName.
  if (shown && *shown == pending.PendingFolder) {
    sequence_->ClearSelection();
    sequence_->SelectRememberedFile();
  } else if (!SelectFolder(pending.PendingFolder)) {
    session_.PendingFileName.clear();
    return;
  }
  // The name is cleared on both paths, so later listings do not pick it.
  session_.PendingFileName.clear();
  // The listing's step starts no media file by itself and selects nothing
  // after a crashed run; a handed-over file is shown whatever it is. A
  // picture the step showed already is not read again.
  const int index = FindFileByName(QByteArray::fromStdString(pending.PendingFileName));
  if (index >= 0) sequence_->ActivateItem(index);
}

// This relists the selected folder by firing the tree's change without changing the selection.
void BrowsingController::Refresh() { tree_->FireChange(); }

void BrowsingController::WatchShownFolder(bool on) {
  // The flag goes straight to PauseWatcher. Before the first listing there is no watcher and
  // nothing happens.
  if (watcher_) watcher_->PauseWatcher(on);
}

void BrowsingController::RememberCurrentFile(const std::string& folder, const std::string& name) {
  // Only a folder that already has a record is updated; an unknown folder is ignored.
  if (FolderMemoryRecord* record = run_.folderMemory.find(folder)) record->currentFile = name;
}

void BrowsingController::FollowRenamedFolder(const QByteArray& oldPath, const QByteArray& newPath) {
  const std::string& listed = sequence_->folder();
  // This reacts only when the listed folder lies inside the old path, as IsPathInside decides, for
  // example listed /p/a/b with /p/a renamed.
  if (listed.empty() || !IsPathInside(Native(listed), oldPath)) return;
  // Listed anew under its new name, the folder keeps its current file and sort.
  run_.folderMemory.MoveFolder(oldPath.toStdString(), newPath.toStdString());
  tree_->FireChange();
}

// The thumbnail options and the sequence settings are always renewed. The cache openers are
// replaced only when the cache placement changed.
void BrowsingController::ApplyReloadedSettings() {
  const BrowsingSettings settings = BrowsingSettingsFrom(run_.settings, run_.mediaKindLines);
  maker_->setOptions(
      ThumbnailOptions{settings.ThumbWidth, settings.ThumbHeight, settings.HighQualityThumbs, settings.ExifThumbnails});
  sequence_->setSettings(settings);
  services_.deleteToTrash = run_.settings.DeleteToTrash;
  if (placement_.UnifiedCache != settings.UnifiedCache || placement_.CacheFolder != settings.CacheFolder) {
    placement_ = CachePlacement{settings.UnifiedCache, settings.CacheFolder};
    sequence_->setCacheOpeners(FolderCacheOpener(placement_),
                               FolderCacheOpener(placement_, CacheOpening::kExistingOnly));
  }
  // The preview's colour and transition, and the viewer when it shows.
  drawer_->SetLook({window_.previewPane()->palette().color(QPalette::Window), run_.settings.TransitionEffect});
  preview_->update();
  // A hidden viewer is not updated here; StartFullscreenViewer passes it fresh settings each time
  // it starts.
  if (viewer_->isVisible()) {
    viewer_->SetSettings(ViewerSettingsOf(run_.settings, *drawer_));
    viewer_->update();
  }
}

void BrowsingController::ListSelectedFolder() { sequence_->ShowSelectedFolder(); }

void BrowsingController::Close() {
  // The last folder and file are recorded before anything is stopped, while the tree and the
  // sequence still hold them.
  run_.lastFolder = shownFolder();
  run_.lastFile = currentFileName();
  if (sequence_) sequence_->StopWorker();
  progress_->Stop();
  watcher_.reset();
}

std::optional<std::string> BrowsingController::shownFolder() const {
  // This is nullopt when there is no tree, no selected node, or a node whose path is empty.
  if (!tree_ || !tree_->Selected()) return std::nullopt;
  const QByteArray path = tree_->NodePath(tree_->Selected());
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

std::optional<std::string> BrowsingController::currentFileName() const {
  const CurrentFile& current = sequence_->current();
  if (current.none()) return std::nullopt;
  return current.Name;
}

bool BrowsingController::event(QEvent* event) {
  // Worker events are offered to the sequence first. Folder-change events are always consumed, but
  // only those the watcher accepts make the sequence relist, and without a watcher they are
  // dropped.
  if (sequence_ && sequence_->HandleWorkerEvent(event)) return true;
  if (event->type() == FolderChangedEvent::eventType()) {
    if (watcher_ && watcher_->Accept(event)) sequence_->FolderChanged();
    return true;
  }
  return QObject::event(event);
}

// FolderSequenceView.

std::optional<FolderSelection> BrowsingController::SelectedFolder() {
  // parentPath stays unset for a top-level node or a parent with an empty path. skipRememberedFile
  // is true only while EnterAdjacentFolder is selecting a sibling.
  QTreeWidgetItem* node = tree_->Selected();
  if (!node) return std::nullopt;
  FolderSelection selection;
  selection.path = tree_->NodePath(node).toStdString();
  if (node->parent()) {
    const QByteArray parent = tree_->NodePath(node->parent());
    if (!parent.isEmpty()) selection.parentPath = parent.toStdString();
  }
  selection.panel = filterPanel_->fields();
  selection.skipRememberedFile = crossingFolder_;
  return selection;
}

void BrowsingController::ShowSearchSummary(const QString& text) {
  QLabel* label = window_.searchLabel();
  label->setText(text);
  label->setToolTip(text);
  label->update();
}

// Any media is reset and the picture released, and the view goes back to zoom 1.0, automatic fit
// and no pan. Every status panel is blanked with a single space before the count panel gets its
// run of spaces, then the progress counter stops and the caption shows the new folder.
void BrowsingController::ResetForFolder(const std::string& folder) {
  if (playback_) playback_->FolderReset();
  drawer_->ReleasePicture();
  view_.ZoomFactor = 1.0;
  view_.FitMode = PreviewFit::kAuto;
  view_.ResetPan();
  preview_->update();
  SkinnedStatusBar* status = window_.skinnedStatusBar();
  for (int panel = 0; panel < SkinnedStatusBar::kPanelCount; ++panel) status->setPanelText(panel, QStringLiteral(" "));
  status->setPanelText(kCountPanel, QString(kCountPanelBlanks, QLatin1Char(' ')));
  progress_->Stop();
  RefreshStatusTexts();
  window_.SetFolderCaption(QFile::decodeName(Native(folder)));
}

void BrowsingController::EnsureShown() {
  // Only a hidden window is shown and repainted at once.
  if (window_.isVisible()) return;
  window_.show();
  window_.repaint();
}

void BrowsingController::ShowFileCount(int count) {
  window_.skinnedStatusBar()->setPanelText(kCountPanel, QString::number(count));
  RefreshStatusTexts();
}

void BrowsingController::SetFileTypes(const std::vector<std::string>& extensions) { fileTypes_ = extensions; }

void BrowsingController::SetSortDefault(std::optional<SortMenuEntry> entry) { emit sortDefaultChanged(entry); }

void BrowsingController::SetTaggedOnlyChecked(bool checked) { emit taggedOnlyChanged(checked); }

void BrowsingController::MarkThumbnailsInProgress() { run_.crashGuard.ThumbnailJobStarted(); }

void BrowsingController::TrimWorkingSet() { TrimProcessMemory(); }

void BrowsingController::ListRearranged() {
  // While the current index is still inside the list, its status is rewritten. Otherwise the
  // picture, position and size panels are blanked and the count panel gets the list length.
  const int index = sequence_->current().Index;
  if (index >= 0 && index < static_cast<int>(sequence_->list().size())) {
    WriteCurrentItemStatus();
    return;
  }
  // The current file left the list: no item's texts stand for it any more.
  SkinnedStatusBar* status = window_.skinnedStatusBar();
  for (const int panel : {kPicturePanel, kPositionPanel, kSizePanel}) status->setPanelText(panel, QStringLiteral(" "));
  status->setPanelText(kCountPanel, QString::number(sequence_->list().size()));
  RefreshStatusTexts();
}

void BrowsingController::ThumbnailRunStarted() {
  // Read through the sequence: the next listing frees this worker.
  progress_->Start([this] {
    const ThumbnailWorker* running = sequence_->worker();
    return running ? running->progress() : ThumbProgress{};
  });
}

void BrowsingController::WatchFolder(const std::string& folder) {
  // The watcher is created at the first listing and only retargeted after that.
  if (watcher_) {
    watcher_->ChangeDir(folder);
  } else {
    watcher_ = std::make_unique<FolderWatcher>(folder, this);
  }
}

void BrowsingController::AddFolderToHistory(const std::string& folder) {
  run_.folderHistory.AddFolderToHistory(folder);
}

void BrowsingController::ThumbnailsReady(bool) {
  // The worker may just have read the current picture's size.
  WriteCurrentItemStatus();
}

void BrowsingController::ThumbnailRunEnded(const QString& elapsedText) {
  progress_->Stop();
  // An empty elapsed text leaves the summary panel as it is.
  if (!elapsedText.isEmpty()) window_.skinnedStatusBar()->setPanelText(SkinnedStatusBar::kSummaryPanel, elapsedText);
  WriteCurrentItemStatus();
  window_.skinnedStatusBar()->update();
}

void BrowsingController::ReplaceVanishedFolder(const VanishedFolderPlan& plan) {
  // Everything happens inside a non-firing batch, so no listing starts here. The parent is read
  // before the selection moves. Either the parent (when the plan asks and one exists) or the
  // vanished node is removed, but never the node that ends up selected. With /a/b vanished and /a
  // selected, node b is removed.
  FolderTree::ChangeBatch quiet(*tree_, FolderTree::ChangeBatch::Fire::Never);
  QTreeWidgetItem* vanished = tree_->Selected();
  QTreeWidgetItem* parent = vanished ? vanished->parent() : nullptr;
  tree_->SelectPath(Native(plan.selectPath));
  QTreeWidgetItem* remove = plan.removeParent && parent ? parent : vanished;
  if (remove && remove != tree_->Selected()) tree_->RemoveNode(remove);
}

// ThumbnailGridHost.

void BrowsingController::ShowCurrentItem(int index) {
  // The order is: set the current item, remember it for the folder, write its status, tell
  // playback, and only then let the preview read the file if no video holds the pane.
  const FileList& list = sequence_->list();
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  const FileRecord& record = list[static_cast<std::size_t>(index)];
  sequence_->SetCurrent(index);
  if (const std::optional<std::string> folder = shownFolder())
    run_.folderMemory.setCurrentFile(*folder, record.Name);
  WriteCurrentItemStatus();
  // A video that starts takes the pane: the preview does not read the file.
  if (playback_) playback_->CurrentItemShown();
  if (!VideoInPane()) preview_->ShowPreviewItem(index);
}

void BrowsingController::WriteCurrentItemStatus() {
  const FileList& list = sequence_->list();
  const int index = sequence_->current().Index;
  // With no valid current item the panels are left as they are.
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  const FileRecord& record = list[static_cast<std::size_t>(index)];
  PreviewItemFacts facts;
  facts.fileName = QFile::decodeName(Native(record.Name));
  facts.index = index;
  facts.fileCount = static_cast<int>(list.size());
  facts.fileSize = record.Size;
  const PictureInfo picture = list.picture(static_cast<std::size_t>(index));  // the worker may be writing it
  facts.width = picture.Width;
  facts.height = picture.Height;
  facts.bits = picture.BitsPerPixel;
  const PreviewStatusTexts texts = StatusTextsForItem(facts);
  SkinnedStatusBar* status = window_.skinnedStatusBar();
  status->setPanelText(kPicturePanel, texts.pictureSize);
  status->setPanelText(kCountPanel, texts.fileCount);
  status->setPanelText(kPositionPanel, texts.position);
  status->setPanelText(kSizePanel, texts.fileSize);
  RefreshStatusTexts();
}

void BrowsingController::PopupFileMenu(const QPoint&) {}

void BrowsingController::SelectionChanged() { RefreshStatusTexts(); }

void BrowsingController::RefreshStatusTexts() {
  // The box texts are built from the texts the panels show now, together with list totals.
  // currentSize keeps its default when there is no valid current item.
  const SkinnedStatusBar* status = window_.skinnedStatusBar();
  const FileList& list = sequence_->list();
  StatusFacts facts;
  facts.pictureSize = status->panelText(kPicturePanel);
  facts.fileCount = status->panelText(kCountPanel);
  facts.position = status->panelText(kPositionPanel);
  facts.listLength = static_cast<int>(list.size());
  facts.totalSize = TotalSize(list);
  const int current = sequence_->current().Index;
  if (current >= 0 && current < static_cast<int>(list.size()))
    facts.currentSize = list[static_cast<std::size_t>(current)].Size;
  window_.skinnedStatusBar()->setBoxTexts(StatusBoxTexts(facts));
}

// PreviewHost.

std::string BrowsingController::ItemPath(int index) const {
  const FileList& list = sequence_->list();
  // An index outside the list, or no listed folder, gives an empty string.
  if (index < 0 || index >= static_cast<int>(list.size()) || sequence_->folder().empty()) return {};
  return JoinPath(sequence_->folder(), list[static_cast<std::size_t>(index)].Name);
}

int BrowsingController::CurrentIndex() const { return sequence_->current().Index; }

bool BrowsingController::ViewerShowing() const { return viewer_ && viewer_->isVisible(); }

bool BrowsingController::VideoInPane() const { return playback_ && playback_->VideoInPane(); }

bool BrowsingController::VideoFullscreen() const { return playback_ && playback_->VideoFullscreen(); }

bool BrowsingController::MediaActive() const { return playback_ && playback_->MediaActive(); }

bool BrowsingController::RedrawViewer() {
  // This returns false, and draws nothing, while the viewer is hidden or in mosaic mode.
  if (!ViewerShowing() || viewer_->mosaicMode()) return false;
  viewer_->update();
  return true;
}

// ViewerHost.

int BrowsingController::ItemCount() const { return static_cast<int>(sequence_->list().size()); }

void BrowsingController::SelectItem(int index) {
  if (index >= 0 && index < ItemCount()) sequence_->ActivateItem(index);
}

std::optional<EnteredFolder> BrowsingController::EnterAdjacentFolder(bool next) {
  // The sibling before or after the selected node is entered; a node without a parent, or a step
  // past either end, gives nullopt. With 5 children and child 4 selected, next gives nullopt.
  // crossingFolder_ is set around SelectPath so a listing started during it skips the remembered
  // file, and the count returned is the item count after the selection.
  QTreeWidgetItem* node = tree_->Selected();
  QTreeWidgetItem* parent = node ? node->parent() : nullptr;
  if (!parent) return std::nullopt;
  const int at = parent->indexOfChild(node) + (next ? 1 : -1);
  if (at < 0 || at >= parent->childCount()) return std::nullopt;
  const QByteArray path = tree_->NodePath(parent->child(at));
  crossingFolder_ = true;
  const bool entered = !path.isEmpty() && tree_->SelectPath(path);
  crossingFolder_ = false;
  if (!entered) return std::nullopt;
  return EnteredFolder{QFile::decodeName(path), ItemCount()};
}

void BrowsingController::ToggleTagOfSelected() {
  sequence_->ToggleTagOfSelected();
  // The grid is redrawn through the sequence after the toggle.
  sequence_->RedrawGrid();
}

void BrowsingController::ViewerClosed() {
  // The current item is activated again, so the main window shows it after the viewer.
  if (playback_) playback_->ViewerClosed();
  window_.activateWindow();
  const int current = CurrentIndex();
  if (current >= 0) sequence_->ActivateItem(current);
}

ViewerItemInfo BrowsingController::ItemInfo(int index) const {
  // An index outside the list gives an empty info.
  if (index < 0 || index >= ItemCount()) return {};
  const FileList& list = sequence_->list();
  const PictureInfo picture = list.picture(static_cast<std::size_t>(index));
  return {QString::fromStdString(list[static_cast<std::size_t>(index)].Name), QString::fromStdString(picture.TypeName),
          picture.Width, picture.Height, picture.BitsPerPixel};
}

bool BrowsingController::IsMediaItem(int index) const {
  return index >= 0 && index < ItemCount() && IsMediaFileName(sequence_->list()[static_cast<std::size_t>(index)].Name);
}

// Nothing is deleted here: the request leaves as a signal.
void BrowsingController::DeleteSelectedFiles() { emit deleteFilesRequested(); }

void BrowsingController::StartFullscreenViewer(std::optional<bool> mosaic) {
  // The viewer gets fresh settings at each start. A nullopt mosaic keeps the viewer's current
  // mode, and playback is told only if the viewer actually became visible.
  viewer_->SetSettings(ViewerSettingsOf(run_.settings, *drawer_));
  viewer_->StartFullscreenViewer(mosaic.value_or(viewer_->mosaicMode()));
  if (playback_ && viewer_->isVisible()) playback_->ViewerShown();
}

void BrowsingController::ShowError(const QString& message) {
  // The box opens without blocking and deletes itself once closed.
  auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Orvane10"), message, QMessageBox::Ok, &window_);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

// FolderWatcherControl.

void BrowsingController::StopWatching() {
  if (watcher_) watcher_->StopWatching();
}

// ListedFiles.

int BrowsingController::FindFileByName(const QByteArray& name) const {
  return orvane::FindFileByName(sequence_->list(), name.toStdString());
}

QByteArray BrowsingController::FileNameAt(int position) const {
  const FileList& list = sequence_->list();
  // A position outside the list gives empty bytes.
  if (position < 0 || position >= static_cast<int>(list.size())) return {};
  return Native(list[static_cast<std::size_t>(position)].Name);
}

}  // namespace orvane
