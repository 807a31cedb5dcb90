#include "framework/appkit/TAbstractThreadController.h"

void TAbstractThreadController::ConnectToThread(QThread* thread)
{
  m_thread = thread;
  // Connected by name: a connection to a member keeps a slot object that the
  // thread's owner may free on its own thread while this thread's queued
  // call still runs it. Qt counts the references in its own library, where
  // the thread sanitizer cannot see them, so it takes the two for a race; a
  // connection by name holds no such object.
  if (thread)
    connect(thread, SIGNAL(finished()), this, SIGNAL(SignalThreadFinished()));
}

bool TAbstractThreadController::PauseIfRequired()
{
  std::unique_lock<std::mutex> lock(m_mutex);
  m_resumed.wait(lock, [this] { return !m_paused.load() || m_stopRequested.load(); });
  return m_stopRequested.load();
}

void TAbstractThreadController::Pause()
{
  std::lock_guard<std::mutex> guard(m_mutex);
  m_paused.store(true);
}

void TAbstractThreadController::Resume()
{
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_paused.store(false);
  }
  m_resumed.notify_all();
}

void TAbstractThreadController::RequestStop()
{
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_stopRequested.store(true);
  }
  m_resumed.notify_all();
}

void TAbstractThreadController::SetExtraTitle(const QString& text)
{
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_extraTitle = text;
  }
  emit SignalExtraTitleChanged(text);
}

QString TAbstractThreadController::GetExtraTitle() const
{
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_extraTitle;
}

void TAbstractThreadController::SetError(const QString& text)
{
  std::lock_guard<std::mutex> guard(m_mutex);
  m_error = text;
}

QString TAbstractThreadController::GetError() const
{
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_error;
}
