/*
 * Checks that PreviewMenus builds its fit, zoom, zoom-option and right-click menus with the
 * expected captions, order, shortcuts and enabled state. It also checks that picking an entry
 * comes out as a zoomChosen or fitChosen signal, and that the check marks follow PreviewViewState
 * only when ShowViewState is called.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QWidget>

#include "preview/preview_menus.h"
#include "qt_test_application.h"

namespace orvane {
namespace {

// Separators are written as "-", so one list shows both the captions and where the menu breaks
// between groups.
QStringList Captions(const QMenu* menu) {
  QStringList captions;
  for (const QAction* action : menu->actions()) captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return captions;
}

TEST(PreviewMenus, CarryTheirCaptionsInOrder) {
  QWidget owner;
  PreviewViewState view;
  // Every menu reads the same view object, so later changes to it only need ShowViewState to show.
  PreviewMenus menus(view, &owner);
  EXPECT_EQ(Captions(menus.Menu_Preview), (QStringList{"Actual Size", "Fit Auto", "Fit Width", "Fit Height", "-",
                                                       "Set as Wallpaper", "-"}));
  EXPECT_EQ(menus.mPrev_FitN->shortcut(), QKeySequence(Qt::Key_N));
  EXPECT_EQ(menus.mPrev_FitH->shortcut(), QKeySequence(Qt::Key_H));
  EXPECT_FALSE(menus.saveAsWallpaperAction_->isEnabled());
  EXPECT_EQ(Captions(menus.Menu_Zoom), (QStringList{"zoom 5x", "zoom 4x", "zoom 3x", "zoom 2x", "zoom 1x",
                                                    "zoom 1/2x", "zoom 1/4x", "zoom 1/8x", "Zoom options"}));
  EXPECT_EQ(Captions(menus.Menu_ZoomOptions), (QStringList{"Linear zoom", "Non Linear zoom"}));
  // The right click's menu: the fit menu's entries, then the zoom menu.
  EXPECT_EQ(Captions(menus.Menu_PreviewContext), (QStringList{"Actual Size", "Fit Auto", "Fit Width", "Fit Height",
                                                              "-", "Set as Wallpaper", "-", "Zoom"}));
}

TEST(PreviewMenus, ChoicesComeOutAsSignalsAndChecksFollowTheView) {
  QWidget owner;
  PreviewViewState view;
  PreviewMenus menus(view, &owner);
  // A fresh PreviewViewState checks Fit Auto and non-linear zoom.
  EXPECT_TRUE(menus.mPrev_FitA->isChecked());
  EXPECT_TRUE(menus.mZoom_NonLinear->isChecked());

  QList<int> zooms;
  QList<PreviewFit> fits;
  QObject::connect(&menus, &PreviewMenus::zoomChosen, [&](int tag) { zooms << tag; });
  QObject::connect(&menus, &PreviewMenus::fitChosen, [&](PreviewFit fit) { fits << fit; });
  // ZoomItems[6] is "zoom 1/4x", and its tag comes out as 250, a thousandth-based factor.
  menus.ZoomItems[6]->trigger();
  menus.mPrev_FitW->trigger();
  EXPECT_EQ(zooms, QList<int>{250});
  EXPECT_EQ(fits, QList<PreviewFit>{PreviewFit::kWidth});

  // These changes don't reach the check marks by themselves; ShowViewState reads them back.
  view.FitMode = PreviewFit::kNone;
  view.ZoomFactor = 0.5;
  view.LinearZoom = true;
  menus.ShowViewState();
  EXPECT_TRUE(menus.mPrev_FitN->isChecked());
  EXPECT_FALSE(menus.mPrev_FitW->isChecked());
  // ZoomItems[5] is "zoom 1/2x", which matches ZoomFactor 0.5.
  EXPECT_TRUE(menus.ZoomItems[5]->isChecked());
  EXPECT_TRUE(menus.mZoom_Linear->isChecked());
  // A zoom between the fixed ones checks none of them.
  view.ZoomFactor = 0.6;
  menus.ShowViewState();
  for (const QAction* item : menus.ZoomItems) EXPECT_FALSE(item->isChecked());
}

}  // namespace
}  // namespace orvane
