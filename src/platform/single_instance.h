#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace orvane {

// The hand-off between instances of the browser. The first full instance
// listens on a local socket "orvane1110-<uid>" in the user's private runtime
// folder; a later start with an existing file sends it the path (a 32-bit
// little-endian length and the path's bytes) and ends. Only processes of the
// same user are heard, and a path is only sent to a socket the user owns.

// Where the socket lives; empty when the user has no runtime folder.
QString HandOffSocketPath();

// Sends `path` to the running instance; false when none listens (or the
// socket is not the user's own), so the caller starts as a full instance.
bool SendHandOff(const QString& socketPath, const QString& path);

class HandOffServer : public QObject {
  Q_OBJECT
 public:
  explicit HandOffServer(QObject* parent = nullptr);
  ~HandOffServer() override;

  // Starts listening; false when another live instance already does (a
  // socket left behind by a crash is replaced).
  bool listen(const QString& socketPath);
  bool isListening() const;

 signals:
  // A path handed over by another instance, as sent (not yet checked).
  void pathHandedOver(const QString& path);

 private:
  void acceptConnections();
  void serve(QLocalSocket* socket);

  QLocalServer* server_ = nullptr;
};

}  // namespace orvane
