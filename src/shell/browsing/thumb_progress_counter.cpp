/*
 * Shows a thumbnail worker's progress as a small widget laid over the status bar. Start stores a
 * reader function, polls once, shows the widget and starts a 100 ms timer. Each Poll calls the
 * reader on the GUI thread, refits the widget to the text and repaints only when done or total
 * differ from the last shown value. paintEvent draws from shown_ alone, so painting never calls
 * the reader. Stop clears the reader, so a Poll that arrives after it returns at once.
 */
#include "shell/browsing/thumb_progress_counter.h"

#include <QPainter>

#include <algorithm>

#include "platform/draw/draw_edge.h"

namespace orvane {
namespace {

constexpr int kLeft = 12;
constexpr int kTop = 5;
constexpr int kHeight = 14;
constexpr int kPollMs = 100;
const QColor kAqua(0, 255, 255);

}  // namespace

ThumbProgressCounter::ThumbProgressCounter(QWidget* statusBar) : QWidget(statusBar) {
  setObjectName(QStringLiteral("ThumbProgressCounter"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont counterFont(QStringLiteral("Tahoma"));
  counterFont.setPointSize(8);
  counterFont.setBold(true);
  setFont(counterFont);
  timer_.setInterval(kPollMs);
  connect(&timer_, &QTimer::timeout, this, &ThumbProgressCounter::Poll);
  hide();
}

QString ThumbProgressCounter::CounterText(const ThumbProgress& progress) {
  // The shown number is the file being worked on: one past done, capped at total, and capped at 1
  // when total is 0. For done 11 of 40 it gives 12; for done 40 of 40 it stays 40; for 0 of 0 it
  // gives " 1/0 ".
  const int working = std::min(progress.done + 1, std::max(progress.total, 1));
  return QStringLiteral(" %1/%2 ").arg(working).arg(progress.total);
}

int ThumbProgressCounter::BarWidth(const ThumbProgress& progress) {
  if (progress.total <= 0) return 0;
  // Capping done at total keeps the bar within kBarWidth, and long long keeps the product from
  // overflowing int. Example: 10 of 40 gives 10 * 96 / 40 = 24 pixels.
  return static_cast<int>(std::min<long long>(progress.done, progress.total) * kBarWidth / progress.total);
}

void ThumbProgressCounter::Start(std::function<ThumbProgress()> read) {
  read_ = std::move(read);
  // Clearing shown_ and polling before show() makes the first paint use this run's count rather
  // than one left from an earlier run.
  shown_ = {};
  Poll();
  show();
  raise();
  timer_.start();
}

void ThumbProgressCounter::Stop() {
  timer_.stop();
  read_ = nullptr;
  hide();
}

void ThumbProgressCounter::Poll() {
  if (!read_) return;
  const ThumbProgress now = read_();
  const QString text = CounterText(now);
  // The width is measured on every poll because the digit count grows, as from " 9/10 " to " 10/10
  // ".
  const int textWidth = fontMetrics().horizontalAdvance(text);
  // Edges around text and bar, one pixel each side.
  setGeometry(kLeft - 1, kTop - 1, textWidth + 1 + kBarWidth + 3, kHeight + 2);
  // Repainting only on a changed count avoids ten repaints a second while the worker is between
  // files.
  if (now.done != shown_.done || now.total != shown_.total) {
    shown_ = now;
    update();
  }
}

void ThumbProgressCounter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QString text = CounterText(shown_);
  const int textWidth = fontMetrics().horizontalAdvance(text);
  const QRect textBox(1, 1, textWidth + 1, kHeight);
  painter.fillRect(textBox, Qt::black);
  painter.setPen(kAqua);
  painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, text);
  const QRect track(textBox.right() + 1, 1, kBarWidth, kHeight);
  painter.fillRect(track, palette().color(QPalette::Mid));
  painter.fillRect(QRect(track.left(), 1, BarWidth(shown_), kHeight), Qt::black);
  // The sunken edge is drawn last and over the whole widget, so it frames both the text box and
  // the bar.
  DrawEdge(painter, rect(), kSunkenInner, kEdgeRect | kEdgeSoft, palette());
}

}  // namespace orvane
