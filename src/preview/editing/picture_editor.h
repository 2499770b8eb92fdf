#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>

#include "imaging/bitmap.h"
#include "preview/editing/enhance_worker.h"

class QWidget;

namespace orvane {

class EditorHost;
class EnhancePanel;
class FloatingCopy;
class PreviewDrawer;
class PreviewPane;
class SelectionFrame;
struct PreviewViewState;

// Editing the previewed picture: the enhancement panel's recomputations, the
// selection with crop, copy and paste through the clipboard, floating copies
// and their merge, quarter turns, revert and saving. The working copy is
// always computed from the base, the picture as loaded; a crop, a quarter
// turn or a merge makes the picture shown the new base and puts the bars
// back, so no adjustment is ever applied twice. The panel, the selection
// rectangle and the floating copies are the editor's and go with it.
class PictureEditor : public QObject {
  Q_OBJECT
 public:
  PictureEditor(PreviewViewState& view, PreviewDrawer& drawer, PreviewPane& pane, EditorHost& host,
                QWidget* panelParent);
  ~PictureEditor() override;

  EnhancePanel& panel() { return *panel_; }

  // "Enhance..." and "Enhance Image...": shows or hides the panel; hides it
  // for a media file and does nothing without a picture. The panel's new
  // visibility.
  bool ToggleEnhancePanel();
  void HideEnhancePanel();
  // `FlipPicture` and `RotateQuarter`, also for the other places that offer them.
  void FlipPicture(bool horizontal);
  void RotateQuarter();
  // `Btn_Img_SelectClick`: the selection rectangle, 120 × 80 in the middle of the pane.
  void ToggleSelection();
  void CopyPicture();
  void PastePicture();
  // Frees the floating copy pressed last (or the first one).
  void ClearFloatingCopy();
  void MergeCopies();
  void CropPicture();
  // "Revert to original": everything undone, the file read again.
  void RevertPicture();
  // "&Save": the save dialog, then the edited picture written by extension.
  void SavePictureAs();
  // Writes what "&Save" would write to `path`; false (and the user told why) on failure.
  bool SaveEditedPicture(const QString& path);

  bool panelVisible() const;
  bool selectionVisible() const;
  bool hasFloatingCopies() const;
  // The picture shown differs from the file: adjusted, cropped, turned or merged.
  bool edited() const;
  bool hasPicture() const;
  // A recomputation of the working copy runs.
  bool computing() const { return worker_->busy(); }
  // The rectangle of the selection on the pane, empty when hidden.
  QRect selectionBounds() const;

 signals:
  void panelVisibilityChanged(bool visible);
  // A right press on the selection ("Copy", "Paste", "Crop") or on a
  // floating copy ("Clear Selection"): the menu at `globalPos`.
  void selectionMenuRequested(const QPoint& globalPos);
  void copyMenuRequested(const QPoint& globalPos);
  // The picture shown changed: whoever else draws it (the viewer) draws it again.
  void shownPictureChanged();

 private:
  void OnNewPicture();
  void OnSettingsChanged();
  void OnOutcome(EnhanceOutcome outcome);
  // The base, made from the preview surface on first need; null without a picture.
  std::shared_ptr<const Bitmap> Base();
  // The picture on screen: the working copy, else the base.
  const Bitmap* Shown();
  // The picture shown becomes the base: the bars go back to their start.
  void Rebase(Bitmap picture);
  void FreeFloatingCopies();
  // Notices a picture the drawer loaded behind the editor's back (the viewer).
  void FollowDrawer();
  void Repaint();

  PreviewViewState& view_;
  PreviewDrawer& drawer_;
  PreviewPane& pane_;
  EditorHost& host_;
  EnhancePanel* panel_ = nullptr;
  SelectionFrame* selection_ = nullptr;
  QPointer<FloatingCopy> currentCopy_;
  std::shared_ptr<const Bitmap> base_;
  std::uint64_t baseGeneration_ = 0;
  std::uint64_t knownPictureGeneration_ = 0;
  bool rebased_ = false;
  QString lastSaveFolder_;
  std::unique_ptr<EnhanceWorker> worker_;
};

}  // namespace orvane
