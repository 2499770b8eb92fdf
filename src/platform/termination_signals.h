#pragma once

#include <QObject>

class QSocketNotifier;

namespace orvane {

// SIGTERM and SIGINT turned into a Qt signal on the thread that made this
// object, so a logout or Ctrl+C closes the window the normal way (settings
// saved). The handler only writes the signal number to a pipe. One object at
// a time; the previous handlers come back when it goes.
class TerminationSignals : public QObject {
  Q_OBJECT
 public:
  explicit TerminationSignals(QObject* parent = nullptr);
  ~TerminationSignals() override;

 signals:
  void terminationRequested(int signalNumber);

 private:
  void readSignals();

  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace orvane
