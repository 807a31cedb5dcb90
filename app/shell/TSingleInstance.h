#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

// Makes the program a single instance per user. The instance key names a
// local socket in the user's private runtime folder, so other users neither
// meet nor can take it. A second start forwards its file names (made
// absolute against its own working directory) and ends; a socket left by a
// crashed instance is removed under a lock file, so two instances started at
// once cannot both listen. Received names are data only, never options.
class TSingleInstance : public QObject
{
  Q_OBJECT
public:
  enum EResult
  {
    kPrimary,   // this process listens under the key
    kForwarded, // another instance took the files; this process ends
    kAlone,     // neither: runs without single-instance handling
  };

  static constexpr int kAcknowledgeTimeoutMs = 3000;

  explicit TSingleInstance(const QString& instanceKey, QObject* parent = nullptr);
  ~TSingleInstance() override;

  EResult Start(const QStringList& files);
  QString SocketPath() const { return m_socketPath; }

  // "$XDG_RUNTIME_DIR", else a folder "vantorell-<uid>" of mode 0700 in the
  // temporary folder; a folder that is a link, not the user's or open to
  // others is refused (empty answer).
  static QString PrivateRuntimeFolder();

  // Sends the files to the instance listening at the path and waits for its
  // acknowledgement.
  static bool Forward(const QString& socketPath, const QStringList& files,
                      int timeoutMs = kAcknowledgeTimeoutMs);

signals:
  void SignalFilesReceived(QStringList files);

private:
  void _NewConnection();

  QString m_socketPath;
  QLocalServer* m_server = nullptr;
};
