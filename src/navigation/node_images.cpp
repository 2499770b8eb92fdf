/*
 * Draws the tree's node pictures in code, with no image files: folders, open folders, drives,
 * removable and optical media, the network globe, the desktop screen and the documents folder.
 * Each picture is a painter routine on a 16-unit grid, and Render turns it into a QIcon carrying
 * 16- and 32-pixel pixmaps. NodeImages builds all of them once, in its constructor, and at hands
 * them out by position. pair combines two pictures into one icon, the second shown while the node
 * is selected, and caches every combination it builds.
 */
#include "navigation/node_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QPixmap>
#include <functional>

namespace orvane {
namespace {

// Each picture is drawn on a 16-unit grid and rendered at 16 and 32 pixels.
using Draw = std::function<void(QPainter&)>;

// For size 32 the scale is 2, so a point at grid (8, 8) lands on pixel (16, 16). The pixmap starts
// transparent so only the drawn shape shows.
QIcon Render(const Draw& draw) {
  QIcon icon;
  for (int size : {16, 32}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    draw(p);
    // The painter must be finished with the pixmap before the pixmap is copied into the icon.
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

// Closing the subpath joins the last corner back to the first, so callers list each corner once.
QPainterPath Outline(std::initializer_list<QPointF> corners) {
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(corners)));
  path.closeSubpath();
  return path;
}

// The back panel with its tab is drawn first in a darker shade, and the front is painted over it.
// The open front is a slanted shape that reaches past the back on the right, to 15.6.
void Folder(QPainter& p, QColor fill, bool open) {
  const QColor edge = fill.darker(150);
  p.setPen(QPen(edge, 0.8));
  p.setBrush(fill.darker(112));
  p.drawPath(Outline({{1.5, 3.5}, {6, 3.5}, {7.3, 5}, {14.5, 5}, {14.5, 13.5}, {1.5, 13.5}}));
  const QPainterPath front = open ? Outline({{3.2, 7}, {15.6, 7}, {13.8, 13.5}, {1.5, 13.5}})
                                  : Outline({{1.5, 6.3}, {14.5, 6.3}, {14.5, 13.5}, {1.5, 13.5}});
  // The gradient runs down the front, lighter at the top and the plain fill at the bottom.
  QLinearGradient shade(0, 6, 0, 14);
  shade.setColorAt(0, fill.lighter(125));
  shade.setColorAt(1, fill);
  p.setBrush(shade);
  p.drawPath(front);
}

// Drawn after the folder, so the globe badge sits over the folder's lower right corner.
void NetworkBadge(QPainter& p) {
  p.setPen(QPen(QColor(40, 70, 110), 0.8));
  p.setBrush(QColor(90, 150, 215));
  p.drawEllipse(QRectF(9.2, 8.7, 6, 6));
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(9.2, 11.7), QPointF(15.2, 11.7));
  p.drawEllipse(QRectF(11, 8.7, 2.4, 6));
}

// The light colour is the small lamp on the right; the body colour also gives the outline and the
// slot line, in darker shades.
void Drive(QPainter& p, QColor body, QColor light) {
  QLinearGradient shade(0, 5, 0, 12);
  shade.setColorAt(0, body.lighter(130));
  shade.setColorAt(1, body.darker(110));
  p.setPen(QPen(body.darker(170), 0.8));
  p.setBrush(shade);
  p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6.5), 1.5, 1.5);
  p.setPen(QPen(body.darker(140), 0.6));
  p.drawLine(QPointF(3, 9.8), QPointF(9, 9.8));
  p.setPen(Qt::NoPen);
  p.setBrush(light);
  p.drawEllipse(QRectF(11.2, 8.8, 2, 2));
}

// The plug is drawn first, so the body overlaps its left edge.
void Removable(QPainter& p) {
  p.setPen(QPen(QColor(60, 60, 70), 0.8));
  p.setBrush(QColor(200, 200, 205));
  p.drawRect(QRectF(10.5, 6, 4, 4));  // the plug
  QLinearGradient shade(0, 4, 0, 12);
  shade.setColorAt(0, QColor(80, 120, 200));
  shade.setColorAt(1, QColor(40, 70, 150));
  p.setBrush(shade);
  p.drawRoundedRect(QRectF(1.5, 4.5, 9.5, 7), 1.5, 1.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 170));
  p.drawRect(QRectF(3, 6, 5.5, 1.2));
}

void Optical(QPainter& p) {
  QRadialGradient shine(QPointF(6, 6), 8);
  shine.setColorAt(0, QColor(245, 245, 250));
  shine.setColorAt(0.5, QColor(190, 205, 225));
  shine.setColorAt(1, QColor(225, 200, 230));
  p.setPen(QPen(QColor(110, 110, 130), 0.8));
  p.setBrush(shine);
  p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(6.3, 6.3, 3.4, 3.4));
}

void Globe(QPainter& p) {
  QRadialGradient sea(QPointF(6, 5), 9);
  sea.setColorAt(0, QColor(150, 200, 245));
  sea.setColorAt(1, QColor(40, 100, 180));
  p.setPen(QPen(QColor(25, 60, 110), 0.8));
  p.setBrush(sea);
  p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(230, 240, 255), 0.7));
  p.drawEllipse(QRectF(5, 1.5, 6, 13));
  p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
  p.drawLine(QPointF(2.8, 4.8), QPointF(13.2, 4.8));
  p.drawLine(QPointF(2.8, 11.2), QPointF(13.2, 11.2));
}

void Desktop(QPainter& p) {
  p.setPen(QPen(QColor(50, 50, 60), 0.8));
  p.setBrush(QColor(90, 90, 100));
  p.drawRect(QRectF(6, 11.5, 4, 2));
  p.drawRect(QRectF(4, 13.5, 8, 1));
  p.setBrush(QColor(60, 60, 70));
  p.drawRoundedRect(QRectF(1, 2, 14, 10), 1, 1);
  QLinearGradient sky(0, 3, 0, 11);
  sky.setColorAt(0, QColor(110, 180, 240));
  sky.setColorAt(1, QColor(40, 110, 190));
  p.setPen(Qt::NoPen);
  p.setBrush(sky);
  p.drawRect(QRectF(2.2, 3.2, 11.6, 7.6));
}

// The sheet of paper is drawn after the closed folder, so it rises above the folder's back.
void Documents(QPainter& p) {
  Folder(p, QColor(235, 190, 80), false);
  p.setPen(QPen(QColor(120, 120, 130), 0.7));
  p.setBrush(Qt::white);
  p.drawPath(Outline({{5, 1.5}, {10.5, 1.5}, {12.5, 3.5}, {12.5, 10}, {5, 10}}));
  p.setPen(QPen(QColor(90, 120, 180), 0.7));
  for (double y : {4.5, 6.2, 7.9}) p.drawLine(QPointF(6.3, y), QPointF(11.2, y));
}

}  // namespace

// Entries the constructor does not fill hold a default QIcon.
NodeImages::NodeImages() : icons_(18) {
  const QColor yellow(235, 190, 80), blue(110, 165, 225), teal(90, 185, 165);
  icons_[kFolder] = Render([&](QPainter& p) { Folder(p, yellow, false); });
  icons_[kFolderOpen] = Render([&](QPainter& p) { Folder(p, yellow, true); });
  icons_[kRemovable] = Render(Removable);
  icons_[kFixed] = Render([](QPainter& p) { Drive(p, QColor(165, 170, 180), QColor(60, 200, 90)); });
  icons_[kOptical] = Render(Optical);
  icons_[kNetwork] = Render(Globe);
  icons_[kHomeFolder] = Render([&](QPainter& p) { Folder(p, blue, false); });
  icons_[kHomeFolderOpen] = Render([&](QPainter& p) { Folder(p, blue, true); });
  icons_[kDesktop] = Render(Desktop);
  icons_[kDocuments] = Render(Documents);
  icons_[kNetworkFolder] = Render([&](QPainter& p) {
    Folder(p, teal, false);
    NetworkBadge(p);
  });
  icons_[kNetworkFolderOpen] = Render([&](QPainter& p) {
    Folder(p, teal, true);
    NetworkBadge(p);
  });
}

// Positions outside the table give an empty icon instead of an out-of-range read.
QIcon NodeImages::at(int position) const {
  if (position < 0 || position >= static_cast<int>(icons_.size())) return {};
  return icons_[static_cast<std::size_t>(position)];
}

// The key is the (image, selectedImage) pair, and entries stay for the object's lifetime. For
// example, pair(kFolder, kFolderOpen) copies the closed folder and adds the open folder's 16- and
// 32-pixel pixmaps in Selected mode; later calls with the same pair return the cached icon.
// Selected pixmaps are added only at the sizes the first image has.
QIcon NodeImages::pair(int image, int selectedImage) const {
  auto [it, added] = pairs_.try_emplace({image, selectedImage});
  if (added) {
    it->second = at(image);
    for (const QSize& size : it->second.availableSizes())
      it->second.addPixmap(at(selectedImage).pixmap(size), QIcon::Selected);
  }
  return it->second;
}


}  // namespace orvane
