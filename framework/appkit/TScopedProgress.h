#pragma once

#include <QElapsedTimer>
#include <QString>

#include <memory>

class IProgressDisplay;

// The progress of one operation for its time, reported to the user through
// the interaction service (IInteraction.h), whose display appears only once
// the operation has lasted the show delay (500 ms for an operation without
// an outer progress callback); a delay of -1 means an outer callback takes
// the reports, and no display of its own appears. Progress scopes nest:
// reports and the cancel request go to the innermost one, and only the
// outermost one is shown. Scopes nest per thread; only the main thread
// shows them.
class TScopedProgress
{
public:
  enum ECancelPolicy
  {
    kNoCancel = 0,
    kCanCancel = 1
  };
  static constexpr int kDefaultShowDelayMs = 500;
  // Letting events run repaints the display, or the windows while none
  // shows yet, and whatever else is due: a poll of the event sources at the
  // least, a millisecond or more once a display shows. An operation that
  // reports every block would spend much of its time on its own progress.
  // Reports closer together than this only note their value.
  static constexpr int kEventIntervalMs = 40;

  TScopedProgress(qint64 count, const QString& text, int cancelPolicy = kCanCancel,
                  int showDelayMs = kDefaultShowDelayMs);
  ~TScopedProgress();
  TScopedProgress(const TScopedProgress&) = delete;
  TScopedProgress& operator=(const TScopedProgress&) = delete;

  void SetText(const QString& text);
  const QString& GetText() const { return m_text; }
  void Report(qint64 value, int eventPolicy);
  // The user's cancel (a display's Cancel arrives here too).
  void Cancel();
  // Run once, when the user's cancel is first noticed, so that the
  // operation can say what stopping leaves behind; its answer is not used.
  void SetStopMessageCallback(int (*callback)()) { m_stopMessage = callback; }
  bool IsCancelled() const { return m_cancelled; }
  bool IsShown() const { return m_display != nullptr; }
  qint64 Value() const { return m_value; }

  static TScopedProgress* Innermost();

private:
  void ShowIfDue();

  qint64 m_count;
  qint64 m_value = 0;
  QString m_text;
  int m_cancelPolicy;
  int m_showDelayMs;
  bool m_cancelled = false;
  int (*m_stopMessage)() = nullptr;
  QElapsedTimer m_started;
  QElapsedTimer m_lastEvents;
  TScopedProgress* m_outer;
  bool m_displayAsked = false;
  std::unique_ptr<IProgressDisplay> m_display;
};

// Reports a step to the innermost progress. The last argument is the
// event-loop policy: 1 lets pending events run, so the display repaints and
// its cancel button works. Answers false once the user cancelled.
bool NotifyProgress(int bar, qint64 value, int reserved = 0, int eventPolicy = 1);
bool UserHasCancelled();
