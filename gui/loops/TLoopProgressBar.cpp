#include "gui/loops/TLoopProgressBar.h"

#include "framework/appkit/TScopedProgress.h"

TLoopProgressBar::TLoopProgressBar() = default;

TLoopProgressBar::~TLoopProgressBar() = default;

void TLoopProgressBar::Begin(const TLoopProgressRecord& record)
{
  m_cancelPolicy = record.cancelPolicy;
  m_stopMessage = record.stopMessage;
  m_bar = std::make_unique<TScopedProgress>(record.total, record.text, record.cancelPolicy);
  if (m_stopMessage)
    m_bar->SetStopMessageCallback(m_stopMessage);
}

void TLoopProgressBar::Reset(const QString& text, qint64 total)
{
  if (!m_bar)
    return;
  // A new count is a new bar in the same place.
  m_bar.reset();
  m_bar = std::make_unique<TScopedProgress>(total, text, m_cancelPolicy);
  if (m_stopMessage)
    m_bar->SetStopMessageCallback(m_stopMessage);
}

bool TLoopProgressBar::Notify(qint64 value)
{
  if (!m_bar)
    return true;
  m_bar->Report(value, 1);
  return !m_bar->IsCancelled();
}

bool TLoopProgressBar::UserHasCancelled()
{
  return m_bar && m_bar->IsCancelled();
}

void TLoopProgressBar::SetDisplay(int) {}

void TLoopProgressBar::End()
{
  m_bar.reset();
}
