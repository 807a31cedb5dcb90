/*
 * Carries each engine operation over to the thread the engine lives on and brings its result back.
 * The public methods open a log scope, set a default result and pass its address to Run(), which
 * calls the slot by name and returns only when it has finished. The slots themselves belong to the
 * derived engine. Idle work takes the same path, started by the timer event.
 */
#include "engine/devices/TAbstractQuiloEngine.h"

#include "engine/devices/TAudioStreamingConfig.h"
#include "foundation/core/TScopedLoggingInfo.h"
#include "framework/runtime/TAppRunState.h"
#include "framework/shell/AppLogging.h"

#include <QThread>
#include <QTimerEvent>

namespace {

QString Label(const char* operation)
{
  return QStringLiteral("TAbstractQuiloEngine::") + QLatin1String(operation);
}

} // namespace

// The slots are looked up on this object itself, through its meta-object at the time of the call.
TAbstractQuiloEngine::TAbstractQuiloEngine() : m_target(this) {}

TAbstractQuiloEngine::~TAbstractQuiloEngine() = default;

// Slots are found by name and argument types at run time, so a renamed slot or a changed signature
// still compiles; the call then fails with a Qt warning and the caller's default result stands.
template <typename... Arguments> void TAbstractQuiloEngine::Run(const char* slot, Arguments... arguments)
{
  // A blocking queued call to an object of the calling thread would deadlock, so that case calls
  // directly. From another thread, the target's thread must be running its event loop, or the
  // caller waits forever.
  const bool here = QThread::currentThread() == m_target->thread();
  QMetaObject::invokeMethod(m_target, slot, here ? Qt::DirectConnection : Qt::BlockingQueuedConnection,
                            arguments...);
}

bool TAbstractQuiloEngine::Load()
{
  TScopedLoggingInfo scope(LogAudioStreaming(), Label("Load"));
  // The slot writes into this local from the engine's thread, which is sound because Run() does
  // not return before the slot is done. The other operations pass their results the same way.
  bool ok = false;
  Run("_InitBasis", Q_ARG(bool*, &ok));
  return ok;
}

void TAbstractQuiloEngine::Kill()
{
  TScopedLoggingInfo scope(LogAudioStreaming(), Label("Kill"));
  Run("_Kill");
}

bool TAbstractQuiloEngine::StartEngine()
{
  TScopedLoggingInfo scope(LogAudioStreaming(), Label("StartEngine"));
  bool ok = false;
  Run("_StartEngine", Q_ARG(bool*, &ok));
  return ok;
}

bool TAbstractQuiloEngine::StopEngine()
{
  TScopedLoggingInfo scope(LogAudioStreaming(), Label("StopEngine"));
  bool ok = false;
  Run("_StopEngine", Q_ARG(bool*, &ok));
  return ok;
}

bool TAbstractQuiloEngine::IsStarted()
{
  TScopedLoggingInfo scope(LogAudioStreaming(), Label("IsStarted"));
  bool ok = false;
  Run("_IsStarted", Q_ARG(bool*, &ok));
  return ok;
}

bool TAbstractQuiloEngine::HasReadyDevice()
{
  TScopedLoggingInfo scope(LogAudioStreaming(), Label("HasReadyDevice"));
  bool ok = false;
  Run("_HasReadyDevice", Q_ARG(bool*, &ok));
  return ok;
}

bool TAbstractQuiloEngine::CanSampleRate(int rate)
{
  TScopedLoggingInfo scope(LogAudioStreaming(), Label("CanSampleRate: %1").arg(rate));
  bool ok = false;
  Run("_CanSampleRate", Q_ARG(int, rate), Q_ARG(bool*, &ok));
  return ok;
}

bool TAbstractQuiloEngine::SetSampleRate2(int rate)
{
  TScopedLoggingInfo scope(LogAudioStreaming(), Label("SetSampleRate2: %1").arg(rate));
  bool ok = false;
  Run("_SetSampleRate2", Q_ARG(int, rate), Q_ARG(bool*, &ok));
  return ok;
}

int TAbstractQuiloEngine::GetSampleRate2()
{
  TScopedLoggingInfo scope(LogAudioStreaming(), Label("GetSampleRate2"));
  // This value is returned unless the slot writes another, so a caller gets a usable rate even
  // when none was reported.
  int rate = 44100;
  Run("_GetSampleRate2", Q_ARG(int*, &rate));
  qCInfo(LogAudioStreaming, "TAbstractQuiloEngine::GetSampleRate2: %d", rate);
  return rate;
}

int TAbstractQuiloEngine::GetProcessBlockSize()
{
  TScopedLoggingInfo scope(LogAudioStreaming(), Label("GetProcessBlockSize"));
  // As with the sample rate, 512 is the answer when the slot leaves the size alone.
  int size = 512;
  Run("_GetProcessBlockSize", Q_ARG(int*, &size));
  qCInfo(LogAudioStreaming, "TAbstractQuiloEngine::GetProcessBlockSize: %d", size);
  return size;
}

void TAbstractQuiloEngine::OpenControlPanel(int iLoadedDevice)
{
  TScopedLoggingInfo scope(LogAudioStreaming(), Label("OpenControlPanel"));
  // Does not go through Run(), so the derived class must cope with being called on any caller's
  // thread.
  OpenControlPanelWork(iLoadedDevice);
}

void TAbstractQuiloEngine::SetAudioStreamingConfig(const TAudioStreamingConfig* config)
{
  TScopedLoggingInfo scope(LogAudioStreaming(), Label("SetAudioStreamingConfig"));
  bool applied = false;
  // The configuration is passed by pointer, not copied for the queued call; the caller must keep
  // it alive and unchanged until this returns.
  Run("_SetAudioStreamingConfig", Q_RETURN_ARG(bool, applied), Q_ARG(const TAudioStreamingConfig*, config));
}

void TAbstractQuiloEngine::ReleaseAudioDevice()
{
  TScopedLoggingInfo scope(LogAudioStreaming(), Label("ReleaseAudioDevice"));
  Run("_ReleaseAudioDevice");
}

void TAbstractQuiloEngine::GetQuiloDevices(TVector<TQuiloDevice>* devices, QByteArray* defDeviceId)
{
  TScopedLoggingInfo scope(LogAudioStreaming(), Label("GetQuiloDevices"));
  // Both pointers are filled on the engine's thread while the caller waits, so the caller needs no
  // lock for them.
  Run("_GetQuiloDevices", Q_ARG(TVector<TQuiloDevice>*, devices), Q_ARG(QByteArray*, defDeviceId));
}

bool TAbstractQuiloEngine::EnsureAudioDevice(bool* initJustDone)
{
  // Cleared before the early return, so a background process reads false here too. The pointer may
  // be null.
  if (initJustDone)
    *initJustDone = false;
  // A background process gets no audio device, and the engine's thread is not called at all.
  if (TAppRunState::IsBackgroundProcess())
    return false;
  TScopedLoggingInfo scope(LogAudioStreaming(), Label("EnsureAudioDevice"));
  bool ok = false;
  // The slot is given this local, so it has a valid address to write to even if the caller passed
  // null.
  bool justDone = false;
  Run("_EnsureAudioDevice", Q_ARG(bool*, &ok), Q_ARG(bool*, &justDone));
  if (initJustDone)
    *initJustDone = justDone;
  return ok;
}

bool TAbstractQuiloEngine::Suspend(bool state)
{
  TScopedLoggingInfo scope(LogAudioStreaming(), Label("Suspend"));
  bool result = false;
  // The result comes back as the slot's return value here, not through a pointer argument, so the
  // slot must be declared as returning bool.
  Run("_Suspend", Q_RETURN_ARG(bool, result), Q_ARG(bool, state));
  return result;
}

void TAbstractQuiloEngine::Idle()
{
  // No log scope is opened here, as the timer calls this again and again.
  Run("_QuiloIdleChance");
}

void TAbstractQuiloEngine::timerEvent(QTimerEvent* event)
{
  // Timer events arrive on the object's own thread, so Idle() takes the direct path in Run(). Qt's
  // timer ids are not 0, so the initial m_idleTimerId matches no event; other timers go to
  // QObject.
  if (event->timerId() == m_idleTimerId)
    Idle();
  else
    QObject::timerEvent(event);
}
