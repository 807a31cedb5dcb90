/*
 * Answers the requests that version 2 effects send to the host. What depends on the effect is
 * looked up through the host record hung on it, so an effect without a record gets a fixed
 * fallback answer. CB_AudioMasterQbxMontage handles the full set of requests; AudioMasterMS
 * answers only the pin request itself and forwards the rest. Calls into an editor are moved to the
 * editor's thread, while the answer goes back to the effect at once.
 */
#include "engine/plugins/qbx2/QbxHostCallbacks.h"

#include "engine/plugins/qbx2/TQbxHostRecord.h"
#include "engine/plugins/qbx2/TQbxShell.h"
#include "engine/plugins/scan/TPluginQuestions.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TPluginUi.h"
#include "foundation/core/Logging.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <cstring>

namespace {

// Editors live on the main thread; a request from the effect's own thread
// reaches them later there.
template <class F> void OnEditorThread(TPluginUi* editor, F call)
{
  if (QThread::currentThread() == editor->thread()) {
    call();
    return;
  }
  // The queued call runs after the effect's request has returned, so it holds its own copy of
  // `call`, and the guard turns it into nothing if the editor has died by then. Callers must
  // therefore capture by value, never by reference to their locals.
  QPointer<TPluginUi> guard(editor);
  QMetaObject::invokeMethod(
      editor,
      [guard, call] {
        if (guard)
          call();
      },
      Qt::QueuedConnection);
}

std::atomic<bool> s_trace{false};

constexpr const char* kVendorText = "Vantorell Media";
constexpr const char* kProductText = "Sonmira Quenby";
constexpr int kHostVersion = 2400;

void CopyText(void* pointer, const char* text)
{
  if (pointer)
    std::memcpy(pointer, text, std::strlen(text) + 1);
}

QbxIntPtr VendorVersion()
{
  // Packs the version as one number: "2.4.1" gives 2 * 65536 + 4 * 256 + 1 = 132097. Missing or
  // non-numeric parts count as 0, and a minor or release above 255 would spill into the part
  // before it.
  const QStringList parts = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
  const int major = parts.value(0).toInt(), minor = parts.value(1).toInt(), release = parts.value(2).toInt();
  return major * 65536 + minor * 256 + release;
}

QbxIntPtr Language()
{
  switch (QLocale().language()) {
  case QLocale::French:
    return 3;
  case QLocale::German:
    return 2;
  case QLocale::Italian:
    return 4;
  case QLocale::Japanese:
    return 6;
  case QLocale::Spanish:
    return 5;
  default:
    return 1;
  }
}

constexpr int kMontageBlockSize = 2048;

IQbxMontageHost* MontageHostOf(AEffect* effect)
{
  // Null in three cases: no record, no owner, or an owner with no montage host registered. Callers
  // have to handle it.
  IQbxHostOwner* owner = GetQbx2HostOwner(effect);
  return owner ? owner->OwnerMontageHost() : nullptr;
}

// Pins of an effect in a montage: the main pair, then the side chain.
// 0 answers connected, 1 not connected.
QbxIntPtr MontagePinAnswer(AEffect* effect, int pin, QbxIntPtr direction)
{
  IQbxMontageHost* host = MontageHostOf(effect);
  if (!host)
    return 0;
  // Direction 0 asks about inputs, any other value about outputs. With a stereo host and one
  // side-chain input, input pins 0 to 2 answer 0 and pin 3 answers 1; with a mono host, pin 1
  // answers 1 as well.
  if (direction == 0) {
    switch (pin) {
    case 0:
      return 0;
    case 1:
      return host->HostInputCount() == 1 ? 1 : 0;
    case 2:
      return host->SideChainInputCount() != 0 ? 0 : 1;
    case 3:
      return host->SideChainInputCount() == 2 ? 0 : 1;
    default:
      return 1;
    }
  }
  if (pin == 0)
    return 0;
  if (pin == 1)
    return host->HostOutputCount() == 1 ? 1 : 0;
  return 1;
}

bool OnMainThread()
{
  // False while no application object exists, so the idle request processes no events then.
  return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

void SetQbxHostCallbackTrace(bool on)
{
  s_trace = on;
}

QbxIntPtr CB_AudioMasterQbxMontage(AEffect* effect, std::int32_t request, std::int32_t index, QbxIntPtr value,
                                   void* pointer, float option)
{
  if (s_trace)
    Trace(kTraceDebug, "AudioMasterMain called %d %d %d %hx %f", request, index, int(value),
          (unsigned short)(reinterpret_cast<quintptr>(pointer)), double(option));
  switch (request) {
  case QbxHostRequest::kVersion:
    return kHostVersion;
  case QbxHostRequest::kCurrentId:
    return QbxIntPtr(CurrentQbxPluginId());
  case QbxHostRequest::kIdle:
    // User input is left alone: the effect may call this from inside any of
    // our own handlers.
    if (OnMainThread())
      // Without user input no command can reach the effect again inside
      // the call it made.
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return 1;
  case QbxHostRequest::kPinConnected:
    return MontagePinAnswer(effect, index, value);
  case QbxHostRequest::kGetTimeInfo:
    // The effect gets a pointer into its host record, not a copy, so it is valid only as long as
    // that record. Without a record the answer is 0.
    return reinterpret_cast<QbxIntPtr>(GetQbx2TimeInfo(effect));
  case QbxHostRequest::kResizeWindow: {
    TPluginUi* editor = GetQbx2HostUi(effect);
    if (!editor)
      return 0;
    // The width arrives in `index` and the height in `value`. From another thread the answer 1
    // means the resize was queued, not that it has happened.
    const QSize size(index, int(value));
    OnEditorThread(editor, [editor, size] { editor->ResizeWindowToView(size, 1, 0); });
    return 1;
  }
  case QbxHostRequest::kGetSampleRate:
    // The rate isn't the return value: it reaches the effect through SendSampleRate, a call back
    // into the effect while it is still inside this request. A rate of 0, meaning no montage, is
    // not sent. The block size request below works the same way.
    if (IQbxMontageHost* host = MontageHostOf(effect))
      if (host->MontageSampleRate() > 0)
        host->SendSampleRate(host->MontageSampleRate());
    return 0;
  case QbxHostRequest::kGetBlockSize:
    if (IQbxMontageHost* host = MontageHostOf(effect))
      host->SendBlockSize(kMontageBlockSize);
    return 0;
  case QbxHostRequest::kUpdateDisplay:
    if (IQbxHostOwner* owner = GetQbx2HostOwner(effect))
      if (TPluginUi* editor = owner->OwnerEditor())
        OnEditorThread(editor, [editor] { editor->OnDisplayUpdateRequest(); });
    return 0;
  case QbxHostRequest::kGetOutputLatency:
    return GetPlaybackLatency();
  case QbxHostRequest::kGetVendorText:
    CopyText(pointer, kVendorText);
    return 1;
  case QbxHostRequest::kGetProductText:
    CopyText(pointer, kProductText);
    return 1;
  case QbxHostRequest::kGetVendorVersion:
    return VendorVersion();
  case QbxHostRequest::kCanDo: {
    if (!pointer)
      return 0;
    const char* text = static_cast<const char*>(pointer);
    // The answer depends on exact, case-sensitive text; any other capability is declined with 0.
    if (std::strcmp(text, "sizeWindow") == 0)
      return 1;
    if (std::strcmp(text, "shellCategory") == 0)
      return TPluginQuestions::ShellCategorySwitch().load() ? 1 : 0;
    return 0;
  }
  case QbxHostRequest::kGetLanguage:
    return Language();
  default:
    return 0;
  }
}

QbxIntPtr AudioMasterMS(AEffect* effect, std::int32_t request, std::int32_t index, QbxIntPtr value,
                        void* pointer, float option)
{
  // Forwarded before the trace below, since the other callback traces the request itself and it
  // would otherwise be logged twice.
  if (request != QbxHostRequest::kPinConnected)
    return CB_AudioMasterQbxMontage(effect, request, index, value, pointer, option);
  if (s_trace)
    Trace(kTraceDebug, "AudioMasterMS called %d %d %d %hx %f", request, index, int(value),
          (unsigned short)(reinterpret_cast<quintptr>(pointer)), double(option));
  IQbxHostOwner* owner = GetQbx2HostOwner(effect);
  // Only the second pin depends on the channel count. For a mono element pin 1 answers 1, not
  // connected; for a stereo one it answers 0, as every other pin does.
  if (!owner || index != 1)
    return 0;
  const int channels = value == 0 ? owner->OwnerInputChannels() : owner->OwnerOutputChannels();
  return channels == 1 ? 1 : 0;
}
