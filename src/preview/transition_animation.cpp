#include "preview/transition_animation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace orvane {
namespace {

// Frames come no closer than this, whatever the effect's pause: the
// curtains, which have none, move several steps per frame.
constexpr int kShortestFrame = 5;

}  // namespace

TransitionAnimation::TransitionAnimation(QWidget& widget) : QObject(&widget), widget_(widget) {
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &TransitionAnimation::ShowDueSteps);
}

void TransitionAnimation::CaptureShown() {
  Finish();
  captured_ = false;
  if (!widget_.isVisible() || widget_.width() <= 0 || widget_.height() <= 0) return;
  QImage& stage = stage_.Reshape(widget_.width(), widget_.height());
  // The widget alone: labels and panels over it are painted on their own.
  widget_.render(&stage, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  captured_ = true;
}

QImage& TransitionAnimation::ComposeFrame(int width, int height, const QColor& background) {
  Finish();
  background_ = background;
  QImage& frame = composed_.Reshape(width, height);
  frame.fill(background);
  return frame;
}

bool TransitionAnimation::Start(const TransitionPlayer& player, const TransitionArea& area, int effect) {
  Finish();
  const int steps = player.StepCount(area, effect);
  const QImage& frame = composed_.image();
  if (steps <= 0 || frame.width() != area.width || frame.height() != area.height) {
    captured_ = false;
    return false;
  }
  if (!captured_ || stage_.image().size() != frame.size()) stage_.Reshape(area.width, area.height).fill(background_);
  captured_ = false;
  player_ = &player;
  area_ = area;
  effect_ = effect;
  steps_ = steps;
  shown_ = 0;
  pause_ = std::max(0, player.StepPause(effect));
  running_ = true;
  started_.start();
  WatchKeys(true);
  ShowDueSteps();
  if (running_) timer_.start(std::max(pause_, kShortestFrame));
  return true;
}

void TransitionAnimation::ShowDueSteps() {
  if (!running_) return;
  // The first step shows at once, each further one a pause later; a late
  // frame catches up rather than stretching the effect.
  const qint64 due = pause_ > 0 ? Elapsed() / pause_ + 1 : steps_;
  const int to = static_cast<int>(std::min<qint64>(steps_, due));
  if (to > shown_) {
    QPainter stage(&stage_.image());
    player_->DrawSteps(stage, composed_.image(), area_, effect_, shown_, to);
    shown_ = to;
  }
  if (shown_ >= steps_) {
    Finish();
    return;
  }
  widget_.update();
}

bool TransitionAnimation::Paint(QPainter& painter) {
  if (!running_) return false;
  if (stage_.image().size() != widget_.size()) {
    // Resized while revealing: the widget draws anew at its new size.
    Finish();
    return false;
  }
  painter.drawImage(QPoint(0, 0), stage_.image());
  return true;
}

void TransitionAnimation::Finish() {
  if (!running_) return;
  running_ = false;
  timer_.stop();
  WatchKeys(false);
  widget_.update();
  emit finished();
}

void TransitionAnimation::WatchKeys(bool on) {
  // Every key, also one a menu's shortcut takes before any widget sees it.
  if (on) {
    QCoreApplication::instance()->installEventFilter(this);
  } else {
    QCoreApplication::instance()->removeEventFilter(this);
  }
}

bool TransitionAnimation::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) Finish();
  return false;
}

}  // namespace orvane
