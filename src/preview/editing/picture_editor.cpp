/*
 * The editor keeps a shared base bitmap, made from the drawer's full-size surface. It sends that
 * base to the enhance worker together with the panel's settings and a base generation number. An
 * outcome whose generation still matches becomes the drawer's edit bitmap. Crop, quarter turn and
 * merge all go through Rebase, which writes the shown picture back into the drawer, bumps the
 * generation so that late outcomes are dropped, and resets the panel. Before using the base, the
 * drawer's picture generation is compared with the last one recorded, so that a picture loaded
 * elsewhere discards the stale base. Floating copies are not listed anywhere: they are found as
 * FloatingCopy children of the pane.
 */
#include "preview/editing/picture_editor.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>

#include <utility>

#include "imaging/bitmap_conversion.h"
#include "imaging/draw/qimage_conversion.h"
#include "imaging/image_limits.h"
#include "imaging/processing/quarter_turn.h"
#include "preview/editing/edited_picture_writer.h"
#include "preview/editing/editor_host.h"
#include "preview/editing/enhance_panel.h"
#include "preview/editing/movable_frame.h"
#include "preview/editing/pane_mapping.h"
#include "preview/editing/picture_save_dialog.h"
#include "preview/preview_drawer.h"
#include "preview/preview_pane.h"

namespace orvane {
namespace {

// The size ToggleSelection gives the selection rectangle when it centres it on the pane.
constexpr QSize kSelectionSize(120, 80);
// The pane position of the top-left corner of every newly pasted copy.
constexpr QPoint kPastePlace(2, 2);
// Twenty-four bits a pixel, the three bytes a pixel that CopyOfPart copies.
constexpr int kPictureDepth = 24;

// Nothing is clipped here, so `part` must lie inside `picture`; callers get it from
// SelectionInPicture, which clips. When allocation fails, the empty bitmap is returned, and Rebase
// ignores that.
Bitmap CopyOfPart(const Bitmap& picture, const QRect& part) {
  Bitmap out;
  if (!out.allocate(part.width(), part.height(), kPictureDepth)) return out;
  const std::size_t bytes = static_cast<std::size_t>(part.width()) * 3;
  for (int y = 0; y < part.height(); ++y) {
    // The 3 * left offset skips the columns left of the part: a part at x = 10 that is 5 wide
    // copies bytes 30 to 44 of each source row.
    std::copy_n(picture.row(part.top() + y) + 3 * part.left(), bytes, out.row(y));
  }
  return out;
}

}  // namespace

PictureEditor::PictureEditor(PreviewViewState& view, PreviewDrawer& drawer, PreviewPane& pane, EditorHost& host,
                             QWidget* panelParent)
    : view_(view), drawer_(drawer), pane_(pane), host_(host) {
  panel_ = new EnhancePanel(panelParent);
  panel_->hide();
  selection_ = new SelectionFrame(&pane_);
  selection_->hide();
  // Every result the worker produces reaches OnOutcome, which checks it against the current base
  // generation.
  worker_ = std::make_unique<EnhanceWorker>([this](EnhanceOutcome outcome) { OnOutcome(std::move(outcome)); });
  // Seeded from the drawer's current picture so that FollowDrawer reacts only to later loads.
  knownPictureGeneration_ = drawer_.picture().generation();
  connect(&pane_, &PreviewPane::newPictureShown, this, &PictureEditor::OnNewPicture);
  connect(panel_, &EnhancePanel::settingsChanged, this, &PictureEditor::OnSettingsChanged);
  connect(panel_, &EnhancePanel::quarterTurnRequested, this, &PictureEditor::RotateQuarter);
  connect(panel_, &EnhancePanel::revertRequested, this, &PictureEditor::RevertPicture);
  connect(panel_, &EnhancePanel::selectToolRequested, this, &PictureEditor::ToggleSelection);
  connect(panel_, &EnhancePanel::mergeRequested, this, &PictureEditor::MergeCopies);
  connect(panel_, &EnhancePanel::closeRequested, this, &PictureEditor::HideEnhancePanel);
  // A release only repaints the selection frame.
  connect(selection_, &MovableFrame::released, selection_, qOverload<>(&QWidget::update));
  // Only a right press asks the owner for the selection's context menu.
  connect(selection_, &MovableFrame::pressed, this, [this](Qt::MouseButton button, const QPoint& globalPos) {
    if (button == Qt::RightButton) emit selectionMenuRequested(globalPos);
  });
}

PictureEditor::~PictureEditor() {
  // The worker's thread goes first: its outcomes would reach a half-gone editor.
  worker_.reset();
  // The copies and the selection frame are children of the pane, not of the editor, so they are
  // deleted explicitly here.
  qDeleteAll(pane_.findChildren<FloatingCopy*>());
  delete selection_;
  delete panel_;
}

bool PictureEditor::hasPicture() const { return drawer_.HasPicture(); }
// isVisibleTo the parent stays true while a hidden ancestor hides the panel, so this reports the
// panel's own shown state.
bool PictureEditor::panelVisible() const { return panel_->isVisibleTo(panel_->parentWidget()); }
bool PictureEditor::selectionVisible() const { return selection_->isVisibleTo(&pane_); }
QRect PictureEditor::selectionBounds() const { return selectionVisible() ? selection_->geometry() : QRect(); }

bool PictureEditor::hasFloatingCopies() const { return !pane_.findChildren<FloatingCopy*>().isEmpty(); }

bool PictureEditor::edited() const {
  // Edited after a rebase or while a worker result sits in the drawer; RevertPicture and
  // OnNewPicture clear both.
  return hasPicture() && (rebased_ || !drawer_.picture().EditBitmap().empty());
}

void PictureEditor::Repaint() {
  pane_.update();
  emit shownPictureChanged();
}

// Unlike OnNewPicture, this keeps rebased_, the panel settings and the floating copies. Bumping
// baseGeneration_ makes OnOutcome drop results computed from the old base.
void PictureEditor::FollowDrawer() {
  if (drawer_.picture().generation() == knownPictureGeneration_) return;
  base_.reset();
  ++baseGeneration_;
  worker_->DropWaiting();
  knownPictureGeneration_ = drawer_.picture().generation();
}

std::shared_ptr<const Bitmap> PictureEditor::Base() {
  // Edits start from the picture as stored, not from a copy reduced for the screen.
  drawer_.EnsureFullSize();
  // Runs after EnsureFullSize so that any change EnsureFullSize makes to the drawer's picture is
  // noticed before the base is reused.
  FollowDrawer();
  if (!drawer_.HasPicture()) return nullptr;
  // The base is made once per drawer picture. Requests hold their own shared_ptr, so a running
  // computation keeps its bitmap alive after base_ is reset.
  if (!base_) {
    Bitmap made = BitmapFromDib(drawer_.picture().Surface());
    if (made.empty()) return nullptr;
    base_ = std::make_shared<const Bitmap>(std::move(made));
  }
  return base_;
}

const Bitmap* PictureEditor::Shown() {
  const std::shared_ptr<const Bitmap> base = Base();
  if (!base) return nullptr;
  const Bitmap& edit = drawer_.picture().EditBitmap();
  // An empty edit bitmap means no worker result is applied, so the base is what is on screen.
  return edit.empty() ? base.get() : &edit;
}

// A newly shown picture resets everything the editor holds, rebased_ included.
void PictureEditor::OnNewPicture() {
  FreeFloatingCopies();
  panel_->ResetEnhanceControls();
  rebased_ = false;
  base_.reset();
  ++baseGeneration_;
  worker_->DropWaiting();
  knownPictureGeneration_ = drawer_.picture().generation();
}

bool PictureEditor::ToggleEnhancePanel() {
  if (host_.CurrentIsMedia()) {
    HideEnhancePanel();
    return false;
  }
  // Without a picture the panel is left as it is; only the selection goes, and the current
  // visibility is returned.
  if (!hasPicture()) {
    selection_->hide();
    return panelVisible();
  }
  if (panelVisible()) {
    HideEnhancePanel();
    return false;
  }
  panel_->show();
  panel_->raise();
  emit panelVisibilityChanged(true);
  return true;
}

void PictureEditor::HideEnhancePanel() {
  // The selection is hidden even when the panel already is; the signal fires only on a real
  // change.
  selection_->hide();
  if (!panelVisible()) return;
  panel_->hide();
  emit panelVisibilityChanged(false);
}

void PictureEditor::OnSettingsChanged() {
  const std::shared_ptr<const Bitmap> base = Base();
  if (!base) return;
  // Each settings change sends a new request tagged with the current base generation.
  worker_->Request({base, panel_->Settings(), baseGeneration_});
}

void PictureEditor::OnOutcome(EnhanceOutcome outcome) {
  FollowDrawer();
  // Stale outcomes, and outcomes without a picture, change nothing.
  if (outcome.baseGeneration != baseGeneration_ || !outcome.picture) return;
  // Settings that differ from a default EnhanceSettings only in motionBlur discard the edit
  // bitmap, so the base is shown again.
  if (outcome.settings == EnhanceSettings{.motionBlur = outcome.settings.motionBlur}) {
    drawer_.picture().DiscardEditBitmap();
  } else {
    drawer_.picture().SetEditBitmap(std::move(outcome.picture).value());
  }
  // Recorded after the editor's own change to the drawer's picture, so that FollowDrawer does not
  // take it for a new load.
  knownPictureGeneration_ = drawer_.picture().generation();
  Repaint();
}

// The flip is done by clicking the panel's button, so it takes the same path as a press of that
// button.
void PictureEditor::FlipPicture(bool horizontal) {
  if (!hasPicture()) return;
  (horizontal ? panel_->Btn_FlipH : panel_->Btn_FlipV)->click();
}

// An empty picture, or a failed conversion to a surface, leaves the drawer, the base and the panel
// unchanged.
void PictureEditor::Rebase(Bitmap picture) {
  if (picture.empty()) return;
  PackedDib surface = DibFromBitmap(picture);
  if (surface.empty()) return;
  drawer_.picture().Replace(std::move(surface));
  base_ = std::make_shared<const Bitmap>(std::move(picture));
  ++baseGeneration_;
  worker_->DropWaiting();
  // Read after Replace, which is the editor's own change to the drawer's picture.
  knownPictureGeneration_ = drawer_.picture().generation();
  // The adjustments are now part of the new base, so the controls return to their start rather
  // than applying them a second time.
  panel_->ResetEnhanceControls();
  rebased_ = true;
}

void PictureEditor::RotateQuarter() {
  const Bitmap* shown = Shown();
  if (!shown) return;
  // The turn starts from the shown picture, adjustments included, and Rebase makes that the new
  // base.
  auto turned = RotateDdb90(kPictureDepth, *shown);
  if (!turned) return;
  Rebase(std::move(turned).value());
  Repaint();
}

void PictureEditor::ToggleSelection() {
  if (selectionVisible()) {
    selection_->hide();
    return;
  }
  // The rectangle is centred: a 400 × 300 pane puts its top-left corner at (140, 110).
  selection_->setGeometry(QRect(QPoint((pane_.width() - kSelectionSize.width()) / 2,
                                       (pane_.height() - kSelectionSize.height()) / 2),
                                kSelectionSize));
  selection_->show();
  selection_->raise();
}

// A crop needs a visible selection that covers at least one picture pixel. Floating copies are
// freed and the pan is reset because the picture's size changes.
void PictureEditor::CropPicture() {
  const Bitmap* shown = Shown();
  if (!shown || !selectionVisible()) return;
  const std::optional<QRect> part =
      SelectionInPicture(selection_->geometry(), view_, QSize(shown->width(), shown->height()));
  if (!part) return;
  Rebase(CopyOfPart(*shown, *part));
  selection_->hide();
  FreeFloatingCopies();
  view_.ResetPan();
  Repaint();
}

void PictureEditor::CopyPicture() {
  const Bitmap* shown = Shown();
  if (!shown) return;
  QImage copied;
  // With a visible selection only the part under it is copied; a selection off the picture copies
  // nothing.
  if (selectionVisible()) {
    const std::optional<QRect> part =
        SelectionInPicture(selection_->geometry(), view_, QSize(shown->width(), shown->height()));
    if (!part) return;
    copied = ToQImage(CopyOfPart(*shown, *part));
  } else {
    copied = ToQImage(*shown);
  }
  if (copied.isNull()) return;
  QGuiApplication::clipboard()->setImage(copied.convertToFormat(QImage::Format_RGB32));
}

void PictureEditor::PastePicture() {
  if (!Shown()) return;
  const QImage pasted = QGuiApplication::clipboard()->image();
  if (pasted.isNull()) return;
  // Pictures the image limits refuse are reported to the user instead of pasted.
  if (!DefaultImageLimits().admits(pasted.width(), pasted.height())) {
    host_.ShowError(tr("The picture on the clipboard is too large to paste."));
    return;
  }
  auto* copy = new FloatingCopy(pasted.convertToFormat(QImage::Format_RGB32), &pane_);
  // The copy's pane size follows the view's zoom, so it matches the picture's scale on screen.
  copy->setGeometry(QRect(kPastePlace, PastedSize(pasted.size(), view_)));
  // A press makes this copy the current one for ClearFloatingCopy; a right press also asks for the
  // copy menu.
  connect(copy, &MovableFrame::pressed, this, [this, copy](Qt::MouseButton button, const QPoint& globalPos) {
    currentCopy_ = copy;
    if (button == Qt::RightButton) emit copyMenuRequested(globalPos);
  });
  copy->show();
  copy->raise();
  currentCopy_ = copy;
  panel_->SetMergeEnabled(true);
}

void PictureEditor::ClearFloatingCopy() {
  const QList<FloatingCopy*> copies = pane_.findChildren<FloatingCopy*>();
  if (copies.isEmpty()) return;
  // currentCopy_ is a QPointer and becomes null if its copy was deleted; the first copy found is
  // then freed instead.
  FloatingCopy* gone = currentCopy_ ? currentCopy_.data() : copies.constFirst();
  delete gone;
  currentCopy_ = nullptr;
  // Merge stays enabled only while copies remain.
  panel_->SetMergeEnabled(hasFloatingCopies());
}

void PictureEditor::FreeFloatingCopies() {
  qDeleteAll(pane_.findChildren<FloatingCopy*>());
  currentCopy_ = nullptr;
  panel_->SetMergeEnabled(false);
}

// Copies are painted onto the shown picture, including its adjustments, and the result becomes the
// new base.
void PictureEditor::MergeCopies() {
  const Bitmap* shown = Shown();
  if (!shown || !hasFloatingCopies()) return;
  QImage canvas = ToQImage(*shown).convertToFormat(QImage::Format_RGB32);
  {
    QPainter painter(&canvas);
    // Bottom to top, as they lie on the pane.
    for (QObject* child : pane_.children()) {
      const auto* copy = qobject_cast<FloatingCopy*>(child);
      // drawImage scales the copy to its rectangle in the picture, so a copy resized on the pane
      // lands at that size. A rectangle hanging over the edge is clipped by the painter.
      if (copy) painter.drawImage(PaneRectInPicture(copy->geometry(), view_), copy->picture());
    }
  }
  Bitmap merged = BitmapFromQImage(canvas);
  // The copies are freed before Rebase.
  FreeFloatingCopies();
  selection_->hide();
  Rebase(std::move(merged));
  Repaint();
}

void PictureEditor::RevertPicture() {
  FreeFloatingCopies();
  panel_->ResetEnhanceControls();
  drawer_.picture().DiscardEditBitmap();
  base_.reset();
  ++baseGeneration_;
  worker_->DropWaiting();
  rebased_ = false;
  // The pan is reset because a crop or a turn may have changed the picture's size.
  view_.ResetPan();
  // The next paint reads the file again, as stored.
  drawer_.ForgetPicture();
  Repaint();
}

void PictureEditor::SavePictureAs() {
  if (!edited()) return;
  const std::string current = view_.LastDrawnName;
  const QString name = QFileInfo(QString::fromStdString(current)).fileName();
  // The first save proposes the host's selected folder; later saves propose the folder of the last
  // save.
  if (lastSaveFolder_.isEmpty()) lastSaveFolder_ = host_.SelectedFolder();
  const QString path = AskSavePicturePath(pane_.window(), name, lastSaveFolder_);
  if (path.isEmpty()) return;
  lastSaveFolder_ = QFileInfo(path).absolutePath();
  // Failures are reported inside SaveEditedPicture, so its result is not needed here.
  SaveEditedPicture(path);
}

bool PictureEditor::SaveEditedPicture(const QString& path) {
  const Bitmap* shown = Shown();
  if (!shown) return false;
  const Status<ImagingError> written = WriteEditedPicture(path.toStdString(), *shown);
  if (!written) {
    // An unsupported format with an unknown extension gets the list of writable extensions; any
    // other failure gets the error's own text.
    const QString why = written.error() == ImagingError::kUnsupported && !IsWritableExtension(path.toStdString())
                            ? tr("Pictures are saved as .bmp, .gif, .jpg, .png or .tif; \"%1\" names none of them.")
                                  .arg(QFileInfo(path).fileName())
                            : QString::fromUtf8(ImagingErrorText(written.error()));
    host_.ShowError(tr("The picture was not saved: %1").arg(why));
    return false;
  }
  host_.PictureSaved(path);
  return true;
}

}  // namespace orvane
