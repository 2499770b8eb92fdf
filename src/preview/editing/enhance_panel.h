#pragma once

#include <QWidget>

#include "preview/editing/enhance_settings.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace orvane {

// `Panel_Edit`: the bars and buttons of the enhancement panel. It keeps the
// positions and flip states and says when the user changed one; the
// picture work is the editor's.
class EnhancePanel : public QWidget {
  Q_OBJECT
 public:
  explicit EnhancePanel(QWidget* parent = nullptr);

  EnhanceSettings Settings() const;
  // `ResetEnhanceControls`: every bar back to its start except the motion
  // blur's, flips undone; nothing is recomputed.
  void ResetEnhanceControls();
  void SetMergeEnabled(bool enabled);

  QScrollBar* scb_Bright = nullptr;
  QScrollBar* scb_Contrast = nullptr;
  QScrollBar* scb_Red = nullptr;
  QScrollBar* scb_Green = nullptr;
  QScrollBar* scb_Blue = nullptr;
  QCheckBox* Chk_LockRGB = nullptr;
  QScrollBar* scb_Img_Sharp = nullptr;
  QScrollBar* motionBlurBar_ = nullptr;  // `ScrollBar2`
  QScrollBar* scb_Img_Rotate = nullptr;
  QLabel* lbl_Bright = nullptr;
  QLabel* lbl_Contrast = nullptr;
  QLabel* Lbl_R = nullptr;
  QLabel* Lbl_G = nullptr;
  QLabel* Lbl_B = nullptr;
  QLabel* Lbl_Sharp = nullptr;
  QLabel* motionBlurLabel_ = nullptr;
  QLabel* Lbl_Rotate = nullptr;
  QPushButton* Btn_FlipH = nullptr;
  QPushButton* Btn_FlipV = nullptr;
  QPushButton* Btn_Img_Rotate = nullptr;
  QPushButton* Btn_Undo = nullptr;
  QPushButton* Btn_Img_Select = nullptr;
  QPushButton* Btn_Merge = nullptr;
  QPushButton* closeButton_ = nullptr;  // `SpeedButton2`

 signals:
  // A bar moved or a flip button was pressed by the user: recompute.
  void settingsChanged();
  void quarterTurnRequested();
  void revertRequested();
  void selectToolRequested();
  void mergeRequested();
  void closeRequested();

 private:
  // `scb_BrightChange` and `ScrollBar2Change`.
  void OnBarChanged(QScrollBar* bar);
  void ShowLabels();
  QScrollBar* AddBar(const char* name, const QString& hint, Qt::Orientation orientation, int minimum, int maximum,
                     int single, int page, int initial);

  bool quiet_ = false;  // the program itself sets positions
  bool motionOnly_ = false;
  bool flipHorizontal_ = false;
  bool flipVertical_ = false;
};

}  // namespace orvane
