#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <vector>

#include "preview/preview_view_state.h"

class QAction;
class QMenu;
class QWidget;

namespace orvane {

// Which items the viewer's context menu offers.
enum class ViewerMenuForm { kComplete, kShort, kMedia };

// Where the menu opens for a right click at `pointer` (screen
// coordinates): above the pointer when the whole menu fits, else at it.
QPoint ViewerMenuPlace(ViewerMenuForm form, QPoint pointer, int screenHeight);

// The fullscreen viewer's context menu, `Menu_Preview`. Its letter and
// function-key shortcuts belong to the viewer window, so they work while
// the menu is closed and come before the viewer's own keys.
class ViewerContextMenu : public QObject {
  Q_OBJECT
 public:
  explicit ViewerContextMenu(QWidget* viewer);

  QMenu* menu() const { return menu_; }
  bool completeMenu() const;
  bool zoomLocked() const;

  // The item shown: its name in bold as the default item, then its details.
  void ShowItemInfo(const QString& name, const QString& details);
  // The check marks follow the viewer's state.
  void ShowState(bool mosaic, bool slideShowRunning, PreviewFit fit);
  // Opens the menu in the form the item asks for; "Complete menu" reopens it.
  void Popup(QPoint pointer, bool media);

  QAction* mPrev_Info1;
  QAction* mPrev_Info2;
  QAction* mPrev_ShowSlide;
  QAction* mPrev_ShowMosaic;
  QAction* mPrev_StartStop;
  QAction* mPrev_Next;
  QAction* mPrev_Last;
  QAction* mPrev_Menu;
  QAction* mPrev_FitN;
  QAction* mPrev_FitA;
  QAction* mPrev_FitW;
  QAction* mPrev_FitH;
  QAction* mPrev_ZoomLock;
  QAction* SaveasWallpaper1;
  QAction* mPrev_Delete;
  QAction* mPrev_Options;
  QAction* mPrev_Exit;

 private:
  struct Entry {
    QAction* action;
    int group;
    bool media;  // offered while media plays
  };
  QAction* Add(const QString& caption, int group, bool media = false);
  void Separator(int group, bool media = false);
  void ShowForm(ViewerMenuForm form);

  QWidget* viewer_;
  QMenu* menu_;
  std::vector<Entry> entries_;
  QPoint lastPointer_;
  bool lastMedia_ = false;
};

}  // namespace orvane
