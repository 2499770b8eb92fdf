/*
 * Turns SIGTERM and SIGINT into a quit of the Qt event loop through a pipe. The handler only
 * writes one byte to the write end. A socket notifier on the read end reads that byte and calls
 * QCoreApplication::quit on the event-loop thread. The two pipe ends are file-scope state shared
 * by every instance.
 */
#include "player/quit_on_terminate.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <unistd.h>

namespace orvane {

namespace {

// -1 marks an end that is not open.
int g_pipe[2] = {-1, -1};

// Only async-signal-safe work here: one byte into the pipe.
void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
}

}  // namespace

QuitOnTerminate::QuitOnTerminate(QObject* parent) : QObject(parent) {
  // If the pipe cannot be made, no handler is installed and the signals keep their default action.
  if (::pipe(g_pipe) != 0) return;
  auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [] {
    char byte = 0;
    [[maybe_unused]] const ssize_t read = ::read(g_pipe[0], &byte, 1);
    QCoreApplication::quit();
  });
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted system calls elsewhere resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

QuitOnTerminate::~QuitOnTerminate() {
  // The handlers are reset before the pipe closes, so a late signal cannot write to a closed
  // descriptor.
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
  for (int& end : g_pipe) {
    if (end >= 0) ::close(end);
    end = -1;
  }
}

}  // namespace orvane
