#pragma once

#include "foundation/base/THook.h"

#include <QString>

class TAbstractThreadController;
class TPluginRef;

// The user's text of an audio-chain error code (empty for the codes that
// report nothing); "bad freq" of 1022 gets the text of 1021.
QString GetAudioChainErrorText(int code);

// Turns an error code of an audio chain into a message that names the
// plug-in (or the master section) and hands it to the controller of the
// task whose thread reported it (the first error of a task wins), or, when
// the thread has no controller, raises it as a TException for the caller's
// own handling. threadId 0 becomes the calling thread's id (written back).
// Any thread. Always answers 0.
int ErrorTextOfAudioChainCode(int& threadId, const QString& pluginName, int code);

// Warns the user, once per plug-in key for the life of the process, that the
// plug-in wrote outside the memory it was given. Any thread.
void ReportPluginMemoryOverrun(const TPluginRef& plugin);

// While a scope lives no chain error is reported (the master section while
// it removes all its plug-ins).
class TAudioChainReportSuppression
{
public:
  TAudioChainReportSuppression();
  ~TAudioChainReportSuppression();
  TAudioChainReportSuppression(const TAudioChainReportSuppression&) = delete;
  TAudioChainReportSuppression& operator=(const TAudioChainReportSuppression&) = delete;
};

// The controllers of visible background tasks by the id of their thread
// (CurrentThreadUniqueId of the core library). Any thread.
void RegisterTaskController(int threadId, TAbstractThreadController* controller);
void UnregisterTaskController(int threadId);
TAbstractThreadController* FindTaskController(int threadId);

// Where the plug-in management's warnings go: the command layer shows them.
// The neutral answer logs them. Called on any thread.
class IPluginWarningSink
{
public:
  virtual ~IPluginWarningSink() = default;
  virtual void PostPluginWarning(const QString& text);
};
extern THook<IPluginWarningSink> g_pluginWarningHook;

// Answers the audio engine's error reports with ErrorTextOfAudioChainCode;
// a message without a task controller goes to the warning sink, since the
// reporting thread may be an audio thread that must not unwind.
void InstallPluginOrganizeAnswers();
void RemovePluginOrganizeAnswers();
