#include "app/shell/TSingleInstance.h"

#include "foundation/core/PrivateFolders.h"
#include "framework/shell/AppLogging.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// A message is a 32-bit length followed by a serialised QStringList.
constexpr quint32 kMaxMessageBytes = 16u << 20;
constexpr char kAcknowledge = 0x06;
constexpr int kConnectTimeoutMs = 1000;
constexpr int kStartLockTimeoutMs = 5000;

// Held while a start looks for a running instance and, finding none,
// listens. The kernel's advisory lock on a file in the private folder:
// released however the process ends, so a crashed start leaves no stale
// lock, and nothing is synchronised to the disk (a lock file holding the
// owner's details, synchronised on every start, cost milliseconds of each
// start on a busy disk). The holder removes the file as it lets go; a start
// that locked a file already removed that way tries again with a new one.
class TStartLock
{
public:
  explicit TStartLock(const QString& path) : m_path(QFile::encodeName(path))
  {
    QElapsedTimer waited;
    waited.start();
    while (!TryLock()) {
      if (m_fd < 0 || waited.elapsed() >= kStartLockTimeoutMs) {
        Close();
        return;
      }
      ::usleep(5000);
    }
  }
  ~TStartLock()
  {
    if (m_fd >= 0)
      ::unlink(m_path.constData());
    Close();
  }
  TStartLock(const TStartLock&) = delete;
  TStartLock& operator=(const TStartLock&) = delete;
  bool IsHeld() const { return m_fd >= 0; }

private:
  // True once locked; false to try again later, with m_fd < 0 when the
  // file cannot be opened or locked at all.
  bool TryLock()
  {
    if (m_fd < 0)
      m_fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0)
      return false;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR)
        Close();
      return false;
    }
    struct stat held, named;
    if (::fstat(m_fd, &held) == 0 && ::stat(m_path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
      return true;
    // The holder before removed the file: lock the one under the name now.
    ::close(m_fd);
    m_fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    return false;
  }
  void Close()
  {
    if (m_fd >= 0)
      ::close(m_fd);
    m_fd = -1;
  }

  QByteArray m_path;
  int m_fd = -1;
};

QByteArray Frame(const QStringList& files)
{
  QByteArray payload;
  QDataStream out(&payload, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_5_15);
  out << files;
  QByteArray message;
  QDataStream framed(&message, QIODevice::WriteOnly);
  framed << quint32(payload.size());
  message += payload;
  return message;
}

} // namespace

TSingleInstance::TSingleInstance(const QString& instanceKey, QObject* parent) : QObject(parent)
{
  const QString folder = PrivateRuntimeFolder();
  if (!folder.isEmpty())
    m_socketPath = folder + '/' + instanceKey;
}

TSingleInstance::~TSingleInstance()
{
  if (m_server)
    m_server->close(); // removes the socket file
}

QString TSingleInstance::PrivateRuntimeFolder()
{
  return ::PrivateRuntimeFolder();
}

bool TSingleInstance::Forward(const QString& socketPath, const QStringList& files, int timeoutMs)
{
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  if (!socket.waitForConnected(kConnectTimeoutMs))
    return false;
  socket.write(Frame(files));
  if (!socket.waitForBytesWritten(timeoutMs))
    return false;
  while (socket.bytesAvailable() < 1) {
    if (!socket.waitForReadyRead(timeoutMs))
      return false;
  }
  char answer = 0;
  return socket.getChar(&answer) && answer == kAcknowledge;
}

TSingleInstance::EResult TSingleInstance::Start(const QStringList& files)
{
  if (m_socketPath.isEmpty()) {
    qCWarning(LogStartup) << "No private runtime folder: running without single-instance handling";
    return kAlone;
  }
  const TStartLock lock(m_socketPath + ".lock");
  if (!lock.IsHeld()) {
    qCWarning(LogStartup) << "Single-instance lock not obtained:" << m_socketPath + ".lock";
    return kAlone;
  }
  QStringList absolute;
  for (const QString& file : files)
    absolute << QFileInfo(file).absoluteFilePath();

  QLocalSocket probe;
  probe.connectToServer(m_socketPath);
  if (probe.waitForConnected(kConnectTimeoutMs)) {
    probe.abort();
    if (Forward(m_socketPath, absolute))
      return kForwarded;
    // An instance listens but does not answer: leave its socket alone.
    qCWarning(LogStartup) << "The running instance did not answer: running alone";
    return kAlone;
  }
  // Nobody answers: whatever lies there was left by a crashed instance.
  QLocalServer::removeServer(m_socketPath);
  // The folder admits only the user (PrivateRuntimeFolder checked it), so
  // the socket is bound in place and then closed to everyone else too,
  // rather than made in a private folder of its own and moved (Qt's way,
  // which costs a folder made and removed on every start).
  m_server = new QLocalServer(this);
  if (!m_server->listen(m_socketPath) ||
      !QFile::setPermissions(m_socketPath, QFile::ReadOwner | QFile::WriteOwner)) {
    qCWarning(LogStartup) << "Cannot listen at" << m_socketPath << m_server->errorString();
    delete m_server;
    m_server = nullptr;
    return kAlone;
  }
  connect(m_server, &QLocalServer::newConnection, this, &TSingleInstance::_NewConnection);
  return kPrimary;
}

void TSingleInstance::_NewConnection()
{
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      QDataStream in(socket);
      in.setVersion(QDataStream::Qt_5_15);
      in.startTransaction();
      quint32 size = 0;
      in >> size;
      if (in.status() != QDataStream::Ok) {
        in.rollbackTransaction();
        return;
      }
      if (size > kMaxMessageBytes) {
        in.abortTransaction();
        socket->abort();
        return;
      }
      if (socket->bytesAvailable() < qint64(size)) {
        in.rollbackTransaction();
        return;
      }
      QStringList files;
      in >> files;
      if (!in.commitTransaction()) {
        socket->abort();
        return;
      }
      socket->putChar(kAcknowledge);
      socket->flush();
      emit SignalFilesReceived(files);
    });
  }
}
