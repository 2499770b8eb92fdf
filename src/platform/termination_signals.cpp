/*
 * Turns SIGTERM and SIGINT into a Qt signal by the self-pipe pattern: the handler writes one byte
 * per signal to a socket pair, and a QSocketNotifier on the read end wakes the object's thread,
 * which reads the bytes and emits terminationRequested for each. The sockets and the saved
 * previous handlers are globals because a signal handler cannot reach an object. The destructor
 * restores the old handlers before closing the sockets.
 */
#include "platform/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace orvane {
namespace {

int g_pipe[2] = {-1, -1};  // [0] read by the notifier, [1] written by the handler
struct sigaction g_previousTerm {};
struct sigaction g_previousInt {};

extern "C" void OnTerminationSignal(int signalNumber) {
  // write may change errno, and the interrupted code may be about to read it.
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(signalNumber);
  // The socket is non-blocking: when its buffer is full the byte is dropped instead of blocking
  // the handler.
  [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  Q_ASSERT(g_pipe[0] < 0);
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) return;
  notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignals);

  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART restarts slow system calls interrupted by the signal instead of failing them with
  // EINTR.
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, &g_previousTerm);
  ::sigaction(SIGINT, &action, &g_previousInt);
}

TerminationSignals::~TerminationSignals() {
  if (g_pipe[0] < 0) return;
  ::sigaction(SIGTERM, &g_previousTerm, nullptr);
  ::sigaction(SIGINT, &g_previousInt, nullptr);
  delete notifier_;
  ::close(g_pipe[0]);
  ::close(g_pipe[1]);
  // Reset so a later object passes the constructor's assertion.
  g_pipe[0] = g_pipe[1] = -1;
}

void TerminationSignals::readSignals() {
  unsigned char bytes[16];
  ssize_t n = 0;
  // Reads until the non-blocking socket is empty, so the notifier does not fire again for bytes
  // already seen.
  while ((n = ::read(g_pipe[0], bytes, sizeof bytes)) > 0) {
    for (ssize_t i = 0; i < n; ++i) emit terminationRequested(bytes[i]);
  }
}

}  // namespace orvane
