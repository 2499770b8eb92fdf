/*
 * Lets a later start of the program pass a file path to the running instance over a per-user local
 * socket. SendHandOff first checks that the socket file belongs to the caller, then connects,
 * writes one length-framed message and waits until it is flushed. HandOffServer listens, replacing
 * a stale socket when nobody answers it, and rejects peers run by other users. It reads each
 * connection through a size-bounded frame reader and emits pathHandedOver for the first complete
 * message.
 */
#include "platform/single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

#include "common/message_frame.h"

namespace orvane {
namespace {

constexpr int kConnectTimeoutMs = 2000;
constexpr int kWriteTimeoutMs = 2000;
constexpr int kIdleConnectionMs = 10000;  // a sender that never finishes
constexpr std::size_t kMaxPathBytes = 64 * 1024;

bool OwnedSocket(const QString& path) {
  struct stat st {};
  // lstat rather than stat, so a symbolic link at the path is not followed and fails the check.
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::getuid();
}

bool PeerIsThisUser(const QLocalSocket* socket) {
  struct ucred credentials {};
  socklen_t size = sizeof credentials;
  // SO_PEERCRED reports the connecting process's credentials as the kernel recorded them. A failed
  // call counts as a different user.
  return ::getsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) ==
             0 &&
         credentials.uid == ::getuid();
}

}  // namespace

QString HandOffSocketPath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) return {};
  return folder + QStringLiteral("/orvane1110-") + QString::number(::getuid());
}

bool SendHandOff(const QString& socketPath, const QString& path) {
  if (socketPath.isEmpty() || !OwnedSocket(socketPath)) return false;
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
  const QByteArray bytes = QFile::encodeName(path);
  const std::string frame = EncodeMessageFrame(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  socket.write(frame.data(), static_cast<qint64>(frame.size()));
  // write() only queues the bytes. The loop returns false as soon as one wait passes the timeout
  // without progress.
  while (socket.bytesToWrite() > 0) {
    if (!socket.waitForBytesWritten(kWriteTimeoutMs)) return false;
  }
  socket.disconnectFromServer();
  return true;
}

// No socket options: with them the socket is made elsewhere and renamed into
// place, which would take the name from a running instance. The runtime
// folder is the user's own, and peers are checked on every connection.
HandOffServer::HandOffServer(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {
  connect(server_, &QLocalServer::newConnection, this, &HandOffServer::acceptConnections);
}

HandOffServer::~HandOffServer() = default;

bool HandOffServer::listen(const QString& socketPath) {
  if (socketPath.isEmpty()) return false;
  if (server_->listen(socketPath)) return true;
  if (server_->serverError() != QAbstractSocket::AddressInUseError) return false;
  QLocalSocket probe;
  probe.connectToServer(socketPath);
  // If the connect succeeds, the address belongs to a running instance and is left alone. Only a
  // socket that nobody answers is removed before listen is retried.
  if (probe.waitForConnected(kConnectTimeoutMs)) return false;  // a live instance
  QLocalServer::removeServer(socketPath);
  return server_->listen(socketPath);
}

bool HandOffServer::isListening() const { return server_->isListening(); }

void HandOffServer::acceptConnections() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!PeerIsThisUser(socket)) {
      socket->abort();
      continue;
    }
    serve(socket);
  }
}

void HandOffServer::serve(QLocalSocket* socket) {
  auto reader = std::make_shared<MessageFrameReader>(kMaxPathBytes);
  // The timer has the socket as its context, so it is dropped along with the socket. A sender that
  // has not finished within the idle time is cut off.
  QTimer::singleShot(kIdleConnectionMs, socket, [socket] { socket->abort(); });
  auto readAll = [this, socket, reader] {
    const QByteArray bytes = socket->readAll();
    reader->append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (std::optional<std::string> message = reader->next()) {
      socket->disconnectFromServer();
      emit pathHandedOver(QFile::decodeName(QByteArray::fromStdString(*message)));
    } else if (reader->failed()) {
      socket->abort();
    }
  };
  connect(socket, &QLocalSocket::readyRead, this, readAll);
  // Bytes that arrived before the readyRead connection was made raise no new signal, so they are
  // read at once.
  if (socket->bytesAvailable() > 0) readAll();
}

}  // namespace orvane
