#pragma once

#include <QLayout>
#include <vector>

namespace orvane {

// Lays widgets out the way the form designer's alignment does: each widget
// takes a side of what is left (tops first, then bottoms, lefts, rights, in
// the order added within a side) with its own extent, the client widgets take
// the rest. Hidden widgets take no room; widgets of side None keep their
// geometry. A widget keeps its extent through every resize of the parent.
class AlignLayout : public QLayout {
 public:
  enum class Side { None, Top, Bottom, Left, Right, Client };

  explicit AlignLayout(QWidget* parent);
  ~AlignLayout() override;

  void addWidget(QWidget* widget, Side side, int extent = 0);
  void setSide(QWidget* widget, Side side);
  Side side(const QWidget* widget) const;
  // Height for Top and Bottom, width for Left and Right.
  void setExtent(QWidget* widget, int extent);
  int extent(const QWidget* widget) const;

  // Places the widgets in `area` at once (also before the parent is shown).
  void layOut(const QRect& area);

  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  struct Entry {
    QLayoutItem* item;
    Side side;
    int extent;
  };
  Entry* find(const QWidget* widget);
  const Entry* find(const QWidget* widget) const;

  std::vector<Entry> entries_;
};

}  // namespace orvane
