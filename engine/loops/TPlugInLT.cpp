/*
 * Orders plug-ins by name and passes the engines' progress requests on to an optional display. The
 * running flag links the requests: the display hears of steps, resets and modes only between begin
 * and end.
 */
#include "engine/loops/TPlugInLT.h"

#include "engine/loops/ILoopProgressDisplay.h"

int TPlugInLT::Compare(const TPlugInLT& other) const
{
  return m_displayName.compare(other.m_displayName, Qt::CaseInsensitive);
}

qint64 TPlugInLT::HandleProgress(ELoopTunerRequest request, qintptr value)
{
  switch (request) {
  case ELoopTunerRequest::ltrProgressBegin:
    m_progressRunning = true;
    if (m_progress)
      m_progress->Begin(*reinterpret_cast<const TLoopProgressRecord*>(value));
    return 0;
  case ELoopTunerRequest::ltrProgressReset:
    if (m_progress && m_progressRunning) {
      const auto& record = *reinterpret_cast<const TLoopProgressRecord*>(value);
      m_progress->Reset(record.text, record.total);
    }
    return 0;
  case ELoopTunerRequest::ltrProgressStep:
    if (!m_progress || !m_progressRunning)
      return 1;
    // A value of -1 only asks whether the user has cancelled and reports no progress. The cast to
    // 32 bits also recognises a -1 that arrived without sign extension.
    if (static_cast<qint32>(value) == -1)
      return m_progress->UserHasCancelled() ? 0 : 1;
    return m_progress->Notify(value) ? 1 : 0;
  case ELoopTunerRequest::ltrProgressMode:
    if (m_progress && m_progressRunning)
      m_progress->SetDisplay(value == 2 || value == 3 ? 1 : 0);
    return 0;
  case ELoopTunerRequest::ltrProgressEnd:
    if (m_progress && m_progressRunning)
      m_progress->End();
    m_progressRunning = false;
    return 0;
  default:
    return 0;
  }
}
