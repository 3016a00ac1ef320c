#pragma once

// A small HTTP server on the loopback interface for the update tests: it
// answers GET requests from a table of paths (anything else is 404), can
// leave out Content-Length (the body then ends with the connection) and can
// stall a transfer after some bytes of the body. It notes every request and
// how many connections are still open.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

#include <vector>

class LoopbackHttpServer : public QObject
{
public:
  struct SResponse
  {
    int status = 200;
    QByteArray body;
    bool contentLength = true;
    // At or above 0: only that many bytes of the body are sent, then nothing.
    qint64 stallAfter = -1;
    // Above 0: the body goes out in pieces of that size, one every 150 ms.
    int trickle = 0;
  };
  struct SRequest
  {
    QByteArray path;
    QByteArray userAgent;
  };

  LoopbackHttpServer();
  ~LoopbackHttpServer() override;

  bool isListening() const { return m_server.isListening(); }
  // "http://127.0.0.1:<port>"
  QString address() const;
  QUrl url(const QByteArray& path) const { return QUrl(address() + QString::fromLatin1(path)); }
  void serve(const QByteArray& path, SResponse response) { m_responses.insert(path, std::move(response)); }

  const std::vector<SRequest>& requests() const { return m_requests; }
  int openConnections() const { return m_openConnections; }

private:
  void accept();
  void respond(QTcpSocket* socket, const QByteArray& head);

  QTcpServer m_server;
  QHash<QByteArray, SResponse> m_responses;
  std::vector<SRequest> m_requests;
  int m_openConnections = 0;
};
