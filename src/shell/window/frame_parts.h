#pragma once

#include <QFrame>
#include <QLabel>
#include <QWidget>

class QImage;

namespace orvane {

// The left border of the window, tiled from the top bar skin.
class LeftBorder : public QWidget {
 public:
  LeftBorder(const QImage& skin, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QImage& skin_;
};

// The folder pane: the folder tree above a foot showing the status strip.
class FolderPane : public QFrame {
 public:
  FolderPane(const QImage& skin, QWidget* parent);

  void SetTree(QWidget* tree);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceTree();

  const QImage& skin_;
  QWidget* tree_ = nullptr;
};

// "Search:" in a sunken box on the top band.
class SearchLabel : public QLabel {
 public:
  explicit SearchLabel(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A spot of the painted band that acts when the left button is released on it.
class ClickSpot : public QWidget {
  Q_OBJECT
 public:
  explicit ClickSpot(QWidget* parent) : QWidget(parent) {}

 signals:
  void released();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// The panel holding the preview and the thumbnail panel; its panes are
// placed again whenever it changes size.
class BasePanel : public QWidget {
  Q_OBJECT
 public:
  explicit BasePanel(QWidget* parent) : QWidget(parent) {}

 signals:
  void resized();

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace orvane
