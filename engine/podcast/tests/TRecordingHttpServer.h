/*
 * Lets a test send HTTP requests to a local server process and look afterwards at what arrived.
 * The constructor writes the script to a temporary folder, starts it and waits for the port it
 * prints; from then on the test and the server exchange data only through files of that folder. A
 * new status applies from the next POST, since the script reads that file for each request.
 */
#pragma once

// A python3 HTTP server answering every POST with the status in the file
// "status" and keeping each request as <n>.json (path, headers) and <n>.body.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

class TRecordingHttpServer
{
public:
  TRecordingHttpServer()
  {
    QFile script(m_folder.filePath("server.py"));
    if (!script.open(QIODevice::WriteOnly))
      return;
    script.write(R"py(
import http.server, json, os, sys, threading
folder = sys.argv[1]
count = [0]
def stop_with_the_test():
    sys.stdin.read()
    os._exit(0)
threading.Thread(target=stop_with_the_test, daemon=True).start()
class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get('Content-Length', '0')))
        count[0] += 1
        base = os.path.join(folder, str(count[0]))
        with open(base + '.body', 'wb') as f:
            f.write(body)
        with open(base + '.json', 'w') as f:
            json.dump({'path': self.path, 'headers': dict(self.headers.items())}, f)
        with open(os.path.join(folder, 'status')) as f:
            status = int(f.read())
        self.send_response(status)
        self.send_header('Content-Length', '0')
        self.end_headers()
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(('127.0.0.1', 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
)py");
    script.close();
    // The script opens this file on each POST, so it has to exist before the first request comes
    // in.
    SetStatus(200);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3",
                    {script.fileName(), m_folder.path()});
    // The script binds port 0, so the system picks a free port, and prints it as its first line.
    // The loop also ends when 20 seconds pass without output or the process exits; m_port then
    // stays 0 and IsRunning answers false.
    while (m_port == 0 && m_process.waitForReadyRead(20000))
      if (m_process.canReadLine())
        m_port = m_process.readLine().trimmed().toInt();
  }
  ~TRecordingHttpServer()
  {
    // End of input makes the script's waiting thread exit the process; the kill covers a script
    // that has not got that far.
    m_process.closeWriteChannel();
    m_process.kill();
    m_process.waitForFinished(5000);
  }
  bool IsRunning() const { return m_port > 0; }
  QString Address() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }
  void SetStatus(int status) const
  {
    QFile file(m_folder.filePath("status"));
    if (file.open(QIODevice::WriteOnly))
      file.write(QByteArray::number(status));
  }
  int RequestCount() const
  {
    int n = 0;
    // Files are numbered from 1 without gaps, so with 1.json and 2.json present the count is 2.
    // The script writes the body before the .json, so a counted request has its body.
    while (QFile::exists(m_folder.filePath(QStringLiteral("%1.json").arg(n + 1))))
      ++n;
    return n;
  }
  QJsonObject Request(int n) const
  {
    QFile file(m_folder.filePath(QStringLiteral("%1.json").arg(n)));
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
  }
  QByteArray Body(int n) const
  {
    QFile file(m_folder.filePath(QStringLiteral("%1.body").arg(n)));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
  }

private:
  // Declared before the process, so it is destroyed after it and the folder outlasts the server
  // using it.
  QTemporaryDir m_folder;
  QProcess m_process;
  int m_port = 0;
};
