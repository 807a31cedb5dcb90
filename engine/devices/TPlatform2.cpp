/*
 * Answers the bundle's questions about its host and keeps the list of idle handlers that the
 * device engine runs. addIdleHandler and removeIdleHandler edit the list; in an idle chance
 * TQuiloEngine::_QuiloIdleChance calls RunIdleHandlers and later takes its next timer delay from
 * NextIdleDelay. The list has no lock here and holds plain pointers without taking a reference, so
 * a handler must be removed before it dies. The wait cursor and the modal and active window
 * queries do nothing or answer false off the main thread.
 */
#include "engine/devices/TPlatform2.h"

#include "foundation/core/GetMacMilliseconds.h"
#include "foundation/core/IsMainThread.h"
#include "framework/appkit/ApplicationWindowState.h"
#include "framework/appkit/TScopedHelpers.h"
#include "framework/runtime/TAppRunState.h"
#include "framework/shell/AppLogging.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>

#include <algorithm>

using namespace Vantorell::Quilo;

TPlatform2::TPlatform2() = default;

TPlatform2::~TPlatform2()
{
  if (!m_idleHandlers.empty() && DiagnosticsSwitches().audioStreaming)
    qCInfo(LogAudioStreaming, "Idle handler leak! (%d)", int(m_idleHandlers.size()));
}

ResultCode TPlatform2::queryInterface(const TUID iid, void** object)
{
  // The cast picks the IPlatform part of the object before the address becomes a void pointer;
  // other ids go to the base class.
  if (SameId(iid, IPlatform::iid)) {
    *object = static_cast<IPlatform*>(this);
    return resultOk;
  }
  return TUncounted::queryInterface(iid, object);
}

bool TPlatform2::doUpdates()
{
  qCInfo(LogAudioStreaming) << "TPlatform2::doUpdates";
  // The audio bundle asks for the host's pending work while it sets a
  // device up; user input waits, so no command can reach the bundle again
  // through this call.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  return true;
}

ResultCode TPlatform2::addIdleHandler(IIdleHandler* handler)
{
  // A null handler is logged but not stored, and the answer is still resultOk. A handler added
  // twice is stored twice and gets two calls per idle chance.
  if (handler)
    m_idleHandlers.push_back(handler);
  qCInfo(LogAudioStreaming, "Idle handler added (%p) Number of handlers: %d", static_cast<void*>(handler),
         int(m_idleHandlers.size()));
  return resultOk;
}

ResultCode TPlatform2::removeIdleHandler(IIdleHandler* handler)
{
  // Finds the first entry only, so a handler added twice needs two removals. An unknown handler
  // leaves the list as it is and gives resultFalse.
  const auto at = std::find(m_idleHandlers.begin(), m_idleHandlers.end(), handler);
  const bool found = at != m_idleHandlers.end();
  if (found)
    m_idleHandlers.erase(at);
  qCInfo(LogAudioStreaming, "Removing Idle handler (%p) -> %s Remaining handlers: %d",
         static_cast<void*>(handler), found ? "OK" : "FALSE", int(m_idleHandlers.size()));
  return found ? resultOk : resultFalse;
}

void TPlatform2::RunIdleHandlers()
{
  // A handler may remove itself (or another) while it runs.
  const std::vector<IIdleHandler*> handlers = m_idleHandlers;
  // The loop walks a copy because an erase would invalidate iterators into the live list, and
  // looks each handler up again before its call. With A, B and C listed and A removing B, A and C
  // run. A handler added meanwhile waits for the next chance.
  for (IIdleHandler* handler : handlers)
    if (std::find(m_idleHandlers.begin(), m_idleHandlers.end(), handler) != m_idleHandlers.end())
      handler->onIdle();
}

// Takes the smallest delay that is not negative. With unpacedMs 100 and three handlers, one
// answering 250, one answering -1 and one without IIdlePace, next goes from 250 to 100 and 100 is
// returned. An empty list gives -1.
int TPlatform2::NextIdleDelay(int unpacedMs) const
{
  int next = -1;
  for (IIdleHandler* handler : m_idleHandlers) {
    int delay = unpacedMs;
    void* answer = nullptr;
    if (handler->queryInterface(IIdlePace::iid.data(), &answer) == resultOk && answer) {
      delay = static_cast<IIdlePace*>(answer)->getIdleDelay();
      // The successful query handed out a reference, which is given back once the delay is read.
      static_cast<IIdlePace*>(answer)->release();
    }
    if (delay >= 0 && (next < 0 || delay < next))
      next = delay;
  }
  return next;
}

void TPlatform2::setWaitCursor(bool state)
{
  if (!IsMainThread())
    return;
  // Calls do not nest: a second true keeps the cursor already held, and one false removes it.
  if (state && !m_waitCursor)
    m_waitCursor = std::make_unique<TScopedWaitCursor>();
  else if (!state)
    m_waitCursor.reset();
}

bool TPlatform2::isWaitCursor()
{
  return IsMainThread() && IsOverrideCursorShown();
}

ResultCode TPlatform2::beginPlugModal()
{
  qCWarning(LogAudioStreaming) << "TPlatform2::beginPlugModal -> Not implemented";
  return resultOk;
}

ResultCode TPlatform2::beginPlugModal2()
{
  qCWarning(LogAudioStreaming) << "TPlatform2::beginPlugModal2 -> Not implemented";
  return resultOk;
}

ResultCode TPlatform2::endPlugModal()
{
  qCWarning(LogAudioStreaming) << "TPlatform2::endPlugModal -> Not implemented";
  return resultOk;
}

bool TPlatform2::isInModalMode()
{
  qCWarning(LogAudioStreaming) << "TPlatform2::isInModalMode -> Not implemented";
  return IsMainThread() && IsActiveWindowModal();
}

void TPlatform2::sleep(std::int32_t milliseconds)
{
  // Negative times become 0; cast to an unsigned type, -1 would turn into an enormous wait.
  QThread::msleep(ulong(std::max(0, milliseconds)));
}

std::uint32_t TPlatform2::getMilliseconds()
{
  return GetMsCount32();
}

bool TPlatform2::isApplicationActive()
{
  return IsApplicationActive();
}

bool TPlatform2::hasActiveWindow()
{
  return IsMainThread() && HasActiveWindow();
}

bool TPlatform2::isMainThread()
{
  return IsMainThread();
}

bool TPlatform2::isApplicationQuitting()
{
  return TAppRunState::IsQuitting();
}

std::uint32_t TPlatform2::getModifiers()
{
  const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
  std::uint32_t bits = 0;
  if (modifiers & Qt::ShiftModifier)
    bits |= kShiftKey;
  if (modifiers & Qt::AltModifier)
    bits |= kAltKey;
  if (modifiers & Qt::ControlModifier)
    bits |= kControlKey;
  if (modifiers & Qt::MetaModifier)
    bits |= kMetaKey;
  return bits;
}

ResultCode TPlatform2::waitDoubleClick()
{
  qCWarning(LogAudioStreaming) << "??? TPlatform2::waitDoubleClick";
  return resultOk;
}

ResultCode TPlatform2::waitDrag()
{
  qCWarning(LogAudioStreaming) << "??? TPlatform2::waitDrag";
  return resultOk;
}
