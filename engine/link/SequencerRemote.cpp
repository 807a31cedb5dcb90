/*
 * Runs the dialogue with the sequencer in both directions. connect opens the channel and starts a
 * timer; on each tick poll takes at most one message, checks it and hands it to
 * dispatchIncomingMessage, which emits a signal, releases the audio driver or updates the chosen
 * application. Outgoing messages are sent without waiting, except requestKeduDriver, which blocks
 * for its reply. m_chosen comes from the installed descriptions, can later follow the peer's
 * connection info, and decides which program openApplication starts. The two service functions at
 * the end tie connecting and disconnecting to the sequencer's service.
 */
#include "engine/link/SequencerRemote.h"

#include "engine/devices/TQuiloEngine.h"
#include "engine/link/ServiceDiscovery.h"
#include "engine/processing/TPlaybackEngine.h"
#include "framework/appkit/CallSlotAsync.h"
#include "framework/shell/AppLogging.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

constexpr const char* kOwnService = "com.vantorell.sonmira";
constexpr const char* kSequencerService = "com.vantorell.sxex";
constexpr int kPollIntervalMs = 20;

// The edition words that the sequencer appends to its product name.
const QStringList kEditionSuffixes{QStringLiteral(" Pro"), QStringLiteral(" Artist")};

// Six decimals and a decimal point in every locale: 1.5 becomes "1.500000".
QString Number(double value)
{
  return QString::number(value, 'f', 6);
}

// The first argument that a message handler needs.
constexpr int kFirstArgument = 2;

// The folder's real path with a final "/", or empty.
QString RealFolder(const QString& folder)
{
  // canonicalFilePath resolves links and is empty for a folder that does not exist. The final "/"
  // keeps "/home/a" from matching a file in "/home/ab".
  const QString real = QFileInfo(folder).canonicalFilePath();
  return real.isEmpty() ? QString() : real + '/';
}

} // namespace

// Accepts an existing file, given by absolute path, that really lies below the home or the
// temporary folder.
bool SequencerRemote::IsUserFile(const QString& path)
{
  const QFileInfo file(path);
  if (!file.isAbsolute() || !file.isFile())
    return false;
  // File and folders are both compared by real path, so a link inside the home folder that leads
  // elsewhere is judged by its target, and ".." steps are resolved first.
  const QString real = file.canonicalFilePath();
  // A home folder of "/" becomes "//" here and is passed over, so it does not admit the whole file
  // system.
  for (const QString& folder : {RealFolder(QDir::homePath()), RealFolder(QDir::tempPath())})
    if (!folder.isEmpty() && folder != QStringLiteral("//") && real.startsWith(folder))
      return true;
  return false;
}

// m_chosen is computed from m_installed, so m_installed must be declared before it in the class.
// Nothing is opened here; that waits for connect.
SequencerRemote::SequencerRemote(const QString& scriptFolder, QObject* parent)
    : QObject(parent), m_installed(PostProcessScripts::select(PostProcessScripts::load(scriptFolder),
                                                              PostProcessScripts::EKind::kSequencers)),
      m_chosen(PostProcessScripts::Newest(m_installed)), m_channel(UserLinkEndpoint())
{
  m_pollTimer.setInterval(kPollIntervalMs);
  // Qualified because the class has a connect of its own, which hides the inherited one.
  QObject::connect(&m_pollTimer, &QTimer::timeout, this, &SequencerRemote::poll);
}

SequencerRemote::~SequencerRemote()
{
  m_channel.close();
}

// Created by the first call. The thread making that call becomes the link's thread, on which the
// poll timer runs.
SequencerRemote& SequencerRemote::instance()
{
  static SequencerRemote remote;
  return remote;
}

// Fills the file name into the start arguments. Each template stays one argument, even if the name
// holds spaces.
QStringList SequencerRemote::StartArguments(const QStringList& templates, const QString& fileName)
{
  QStringList arguments;
  for (QString argument : templates) {
    // Quotes around the placeholder would reach the program literally, as no shell removes them:
    // --open="$PATH" with "/tmp/a b.wav" becomes --open=/tmp/a b.wav.
    argument.replace(QLatin1String("\"$PATH\""), QLatin1String("$PATH"));
    const int at = argument.indexOf(QLatin1String("$PATH"));
    // Replaces the first placeholder only, 5 being the length of "$PATH". The inserted name is not
    // searched again, so a file name containing "$PATH" stays intact.
    if (at >= 0)
      argument.replace(at, 5, fileName);
    arguments << argument;
  }
  return arguments;
}

SequencerRemote::EStart SequencerRemote::openApplication(const QString& fileName) const
{
  // Without a usable description there is nothing to start, which callers can tell apart from a
  // start that failed.
  if (!m_chosen.IsChosen())
    return EStart::kNoApplication;
  const QString program = QFileInfo(m_chosen.executable).filePath();
  const QStringList arguments = StartArguments(m_chosen.argumentTemplates, fileName);
  qCInfo(LogExchange) << "SequencerRemote::openApplication" << program
                      << QStringLiteral("(%1)").arg(arguments.join(QLatin1String(", ")));
  // Only a program that is still the one described, never through a shell.
  if (!QFileInfo(program).isAbsolute() || !QFileInfo(program).isExecutable() ||
      !PostProcessScripts::IsTrusted(program))
    return EStart::kNotStarted;
  // Success means only that the process was started; it runs on independently of this program.
  return QProcess::startDetached(program, arguments) ? EStart::kStarted : EStart::kNotStarted;
}

// Sends without waiting and reports nothing back: a message that can't be encoded is logged and
// dropped.
void SequencerRemote::send(const QString& name, const QStringList& arguments)
{
  const std::optional<QByteArray> bytes = Remote::Encode(name, arguments);
  if (!bytes) {
    qCWarning(LogExchange) << "Not sent to the sequencer: a field holds \";\"" << name << arguments;
    return;
  }
  m_channel.send(*bytes, false);
}

void SequencerRemote::openProject(const QString& projectPath, double start, double length)
{
  qCInfo(LogExchange) << "SequencerRemote::openProject" << projectPath;
  // Without a connection the path travels as a start argument. Start and length are left out then,
  // as the templates have a placeholder for the file alone.
  if (!isConnected()) {
    openApplication(projectPath);
    return;
  }
  qCInfo(LogExchange) << "focus sequencer" << projectPath << start << length;
  openApplication(QString());
  qCInfo(LogExchange) << "sequencer->openProject" << projectPath << start << length;
  // For "/a/b" from 1.5 with length 2 the bytes are "2;openProject;/a/b;1.500000;2.000000;".
  send(QStringLiteral("openProject"), {projectPath, Number(start), Number(length)});
}

void SequencerRemote::finishedFileEdit(const QString& path)
{
  qCInfo(LogExchange) << "SequencerRemote::finishedFileEdit" << path;
  if (!isConnected())
    return;
  openApplication(QString());
  qCInfo(LogExchange) << "sequencer->finishedFileEdit";
  send(QStringLiteral("finishedFileEdit"), {path});
}

// Unlike finishedFileEdit, this sends its message without starting the application first.
void SequencerRemote::cancelFileEdit(const QString& path)
{
  qCInfo(LogExchange) << "SequencerRemote::cancelFileEdit" << path;
  if (!isConnected())
    return;
  qCInfo(LogExchange) << "sequencer->cancelFileEdit";
  send(QStringLiteral("cancelFileEdit"), {path});
}

// Returns 0 for success and 1 for failure. It blocks its thread for up to the channel's timeout;
// poll runs on that same thread, so it can't take the reply away meanwhile.
int SequencerRemote::requestKeduDriver(const QString& driverName)
{
  qCInfo(LogKeduSharing) << "SequencerRemote::requestKeduDriver" << driverName;
  // With no sequencer connected there is nobody to ask for the driver, which counts as success.
  if (!isConnected())
    return 0;
  qCInfo(LogKeduSharing) << "sequencer->requestDriver";
  const std::optional<QByteArray> bytes = Remote::Encode(QStringLiteral("requestKeduDriver"), {driverName});
  if (!bytes)
    return 1;
  // Any reply with content counts as consent; an empty result means that none came in time or that
  // receiving failed.
  return m_channel.request(*bytes).isEmpty() ? 1 : 0;
}

void SequencerRemote::poll()
{
  if (!isConnected())
    return;
  // Doesn't wait, so an idle tick costs little. With one message per 20 ms tick, at most about 50
  // a second are handled, and a burst is worked off over several ticks.
  const QByteArray bytes = m_channel.receive(false);
  if (bytes.isEmpty())
    return;
  const std::optional<Remote::Message> message = Remote::Split(bytes);
  if (!message) {
    qCWarning(LogExchange) << "Refused a sequencer message of" << bytes.size() << "bytes: too long";
    return;
  }
  // The version is compared before any other field is interpreted. The log shows at most 16
  // characters of it, since the peer chooses the text.
  if (message->Count() < 1 || message->fields[0] != Remote::kVersion) {
    qCWarning(LogExchange) << "Refused a sequencer message of another version:" << message->Field(0).left(16);
    return;
  }
  dispatchIncomingMessage(*message);
}

void SequencerRemote::dispatchIncomingMessage(const Remote::Message& message)
{
  // The path arguments of a peer's message: the rest of the message, since
  // a path holding ";" arrives as several fields.
  const auto path = [&] {
    // "2;openFile;/a;b.wav;" arrives as the fields "2", "openFile", "/a" and "b.wav"; joining from
    // index 2 restores "/a;b.wav".
    QStringList parts;
    for (int i = kFirstArgument; i < message.Count(); ++i)
      parts << message.Field(i);
    return parts.join(';');
  };
  const QByteArray name = message.fields.value(1);
  const bool hasPath = message.Count() > kFirstArgument;
  const bool namesFile = name == "openFile" || name == "renderedFile";
  // This test must stay ahead of the branches that emit a path: they rely on it and don't check
  // the file again.
  if (namesFile && hasPath && !IsUserFile(path()))
    qCWarning(LogExchange) << "Refused the sequencer's" << QString::fromUtf8(name)
                           << "of a path that is no file of the user's folders:" << path().left(1024);
  else if (name == "openFile" && hasPath)
    emit SignalOpenFile(path());
  else if (name == "cancelFileEdit" && hasPath)
    emit SignalCancelFileEdit();
  else if (name == "renderedFile" && hasPath)
    emit SignalRenderedFile(path());
  else if (name == "suspendKeduDriver")
    onSuspendDriver();
  else if (name == "sendConnectionInfo" && message.Count() >= 5)
    onConnectionInfo(message);
  else
    qCWarning(LogExchange) << "Refused a sequencer message:" << QString::fromUtf8(name.left(64)) << "with"
                           << message.Count() << "fields";
}

// Stops playback before suspending the engine, with a round of event processing in between.
// Returns false, having changed nothing, when there is no engine.
bool ReleaseAudioDriver(const char* label)
{
  TQuiloEngine* engine = QuiloEngine();
  if (!engine)
    return false;
  StopPlayback();
  ProcessApplicationEvents(label, 10, 1);
  engine->Suspend(true);
  return true;
}

void SequencerRemote::onSuspendDriver()
{
  // Without an engine nothing is released and no acknowledgement is sent.
  if (!QuiloEngine())
    return;
  qCInfo(LogKeduSharing) << "IKeduRequestClientRemoteImpl::suspendDriver";
  ReleaseAudioDriver("suspendKeduDriver");
  // Sent only after the release, so the peer doesn't read it while the engine is still running. It
  // is the bare text, without the version and separators of an encoded message.
  m_channel.send("ACK", false);
}

// Adopts the installed application that matches the connected peer, then reports the connection
// state. The dispatcher has made sure that fields 2 to 4 exist: name, version and state.
void SequencerRemote::onConnectionInfo(const Remote::Message& message)
{
  QString name = message.Field(2);
  // Reduces the name to its base, for example "Hexmor Pro" to "Hexmor", before it is looked up.
  for (const QString& suffix : kEditionSuffixes) {
    const int at = name.indexOf(suffix);
    if (at >= 0)
      name.remove(at, suffix.size());
  }
  const QByteArray versionText = message.fields.value(3);
  const VersionNumber version = ParseVersionNumber(Zodu::StringView(versionText.constData()));
  // Only the first two version numbers must agree: a peer reporting 8.5.12 matches an installed
  // 8.5.10. The first match wins, and without one the earlier choice stays.
  for (const auto& [installedName, application] : m_installed)
    if (installedName == name && application.version.first == version.first &&
        application.version.second == version.second) {
      m_chosen = application;
      break;
    }
  // Exactly "true" means connected; any other text counts as not connected.
  const bool connected = message.fields.value(4) == "true";
  if (m_connectionChanged)
    m_connectionChanged(m_connectionText, connected);
  emit SignalConnected(connected);
  m_channel.send("ACK", false);
}

// Can be called again while open: the channel then reports success at once and the timer simply
// restarts.
bool SequencerRemote::connect()
{
  if (m_channel.endpoint().isEmpty()) {
    qCWarning(LogExchange) << "No private runtime folder: the sequencer link stays off";
    return false;
  }
  // Success doesn't mean that a peer is there, since nanomsg connects in the background and keeps
  // trying.
  const bool opened = m_channel.open(true);
  if (opened)
    m_pollTimer.start();
  return opened;
}

// Harmless when already disconnected, because closing a channel that isn't open does nothing.
void SequencerRemote::disconnect()
{
  m_pollTimer.stop();
  m_channel.close();
}

// Announces this program and follows the sequencer's service. The link object itself may come into
// being only when a callback first asks for it.
void InitZeltranoService()
{
  qCInfo(LogStartup) << "InitZeltranoService";
  Zeltrano::ServiceDiscovery& discovery = Zeltrano::ServiceDiscovery::instance();
  if (!discovery.initialize(kOwnService)) {
    qCWarning(LogExchange) << "No private service folder: the sequencer link stays off";
    return;
  }
  // Registered before discovery starts, so that a service found right away already has its
  // listener.
  discovery.addServiceListener(
      kSequencerService, Zeltrano::ServiceDiscovery::kChannelName,
      [](const Zeltrano::Service& service) {
        // A service under this program's own name must not make it connect to itself.
        if (service.serviceName != kOwnService)
          SequencerRemote::instance().connect();
      },
      [](const Zeltrano::Service&) { SequencerRemote::instance().disconnect(); });
  discovery.announceService(kOwnService, Zeltrano::ServiceDiscovery::kChannelName);
  discovery.startDiscovery();
}

// Withdraws the announcement and closes the link directly instead of waiting for the listener's
// callback. The listener is removed with the same service and channel names it was added with.
void TerminateZeltranoService()
{
  qCInfo(LogQuitting) << "TerminateZeltranoService";
  Zeltrano::ServiceDiscovery& discovery = Zeltrano::ServiceDiscovery::instance();
  discovery.withdrawService(kOwnService, Zeltrano::ServiceDiscovery::kChannelName);
  SequencerRemote::instance().disconnect();
  discovery.removeServiceListener(kSequencerService, Zeltrano::ServiceDiscovery::kChannelName);
}
