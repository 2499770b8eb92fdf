/*
 * Builds the fit menu, the zoom menu with its linear/non-linear submenu, and a context menu
 * sharing their actions, all parented to the given widget. Each choice is a checkable action in a
 * group, and its trigger emits fitChosen, zoomChosen or zoomOptionChosen. Nothing here changes the
 * view. ShowViewState sets the checks from the view values at construction and whenever a menu is
 * about to show.
 */
#include "preview/preview_menus.h"

#include <QActionGroup>
#include <QMenu>
#include <QWidget>

namespace orvane {
namespace {

// These follow the order of kZoomMenuTags, so caption i belongs to tag i.
constexpr std::array<const char*, 8> kZoomCaptions{"zoom 5x", "zoom 4x", "zoom 3x", "zoom 2x",
                                                    "zoom 1x", "zoom 1/2x", "zoom 1/4x", "zoom 1/8x"};

// Adds a checkable item kept exclusive by its group; the object name lets it be found by name.
QAction* AddChoice(QMenu* menu, QActionGroup* group, const char* objectName, const QString& caption,
                   const QKeySequence& shortcut = {}) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QLatin1String(objectName));
  action->setCheckable(true);
  // Shown in the menu and working while it is open; the window's key table
  // decides what the bare letters do elsewhere.
  action->setShortcut(shortcut);
  action->setShortcutContext(Qt::WidgetShortcut);
  group->addAction(action);
  return action;
}

}  // namespace

PreviewMenus::PreviewMenus(const PreviewViewState& view, QWidget* parent) : QObject(parent), view_(view) {
  Menu_Preview = new QMenu(parent);
  Menu_Preview->setObjectName(QStringLiteral("Menu_Preview"));
  auto* fits = new QActionGroup(Menu_Preview);
  mPrev_FitN = AddChoice(Menu_Preview, fits, "mPrev_FitN", tr("Actual Size"), Qt::Key_N);
  mPrev_FitA = AddChoice(Menu_Preview, fits, "mPrev_FitA", tr("Fit Auto"), Qt::Key_A);
  mPrev_FitW = AddChoice(Menu_Preview, fits, "mPrev_FitW", tr("Fit Width"), Qt::Key_W);
  mPrev_FitH = AddChoice(Menu_Preview, fits, "mPrev_FitH", tr("Fit Height"), Qt::Key_H);
  Menu_Preview->addSeparator();
  saveAsWallpaperAction_ = Menu_Preview->addAction(tr("Set as Wallpaper"));
  saveAsWallpaperAction_->setObjectName(QStringLiteral("saveAsWallpaperAction"));
  saveAsWallpaperAction_->setEnabled(false);
  Menu_Preview->addSeparator();
  const std::array<std::pair<QAction*, PreviewFit>, 4> fitItems{{{mPrev_FitN, PreviewFit::kNone},
                                                                  {mPrev_FitA, PreviewFit::kAuto},
                                                                  {mPrev_FitW, PreviewFit::kWidth},
                                                                  {mPrev_FitH, PreviewFit::kHeight}}};
  for (const auto& [action, fit] : fitItems) {
    // The init-capture copies the binding, which a C++17 lambda cannot capture directly.
    connect(action, &QAction::triggered, this, [this, fit = fit] { emit fitChosen(fit); });
  }

  Menu_Zoom = new QMenu(parent);
  Menu_Zoom->setObjectName(QStringLiteral("Menu_Zoom"));
  auto* zooms = new QActionGroup(Menu_Zoom);
  for (std::size_t i = 0; i < ZoomItems.size(); ++i) {
    const int tag = kZoomMenuTags[i];
    // For example, tag 500 gives the name "MenuZoom_500".
    const QByteArray name = "MenuZoom_" + QByteArray::number(tag);
    ZoomItems[i] = AddChoice(Menu_Zoom, zooms, name.constData(), QString::fromLatin1(kZoomCaptions[i]));
    // ShowViewState compares this tag with the zoom times 1000.
    ZoomItems[i]->setData(tag);
    connect(ZoomItems[i], &QAction::triggered, this, [this, tag] { emit zoomChosen(tag); });
  }
  // An item checked by the view may go unchecked when the zoom moves on.
  zooms->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  Menu_ZoomOptions = Menu_Zoom->addMenu(tr("Zoom options"));
  Menu_ZoomOptions->setObjectName(QStringLiteral("Menu_ZoomOptions"));
  Menu_ZoomOptions->menuAction()->setShortcut(Qt::Key_F4);
  Menu_ZoomOptions->menuAction()->setShortcutContext(Qt::WidgetShortcut);
  auto* kinds = new QActionGroup(Menu_ZoomOptions);
  mZoom_Linear = AddChoice(Menu_ZoomOptions, kinds, "mZoom_Linear", tr("Linear zoom"));
  mZoom_NonLinear = AddChoice(Menu_ZoomOptions, kinds, "mZoom_NonLinear", tr("Non Linear zoom"));
  connect(mZoom_Linear, &QAction::triggered, this, [this] { emit zoomOptionChosen(true); });
  connect(mZoom_NonLinear, &QAction::triggered, this, [this] { emit zoomOptionChosen(false); });

  Menu_Zoom->setTitle(tr("Zoom"));
  Menu_PreviewContext = new QMenu(parent);
  Menu_PreviewContext->setObjectName(QStringLiteral("Menu_PreviewContext"));
  // The context menu holds the same action objects, so their checks, groups and signals are shared
  // with the fit menu.
  Menu_PreviewContext->addActions(Menu_Preview->actions());
  Menu_PreviewContext->addMenu(Menu_Zoom);

  // Each of the three menus refreshes the checks before it opens, since the view may have changed
  // since the last time.
  for (QMenu* menu : {Menu_Preview, Menu_Zoom, Menu_PreviewContext}) {
    connect(menu, &QMenu::aboutToShow, this, &PreviewMenus::ShowViewState);
  }
  // This sets the checks before any menu first shows.
  ShowViewState();
}

void PreviewMenus::ShowViewState() {
  switch (view_.FitMode) {
    case PreviewFit::kNone: mPrev_FitN->setChecked(true); break;
    case PreviewFit::kAuto: mPrev_FitA->setChecked(true); break;
    case PreviewFit::kWidth: mPrev_FitW->setChecked(true); break;
    case PreviewFit::kHeight: mPrev_FitH->setChecked(true); break;
  }
  for (QAction* item : ZoomItems) {
    // A zoom item is checked only at no fit and on an exact match: a zoom of 0.5 times 1000 gives
    // 500 and checks "zoom 1/2x", while 0.3 checks none.
    item->setChecked(view_.FitMode == PreviewFit::kNone && view_.ZoomFactor * 1000 == item->data().toInt());
  }
  (view_.LinearZoom ? mZoom_Linear : mZoom_NonLinear)->setChecked(true);
}

}  // namespace orvane
