#include "engine/processing/TPlaybackEngineHold.h"

#include "engine/processing/TPlaybackEngine.h"
#include "foundation/core/IsMainThread.h"

#include <QCoreApplication>
#include <QMetaObject>

void TPlaybackEngineHold::Take()
{
  if (!m_engine)
    m_engine = GetPlaybackEngine();
}

void TPlaybackEngineHold::Release()
{
  if (!m_engine)
    return;
  QCoreApplication* application = QCoreApplication::instance();
  if (IsMainThread() || !application) {
    m_engine.reset();
    return;
  }
  // The posted call owns the reference until the main loop runs it (or
  // the application deletes it unrun at its end, on the main thread too).
  QMetaObject::invokeMethod(
      application, [engine = std::move(m_engine)]() mutable { engine.reset(); }, Qt::QueuedConnection);
}
