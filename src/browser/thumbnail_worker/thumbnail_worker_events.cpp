/*
 * Registers one Qt event type per class on first use; the function-local static makes the
 * registration happen once, even with concurrent callers.
 */
#include "browser/thumbnail_worker/thumbnail_worker_events.h"

namespace orvane {

QEvent::Type ThumbRangeDoneEvent::eventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

QEvent::Type ThumbRunEndedEvent::eventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

}  // namespace orvane
