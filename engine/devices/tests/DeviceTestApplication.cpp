/*
 * Sets up and takes down the process-wide state the device tests need, and records log lines for
 * them. The application object publishes identity and hidden keys before it makes the Qt
 * application, then marks the process as interactive; its destructor withdraws them. TLogCapture
 * swaps Qt's message handler for Capture, which stores texts and threads in shared lists under one
 * lock, because lines may come from several threads.
 */
#include "engine/devices/tests/DeviceTestApplication.h"

#include "engine/devices/QuiloDeviceCache.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TDocManager.h"
#include "framework/runtime/TAppRunState.h"
#include "framework/runtime/THiddenKeys.h"
#include "framework/shell/AppLogging.h"

#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QSettings>

namespace {

QMutex s_logLock;
// Both lists grow and are cleared together: entry i of s_threads is the thread that logged entry i
// of s_lines.
QStringList s_lines;
QList<const QThread*> s_threads;
// There is one slot for the earlier handler, so two captures must not overlap.
QtMessageHandler s_previous = nullptr;

void Capture(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
  const QLatin1String category(context.category ? context.category : "");
  // Lines of other categories are dropped, not passed on to the earlier handler.
  if (category == QLatin1String("Log.AudioStreaming") || category == QLatin1String("Log.KeduSharing")) {
    QMutexLocker lock(&s_logLock);
    s_lines << text;
    s_threads << QThread::currentThread();
  }
}

} // namespace

TDeviceTestApplication::TDeviceTestApplication(
    std::initializer_list<std::pair<const char*, QVariant>> hiddenKeys)
    : m_identity(MakeSonmiraIdentity())
{
  TAppIdentity::SetCurrent(m_identity); // the start-up store is named after it
  THiddenKeys keys;
  // A key with any other name is ignored without a message.
  for (const auto& [key, value] : hiddenKeys) {
    const QLatin1String name(key);
    if (name == QLatin1String("NoExchange"))
      keys.noExchange = value.toBool();
    else if (name == QLatin1String("SampleRateAction"))
      keys.sampleRateAction = value.toInt();
    else if (name == QLatin1String("QuiloInitLatency"))
      keys.quiloInitLatency = value.toInt();
  }
  THiddenKeys::SetCurrent(keys);
  // Qt keeps using argc and argv while the application object lives, so they must outlast this
  // constructor.
  static int argc = 1;
  static char name[] = "engine_devices_tests";
  static char* argv[] = {name, nullptr};
  m_app = MakeDeviceTestApplication(argc, argv);
  TAppRunState::SetWindowApplication(true);
  // Qt can tell the file path only once the application object exists.
  m_identity.SetApplicationPath(QCoreApplication::applicationFilePath());
  TSonmiraIdentity::SetRunning(&m_identity);
  TAppRunState::SetHasGui(true);
}

TDeviceTestApplication::~TDeviceTestApplication()
{
  // Documents are unregistered while the application object still exists; it is the last thing
  // taken down here.
  TDocManager::Instance().UnregisterAll();
  TSonmiraIdentity::SetRunning(nullptr);
  THiddenKeys::SetCurrent({});
  TAppRunState::SetWindowApplication(false);
  m_app.reset();
}

void ForgetStoredAudioConnections()
{
  QFile::remove(TAudioStreamingConfig().UserFolder() + QStringLiteral("Intern/LastUsed.dat"));
  QFile::remove(QuiloDeviceCacheFile());
}

TLogCapture::TLogCapture()
{
  QLoggingCategory::setFilterRules(QStringLiteral("Log.AudioStreaming.info=true\nLog.KeduSharing.info=true"));
  // Lines left by an earlier capture go before the new handler is installed.
  Clear();
  s_previous = qInstallMessageHandler(Capture);
}

TLogCapture::~TLogCapture()
{
  qInstallMessageHandler(s_previous);
  QLoggingCategory::setFilterRules(QString());
}

QStringList TLogCapture::Lines() const
{
  QMutexLocker lock(&s_logLock);
  return s_lines;
}

QStringList TLogCapture::Matching(const QString& text) const
{
  return Lines().filter(text);
}

void TLogCapture::Clear()
{
  QMutexLocker lock(&s_logLock);
  s_lines.clear();
  s_threads.clear();
}

// With no matching line the answer is false, so a text that was never logged cannot pass as logged
// on the right thread.
bool TLogCapture::LoggedOnThread(const QString& text, const QThread* thread) const
{
  QMutexLocker lock(&s_logLock);
  bool found = false;
  for (int i = 0; i < s_lines.size(); ++i) {
    if (!s_lines[i].contains(text))
      continue;
    found = true;
    if (s_threads[i] != thread)
      return false;
  }
  return found;
}

TDiagnosticsSwitchScope::TDiagnosticsSwitchScope(bool on) : m_saved(DiagnosticsSwitches().audioStreaming)
{
  DiagnosticsSwitches().audioStreaming = on;
}

TDiagnosticsSwitchScope::~TDiagnosticsSwitchScope()
{
  DiagnosticsSwitches().audioStreaming = m_saved;
}
