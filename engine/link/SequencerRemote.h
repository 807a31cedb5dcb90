#pragma once

#include "engine/link/NanomsgChannel.h"
#include "engine/link/PostProcessScripts.h"
#include "engine/link/RemoteMessage.h"

#include <QObject>
#include <QTimer>

#include <functional>

// The link to the company's sequencers on the same computer and for the same
// user: a sequencer hands an audio file over for editing and is told when
// the edit is finished or cancelled; the program asks it to open a project,
// or starts the newest installed sequencer with it when none runs. One
// process-wide object, on the main thread. What a message asks of the
// application goes out as a signal, delivered after the poll returned.
class SequencerRemote : public QObject
{
  Q_OBJECT
public:
  using ConnectionCallback = std::function<void(const QString&, bool connected)>;
  // A program that is not there or not an installed one is refused.
  enum class EStart
  {
    kStarted,
    kNoApplication,
    kNotStarted
  };

  // The installed applications are read from the folder given.
  explicit SequencerRemote(const QString& scriptFolder = PostProcessScripts::Folder(),
                           QObject* parent = nullptr);
  ~SequencerRemote() override;

  static SequencerRemote& instance();

  void openProject(const QString& projectPath, double start, double length);
  void finishedFileEdit(const QString& path);
  void cancelFileEdit(const QString& path);
  // 0 when the sequencer answered or none is connected; 1 when connected and
  // no answer came in time, so that the driver is not taken from it.
  int requestKeduDriver(const QString& driverName);
  EStart openApplication(const QString& fileName) const;
  void setApplication(const SequencerApplicationInfo& application) { m_chosen = application; }
  const SequencerApplicationInfo& chosenApplication() const { return m_chosen; }
  bool isAvailable() const { return !m_installed.empty() || isConnected(); }
  bool isConnected() const { return m_channel.isOpen(); }
  const PostProcessScripts::Map& installedApplications() const { return m_installed; }

  // Takes at most one message; never waits.
  void poll();
  void dispatchIncomingMessage(const Remote::Message& message);
  bool connect();
  void disconnect();
  void setConnectionChangedCallback(ConnectionCallback callback)
  {
    m_connectionChanged = std::move(callback);
  }
  NanomsgChannel& channel() { return m_channel; }

  // A file the sequencer may name: an existing file whose real path lies in
  // the user's home or temporary folder.
  static bool IsUserFile(const QString& path);
  // The arguments of a start: each template with "\"$PATH\"" made bare and
  // its first "$PATH" replaced by the file name.
  static QStringList StartArguments(const QStringList& templates, const QString& fileName);

signals:
  void SignalOpenFile(QString path);
  void SignalCancelFileEdit();
  void SignalRenderedFile(QString path);
  void SignalConnected(bool connected);

private:
  void send(const QString& name, const QStringList& arguments);
  void onConnectionInfo(const Remote::Message& message);
  void onSuspendDriver();

  PostProcessScripts::Map m_installed;
  SequencerApplicationInfo m_chosen;
  NanomsgChannel m_channel;
  ConnectionCallback m_connectionChanged;
  QString m_connectionText;
  // The poll's tick while connected.
  QTimer m_pollTimer;
};

// Lets another program have the audio driver: stops playback, lets pending
// events run for a moment without user input and suspends the device
// engine. False when no engine exists. On the main thread.
bool ReleaseAudioDriver(const char* label);

// The discovery of the sequencer's link service: start and end, on the main thread.
void InitZeltranoService();
void TerminateZeltranoService();
