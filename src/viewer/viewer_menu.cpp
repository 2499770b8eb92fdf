/*
 * Builds the fullscreen viewer's context menu and decides where it opens. The constructor adds
 * every item through Add or Separator, which record each action with a group number and a media
 * flag in entries_. ShowForm later shows or hides entries by those two values, so one QMenu serves
 * the complete, short and media forms. Popup picks the form from the media flag and the "Complete
 * menu" check, remembers the pointer so that toggling that item can reopen the menu in its new
 * form, and places the menu with ViewerMenuPlace.
 */
#include "viewer/viewer_menu.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QWidget>

namespace orvane {
namespace {

// Groups that decide the short menu: stepping, the form switch and the exit.
constexpr int kStepGroup = 20;
constexpr int kExitGroup = 40;

// How far the menu opens left of the pointer, and above it so that the
// pointer lands on its middle (complete) or first item (short).
constexpr int kLeftOfPointer = 12;
// The complete form is lifted by kAboveComplete only when kCompleteBelow pixels below the pointer
// and kAboveComplete pixels above it both stay on the screen.
constexpr int kAboveComplete = 132;
constexpr int kCompleteBelow = 204;
constexpr int kAboveShort = 9;
constexpr int kShortBelow = 75;

}  // namespace

// Every form opens 12 pixels left of the pointer. On a screen 1080 high, a complete menu for y 500
// opens at 368. For y 900 (900 + 204 > 1080) or y 100 (100 − 132 < 0) it opens at the pointer. A
// short menu for y 500 opens at 491, and for y 1020 (1020 + 75 > 1080) at the pointer.
QPoint ViewerMenuPlace(ViewerMenuForm form, QPoint pointer, int screenHeight) {
  const int x = pointer.x() - kLeftOfPointer;
  const int y = pointer.y();
  switch (form) {
    case ViewerMenuForm::kMedia: return {x, y};
    case ViewerMenuForm::kComplete:
      if (y + kCompleteBelow > screenHeight || y - kAboveComplete < 0) return {x, y};
      return {x, y - kAboveComplete};
    case ViewerMenuForm::kShort:
      if (y + kShortBelow > screenHeight) return {x, y};
      return {x, y - kAboveShort};
  }
  // Reached only for a value outside the enum's three forms.
  return {x, y};
}

ViewerContextMenu::ViewerContextMenu(QWidget* viewer) : QObject(viewer), viewer_(viewer), menu_(new QMenu(viewer)) {
  menu_->setObjectName(QStringLiteral("Menu_Preview"));
  // The two info rows start without text until ShowItemInfo fills them. Group 2 is neither the
  // step group nor the exit group, so the short and media forms hide them.
  mPrev_Info1 = Add(QString(), 2);
  mPrev_Info2 = Add(QString(), 2);
  Separator(2);
  mPrev_ShowSlide = Add(tr("Slide show"), 4);
  mPrev_ShowMosaic = Add(tr("Mosaic show"), 4);
  Separator(4);
  mPrev_StartStop = Add(tr(":: Start/Stop ::"), 10);
  Separator(10);
  // Only entries of kStepGroup and kExitGroup stay in the short form: Next, Previous, Complete
  // menu, Exit and the separators between them.
  mPrev_Next = Add(tr("Next           [PageDown or Space]"), kStepGroup);
  mPrev_Last = Add(tr("Previous     [PageUp or Alt+Space]"), kStepGroup);
  Separator(kStepGroup);
  mPrev_Menu = Add(tr("Complete menu"), kStepGroup);
  Separator(kStepGroup);
  mPrev_FitN = Add(tr("Fit Normal"), 25);
  mPrev_FitA = Add(tr("Fit Auto"), 25);
  mPrev_FitW = Add(tr("Fit Width"), 25);
  mPrev_FitH = Add(tr("Fit Height"), 25);
  Separator(30);
  mPrev_ZoomLock = Add(tr("Zoom Lock"), 30);
  Separator(30);
  // A true third argument keeps the entry in the media form. That form holds Set as Wallpaper,
  // Options, Exit and the separators before Options and Exit.
  SaveasWallpaper1 = Add(tr("Set as Wallpaper"), 30, true);
  Separator(30);
  mPrev_Delete = Add(tr("Delete"), 30);
  Separator(30, true);
  mPrev_Options = Add(tr("Options"), 30, true);
  Separator(30, true);
  mPrev_Exit = Add(tr("Exit fullscreen       [ESC or Enter]"), kExitGroup, true);

  const struct {
    QAction* item;
    const char* objectName;
  } names[] = {{mPrev_Info1, "mPrev_Info1"},       {mPrev_Info2, "mPrev_Info2"},     {mPrev_ShowSlide, "mPrev_ShowSlide"},
               {mPrev_ShowMosaic, "mPrev_ShowMosaic"}, {mPrev_StartStop, "mPrev_StartStop"},
               {mPrev_Next, "mPrev_Next"},         {mPrev_Last, "mPrev_Last"},       {mPrev_Menu, "mPrev_Menu"},
               {mPrev_FitN, "mPrev_FitN"},         {mPrev_FitA, "mPrev_FitA"},       {mPrev_FitW, "mPrev_FitW"},
               {mPrev_FitH, "mPrev_FitH"},         {mPrev_ZoomLock, "mPrev_ZoomLock"},
               {SaveasWallpaper1, "SaveasWallpaper1"}, {mPrev_Delete, "mPrev_Delete"},
               {mPrev_Options, "mPrev_Options"},   {mPrev_Exit, "mPrev_Exit"}};
  // Each action's object name is its member's name, so findChild can look it up by that name.
  for (const auto& [item, objectName] : names) item->setObjectName(QLatin1String(objectName));

  // Only the first info row is bold, because it carries the item's name.
  QFont bold = mPrev_Info1->font();
  bold.setBold(true);
  mPrev_Info1->setFont(bold);

  // A QActionGroup is exclusive by default, so checking one show mode or one fit unchecks the
  // others. ShowState relies on this.
  auto* modes = new QActionGroup(this);
  for (QAction* item : {mPrev_ShowSlide, mPrev_ShowMosaic}) {
    item->setCheckable(true);
    modes->addAction(item);
  }
  mPrev_ShowSlide->setChecked(true);
  auto* fits = new QActionGroup(this);
  for (QAction* item : {mPrev_FitN, mPrev_FitA, mPrev_FitW, mPrev_FitH}) {
    item->setCheckable(true);
    fits->addAction(item);
  }
  mPrev_FitN->setChecked(true);
  // Start/Stop, Complete menu and Zoom Lock toggle on their own. Complete menu starts checked, so
  // the first Popup without media opens the complete form.
  for (QAction* item : {mPrev_StartStop, mPrev_Menu, mPrev_ZoomLock}) item->setCheckable(true);
  mPrev_Menu->setChecked(true);

  const struct {
    QAction* item;
    Qt::Key key;
  } shortcuts[] = {{mPrev_ShowSlide, Qt::Key_F1}, {mPrev_ShowMosaic, Qt::Key_F2}, {mPrev_StartStop, Qt::Key_F5},
                   {mPrev_Options, Qt::Key_F4},   {mPrev_FitN, Qt::Key_N},       {mPrev_FitA, Qt::Key_A},
                   {mPrev_FitW, Qt::Key_W},       {mPrev_FitH, Qt::Key_H}};
  // Each shortcut action is also added to the viewer widget, and the window context lets its key
  // fire while the menu is closed.
  for (const auto& [item, key] : shortcuts) {
    item->setShortcut(QKeySequence(key));
    item->setShortcutContext(Qt::WindowShortcut);
    viewer_->addAction(item);
  }

  // Qt toggles the check before it emits triggered. Popup therefore reads the new completeMenu()
  // and reopens the menu at the remembered place in the other form.
  connect(mPrev_Menu, &QAction::triggered, this, [this] { Popup(lastPointer_, lastMedia_); });
  // Hidden items lose their shortcuts: the form lasts only while the menu is open.
  connect(menu_, &QMenu::aboutToHide, this, [this] { ShowForm(ViewerMenuForm::kComplete); });
}

// entries_ grows in the same order as the menu, so ShowForm walks the items from top to bottom.
QAction* ViewerContextMenu::Add(const QString& caption, int group, bool media) {
  QAction* item = menu_->addAction(caption);
  entries_.push_back({item, group, media});
  return item;
}

void ViewerContextMenu::Separator(int group, bool media) { entries_.push_back({menu_->addSeparator(), group, media}); }

bool ViewerContextMenu::completeMenu() const { return mPrev_Menu->isChecked(); }
bool ViewerContextMenu::zoomLocked() const { return mPrev_ZoomLock->isChecked(); }

void ViewerContextMenu::ShowItemInfo(const QString& name, const QString& details) {
  mPrev_Info1->setText(name);
  mPrev_Info2->setText(details);
  menu_->setDefaultAction(mPrev_Info1);
}

// Checking one action of an exclusive group clears the rest. A fit outside the four listed cases
// leaves the earlier check in place.
void ViewerContextMenu::ShowState(bool mosaic, bool slideShowRunning, PreviewFit fit) {
  (mosaic ? mPrev_ShowMosaic : mPrev_ShowSlide)->setChecked(true);
  mPrev_StartStop->setChecked(slideShowRunning);
  switch (fit) {
    case PreviewFit::kNone: mPrev_FitN->setChecked(true); break;
    case PreviewFit::kAuto: mPrev_FitA->setChecked(true); break;
    case PreviewFit::kWidth: mPrev_FitW->setChecked(true); break;
    case PreviewFit::kHeight: mPrev_FitH->setChecked(true); break;
  }
}

// kComplete leaves shown true for every entry, which undoes an earlier short or media form.
void ViewerContextMenu::ShowForm(ViewerMenuForm form) {
  for (const Entry& entry : entries_) {
    bool shown = true;
    if (form == ViewerMenuForm::kMedia) shown = entry.media;
    if (form == ViewerMenuForm::kShort) shown = entry.group == kStepGroup || entry.group == kExitGroup;
    entry.action->setVisible(shown);
  }
}

// The media flag wins over the Complete menu check.
void ViewerContextMenu::Popup(QPoint pointer, bool media) {
  lastPointer_ = pointer;
  lastMedia_ = media;
  const ViewerMenuForm form = media            ? ViewerMenuForm::kMedia
                              : completeMenu() ? ViewerMenuForm::kComplete
                                               : ViewerMenuForm::kShort;
  ShowForm(form);
  // screenAt gives null for a point on no screen, and then the viewer's own screen supplies the
  // height.
  const QScreen* screen = QGuiApplication::screenAt(pointer);
  if (!screen) screen = viewer_->screen();
  menu_->popup(ViewerMenuPlace(form, pointer, screen->geometry().height()));
}

}  // namespace orvane
