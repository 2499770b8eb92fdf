#pragma once

#include <QObject>

namespace orvane {

// SIGTERM and SIGINT end the event loop like closing the window does, so a
// session logout or a test stops the player with its normal clean-up.
class QuitOnTerminate : public QObject {
 public:
  explicit QuitOnTerminate(QObject* parent = nullptr);
  ~QuitOnTerminate() override;
};

}  // namespace orvane
