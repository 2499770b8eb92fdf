#include "browser/grid/grid_auto_scroll.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace orvane {
namespace {

QEvent::Type TickEventType() {
  static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

}  // namespace

GridAutoScroll::GridAutoScroll(StepHandler step, QObject* parent)
    : QObject(parent), stepHandler_(std::move(step)), ticker_([this] {
        if (QEvent* tick = nextTick_.exchange(nullptr)) QCoreApplication::postEvent(this, tick);
      }) {}

GridAutoScroll::~GridAutoScroll() {
  ticker_.Stop();
  delete nextTick_.exchange(nullptr);
}

// Only this thread makes the slot non-empty, so testing and then filling it
// cannot race with the timer thread, which only empties it.
void GridAutoScroll::ArmTick() {
  if (!nextTick_.load()) nextTick_.store(new QEvent(TickEventType()));
}

bool GridAutoScroll::Start(bool down) {
  down_ = down;
  ArmTick();
  if (!ticker_.Start()) {
    active_ = false;
    return false;
  }
  active_ = true;
  emit stateChanged(true, down_);
  return true;
}

void GridAutoScroll::Stop() {
  ticker_.Stop();
  if (!active_) return;
  active_ = false;
  emit stateChanged(false, down_);
}

void GridAutoScroll::setStep(int pixels) { step_ = std::clamp(pixels, 1, 6); }

bool GridAutoScroll::event(QEvent* event) {
  if (event->type() != TickEventType()) return QObject::event(event);
  Tick();
  return true;
}

void GridAutoScroll::Tick() {
  ArmTick();
  if (!active_) return;
  if (!stepHandler_(down_, step_)) {
    Stop();
    step_ = 1;
    return;
  }
  ticker_.TickHandled();
}

}  // namespace orvane
