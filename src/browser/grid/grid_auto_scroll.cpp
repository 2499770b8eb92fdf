/*
 * Turns ticks from the platform ticker into scroll steps on the object's own thread. Each tick
 * posts a private event, and event() handles it by calling Tick, which runs the step handler.
 * Start and Stop switch the ticker and emit stateChanged only on a real change.
 */
#include "browser/grid/grid_auto_scroll.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace orvane {
namespace {

QEvent::Type TickEventType() {
  // The custom event type is registered once, on first use, and then shared by the ticker callback
  // and event().
  static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

}  // namespace

GridAutoScroll::GridAutoScroll(StepHandler step, QObject* parent)
    : QObject(parent), stepHandler_(std::move(step)), ticker_([this] {
        // The callback only posts an event; the step handler itself runs later from event(), on
        // this object's thread.
        QCoreApplication::postEvent(this, new QEvent(TickEventType()));
      }) {}

GridAutoScroll::~GridAutoScroll() { ticker_.Stop(); }

bool GridAutoScroll::Start(bool down) {
  down_ = down;
  // If the ticker cannot start, the state becomes inactive and no signal is sent.
  if (!ticker_.Start()) {
    active_ = false;
    return false;
  }
  active_ = true;
  emit stateChanged(true, down_);
  return true;
}

void GridAutoScroll::Stop() {
  // The ticker is stopped even when not active; the signal goes out only when scrolling was
  // running.
  ticker_.Stop();
  if (!active_) return;
  active_ = false;
  emit stateChanged(false, down_);
}

// Out-of-range values are clamped, e.g. 9 becomes 6 and 0 becomes 1.
void GridAutoScroll::setStep(int pixels) { step_ = std::clamp(pixels, 1, 6); }

bool GridAutoScroll::event(QEvent* event) {
  if (event->type() != TickEventType()) return QObject::event(event);
  Tick();
  return true;
}

void GridAutoScroll::Tick() {
  if (!active_) return;
  if (!stepHandler_(down_, step_)) {
    Stop();
    // After the end is reached, the next start begins again at one pixel per tick.
    step_ = 1;
    return;
  }
  // The tick is reported handled only when scrolling goes on; after Stop it is not.
  ticker_.TickHandled();
}

}  // namespace orvane
