#include "LoopbackHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {

QByteArray ReasonOf(int status)
{
  switch (status) {
  case 200:
    return "OK";
  case 404:
    return "Not Found";
  default:
    return "Status";
  }
}

QByteArray HeaderValue(const QByteArray& head, const QByteArray& name)
{
  for (const QByteArray& line : head.split('\n')) {
    const int colon = line.indexOf(':');
    if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
      return line.mid(colon + 1).trimmed();
  }
  return {};
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer()
{
  connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::accept);
  m_server.listen(QHostAddress::LocalHost);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
  // Stalled connections end here, without calling back.
  for (QTcpSocket* socket : m_server.findChildren<QTcpSocket*>()) {
    socket->disconnect(this);
    socket->abort();
  }
}

QString LoopbackHttpServer::address() const
{
  return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void LoopbackHttpServer::accept()
{
  while (QTcpSocket* socket = m_server.nextPendingConnection()) {
    ++m_openConnections;
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      --m_openConnections;
      socket->deleteLater();
    });
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
      buffer->append(socket->readAll());
      const int end = buffer->indexOf("\r\n\r\n");
      if (end < 0)
        return;
      const QByteArray head = buffer->left(end);
      buffer->clear();
      respond(socket, head);
    });
  }
}

void LoopbackHttpServer::respond(QTcpSocket* socket, const QByteArray& head)
{
  const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
  const QByteArray path = requestLine.value(1);
  m_requests.push_back({path, HeaderValue(head, "User-Agent")});

  const auto found = m_responses.constFind(path);
  const SResponse response = found != m_responses.cend() ? *found : SResponse{404, "missing", true, -1, 0};
  QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + ReasonOf(response.status) +
                     "\r\nConnection: close\r\nContent-Type: application/octet-stream\r\n";
  if (response.contentLength)
    reply += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
  reply += "\r\n";
  if (response.stallAfter >= 0) {
    socket->write(reply + response.body.left(response.stallAfter));
    return; // the rest never comes; the client ends the connection
  }
  if (response.trickle > 0) {
    socket->write(reply);
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = response.body, piece = response.trickle] {
      socket->write(body.mid(*sent, piece));
      *sent += piece;
      if (*sent >= body.size()) {
        timer->stop();
        socket->disconnectFromHost();
      }
    });
    timer->start(150);
    return;
  }
  socket->write(reply + response.body);
  socket->disconnectFromHost();
}
