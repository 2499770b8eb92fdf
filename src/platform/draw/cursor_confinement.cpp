/*
 * Clamps global positions into the confined rectangle and, on the X11 and Windows platforms, also
 * moves the real pointer to the clamped point.
 */
#include "platform/draw/cursor_confinement.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>

namespace orvane {
namespace {

bool PointerCanBeMoved() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("xcb") || platform == QLatin1String("windows");
}

}  // namespace

QPoint CursorConfinement::Clamp(QPoint global) const {
  if (!area_) return global;
  return {std::clamp(global.x(), area_->left(), area_->right()), std::clamp(global.y(), area_->top(), area_->bottom())};
}

QPoint CursorConfinement::Follow(QPoint global) const {
  const QPoint kept = Clamp(global);
  // The pointer is moved only when clamping changed the position.
  if (kept != global && PointerCanBeMoved()) QCursor::setPos(kept);
  return kept;
}

}  // namespace orvane
