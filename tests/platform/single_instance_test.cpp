/*
 * Checks the single-instance hand-off: a HandOffServer listens on a local socket path and emits
 * pathHandedOver with each path that SendHandOff delivers, and SendHandOff reports false when no
 * server listens there. Each test gets a fresh fixture, so its socket lives in its own temporary
 * folder. QSignalSpy waits for signals by running the event loop of the fixture's
 * QCoreApplication.
 */
#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstring>
#include <QLocalSocket>
#include <QSignalSpy>

#include "common/message_frame.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using testing::TempFolder;

class HandOffTest : public ::testing::Test {
 protected:
  // argc comes before app because QCoreApplication keeps a reference to it, and members are built
  // in declaration order.
  int argc = 0;
  QCoreApplication app{argc, nullptr};
  TempFolder folder;
  // The socket file goes inside folder, which is built first, so no earlier test's socket can be
  // found at this path.
  QString socketPath = QString::fromStdString(folder.file("orvane1110-test"));
};

TEST_F(HandOffTest, ARunningInstanceReceivesTheHandedOverPath) {
  HandOffServer server;
  ASSERT_TRUE(server.listen(socketPath));
  QSignalSpy spy(&server, &HandOffServer::pathHandedOver);
  // A space and a non-ASCII letter check that the path arrives unchanged.
  const QString path = QStringLiteral("/home/u/Pictures/a photo \u00e9.jpg");
  ASSERT_TRUE(SendHandOff(socketPath, path));
  ASSERT_TRUE(spy.wait(5000));
  EXPECT_EQ(spy.at(0).at(0).toString(), path);
}

TEST_F(HandOffTest, WithoutARunningInstanceNothingIsSent) {
  EXPECT_FALSE(SendHandOff(socketPath, QStringLiteral("/x.jpg")));
  EXPECT_FALSE(SendHandOff(QString(), QStringLiteral("/x.jpg")));
}

TEST_F(HandOffTest, OnlyTheFirstInstanceListensAndALeftOverSocketIsReplaced) {
  {
    HandOffServer first;
    ASSERT_TRUE(first.listen(socketPath));
    HandOffServer second;
    EXPECT_FALSE(second.listen(socketPath));
  }
  // A socket file whose owner died without removing it.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray native = socketPath.toLocal8Bit();
  std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
  // Binding creates the socket file, and closing without removing it leaves a file that nobody
  // listens on. The zero-filled address supplies the path's terminator.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  HandOffServer server;
  EXPECT_TRUE(server.listen(socketPath));
}

TEST_F(HandOffTest, AnOversizedOrUnfinishedMessageIsDropped) {
  HandOffServer server;
  ASSERT_TRUE(server.listen(socketPath));
  QSignalSpy spy(&server, &HandOffServer::pathHandedOver);

  QLocalSocket oversized;
  oversized.connectToServer(socketPath);
  ASSERT_TRUE(oversized.waitForConnected(5000));
  // The 100000-byte payload should make the server cut the connection, which the disconnected spy
  // waits for.
  const std::string frame = EncodeMessageFrame(std::string(100000, 'x'));
  oversized.write(frame.data(), static_cast<qint64>(frame.size()));
  QSignalSpy closed(&oversized, &QLocalSocket::disconnected);
  ASSERT_TRUE(closed.wait(5000));

  QLocalSocket unfinished;
  unfinished.connectToServer(socketPath);
  ASSERT_TRUE(unfinished.waitForConnected(5000));
  // Only the first 6 bytes of a valid frame are sent before disconnecting.
  unfinished.write(EncodeMessageFrame("/tmp/x.jpg").substr(0, 6).c_str(), 6);
  unfinished.waitForBytesWritten(5000);
  unfinished.disconnectFromServer();

  // A proper message afterwards is still heard, and is the only one.
  ASSERT_TRUE(SendHandOff(socketPath, QStringLiteral("/tmp/y.jpg")));
  ASSERT_TRUE(spy.wait(5000));
  // Exactly one signal shows that neither bad message was handed over.
  ASSERT_EQ(spy.size(), 1);
  EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("/tmp/y.jpg"));
}

}  // namespace
}  // namespace orvane
