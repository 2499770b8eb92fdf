/*
 * Turns menu picks, tool-bar and title-button clicks, keys and wheel notches into calls on the
 * browser's command targets. The constructor builds the file, view, sort and history menus and
 * installs the object as an application-wide event filter. eventFilter picks out keys and wheel
 * turns meant for the main window, the key tables turn them, with a snapshot from CurrentKeyState,
 * into a KeyDecision, and Run carries that out. Many paths end in OnFileCommand, so the file
 * menu's availability check applies whether a command comes from a menu, a key or a button. Edit
 * commands go to an optional edit target set through SetEditTarget.
 */
#include "shell/commands/browser_commands.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QUrl>
#include <QWheelEvent>
#include <QWidget>

#include "navigation/node_images.h"
#include "shell/commands/about_box.h"
#include "shell/commands/browser_command_target.h"
#include "shell/commands/command_window.h"
#include "shell/commands/edit_command_target.h"
#include "shell/commands/help_page.h"
#include "shell/commands/menu_preparation.h"

namespace orvane {
namespace {

// Tool bar and title buttons whose commands live here.
enum ToolBarButton {
  // These values are the button numbers RunToolBarButton and ButtonRect receive, fixed by order
  // from kSave 0 to kHelpGroup 18; inserting an entry would shift every later number.
  kSave = 0, kPrint, kOpenWith, kCopyPicture, kRenameFiles, kConvertFormat, kDeleteFiles, kFullscreenSlides,
  kFullscreenMosaic, kTagFiles, kListTagged, kSmallerThumbs, kBiggerThumbs, kSortOptions, kFileCommands,
  kEditCommands, kLayoutMenu, kOptions, kHelpGroup,
};

// Title-button menus open at y 20 in window coordinates, just under the title buttons.
constexpr int kTitleMenuTop = 20;
// The sort menu's left edge sits this many pixels left of the sort button's right edge.
constexpr int kSortMenuLeftOfRightEdge = 24;
constexpr int kMaxAutoScrollSpeed = 6;
constexpr int kHistoryTop = 48;
constexpr int kHistoryRightGap = 24;
// A history entry gets at least 200 pixels; captions 184 pixels or wider get their width plus 16,
// and no entry wider than half the screen is asked for.
constexpr int kHistoryMinWidth = 200;
constexpr int kHistoryWideCaption = 184;
constexpr int kHistoryCaptionPadding = 16;

// TagImageClick reads which of these the tag item shows to decide whether to tag or untag, so the
// caption holds that state.
const QString kTagCaption = QStringLiteral("Tag Image");
const QString kUntagCaption = QStringLiteral("Untag Image");

// Keeps the caption before the tab, dropping the shortcut text: "Tag Image\tCtrl+T" gives "Tag
// Image".
QString CaptionOf(const QAction* item) { return item->text().section(u'\t', 0, 0); }

bool IsWithin(QObject* object, const QWidget* ancestor) {
  auto* widget = qobject_cast<QWidget*>(object);
  // True for the ancestor itself or any widget inside it; a non-widget object or a null ancestor
  // gives false.
  return widget && ancestor && (widget == ancestor || ancestor->isAncestorOf(widget));
}

}  // namespace

BrowserCommands::BrowserCommands(CommandWindow& window, BrowserCommandTarget& target, Services services,
                                 const AvailableCommands& available)
    : window_(window), target_(target), services_(services), available_(available) {
  QWidget* owner = window.widget();
  fileMenu_ = new FileMenu(owner, available);
  viewMenu_ = new ViewMenu(owner);
  sortMenu_ = CreateSortMenu(owner);
  historyMenu_ = new QMenu(owner);
  historyMenu_->setObjectName(QStringLiteral("Menu_History"));

  connect(fileMenu_->menu, &QMenu::triggered, this, &BrowserCommands::OnFileCommand);
  connect(fileMenu_->menu, &QMenu::aboutToShow, this,
          [this] { Menu_FilePopup(*fileMenu_, !target_.PreviewAreaVisible()); });
  connect(fileMenu_, &FileMenu::learnedProgramChosen, this, &BrowserCommands::OpenWithLearned);
  connect(viewMenu_->menu, &QMenu::triggered, this, &BrowserCommands::OnViewCommand);
  connect(sortMenu_, &QMenu::triggered, this, [this](QAction* item) {
    // Sorting is ignored with an empty list or while the thumbnail worker runs.
    if (target_.FileCount() > 0 && !target_.ThumbnailWorkerRunning()) {
      target_.Sort(static_cast<SortMenuEntry>(item->data().toInt()));
    }
  });
  // As an application-wide filter it sees events of every object before they do; the destructor
  // removes it so no event reaches the destroyed object.
  qApp->installEventFilter(this);
}

BrowserCommands::~BrowserCommands() { qApp->removeEventFilter(this); }

bool BrowserCommands::OwnsWidget(QObject* object) const {
  auto* widget = qobject_cast<QWidget*>(object);
  // A widget counts as the main window's only when its top-level window is that window; other
  // top-level windows are not owned.
  return widget && widget->window() == window_.widget();
}

// ---- Tool bar and title buttons ----

void BrowserCommands::RunToolBarButton(int button) {
  const FileMenu& m = *fileMenu_;
  switch (button) {
    case kSave: OnFileCommand(m.mFile_Save); return;
    case kPrint: OnFileCommand(m.mFile_Print); return;
    case kOpenWith: OpenWithClick(); return;
    case kRenameFiles:
    case kConvertFormat: OnFileCommand(m.mFile_Rename); return;
    case kDeleteFiles: OnFileCommand(m.mFile_Delete); return;
    case kFullscreenSlides:
    case kFullscreenMosaic:
      // Both fullscreen buttons depend on the slide-show item being available; Mosaic passes true
      // and Slides false, where the menu item passes nullopt and reuses the viewer's last mode.
      if (m.IsAvailable(m.slideShowAction_)) target_.StartFullscreenViewer(button == kFullscreenMosaic);
      return;
    case kTagFiles: OnFileCommand(m.mFile_TagImage); return;
    case kListTagged: OnFileCommand(m.listTaggedAction_); return;
    case kSmallerThumbs: window_.ZoomThumbnails(false); return;
    case kBiggerThumbs: window_.ZoomThumbnails(true); return;
    case kSortOptions: {
      const QRect rect = window_.ButtonRect(button);
      // Example: a button whose rect ends at right 300, bottom 40 opens the menu at (301 - 24, 41)
      // = (277, 41), mapped to screen coordinates.
      sortMenu_->popup(window_.widget()->mapToGlobal(
          QPoint(rect.right() + 1 - kSortMenuLeftOfRightEdge, rect.bottom() + 1)));
      return;
    }
    case kFileCommands:
      // The undo caption is refreshed before preparing, so the menu names the latest file
      // operation.
      fileMenu_->SetFileUndo(target_.FileUndoCaption());
      PrepareFileCommands(*fileMenu_, !target_.PreviewAreaVisible());
      PopupAtTitleButton(fileMenu_->menu, button);
      return;
    case kEditCommands:
      // Without an edit target the edit state comes from whether a picture is shown and whether
      // the preview area is visible.
      PrepareEditCommands(*fileMenu_, editTarget_ ? editTarget_->EditState()
                                                  : EditMenuState{target_.PictureShown(), target_.PreviewAreaVisible()});
      PopupAtTitleButton(fileMenu_->menu, button);
      return;
    case kHelpGroup:
      viewMenu_->ShowOnlyGroup(ViewMenu::kHelpGroup);
      PopupAtTitleButton(viewMenu_->menu, button);
      return;
    case kOptions:
      if (available_.options) emit optionsRequested(true);
      return;
    default: return;  // 3 has no command; 16 and 19 to 21 are the window's own
  }
}

void BrowserCommands::PopupAtTitleButton(QMenu* menu, int button) {
  menu->popup(window_.widget()->mapToGlobal(QPoint(window_.ButtonRect(button).left(), kTitleMenuTop)));
}

void BrowserCommands::PopupThumbnailMenu(int clicked, const QPoint& globalPos) {
  fileMenu_->SetFileUndo(target_.FileUndoCaption());
  PrepareThumbnailMenu(*fileMenu_, target_.IsTagged(clicked), !target_.PreviewAreaVisible());
  // exec blocks until the menu closes and a picked item's triggered handler runs before it
  // returns, so RestoreAfterThumbnailMenu runs after the pick has been handled.
  fileMenu_->menu->exec(globalPos);
  RestoreAfterThumbnailMenu(*fileMenu_);
}

void BrowserCommands::PopupScrollBarMenu(const QPoint& globalPos) {
  viewMenu_->ShowOnlyGroup(ViewMenu::kScrollGroup);
  viewMenu_->menu->popup(globalPos);
}

void BrowserCommands::PopupFolderMenu(const QPoint& globalPos) {
  viewMenu_->ShowOnlyGroup(ViewMenu::kFolderGroup);
  viewMenu_->menu->popup(globalPos);
}

// Refresh is handled as an unmodified F5 press, so it follows the same key table as the key.
void BrowserCommands::Refresh() { Run(KeyDownCommand(Qt::Key_F5, Qt::NoModifier, CurrentKeyState())); }

// ---- What the menus show ----

void BrowserCommands::ShowSortDefault(std::optional<SortMenuEntry> entry) {
  QAction* shown = nullptr;
  for (QAction* item : sortMenu_->actions()) {
    // Separators are skipped and the last matching item wins; with no entry nothing matches and
    // the default is cleared.
    if (entry && !item->isSeparator() && item->data().toInt() == static_cast<int>(*entry)) shown = item;
  }
  sortMenu_->setDefaultAction(shown);
}

void BrowserCommands::ShowTaggedOnlyChecked(bool checked) { fileMenu_->listTaggedAction_->setChecked(checked); }

void BrowserCommands::ShowAutoScroll(bool active, bool down) {
  viewMenu_->mView_Scroll->setChecked(active && !down);
  // At most one scroll item is checked, and both are cleared when scrolling is not active.
  viewMenu_->mView_Scroll2->setChecked(active && down);
}

// ---- Menus ----

void BrowserCommands::OnFileCommand(QAction* item) {
  FileMenu& m = *fileMenu_;
  // Unavailable items are ignored, as are items that carry a learned program, so a key or button
  // cannot run a command the menu has disabled.
  if (!item || !m.IsAvailable(item) || m.LearnedProgramOf(item)) return;
  // Edit commands are tried first; without an edit target RunEditCommand returns false and the
  // chain below is tried.
  if (RunEditCommand(item)) return;
  if (item == m.mFile_Preview) {
    // The Preview item only shows a hidden preview pane; it never hides it.
    if (!target_.PreviewAreaVisible()) window_.ShowPreviewPane();
  } else if (item == m.mFile_TagImage) {
    TagImageClick();
  } else if (item == m.listTaggedAction_) {
    target_.ShowTaggedOnly();
  } else if (item == m.mFile_OpenEdit) {
    OpenWithClick();
  } else if (item == m.mFile_SelectAll) {
    target_.SelectAll();
  } else if (item == m.mFile_CopyTo) {
    target_.CopySelectedTo();
  } else if (item == m.mFile_MoveTo) {
    target_.MoveSelectedTo();
  } else if (item == m.mFile_Delete) {
    target_.DeleteSelected();
  } else if (item == m.slideShowAction_) {
    target_.StartFullscreenViewer(std::nullopt);
  } else if (item == m.mFile_UndoFiles) {
    target_.UndoFileOperation();
  } else if (item == m.mFile_Rename) {
    // Rename and convert need at least one selected file.
    if (target_.SelectedCount() > 0) target_.RenameConvertSelected();
  } else if (item == m.mFile_Print) {
    target_.PrintPreviewSelected();
  } else if (item == m.scanAction_) {
    ScanClick();
  } else if (item == m.exitAction_) {
    window_.widget()->close();
  }
}

void BrowserCommands::SetEditTarget(EditCommandTarget* target) {
  editTarget_ = target;
  AvailableCommands available = available_;
  // Edit and enhance availability follow whether an edit target is set; the other flags stay as
  // given to the constructor.
  available.edit = available.enhance = target != nullptr;
  fileMenu_->SetAvailable(available);
}

bool BrowserCommands::RunEditCommand(QAction* item) {
  const FileMenu& m = *fileMenu_;
  if (!editTarget_) return false;
  if (item == m.mFile_Enhance) {
    editTarget_->ToggleEnhancePanel();
  } else if (item == m.mFile_Copy) {
    editTarget_->CopyPicture();
  } else if (item == m.mFile_Paste) {
    editTarget_->PastePicture();
  } else if (item == m.mFile_Crop) {
    editTarget_->CropPicture();
  } else if (item == m.mFile_Clear) {
    editTarget_->ClearFloatingCopy();
  } else if (item == m.mFile_Undo) {
    editTarget_->RevertPicture();
  } else if (item == m.mFile_Save) {
    editTarget_->SavePicture();
  } else {
    return false;
  }
  return true;
}

void BrowserCommands::TagImageClick() {
  QAction* item = fileMenu_->mFile_TagImage;
  // The caption decides the direction: "Tag Image" tags the selection, any other caption untags
  // it, and the caption then flips.
  const bool tag = CaptionOf(item) == kTagCaption;
  target_.SetTagOfSelected(tag);
  // The shortcut text is added back because CaptionOf dropped it.
  item->setText((tag ? kUntagCaption : kTagCaption) + QStringLiteral("\tCtrl+T"));
}

void BrowserCommands::OnViewCommand(QAction* item) {
  ViewMenu& m = *viewMenu_;
  if (item == m.mView_Scroll || item == m.mView_Scroll2) {
    // QAction has already flipped the check of the clicked item.
    ToggleAutoScroll(item == m.mView_Scroll);
  } else if (item == m.mFolder_New) {
    target_.NewFolder();
  } else if (item == m.mFolder_Rename) {
    target_.RenameFolder();
  } else if (item == m.mFolder_Delete) {
    target_.DeleteFolder();
  } else if (item == m.mFolder_Explore) {
    target_.ExploreFolder();
  } else if (item == m.mFolder_Properties) {
    target_.FolderProperties();
  } else if (item == m.mHelp) {
    OnHelp();
  } else if (item == m.mHelpAbout) {
    OnAbout();
  }
}

// The clicked entry's new check says what to do; afterwards both checks
// show whether scrolling runs (it does not start without files).
void BrowserCommands::ToggleAutoScroll(bool up) {
  QAction* clicked = up ? viewMenu_->mView_Scroll : viewMenu_->mView_Scroll2;
  const bool on = clicked->isChecked();
  // Only the clicked direction's button looks pressed, and only when its item is now checked.
  target_.SetAutoScrollButtons(up && on, !up && on);
  // With no files the buttons change but nothing starts or stops; otherwise the speed goes back to
  // 1 on every toggle.
  if (target_.FileCount() > 0) {
    target_.SetAutoScrollSpeed(1);
    if (on) {
      target_.StartAutoScroll(up, 1);
    } else {
      target_.StopAutoScroll();
    }
  }
  // The checks end up showing whether scrolling really runs: with no files, checking "up" leaves
  // AutoScrollRunning false and both items unchecked.
  ShowAutoScroll(target_.AutoScrollRunning(), !up);
}

void BrowserCommands::RebuildHistoryMenu() {
  historyMenu_->clear();
  const QIcon folderIcon = NodeImages().at(NodeImages::kFolderOpen);
  historyMenu_->addAction(QStringLiteral("...Clear history items"), this, [this] { window_.ClearFolderHistory(); });
  historyMenu_->addSeparator();
  const QFontMetrics metrics(historyMenu_->font());
  // With no primary screen the width is 0, which turns off the half-screen cap.
  const int screenWidth = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size().width() : 0;
  const QStringList folders = window_.FolderHistory();
  for (int i = 0; i < folders.size(); ++i) {
    const QString folder = folders[i];
    QAction* item = historyMenu_->addAction(folderIcon, folder, this, [this, folder] { target_.SelectFolder(folder); });
    // The first history folder becomes the menu's default item.
    if (i == 0) historyMenu_->setDefaultAction(item);
    // historyWidth_ is only ever raised and clear() does not reset it, so the history menu never
    // gets narrower than an earlier rebuild made it.
    historyWidth_ = std::max(historyWidth_, HistoryItemWidth(metrics.horizontalAdvance(folder), screenWidth));
  }
  historyMenu_->setMinimumWidth(historyWidth_);
}

int BrowserCommands::HistoryItemWidth(int captionWidth, int screenWidth) {
  // Examples on a 1920-pixel screen: a 150-pixel caption gives 200, a 300-pixel caption gives 316,
  // and a 1000-pixel caption gives 1016 capped to 960.
  const int width = captionWidth < kHistoryWideCaption ? kHistoryMinWidth : captionWidth + kHistoryCaptionPadding;
  return screenWidth > 0 ? std::min(width, screenWidth / 2) : width;
}

void BrowserCommands::OnHistorySpotReleased() {
  RebuildHistoryMenu();
  const QWidget* window = window_.widget();
  const QRect frame = window->frameGeometry();
  // The menu is placed so that a menu historyWidth_ wide ends 24 pixels left of the frame's right
  // edge, 48 pixels below its top.
  historyMenu_->popup(QPoint(frame.right() + 1 - historyWidth_ - kHistoryRightGap, frame.top() + kHistoryTop));
}

// ---- Open With, learned programs, scanning, help, about ----

void BrowserCommands::OpenWithClick() {
  const QString file = target_.CurrentFilePath();
  // Nothing happens without a selected folder, with an empty path, or when the path is not a
  // regular file.
  if (!target_.HasSelectedFolder() || file.isEmpty() || !QFileInfo(file).isFile()) return;
  const std::optional<LearnedProgram> chosen = services_.chooser.Choose(window_.widget(), file);
  if (!chosen) return;
  // The chosen program is added to the file menu, then started with the arguments it builds for
  // the file.
  fileMenu_->AddLearnedProgram(*chosen);
  services_.starter.Start(chosen->ArgumentsFor(file));
}

void BrowserCommands::OpenWithLearned(const LearnedProgram& program) {
  const QString file = target_.CurrentFilePath();
  // Same checks as OpenWithClick, but the program is already learned and is started without
  // asking.
  if (!target_.HasSelectedFolder() || file.isEmpty() || !QFileInfo(file).isFile()) return;
  services_.starter.Start(program.ArgumentsFor(file));
}

void BrowserCommands::ScanClick() {
  if (!services_.scanner.Available()) return;
  // A cancelled choice is asked again at the next scan.
  if (!scanSource_) scanSource_ = services_.scanner.SelectSource(window_.widget());
  // Still none when the source choice was cancelled; nothing is scanned then.
  if (!scanSource_) return;
  const std::optional<QImage> picture = services_.scanner.Acquire(*scanSource_);
  // A missing or null picture is dropped; a good one goes to the save dialog under a fixed
  // proposed name.
  if (picture && !picture->isNull()) target_.SaveAcquiredPicture(*picture, QStringLiteral("New_Scanned.jpg"));
}

void BrowserCommands::OnHelp() {
  const QString page = HelpPagePath(window_.ProgramFolder());
  // An empty page path means no help page is opened.
  if (!page.isEmpty()) services_.starter.OpenUrl(QUrl::fromLocalFile(page).toString());
}

void BrowserCommands::OnAbout() {
  AboutBox box(window_.widget());
  // exec runs the box's own modal loop; the box is destroyed when this function returns.
  box.exec();
}

// Deleting goes through OnFileCommand, so the same availability check as the menu item applies.
void BrowserCommands::DeleteFiles() { OnFileCommand(fileMenu_->mFile_Delete); }

// ---- Keys ----

KeyState BrowserCommands::CurrentKeyState() const {
  KeyState state;
  state.focus = target_.Focus();
  state.folderSelected = target_.HasSelectedFolder();
  state.pictureShown = target_.PictureShown();
  state.previewVisible = target_.PreviewAreaVisible();
  state.autoScrolling = target_.AutoScrollRunning();
  state.mouseButtonHeld = QGuiApplication::mouseButtons() != Qt::NoButton;
  const QWidget* active = QApplication::activeWindow();
  const QWidget* fullscreen = target_.FullscreenWindow();
  // The viewer counts as active only when it exists and is the application's active window.
  state.fullscreenActive = fullscreen != nullptr && active == fullscreen;
  state.fullscreenSlideShow = target_.FullscreenShowsSlides();
  // With no active window at all, the keys are still treated as the main window's.
  state.activeWindowIsOurs = active == nullptr || active == window_.widget() || state.fullscreenActive;
  return state;
}

bool BrowserCommands::HandleKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  return Run(KeyDownCommand(key, modifiers, CurrentKeyState()));
}
bool BrowserCommands::HandleShortCut(int key, Qt::KeyboardModifiers modifiers) {
  return Run(ShortcutCommand(key, modifiers, CurrentKeyState()));
}
bool BrowserCommands::HandleKeyUp(int key) { return Run(KeyUpCommand(key, CurrentKeyState())); }
bool BrowserCommands::HandleWheel(int notches, bool rightButtonHeld) {
  return Run(WheelCommand(notches, rightButtonHeld));
}

bool BrowserCommands::Run(const KeyDecision& decision) {
  FileMenu& m = *fileMenu_;
  switch (decision.command) {
    case KeyCommand::None: return false;
    case KeyCommand::Consume: return true;
    case KeyCommand::Rename: OnFileCommand(m.mFile_Rename); return true;
    case KeyCommand::Options:
      if (available_.options) emit optionsRequested(false);
      return true;
    case KeyCommand::Rescan: target_.Rescan(); return true;
    case KeyCommand::AutoScrollUp:
      // The key flips the check itself, because ToggleAutoScroll reads the item's check as if a
      // menu click had already flipped it.
      viewMenu_->mView_Scroll->setChecked(!viewMenu_->mView_Scroll->isChecked());
      ToggleAutoScroll(true);
      return true;
    case KeyCommand::Escape: EscapeWork(); return true;
    case KeyCommand::CopyTo: OnFileCommand(m.mFile_CopyTo); return true;
    case KeyCommand::Delete: OnFileCommand(m.mFile_Delete); return true;
    case KeyCommand::DeletePermanently: target_.DeleteSelectedPermanently(); return true;
    case KeyCommand::UndoFileOperation: OnFileCommand(m.mFile_UndoFiles); return true;
    case KeyCommand::MoveTo: OnFileCommand(m.mFile_MoveTo); return true;
    case KeyCommand::Print: OnFileCommand(m.mFile_Print); return true;
    case KeyCommand::ToggleTag: target_.ToggleTagOfSelected(); return true;
    case KeyCommand::SelectAll: OnFileCommand(m.mFile_SelectAll); return true;
    case KeyCommand::ListTagged: OnFileCommand(m.listTaggedAction_); return true;
    case KeyCommand::OpenWith: OnFileCommand(m.mFile_OpenEdit); return true;
    case KeyCommand::CloseWindow: window_.widget()->close(); return true;
    // The range flag set and cleared here makes MoveCurrent extend the selection instead of moving
    // it.
    case KeyCommand::RangeOn: rangeFlag_ = true; return true;
    case KeyCommand::RangeOff: rangeFlag_ = false; return true;
    case KeyCommand::PictureOverThumbnails:
      // The picture is laid over the thumbnails only while the preview pane is hidden.
      if (!target_.PreviewAreaVisible()) target_.ShowPictureOverThumbnails();
      return true;
    case KeyCommand::ZoomDigit: target_.SetPreviewZoomDigit(decision.value); return true;
    case KeyCommand::ZoomIn:
    case KeyCommand::ZoomOut: target_.StepPreviewZoom(decision.command == KeyCommand::ZoomIn); return true;
    case KeyCommand::PreviewFit: target_.ChoosePreviewFit(static_cast<PreviewFit>(decision.value)); return true;
    case KeyCommand::Fullscreen: OnFileCommand(m.slideShowAction_); return true;
    case KeyCommand::Home:
    case KeyCommand::End:
      if (target_.FileCount() > 0) {
        // Home activates index 0 and End the last index; an empty list is left alone.
        target_.ActivateItem(decision.command == KeyCommand::Home ? 0 : target_.FileCount() - 1);
      }
      return true;
    case KeyCommand::TypeAhead: {
      // Next looks for a file matching the typed character; on a match the selection is cleared
      // and the file made current without repainting or scrolling.
      const std::optional<int> found = typeAhead_.Next(QChar(decision.value), target_.FileCount(),
                                                       [this](int i) { return target_.FileNameAt(i); });
      if (found) {
        target_.ClearSelection();
        target_.SetCurrentQuietly(*found);
      }
      return true;
    }
    case KeyCommand::ScrollFaster:
      // The speed stays within 1 to 6: a step above 6 or below 1 is clamped.
      target_.SetAutoScrollSpeed(std::min(target_.AutoScrollSpeed() + 1, kMaxAutoScrollSpeed));
      return true;
    case KeyCommand::ScrollSlower: target_.SetAutoScrollSpeed(std::max(target_.AutoScrollSpeed() - 1, 1)); return true;
    case KeyCommand::Pan: target_.PanPreview(decision.value, decision.value2); return true;
    case KeyCommand::EndPan: target_.EndPreviewPan(); return true;
    case KeyCommand::WheelScroll: target_.WheelPreview(decision.value, decision.value2 != 0); return true;
    case KeyCommand::Enhance: OnFileCommand(m.mFile_Enhance); return true;
    case KeyCommand::SavePicture: OnFileCommand(m.mFile_Save); return true;
    case KeyCommand::PastePicture: OnFileCommand(m.mFile_Paste); return true;
    case KeyCommand::MoveCurrent:
      // A non-zero value2 means whole rows: value -1 with 5 grid columns moves by -5; columns are
      // taken as at least 1.
      MoveCurrent(decision.value2 ? decision.value * std::max(target_.GridColumns(), 1) : decision.value);
      return true;
  }
  return false;
}

void BrowserCommands::EscapeWork() {
  // Escape stops the worker and auto-scrolling if running; the buttons and both menu checks are
  // cleared either way.
  if (target_.ThumbnailWorkerRunning()) target_.StopThumbnailWorker();
  if (target_.AutoScrollRunning()) {
    target_.StopAutoScroll();
    target_.SetAutoScrollSpeed(1);
  }
  target_.SetAutoScrollButtons(false, false);
  viewMenu_->mView_Scroll->setChecked(false);
  viewMenu_->mView_Scroll2->setChecked(false);
}

void BrowserCommands::MoveCurrent(int delta) {
  const std::optional<ArrowMove> move = StepCurrent(target_.CurrentIndex(), delta, target_.FileCount(), rangeFlag_,
                                                    target_.FirstSelected(), target_.LastSelected());
  if (!move) return;
  // A plain move activates the new item; an extending move clears the selection, makes the item
  // current quietly and selects the range.
  if (!move->extends) {
    target_.ActivateItem(move->current);
    return;
  }
  target_.ClearSelection();
  target_.SetCurrentQuietly(move->current);
  target_.SelectRange(move->selectFirst, move->selectLast);
}

bool BrowserCommands::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Every other event type passes on untouched.
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::Wheel) return false;
  // The viewer handles its own keys; only the form's shortcuts (Del) reach here.
  if (watched == target_.FullscreenWindow() && type == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The viewer's key presses go only to the shortcut table; a key that table does not handle
    // stays with the viewer.
    return HandleShortCut(key->key(), key->modifiers());
  }
  if (!OwnsWidget(watched)) return false;
  if (type == QEvent::Wheel) {
    // The wheel is taken only over the preview area; elsewhere it reaches the control as usual.
    if (!IsWithin(watched, window_.PreviewArea())) return false;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    // Touchpads send parts of a notch; they add up to whole steps.
    wheelDelta_ += wheel->angleDelta().y();
    // Example: three touchpad events of 40 add up to 120, one notch, leaving 0; a total of -150
    // gives -1 notch and leaves -30, since integer division truncates toward zero.
    const int notches = wheelDelta_ / QWheelEvent::DefaultDeltasPerStep;
    wheelDelta_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0) HandleWheel(notches, wheel->buttons() & Qt::RightButton);
    // A wheel event over the preview is consumed even when it adds up to less than a notch.
    return true;
  }
  // Keys travel up the parents when a control ignores them; the form sees
  // each key once, at the control that has the focus.
  QWidget* focus = QApplication::focusWidget();
  // With no focus widget the main window itself is the one place a key is handled.
  if (watched != (focus ? static_cast<QObject*>(focus) : window_.widget())) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Auto-repeat releases are ignored, so a held key gives a single key-up.
  if (type == QEvent::KeyRelease) return !key->isAutoRepeat() && HandleKeyUp(key->key());
  // The shortcut table is asked first; the key-down table sees only keys that no shortcut took.
  if (HandleShortCut(key->key(), key->modifiers())) return true;
  return HandleKeyDown(key->key(), key->modifiers());
}

}  // namespace orvane
