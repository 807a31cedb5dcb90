/*
 * Stores each report under the lock and emits the matching signal once the lock is released.
 * Values that change nothing end in the setter, so repeated reports from the kit do not flood the
 * receiving thread's queue.
 */
#include "engine/cd/device/TCdProgressRelay.h"

#include <QMutexLocker>

TCdProgressRelay::TCdProgressRelay(int barCount, QObject* parent)
    : QObject(parent), m_barCount(barCount), m_bars(qMax(barCount, 0), 0), m_texts(kLabelCount)
{
}

void TCdProgressRelay::SetBar(int bar, int value)
{
  {
    QMutexLocker guard(&m_lock);
    if (bar < 0 || bar >= m_bars.size() || m_bars[bar] == value)
      return;
    m_bars[bar] = value;
  }
  // Emitted outside the lock: QMutex is not recursive, so a directly connected slot that calls Bar
  // would otherwise deadlock.
  emit SignalBar(bar, value);
}

void TCdProgressRelay::SetStatusText(int label, const QString& text)
{
  {
    QMutexLocker guard(&m_lock);
    if (label < 0 || label >= m_texts.size() || m_texts[label] == text)
      return;
    m_texts[label] = text;
  }
  emit SignalStatusText(label, text);
}

void TCdProgressRelay::Finish(const QString& text)
{
  {
    QMutexLocker guard(&m_lock);
    m_finished = true;
    m_finalText = text;
  }
  emit SignalFinished(text, true);
}

// FinalText is empty here as after Finish with an empty text; only the signal's false tells the
// two apart.
void TCdProgressRelay::FinishWithoutText()
{
  {
    QMutexLocker guard(&m_lock);
    m_finished = true;
    m_finalText.clear();
  }
  emit SignalFinished(QString(), false);
}

int TCdProgressRelay::Bar(int bar) const
{
  QMutexLocker guard(&m_lock);
  return bar >= 0 && bar < m_bars.size() ? m_bars[bar] : 0;
}

QString TCdProgressRelay::StatusText(int label) const
{
  QMutexLocker guard(&m_lock);
  return label >= 0 && label < m_texts.size() ? m_texts[label] : QString();
}

bool TCdProgressRelay::IsFinished() const
{
  QMutexLocker guard(&m_lock);
  return m_finished;
}

QString TCdProgressRelay::FinalText() const
{
  QMutexLocker guard(&m_lock);
  return m_finalText;
}
