#include "framework/appkit/TScopedProgressBar.h"

#include "framework/appkit/TApplication.h"
#include "framework/appkit/TTranslator.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>

namespace {

// Bars belong to the main thread, where the operations that show them run.
TScopedProgressBar* s_innermost = nullptr;

bool OnMainThread()
{
  return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

TScopedProgressBar::TScopedProgressBar(qint64 count, const QString& text, int cancelPolicy, int showDelayMs)
    : m_count(count > 0 ? count : 0), m_text(TTranslator::ReplaceTokenVariables(text)),
      m_cancelPolicy(cancelPolicy), m_showDelayMs(showDelayMs), m_outer(s_innermost)
{
  m_started.start();
  s_innermost = this;
}

TScopedProgressBar::~TScopedProgressBar()
{
  s_innermost = m_outer;
}

TScopedProgressBar* TScopedProgressBar::Innermost()
{
  return s_innermost;
}

void TScopedProgressBar::SetText(const QString& text)
{
  m_text = TTranslator::ReplaceTokenVariables(text);
  if (m_dialog)
    m_dialog->setLabelText(m_text);
}

void TScopedProgressBar::Report(qint64 value, int eventPolicy)
{
  m_value = qBound<qint64>(0, value, m_count);
  ShowIfDue();
  if (m_dialog && m_lastEvents.isValid() && m_lastEvents.elapsed() < kEventIntervalMs && m_value < m_count)
    return;
  m_lastEvents.start();
  if (m_dialog) {
    // QProgressDialog counts in int; scale long operations down.
    const double ratio = m_count > 0 ? double(m_value) / double(m_count) : 0.0;
    m_dialog->setValue(int(ratio * 10000));
  }
  if (eventPolicy == 1 && OnMainThread())
    // Only an operation that asked for events (policy 1) gets them. Its
    // progress dialog is application-modal: input reaches no other window,
    // and its Cancel only sets the flag read below; before the dialog shows,
    // user input waits. So no command of the caller's can start inside this.
    QCoreApplication::processEvents(m_dialog ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
  if (m_dialog && m_dialog->wasCanceled())
    m_cancelled = true;
}

void TScopedProgressBar::ShowIfDue()
{
  // A process without widgets (a test, a saving child) has nowhere to show
  // a bar; a slow save there must not end it.
  if (m_dialog || m_showDelayMs < 0 || m_outer || !TApplication::HasGui() || !OnMainThread() ||
      !qobject_cast<QApplication*>(QCoreApplication::instance()))
    return;
  if (m_started.elapsed() < m_showDelayMs)
    return;
  m_dialog = std::make_unique<QProgressDialog>();
  m_dialog->setWindowModality(Qt::ApplicationModal);
  m_dialog->setLabelText(m_text);
  m_dialog->setRange(0, 10000);
  m_dialog->setMinimumDuration(0);
  if (m_cancelPolicy == kNoCancel)
    m_dialog->setCancelButton(nullptr);
  m_dialog->show();
}

bool NotifyProgress(int /*bar*/, qint64 value, int /*reserved*/, int eventPolicy)
{
  TScopedProgressBar* bar = TScopedProgressBar::Innermost();
  if (!bar)
    return true;
  bar->Report(value, eventPolicy);
  return !bar->IsCancelled();
}

bool UserHasCancelled()
{
  const TScopedProgressBar* bar = TScopedProgressBar::Innermost();
  return bar && bar->IsCancelled();
}
