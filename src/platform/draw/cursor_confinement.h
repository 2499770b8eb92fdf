#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

namespace orvane {

// Keeps the pointer inside a rectangle while a button is held. Desktops do
// not let a program trap the pointer, so positions are clamped where the
// handlers read them, and the pointer itself is moved back where the window
// system allows it (X11; not Wayland).
class CursorConfinement {
 public:
  // `area` in global coordinates, both corners inside.
  void Confine(const QRect& area) { area_ = area; }
  void Release() { area_.reset(); }
  bool active() const { return area_.has_value(); }
  const std::optional<QRect>& area() const { return area_; }

  // The position the handlers use for a pointer at `global`.
  QPoint Clamp(QPoint global) const;
  // Clamp, and put the pointer there when it strayed.
  QPoint Follow(QPoint global) const;

 private:
  std::optional<QRect> area_;
};

}  // namespace orvane
