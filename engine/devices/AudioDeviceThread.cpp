#include "engine/devices/AudioDeviceThread.h"

#include "engine/devices/HiddenKeys.h"
#include "engine/devices/QuiloEngineState.h"
#include "engine/devices/StreamFaultWatch.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TProxyProcessor.h"
#include "engine/devices/TQuiloEngine.h"
#include "engine/processing/TPlaybackEngine.h"
#include "foundation/core/ApplicationPaths.h"
#include "foundation/core/TScopedLoggingInfo.h"
#include "foundation/core/TThread.h"
#include "framework/runtime/TAppRunState.h"
#include "framework/shell/AppLogging.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <memory>

namespace {

// Waiting for the engine to exist is bounded, so a thread that cannot start
// never hangs the main thread.
constexpr int kEngineStartLimitMs = 10000;

// The device thread: its body owns the engine and runs the event loop.
class TSonmiraQuiloThread final : public TThread
{
public:
  TSonmiraQuiloThread(const QString& bundleFile, IStreamingEngineSource* streaming)
      : TThread(QStringLiteral("Quilo Commands")), m_bundleFile(bundleFile), m_streaming(streaming)
  {
    SetRole(EThreadRole::kDevice);
  }
  ~TSonmiraQuiloThread() override
  {
    quit();
    WaitForEnd();
  }
  IStreamingEngineSource* Streaming() const { return m_streaming; }

protected:
  uint MainLoop() override
  {
    TQuiloEngine engine(m_bundleFile, m_streaming);
    SetQuiloEngine(&engine);
    ProxyProcessor().SetEngine(&engine);
    const int result = exec();
    SetQuiloEngine(nullptr);
    return uint(result);
  }

private:
  QString m_bundleFile;
  IStreamingEngineSource* m_streaming;
};

std::unique_ptr<TSonmiraQuiloThread> s_thread;

} // namespace

QString DefaultQuiloBundleFile()
{
  return ResolveApplicationRelative(SystemLibraryRelPath(QStringLiteral("quilo.bundle")));
}

bool HasReadyAudioDevice()
{
  TQuiloEngine* engine = QuiloEngine();
  return engine && engine->HasReadyDevice();
}

bool EnsureAudioDevice(bool* initJustDone)
{
  if (initJustDone)
    *initJustDone = false;
  TQuiloEngine* engine = QuiloEngine();
  return engine && engine->EnsureAudioDevice(initJustDone);
}

void ApplyAudioStreamingConfig(const TAudioStreamingConfig* config)
{
  if (TQuiloEngine* engine = QuiloEngine())
    engine->SetAudioStreamingConfig(config);
}

void GetAudioDeviceList(TVector<TQuiloDevice>* devices, QByteArray* defDeviceId)
{
  if (TQuiloEngine* engine = QuiloEngine())
    engine->GetQuiloDevices(devices, defDeviceId);
}

bool IsAudioDeviceEnsured()
{
  return QuiloEngineState().ensured;
}

bool IsAudioDeviceListStale()
{
  return QuiloEngineState().deviceListDirty.load();
}

void SetAudioDeviceListStale()
{
  QuiloEngineState().deviceListDirty.store(true);
}

void StartAudioDeviceThread(IStreamingEngineSource* streaming, IPlaybackDevice* playback,
                            const QString& bundleFile)
{
  if (TAppRunState::IsBackgroundProcess() || s_thread)
    return;
  qRegisterMetaType<TVector<TQuiloDevice>*>("TVector<TQuiloDevice>*");
  qRegisterMetaType<const TAudioStreamingConfig*>("const TAudioStreamingConfig*");
  qRegisterMetaType<QByteArray*>("QByteArray*");
  qRegisterMetaType<int*>("int*");
  qRegisterMetaType<bool*>("bool*");
  s_thread = std::make_unique<TSonmiraQuiloThread>(
      bundleFile.isEmpty() ? DefaultQuiloBundleFile() : bundleFile, streaming);
  s_thread->SetupAndRun(QThread::NormalPriority);
  QDeadlineTimer deadline(kEngineStartLimitMs);
  while (!QuiloEngine() && !deadline.hasExpired() && !s_thread->HasEnded())
    QThread::msleep(1);
  if (TQuiloEngine* engine = QuiloEngine())
    engine->Load();
  else
    qCWarning(LogAudioStreaming) << "The device thread did not start";
  // Playback reaches the device through the engine made here; its threads
  // start with the first ensured device.
  if (playback)
    CreatePlaybackEngine(*playback);
  StartStreamFaultWatch();
}

void StopAudioDeviceThread()
{
  // The playback engine made at the start plays through the streaming
  // engine that ends here: it ends first, so that nothing of it is left for
  // the program's static clean-up, which runs after what it unhooks from.
  EndPlaybackCommandThread();
  StopStreamFaultWatch();
  if (TQuiloEngine* engine = QuiloEngine())
    engine->Kill();
  // No callback may still be in the streaming engine when it is deleted.
  ProxyProcessor().SetStreamer(nullptr);
  if (s_thread && s_thread->Streaming())
    s_thread->Streaming()->DeleteStreamingEngine();
  s_thread.reset();
  // A later engine starts afresh: it lists the devices and applies the
  // configuration at its first ensure (only tests start a second one).
  QuiloEngineState().ensured = false;
  QuiloEngineState().initialised = false;
}

int BreathingRounds(int latencyMs)
{
  return latencyMs >= 10 ? latencyMs / 10 : 0;
}

void MainThreadBreathingAfterQuiloInit()
{
  TScopedLoggingInfo scope(LogAudioStreaming(), QStringLiteral("Main Thread Breathing After Quilo Init"));
  for (int round = BreathingRounds(QuiloInitLatencySetting()); round > 0; --round) {
    // The device just opened settles; user input waits, so no command
    // can open it again under this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(10);
  }
}

TQuiloIdleBlocker::TQuiloIdleBlocker(bool engage) : m_engine(engage ? QuiloEngine() : nullptr)
{
  if (!m_engine)
    return;
  m_engine->m_engineMutex.lock();
  m_wasBlocked = m_engine->m_idleBlocked.exchange(1);
}

TQuiloIdleBlocker::~TQuiloIdleBlocker()
{
  if (!m_engine)
    return;
  m_engine->m_idleBlocked.store(m_wasBlocked);
  m_engine->m_engineMutex.unlock();
}
