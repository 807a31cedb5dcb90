#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

// The controller of a visible background task: the user's pause, resume and
// stop reach the worker through it, and the worker reports its extra title
// and its error. The worker calls PauseIfRequired between its steps.
class TAbstractThreadController : public QObject
{
  Q_OBJECT

public:
  explicit TAbstractThreadController(QObject* parent = nullptr) : QObject(parent) {}

  // The thread that does the task; the controller follows its end.
  void ConnectToThread(QThread* thread);
  QThread* GetThread() const { return m_thread.data(); }

  // On the worker's thread: blocks while the task is paused and answers
  // whether the task is to stop.
  bool PauseIfRequired();
  // Any thread.
  void Pause();
  void Resume();
  void RequestStop();
  bool IsPaused() const { return m_paused.load(); }
  bool IsStopRequested() const { return m_stopRequested.load(); }

  void SetExtraTitle(const QString& text);
  QString GetExtraTitle() const;
  // The error the task reports instead of a message to the user.
  void SetError(const QString& text);
  QString GetError() const;

  // Whether the task must not run while something plays.
  virtual bool IsPlaybackAntagonist() const { return false; }
  // The share of the task done, 0 to 1; negative while the task cannot
  // tell (any thread).
  virtual double GetProgress() const { return -1.0; }

Q_SIGNALS:
  void SignalThreadFinished();
  void SignalExtraTitleChanged(const QString& text);

private:
  QPointer<QThread> m_thread;
  std::atomic<bool> m_paused{false};
  std::atomic<bool> m_stopRequested{false};
  mutable std::mutex m_mutex;
  std::condition_variable m_resumed;
  QString m_extraTitle;
  QString m_error;
};
