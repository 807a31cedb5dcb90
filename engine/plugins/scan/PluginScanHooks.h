#pragma once

#include "foundation/base/THook.h"

#include <QString>

// What the scan shows while it runs: the text of the file (or shell member)
// being examined and how far it is.
struct TPluginScanProgress
{
  QString text;
  int counter = 0;
  int total = 1;
  bool indeterminate = false; // a shell is delivering many plug-ins
};

// The scan's side of the progress display: polled by the display; answers
// false once the scan's loop has ended.
class IPluginScanProgressSource
{
public:
  virtual ~IPluginScanProgressSource() = default;
  // Runs the hang watchdog (which may ask the questions below) and fills
  // the progress; main thread.
  virtual bool Poll(TPluginScanProgress& progress) = 0;
  // Waits up to the milliseconds, returning early when the loop ends.
  virtual void WaitForEnd(int ms);
};

// The user's part in the start-up plug-in scan, answered by the windows.
// The neutral answers are those of a program without a user interface: the
// default button of each question, except that a plug-in that does not
// respond is skipped (nobody could say "Wait" again) and nothing is added
// to the ignore list for good without a person asking for it.
class IPluginScanAnswers
{
public:
  virtual ~IPluginScanAnswers() = default;
  // The previous run crashed while loading path: true to add it to the
  // ignore list ("OK"), false to try it again ("Retry").
  virtual bool AskIgnoreCrashedPlugin(const QString& path) { return true; }
  // The plug-in (title with extension) has not responded for a while: true
  // to wait longer, false to skip it.
  virtual bool AskWaitForPlugin(const QString& title) { return false; }
  // After a skip: true to ignore the plug-in permanently.
  virtual bool AskIgnorePermanently(const QString& title) { return false; }
  // Shows the progress until source.Poll answers false; main thread. The
  // neutral answer polls without showing anything.
  virtual void RunWithProgress(IPluginScanProgressSource& source, int delayMs);
};

extern THook<IPluginScanAnswers> g_pluginScanHook;
