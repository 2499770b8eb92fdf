#pragma once

#include <QByteArray>
#include <QObject>
#include <memory>

class QSocketNotifier;

namespace orvane {

// Reports changes of the mount table: a stick plugged in or pulled, a share
// mounted. The kernel flags /proc/self/mounts as "priority data" on each change.
class MountTableMonitor : public QObject {
  Q_OBJECT
 public:
  explicit MountTableMonitor(QObject* parent = nullptr,
                             const QByteArray& mountTable = "/proc/self/mounts");
  ~MountTableMonitor() override;

  bool isActive() const { return fd_ >= 0; }

 signals:
  void mountsChanged();

 private:
  int fd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace orvane
