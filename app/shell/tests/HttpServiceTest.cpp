/*
 * Sends the application's serialized HTTP requests to a server on the loopback interface, to show
 * that waiting for a reply ends in time and that a late reply is not taken for the next one. A
 * request takes three steps in a fixed order: clear the old reply, send through the shared
 * manager, collect the body. Server and test share one thread, so the server can answer only while
 * the collecting call lets events run.
 */
#include "app/shell/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// A loopback HTTP server: "/slow" is answered only when "/fast" arrives,
// and then before it, as a late reply of a timed-out request would be.
class TLoopbackServer : public QObject
{
public:
  TLoopbackServer()
  {
    // No port is given, so the system picks a free one and Url() asks the server for it. Runs side
    // by side do not collide.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = m_server.nextPendingConnection())
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnRequest(socket); });
    });
  }
  QUrl Url(const char* path) const
  {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
  }

private:
  static void Answer(QTcpSocket* socket, const QByteArray& body)
  {
    socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
                  "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
  }
  void OnRequest(QTcpSocket* socket)
  {
    const QByteArray request = socket->readAll();
    if (request.startsWith("GET /slow")) {
      m_slow = socket;
    } else if (request.startsWith("GET /fast")) {
      if (m_slow)
        Answer(m_slow, "SLOW");
      // The delay lets the late SLOW body go out before FAST. The timer is bound to the socket and
      // does not fire once that is gone.
      QTimer::singleShot(50, socket, [socket] { Answer(socket, "FAST"); });
    }
  }

  QTcpServer m_server;
  QPointer<QTcpSocket> m_slow;
};

} // namespace

TEST_F(TAppFixture, SerializedHttpTimesOutAndIgnoresTheLateReplyOfAnEarlierRequest)
{
  TLoopbackServer server;
  App().EnsureNetworkAccessManager();
  QNetworkAccessManager* manager = App().NetworkAccessManager();
  ASSERT_NE(manager, nullptr);
  App().EnsureNetworkAccessManager();
  EXPECT_EQ(App().NetworkAccessManager(), manager); // one manager for the whole run

  App().ClearSerializedHttpReply();
  manager->get(QNetworkRequest(server.Url("/slow")));
  QElapsedTimer waited;
  waited.start();
  EXPECT_TRUE(App().CollectSerializedHttpReply().isEmpty());
  EXPECT_GE(waited.elapsed(), TSonmiraApplication::kHttpReplyTimeoutMs);

  App().ClearSerializedHttpReply();
  manager->get(QNetworkRequest(server.Url("/fast")));
  // SLOW is sent about 50 ms before FAST, so code that took the first body to arrive would fail
  // here.
  EXPECT_EQ(App().CollectSerializedHttpReply(30000), "FAST");
  // The bytes stay in place until the next request clears them.
  EXPECT_EQ(App().CollectSerializedHttpReply(0), "FAST");
}
