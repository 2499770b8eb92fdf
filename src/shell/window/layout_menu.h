#pragma once

#include <QMenu>

class QImage;

namespace orvane {

// The owner-drawn layout menu: the three pane checks and the radio pair of
// layouts, each of the two with a picture of its layout. Item backgrounds
// come from the top-bar skin.
class LayoutMenu : public QMenu {
  Q_OBJECT
 public:
  // `topBarSkin` must outlive the menu.
  LayoutMenu(const QImage& topBarSkin, QWidget* parent);

  QAction* showFolderAction;
  QAction* showPreviewAction;
  QAction* showThumbnailsAction;
  QAction* horizontalLayoutAction;
  QAction* verticalLayoutAction;
};

}  // namespace orvane
