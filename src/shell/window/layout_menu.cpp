/*
 * Builds the layout menu and a proxy style that draws its items over a skin strip. The style
 * treats any item with an icon as a layout item. A layout item gets a fixed width and extra height
 * for its picture, and it is highlighted by a frame round the picture. Other items are highlighted
 * by inverting the area to the right of the check box. Each item is drawn into its own image and
 * then copied onto the menu. The two layout actions share an exclusive action group, so only one
 * of them stays checked.
 */
#include "shell/window/layout_menu.h"

#include <QActionGroup>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include "media/top_bar_skin_layout.h"
#include "platform/draw/draw_edge.h"
#include "skins/load_skin_picture.h"

namespace orvane {
namespace {

constexpr int kLayoutItemWidth = 108;
// The room the window system adds to a measured item for its check mark.
constexpr int kCheckRoom = 16;
constexpr int kLayoutItemExtraHeight = 83;
constexpr QSize kPictureSize(100, 75);
constexpr int kBoxSize = 12;
constexpr int kMarkSize = 8;
const QColor kMarkColour(0x2e, 0xa0, 0x43);
const QColor kPictureFrameColour(0x00, 0x00, 0x80);

// Measures and draws the layout menu's items.
class LayoutMenuStyle : public QProxyStyle {
 public:
  // The skin is held by reference and must outlive the style.
  explicit LayoutMenuStyle(const QImage& skin) : skin_(skin) {}

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type == CT_MenuItem && item && IsLayoutItem(*item)) {
      // A layout item gets a fixed size whatever its text: 108 plus the check room wide, and the
      // text line plus 83 high.
      return {kLayoutItemWidth + kCheckRoom, option->fontMetrics.height() + kLayoutItemExtraHeight};
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  }

  // A raised frame around the items, as the window system's menus have.
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_PanelMenu) {
      // The panel background is the skin's menu strip stretched over the menu, framed with a
      // raised edge.
      painter->drawImage(option->rect, skin_, top_bar::kMenuStrip);
      DrawEdge(*painter, option->rect, kEdgeRaised, kEdgeRect, option->palette);
      return;
    }
    if (element == PE_FrameMenu) {
      DrawEdge(*painter, option->rect, kEdgeRaised, kEdgeRect, option->palette);
      return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    // A 2-pixel panel and 1-pixel margins go with the two-pixel raised edge drawn above.
    if (metric == PM_MenuPanelWidth) return 2;
    if (metric == PM_MenuHMargin || metric == PM_MenuVMargin) return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // Other controls, and options that are not menu items, get the base style's drawing.
    if (element != CE_MenuItem || !item) return QProxyStyle::drawControl(element, option, painter, widget);
    // Drawn on a picture of its own so that highlighting can invert it.
    QImage canvas(item->rect.size(), QImage::Format_RGB32);
    QPainter p(&canvas);
    DrawItem(p, *item);
    p.end();
    painter->drawImage(item->rect.topLeft(), canvas);
  }

 private:
  // Having an icon is what marks a layout item, so giving another action an icon would change how
  // it is measured and drawn.
  static bool IsLayoutItem(const QStyleOptionMenuItem& item) { return !item.icon.isNull(); }

  void DrawItem(QPainter& p, const QStyleOptionMenuItem& item) const {
    const int w = item.rect.width(), h = item.rect.height();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRect(0, 0, w, h), skin_, top_bar::kMenuStrip);
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
      // A separator gets only a sunken line across its middle, 4 pixels in from each side.
      DrawEdge(p, QRect(4, h / 2 - 1, w - 8, 2), kSunkenOuter, kEdgeTop | kEdgeBottom, item.palette);
      return;
    }
    const bool layoutItem = IsLayoutItem(item);
    const bool highlighted = (item.state & State_Selected) != 0;
    // Only the text before a tab is drawn, so any shortcut text is dropped.
    const QString caption = item.text.section(QLatin1Char('\t'), 0, 0);
    p.setFont(item.font);
    p.setPen(item.palette.color(QPalette::Text));
    const QFontMetrics metrics(item.font);
    // Layout items put their text at the top, above the picture; other items centre their text
    // vertically.
    const int textTop = layoutItem ? 1 : (h - metrics.height()) / 2;
    p.drawText(QRect(16, textTop, w - 16, metrics.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic,
               caption);

    // The check box is centred vertically at x 2; a checked item gets an 8-pixel green square 2
    // pixels inside it.
    const QRect box(2, (h - kBoxSize) / 2, kBoxSize, kBoxSize);
    p.fillRect(box, item.palette.color(QPalette::Base));
    DrawEdge(p, box, kEdgeSunken, kEdgeRect, item.palette);
    if (item.checked) p.fillRect(box.left() + 2, box.top() + 2, kMarkSize, kMarkSize, kMarkColour);

    if (layoutItem) {
      // The picture sits right of the check box, 15 pixels from the top.
      const QRect picture(QPoint(box.right() + 1, 15), kPictureSize);
      p.drawPixmap(picture.topLeft(), item.icon.pixmap(kPictureSize));
      if (highlighted) {
        p.setPen(QPen(kPictureFrameColour, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        // The 3-pixel pen is centred on a rectangle inset by 1.5, so the whole frame lies inside
        // the picture.
        p.drawRect(QRectF(picture).adjusted(1.5, 1.5, -1.5, -1.5));
      }
    } else if (highlighted) {
      // XOR with white inverts the band to the right of the check box.
      p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      p.fillRect(QRect(box.right() + 1, 0, kLayoutItemWidth, h), Qt::white);
    }
  }

  const QImage& skin_;
};

QIcon LayoutPicture(int id) {
  // Each picture is built at the size it is drawn, so the pixmap needs no scaling.
  return QIcon(QPixmap::fromImage(MakeSkinBitmap(id, kPictureSize, Qt::white)));
}

}  // namespace

LayoutMenu::LayoutMenu(const QImage& topBarSkin, QWidget* parent) : QMenu(parent) {
  setObjectName(QStringLiteral("layoutMenu"));
  auto* style = new LayoutMenuStyle(topBarSkin);
  // Parenting the style to the menu deletes it with the menu, since setStyle does not take
  // ownership.
  style->setParent(this);
  setStyle(style);

  // Every item is checkable; the three pane checks toggle independently of each other.
  auto check = [this](const char* name, const QString& caption) {
    QAction* action = addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    return action;
  };
  showFolderAction = check("showFolderAction", QStringLiteral("Show Folder"));
  showPreviewAction = check("showPreviewAction", QStringLiteral("Show Preview"));
  showThumbnailsAction = check("showThumbnailsAction", QStringLiteral("Show Thumbnails"));
  addSeparator();
  horizontalLayoutAction = check("horizontalLayoutAction", QStringLiteral("Horizontal Layout"));
  verticalLayoutAction = check("verticalLayoutAction", QStringLiteral("Vertical Layout"));
  horizontalLayoutAction->setIcon(LayoutPicture(kSkinLayoutHorizontal));
  verticalLayoutAction->setIcon(LayoutPicture(kSkinLayoutVertical));
  // A new action group is exclusive by default, which makes the two layout actions a radio pair.
  auto* layouts = new QActionGroup(this);
  layouts->addAction(horizontalLayoutAction);
  layouts->addAction(verticalLayoutAction);
}

}  // namespace orvane
