/*
 * Turns audio-chain error codes into translated messages and decides who receives them. A code
 * passes the suppression count, the choice of name and the text table, then goes to the controller
 * registered for the reporting thread or leaves as an exception. The engine enters through the
 * installed answer object, which turns that exception into a post to the warning hook. Memory
 * overruns go straight to the hook. Reports can come from different threads, so the controller
 * map, the overrun keys and the suppression count each have their own protection.
 */
#include "engine/plugins/organize/AudioChainErrors.h"

#include "engine/processing/AudioEngineHooks.h"
#include "engine/processing/ElementCodes.h"
#include "foundation/core/TCriticalSection.h"
#include "foundation/core/TException.h"
#include "foundation/core/TExceptionThrower.h"
#include "foundation/core/TResult.h"
#include "foundation/core/TThread.h"
#include "framework/appkit/TAbstractThreadController.h"
#include "framework/shell/AppLogging.h"
#include "model/audio/TPluginRef.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSet>

#include <atomic>
#include <mutex>

THook<IPluginWarningSink> g_pluginWarningHook("PluginWarningSink", EHookNeed::kOptional);

namespace {

// A count and not a flag, so scopes may nest or overlap: two open scopes make 2, and reports
// resume only when both have ended. It is shared by the whole process, so a scope on one thread
// also silences the others.
std::atomic<int> g_suppression{0};

std::mutex& ControllersMutex()
{
  static std::mutex mutex;
  return mutex;
}

// Callers hold ControllersMutex while they use the map. The entries are QPointers, which turn null
// when the controller is destroyed, so a task that ends without unregistering leaves a null entry
// and not a dangling pointer.
QHash<int, QPointer<TAbstractThreadController>>& Controllers()
{
  static QHash<int, QPointer<TAbstractThreadController>> controllers;
  return controllers;
}

QSet<QByteArray>& ReportedOverruns()
{
  static QSet<QByteArray> keys;
  return keys;
}

QString AudioText(const char* text)
{
  return QCoreApplication::translate("Audio", text);
}

struct TCodeText
{
  int code;
  const char* text;
};

// The macro only marks the strings for extraction; GetAudioChainErrorText translates them at each
// report. The search goes by code, so the order is free, but of two entries with the same code the
// first wins.
const TCodeText kCodeTexts[] = {
    {1000, QT_TRANSLATE_NOOP("Audio", "An error has occurred. The operation was cancelled.")},
    {1001, QT_TRANSLATE_NOOP("Audio", "Cannot handle the required sampling frequency.")},
    {1002, QT_TRANSLATE_NOOP("Audio", "Cannot handle the required number of input channels.")},
    {1003, QT_TRANSLATE_NOOP("Audio", "Cannot handle the required number of output channels.")},
    {1006, QT_TRANSLATE_NOOP(
               "Audio", "At this insertion point, the plug-in cannot accept the number of input channels.")},
    {1008, QT_TRANSLATE_NOOP("Audio",
                             "At this insertion point, the plug-in cannot accept the sampling frequency.")},
    {1015,
     QT_TRANSLATE_NOOP("Audio", "Cannot connect the DirectX plug-in. Perhaps the audio stream at the plug-in "
                                "input does not provide the required number of channels.")},
    {1016,
     QT_TRANSLATE_NOOP("Audio", "Cannot connect the DirectX plug-in. Perhaps the audio stream at the plug-in "
                                "input does not provide the required number of channels.")},
    {3001,
     QT_TRANSLATE_NOOP("Audio", "Cannot connect the DirectX plug-in. Perhaps the audio stream at the plug-in "
                                "input does not provide the required number of channels.")},
    {1020,
     QT_TRANSLATE_NOOP("Audio", "One or more plug-ins change the number of samples (input/output). It is not "
                                "possible to use these plug-ins in the current context.")},
    {1021, QT_TRANSLATE_NOOP("Audio", "The input sample rate is not supported.")},
    // A placeholder text in the original table; the user gets the rate text.
    {1022, QT_TRANSLATE_NOOP("Audio", "The input sample rate is not supported.")},
    {1024,
     QT_TRANSLATE_NOOP("Audio", "The encoding settings modify the sample rate and/or the number of channels. "
                                "This configuration is not supported by the Encoder Checker.")},
    {1026,
     QT_TRANSLATE_NOOP("Audio", "To write a CD, a stereo audio input is required. If a stereo file is used, "
                                "one of the plug-ins, or the Master Section, changes the audio stream from "
                                "stereo to mono.")},
    {2003, QT_TRANSLATE_NOOP("Audio", "The plug-in could not be loaded.")},
    {2025, QT_TRANSLATE_NOOP("Audio", "The Audio Input plug-in must be inserted in the first slot.")},
    {2026,
     QT_TRANSLATE_NOOP("Audio", "A severe error has occurred: Remove the plug-in and try again. If this does "
                                "not work, the system might become unstable, so quit and restart the "
                                "application.")},
    {2030, QT_TRANSLATE_NOOP("Audio", "Select an KEDU driver in the QBX Audio Connections dialog.")},
    {2031,
     QT_TRANSLATE_NOOP("Audio", "A proper number of KEDU inputs/outputs needs to be selected in order to use "
                                "the plug-in in the current context. This can be done in the QBX Audio "
                                "Connections dialog.")},
    {2032,
     QT_TRANSLATE_NOOP("Audio", "A proper number of KEDU inputs needs to be selected in order to use the "
                                "plug-in. This can be done in the QBX Audio Connections dialog.")},
    {2033,
     QT_TRANSLATE_NOOP("Audio", "This type of plug-in (using an KEDU input) can only be used once in the "
                                "audio chain.")},
    {3000, QT_TRANSLATE_NOOP("Audio", "Unknown DirectX error.")},
    {3002, QT_TRANSLATE_NOOP("Audio", "Processing must stop because of a DirectX plug-in.")},
};

// An exact, case-sensitive match on untranslated element names, so the caller has to test the name
// before it puts "Master Section" in its place.
bool IsMasterSectionElement(const QString& name)
{
  static const char* const kNames[] = {"File Real-time Reader", "Playback Output",  "File Reader",
                                       "File Writer",           "PostReaderPlugin", "PrePlaybackPlugin"};
  for (const char* element : kNames)
    if (name == QLatin1String(element))
      return true;
  return false;
}

// The engine's reports reach the user here; what cannot go to a task goes to
// the warning sink instead of unwinding the reporting thread.
class TChainErrorAnswer : public IAudioChainErrorReporter
{
public:
  void ErrorTextOfAudioChainCode(int threadId, const QString& pluginName, int code, const QString&) override
  {
    // ErrorTextOfAudioChainCode throws when the thread has no controller; ResultOf turns that into
    // a failed status, whose text is posted. The thread id written back reaches only this
    // function's own parameter.
    if (TStatus told = ResultOf(QString(), [&] { ::ErrorTextOfAudioChainCode(threadId, pluginName, code); });
        !told)
      g_pluginWarningHook->PostPluginWarning(told.Error().text);
  }
};
TChainErrorAnswer g_chainErrorAnswer;

} // namespace

void IPluginWarningSink::PostPluginWarning(const QString& text)
{
  qCWarning(LogAudioQueue()) << text;
}

QString GetAudioChainErrorText(int code)
{
  for (const TCodeText& entry : kCodeTexts)
    if (entry.code == code)
      return AudioText(entry.text);
  return QString();
}

TAudioChainReportSuppression::TAudioChainReportSuppression()
{
  ++g_suppression;
}

TAudioChainReportSuppression::~TAudioChainReportSuppression()
{
  --g_suppression;
}

void RegisterTaskController(int threadId, TAbstractThreadController* controller)
{
  std::lock_guard<std::mutex> guard(ControllersMutex());
  Controllers().insert(threadId, controller);
}

void UnregisterTaskController(int threadId)
{
  std::lock_guard<std::mutex> guard(ControllersMutex());
  Controllers().remove(threadId);
}

TAbstractThreadController* FindTaskController(int threadId)
{
  std::lock_guard<std::mutex> guard(ControllersMutex());
  // An unknown id yields a default QPointer, so the caller gets null for it just as for a
  // controller already destroyed.
  return Controllers().value(threadId).data();
}

int ErrorTextOfAudioChainCode(int& threadId, const QString& pluginName, int code)
{
  // Suppressed and silent codes return before the id is filled in, so a threadId of 0 stays 0 for
  // the caller in these two cases.
  if (g_suppression.load() > 0)
    return 0;
  QString name = pluginName == QLatin1String("CdrRingBuffer") ? AudioText("CD/DVD Writer") : pluginName;
  if (code == kErrorSilent)
    return 0;
  if (threadId == 0)
    threadId = CurrentThreadUniqueId();
  const QString text = GetAudioChainErrorText(code);
  TAbstractThreadController* controller = FindTaskController(threadId);
  bool masterSection = false;
  if (!name.isEmpty() && IsMasterSectionElement(name)) {
    name = AudioText("Master Section");
    masterSection = true;
    // With the name emptied, the exception message below says "Unknown" and not "Master Section".
    if (code == kErrorException)
      name.clear();
  }
  QString message;
  // Tested before the check for an empty text, so this code raises its message even without a
  // table entry, and also when the thread has a controller.
  if (code == kErrorException) {
    const QString shown = name.isEmpty() ? QCoreApplication::translate("Common", "Unknown") : name;
    TExceptionThrower::SetAndThrow(
        QCoreApplication::translate("Common", "The plug-in \"%1\" cannot be loaded.").arg(shown));
  }
  if (text.isEmpty())
    return 0;
  // Code 1002 from "File Reader", for example, becomes "Error reported by the Master Section:", a
  // blank line and the text about input channels; from a plug-in "Foo" the first line names Foo.
  // The bad-rate text goes out alone, without a name.
  if (code == kErrorBadRate)
    message = text;
  else if (masterSection)
    message = AudioText("Error reported by the Master Section:\n\n%1").arg(text);
  else
    message = AudioText("Error reported by plug-in %1:\n\n%2").arg(name, text);
  if (controller) {
    // The controller keeps the first message and later ones are dropped. Nothing is thrown on this
    // path, so the reporting thread carries on.
    if (controller->GetError().isEmpty())
      controller->SetError(message);
    return 0;
  }
  TExceptionThrower::SetAndThrow(message);
}

void ReportPluginMemoryOverrun(const TPluginRef& plugin)
{
  {
    // Test and insert share one lock, so of two threads that report the same key only one goes on.
    // The block ends before the warning is posted, so this function does not hold the global
    // section while the sink runs.
    TScopedCriticalSection guard(GetGlobalCriticalSection());
    QSet<QByteArray>& reported = ReportedOverruns();
    if (reported.contains(plugin.GetKey()))
      return;
    reported.insert(plugin.GetKey());
  }
  g_pluginWarningHook->PostPluginWarning(
      QCoreApplication::translate(
          "Audio",
          "The plug-in <b>\"%1\"</b> has written data <b>out of legal memory limits</b> (memory overrun). "
          "It is recommended to save your work and quit $APP_NAME$.\n\nIt is also recommended to stop "
          "using this plug-in and to report this error to the plug-in manufacturer.\n\nNote: this message "
          "is reported only once during this $APP_NAME$ session; the error could happen again.")
          .arg(plugin.GetName()));
}

void InstallPluginOrganizeAnswers()
{
  g_audioChainErrors.Provide(&g_chainErrorAnswer);
}

void RemovePluginOrganizeAnswers()
{
  g_audioChainErrors.Provide(nullptr);
}
