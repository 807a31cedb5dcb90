#include "framework/appkit/TScopedProgress.h"

#include "framework/appkit/IInteraction.h"
#include "framework/appkit/TTranslator.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

namespace {

// Progress is shown from the main thread, where the operations that show it
// run; an operation on a worker thread nests its scopes on its own.
thread_local TScopedProgress* s_innermost = nullptr;

bool OnMainThread()
{
  return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

TScopedProgress::TScopedProgress(qint64 count, const QString& text, int cancelPolicy, int showDelayMs)
    : m_count(count > 0 ? count : 0), m_text(TTranslator::ReplaceTokenVariables(text)),
      m_cancelPolicy(cancelPolicy), m_showDelayMs(showDelayMs), m_outer(s_innermost)
{
  m_started.start();
  s_innermost = this;
}

TScopedProgress::~TScopedProgress()
{
  s_innermost = m_outer;
}

TScopedProgress* TScopedProgress::Innermost()
{
  return s_innermost;
}

void TScopedProgress::SetText(const QString& text)
{
  m_text = TTranslator::ReplaceTokenVariables(text);
  if (m_display)
    m_display->SetText(m_text);
}

void TScopedProgress::Report(qint64 value, int eventPolicy)
{
  m_value = qBound<qint64>(0, value, m_count);
  ShowIfDue();
  if (m_lastEvents.isValid() && m_lastEvents.elapsed() < kEventIntervalMs && m_value < m_count)
    return;
  m_lastEvents.start();
  if (m_display)
    m_display->SetDone(m_count > 0 ? double(m_value) / double(m_count) : 0.0);
  if (eventPolicy == 1 && OnMainThread())
    // Only an operation that asked for events (policy 1) gets them. Its
    // progress display is application-modal: input reaches no other window,
    // and its Cancel only sets the flag read below; before the display
    // shows, user input waits. So no command of the caller's can start
    // inside this.
    QCoreApplication::processEvents(m_display ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
  if (m_display && m_display->WasCancelled())
    Cancel();
}

void TScopedProgress::Cancel()
{
  if (m_cancelled)
    return;
  m_cancelled = true;
  if (m_stopMessage)
    m_stopMessage();
}

void TScopedProgress::ShowIfDue()
{
  if (m_displayAsked || m_showDelayMs < 0 || m_outer || !OnMainThread())
    return;
  if (m_started.elapsed() < m_showDelayMs)
    return;
  // Asked once: where the service has nothing to show it on (a process
  // without widgets, a saving child), a slow operation must not ask again
  // for every block.
  m_displayAsked = true;
  m_display = g_interaction->ShowProgress({m_text, m_cancelPolicy != kNoCancel});
}

bool NotifyProgress(int /*bar*/, qint64 value, int /*reserved*/, int eventPolicy)
{
  TScopedProgress* bar = TScopedProgress::Innermost();
  if (!bar)
    return true;
  bar->Report(value, eventPolicy);
  return !bar->IsCancelled();
}

bool UserHasCancelled()
{
  const TScopedProgress* bar = TScopedProgress::Innermost();
  return bar && bar->IsCancelled();
}
