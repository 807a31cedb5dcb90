#pragma once

#include <QElapsedTimer>
#include <QString>

#include <memory>

class QProgressDialog;

// A progress bar for the time of one operation. It appears only once the
// operation has lasted the show delay (500 ms for an operation without an
// outer progress callback); a delay of -1 means an outer callback takes the
// reports, and no bar of its own appears. Bars nest: reports and the cancel
// request go to the innermost bar, and only the outermost one is shown.
class TScopedProgressBar
{
public:
  enum ECancelPolicy
  {
    kNoCancel = 0,
    kCanCancel = 1
  };
  static constexpr int kDefaultShowDelayMs = 500;
  // Once the bar shows, letting events run repaints it and whatever else
  // is due, a millisecond or more each time: an operation that reports
  // every block would spend much of its time on its own progress. Reports
  // of a shown bar closer together than this only note their value.
  static constexpr int kEventIntervalMs = 40;

  TScopedProgressBar(qint64 count, const QString& text, int cancelPolicy = kCanCancel,
                     int showDelayMs = kDefaultShowDelayMs);
  ~TScopedProgressBar();
  TScopedProgressBar(const TScopedProgressBar&) = delete;
  TScopedProgressBar& operator=(const TScopedProgressBar&) = delete;

  void SetText(const QString& text);
  const QString& GetText() const { return m_text; }
  void Report(qint64 value, int eventPolicy);
  void Cancel() { m_cancelled = true; }
  bool IsCancelled() const { return m_cancelled; }
  bool IsShown() const { return m_dialog != nullptr; }
  qint64 Value() const { return m_value; }

  static TScopedProgressBar* Innermost();

private:
  void ShowIfDue();

  qint64 m_count;
  qint64 m_value = 0;
  QString m_text;
  int m_cancelPolicy;
  int m_showDelayMs;
  bool m_cancelled = false;
  QElapsedTimer m_started;
  QElapsedTimer m_lastEvents;
  TScopedProgressBar* m_outer;
  std::unique_ptr<QProgressDialog> m_dialog;
};

// Reports a step to the innermost bar. The last argument is the event-loop
// policy: 1 lets pending events run, so the bar repaints and its cancel
// button works. Answers false once the user cancelled.
bool NotifyProgress(int bar, qint64 value, int reserved = 0, int eventPolicy = 1);
bool UserHasCancelled();
