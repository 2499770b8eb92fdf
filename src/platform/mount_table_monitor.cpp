/*
 * Watches the mount table file and emits mountsChanged whenever it changes. The file is kept open
 * for the object's life, and a socket notifier waits for the exception condition on it; if the
 * open fails the monitor stays inactive and never signals.
 */
#include "platform/mount_table_monitor.h"

#include <QSocketNotifier>
#include <fcntl.h>
#include <unistd.h>

namespace orvane {

MountTableMonitor::MountTableMonitor(QObject* parent, const QByteArray& mountTable)
    : QObject(parent) {
  fd_ = ::open(mountTable.constData(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Exception);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &MountTableMonitor::mountsChanged);
}

MountTableMonitor::~MountTableMonitor() {
  // The notifier is destroyed before its descriptor is closed, so it never watches a closed
  // descriptor.
  notifier_.reset();
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace orvane
