#pragma once

// An FTP server on 127.0.0.1 for the tests: pyftpdlib with a temporary home
// and one user. It can cut the connection once a transfer has received a
// number of bytes, and refuse to store with 552 once its home holds a
// quota; both are read from files of its folder before each use, so a test
// changes them between two uploads.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

class TFtpTestServer
{
public:
  static constexpr char kUser[] = "tester";
  static constexpr char kPassword[] = "pw-9f2c";

  TFtpTestServer()
  {
    QDir(m_folder.path()).mkpath(QStringLiteral("home"));
    QFile script(m_folder.filePath(QStringLiteral("server.py")));
    if (!script.open(QIODevice::WriteOnly))
      return;
    script.write(kScript);
    script.close();
    SetQuota(0);
    CutAfter(0);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The system's python3, which has pyftpdlib, whatever a user's path says.
    const QString python = QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    m_process.start(python, {script.fileName(), m_folder.path()});
    while (m_port == 0 && m_process.waitForReadyRead(20000))
      if (m_process.canReadLine())
        m_port = m_process.readLine().trimmed().toInt();
  }
  ~TFtpTestServer()
  {
    m_process.closeWriteChannel();
    m_process.kill();
    m_process.waitForFinished(5000);
  }
  bool IsRunning() const { return m_port > 0; }
  QByteArray Host() const { return "127.0.0.1:" + QByteArray::number(m_port); }
  QString Home() const { return m_folder.filePath(QStringLiteral("home")); }
  // 0: no quota.
  void SetQuota(qint64 bytes) { Write("quota", QByteArray::number(bytes)); }
  // Cuts the next transfer once it has received that many bytes; 0: none.
  void CutAfter(qint64 bytes) { Write("cut", QByteArray::number(bytes)); }

private:
  void Write(const QString& name, const QByteArray& bytes) const
  {
    QFile file(m_folder.filePath(name));
    if (file.open(QIODevice::WriteOnly))
      file.write(bytes);
  }

  static constexpr const char* kScript = R"py(
import os, sys, threading
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, DTPHandler
from pyftpdlib.servers import FTPServer
folder = sys.argv[1]
home = os.path.join(folder, 'home')
def number(name):
    with open(os.path.join(folder, name)) as f:
        return int(f.read() or '0')
def used():
    return sum(os.path.getsize(os.path.join(r, f)) for r, _, files in os.walk(home) for f in files)
def stop_with_the_test():
    sys.stdin.read()
    os._exit(0)
threading.Thread(target=stop_with_the_test, daemon=True).start()
class CuttingDtp(DTPHandler):
    def handle_read(self):
        DTPHandler.handle_read(self)
        cut = number('cut')
        if cut and self.tot_bytes_received >= cut:
            with open(os.path.join(folder, 'cut'), 'w') as f:
                f.write('0')
            self.cmd_channel.close()
    handle_read_event = handle_read
class Handler(FTPHandler):
    dtp_handler = CuttingDtp
    def ftp_STOR(self, file, mode='w'):
        quota = number('quota')
        if quota and used() >= quota:
            self.respond('552 Requested file action aborted: exceeded storage allocation.')
            return
        return FTPHandler.ftp_STOR(self, file, mode)
authorizer = DummyAuthorizer()
authorizer.add_user('tester', 'pw-9f2c', home, perm='elradfmwMT')
Handler.authorizer = authorizer
server = FTPServer(('127.0.0.1', 0), Handler)
print(server.address[1], flush=True)
server.serve_forever()
)py";

  QTemporaryDir m_folder;
  QProcess m_process;
  int m_port = 0;
};
