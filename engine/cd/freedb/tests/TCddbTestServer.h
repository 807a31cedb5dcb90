/*
 * The test and the script talk through files in one temporary folder. SetAnswers writes the queue
 * of answers, the script takes its first entry off for each POST and logs the request, and
 * Requests parses that log. The constructor starts the script and learns its port from the first
 * line of output, so a test should check IsRunning before it uses Address. Once the queue is used
 * up, the script answers with status 500 and an empty body.
 */
#pragma once

// A CDDB server on 127.0.0.1 for the tests: a small python3 HTTP server
// that answers each POST with the next of the answers the test gave it and
// records every request it got (path, headers in order, body bytes).

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QVector>

#include <utility>

class TCddbTestServer
{
public:
  struct TAnswer
  {
    int status = 200;
    QByteArray body;
    int repeat = 1;         // the body that many times
    double hangSeconds = 0; // waits that long, then closes without an answer
    bool truncated = false; // announces more than it sends, then closes
  };

  struct TRequest
  {
    QString path;
    QVector<std::pair<QString, QString>> headers;
    QByteArray body;

    QString Header(const QString& name) const
    {
      // Header names differ in case between clients, so case is ignored. The first match wins, and
      // an absent header looks the same as an empty one.
      for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
          return value;
      }
      return {};
    }
  };

  TCddbTestServer()
  {
    QFile script(m_folder.filePath(QStringLiteral("server.py")));
    if (!script.open(QIODevice::WriteOnly))
      return;
    script.write(kScript);
    script.close();
    // The script opens the answers file on every POST, so it has to exist before the first one.
    SetAnswers({});
    // Python's errors show up in the test's own output, while standard output stays reserved for
    // the port line.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("python3"), {script.fileName(), m_folder.path()});
    // The server prints its port once it listens.
    while (m_port == 0 && m_process.waitForReadyRead(20000)) {
      // Half a line may arrive first; the port stays 0 and the loop waits for the rest.
      if (m_process.canReadLine())
        m_port = m_process.readLine().trimmed().toInt();
    }
  }

  ~TCddbTestServer()
  {
    // The interpreter may run below a launcher that a kill does not reach;
    // the end of its input stops it as well.
    m_process.closeWriteChannel();
    m_process.kill();
    m_process.waitForFinished(5000);
  }

  bool IsRunning() const { return m_port > 0; }
  QString Address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

  // Replaces whatever answers are still queued; the log of requests is kept.
  void SetAnswers(const QVector<TAnswer>& answers)
  {
    QJsonArray list;
    for (const TAnswer& answer : answers) {
      // Latin-1 maps each byte to one character and back, so any body survives JSON: byte 0xE9
      // travels as U+00E9 and the script sends 0xE9 again.
      list.append(QJsonObject{{QStringLiteral("status"), answer.status},
                              {QStringLiteral("body"), QString::fromLatin1(answer.body)},
                              {QStringLiteral("repeat"), answer.repeat},
                              {QStringLiteral("hang"), answer.hangSeconds},
                              {QStringLiteral("truncated"), answer.truncated}});
    }
    QFile file(m_folder.filePath(QStringLiteral("answers.json")));
    if (file.open(QIODevice::WriteOnly))
      file.write(QJsonDocument(list).toJson());
  }

  QVector<TRequest> Requests() const
  {
    QVector<TRequest> requests;
    QFile file(m_folder.filePath(QStringLiteral("requests.jsonl")));
    if (!file.open(QIODevice::ReadOnly))
      return requests;
    for (const QByteArray& line : file.readAll().split('\n')) {
      const QJsonObject object = QJsonDocument::fromJson(line).object();
      // The split leaves an empty piece after the last newline, which parses to an empty object.
      if (object.isEmpty())
        continue;
      TRequest request;
      request.path = object.value(QStringLiteral("path")).toString();
      request.body = object.value(QStringLiteral("body")).toString().toLatin1();
      for (const QJsonValue& header : object.value(QStringLiteral("headers")).toArray())
        request.headers.append({header.toArray().at(0).toString(), header.toArray().at(1).toString()});
      requests.append(request);
    }
    return requests;
  }

private:
  // Port 0 lets the system choose a free port, and the flush is needed because output to a pipe is
  // buffered. A hang takes precedence over the other fields of an answer: the handler sleeps and
  // returns without a status line. A truncated answer announces 100 bytes more than it sends, and
  // HTTP/1.0 then closes the connection.
  static constexpr const char* kScript = R"py(
import http.server, json, os, sys, threading, time
folder = sys.argv[1]
def stop_with_the_test():
    sys.stdin.read()
    os._exit(0)
threading.Thread(target=stop_with_the_test, daemon=True).start()
class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.0'
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get('Content-Length', '0')))
        with open(folder + '/requests.jsonl', 'a') as log:
            log.write(json.dumps({'path': self.path, 'headers': [[k, v] for k, v in self.headers.items()],
                                  'body': body.decode('latin-1')}) + '\n')
        with open(folder + '/answers.json') as f:
            answers = json.load(f)
        answer = answers.pop(0) if answers else {'status': 500, 'body': ''}
        with open(folder + '/answers.json', 'w') as f:
            json.dump(answers, f)
        if answer.get('hang'):
            time.sleep(answer['hang'])
            return
        data = answer['body'].encode('latin-1') * answer.get('repeat', 1)
        self.send_response(answer.get('status', 200))
        self.send_header('Content-Length', str(len(data) + (100 if answer.get('truncated') else 0)))
        self.end_headers()
        try:
            self.wfile.write(data)
        except OSError:
            pass
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
)py";

  // Declared before the process, so it is destroyed after it and the script never loses its folder
  // while it runs.
  QTemporaryDir m_folder;
  QProcess m_process;
  int m_port = 0;
};
