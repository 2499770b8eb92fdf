/*
 * Checks that TerminationSignals turns SIGTERM and SIGINT into terminationRequested emissions
 * carrying the signal number, in arrival order, and that destroying it hands SIGTERM back to the
 * handler installed before it.
 */
#include "platform/termination_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <atomic>

namespace orvane {
namespace {

std::atomic<int> g_earlierHandlerCalls{0};
extern "C" void EarlierHandler(int) { ++g_earlierHandlerCalls; }

TEST(TerminationSignals, TermAndIntArriveAsQtSignalsAndTheEarlierHandlerReturns) {
  int argc = 0;
  // QSignalSpy::wait runs an event loop, which needs the application object.
  QCoreApplication app(argc, nullptr);
  struct sigaction earlier {};
  earlier.sa_handler = EarlierHandler;
  sigemptyset(&earlier.sa_mask);
  struct sigaction savedTerm {};
  ::sigaction(SIGTERM, &earlier, &savedTerm);
  {
    TerminationSignals termination;
    QSignalSpy spy(&termination, &TerminationSignals::terminationRequested);
    ::raise(SIGTERM);
    ::raise(SIGINT);
    while (spy.size() < 2) ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(spy.at(0).at(0).toInt(), SIGTERM);
    EXPECT_EQ(spy.at(1).at(0).toInt(), SIGINT);
    EXPECT_EQ(g_earlierHandlerCalls, 0);
  }
  ::raise(SIGTERM);
  // A count of exactly one proves the earlier handler is back once TerminationSignals is
  // destroyed.
  EXPECT_EQ(g_earlierHandlerCalls, 1);
  ::sigaction(SIGTERM, &savedTerm, nullptr);
}

}  // namespace
}  // namespace orvane
