// The editor view of TQbx3Plugin: creating, attaching, sizing, keys, wheel,
// focus, the parameter under the mouse, and releasing.
#include "engine/plugins/qbx3/QbxKeyTranslation.h"
#include "engine/plugins/qbx3/TPluginSizeListener.h"
#include "engine/plugins/qbx3/TQbx3Plugin.h"
#include "framework/shell/AppLogging.h"

#include <QKeyEvent>
#include <QPoint>
#include <QSize>

namespace {

// The platform type under which the host hands a view its native parent on
// Linux: an X11 window id.
constexpr const char* kLinuxPlatformType = "X11Window";
constexpr QSize kUnknownViewSize(300, 300);

} // namespace

// The view is made at most once until ReleaseView: with m_view set, the creation block is skipped
// and the call only answers. EnsureController has to succeed first, because the controller makes
// the view. Either pointer may be null, and without a view neither target is written.
bool TQbx3Plugin::CreateView(bool* resizable, bool* isNSView)
{
  if (!m_view && EnsureController()) {
    m_view = m_controller->createView("editor");
    if (m_view) {
      if (m_view->isPlatformTypeSupported("NSView") == resultOk)
        m_viewIsNSView = true;
      // The finder is optional. The reference gained here is kept until ReleaseView gives it back;
      // without one, FindParameterAt answers an empty string.
      void* finder = nullptr;
      if (m_view->queryInterface(Qbx::IParameterFinder::iid, &finder) == resultOk)
        m_parameterFinder = static_cast<Qbx::IParameterFinder*>(finder);
      if (DiagnosticsSwitches().qbx)
        Trace(kTraceInfo, "%s",
              m_view->canResize() == resultOk ? "Plugin view of type: Resizable"
                                              : "Plugin view of type: Fixed");
    }
  }
  // Asked again for a view made earlier (whether there is one, then its
  // kind when it opens), the answers are the same.
  if (m_view && isNSView)
    *isNSView = m_viewIsNSView;
  if (m_view && resizable)
    *resizable = m_view->canResize() == resultOk;
  return m_view != nullptr;
}

bool TQbx3Plugin::AttachView(QObject* window, void* nativeParent, QSize& size, bool asNSView)
{
  if (!m_view)
    return false;
  if (m_sizeListener)
    m_sizeListener->release();
  m_sizeListener = new TPluginSizeListener(window);
  // The frame is set before attached, so that a size reported while the plug-in attaches can
  // already reach the listener, whose last size GetViewSize falls back on. The size is filled in
  // even when attaching fails.
  m_view->setFrame(m_sizeListener);
  m_viewAttached = m_view->attached(nativeParent, asNSView ? "NSView" : kLinuxPlatformType) == resultOk;
  size = GetViewSize();
  return m_viewAttached;
}

QSize TQbx3Plugin::GetViewSize() const
{
  if (!m_view)
    return kUnknownViewSize;
  Qbx::ViewRect rect{0, 0, 0, 0};
  // The view's own answer counts only from 1 x 1 up. Next comes the last size the listener holds,
  // then 300 x 300: a view answering 0 x 0 with 640 x 480 in the listener gives 640 x 480.
  if (m_view->getSize(&rect) == resultOk && rect.right >= 1 && rect.bottom >= 1) {
    qCInfo(LogPluginUi) << "m_view->getSize";
    const QSize size(rect.right, rect.bottom);
    qCInfo(LogPluginUi, "TQbx3Plugin::GetControllerSize-1 (%d, %d)", size.width(), size.height());
    return size;
  }
  QSize size = kUnknownViewSize;
  if (m_sizeListener && m_sizeListener->LastSize().width() > 0 && m_sizeListener->LastSize().height() > 0) {
    size = m_sizeListener->LastSize();
    qCInfo(LogPluginUi) << "via pluginSizeListener";
  } else if (!m_sizeListener) {
    qCInfo(LogPluginUi) << "m_view->getSize (2): FAILED";
  }
  qCInfo(LogPluginUi, "TQbx3Plugin::GetControllerSize-2 (%d, %d)", size.width(), size.height());
  return size;
}

QSize TQbx3Plugin::OnViewResize(const QSize& requested)
{
  if (!m_view)
    return requested;
  qCInfo(LogPluginUi) << "FilterNewSize In" << requested;
  Qbx::ViewRect rect{0, 0, requested.width(), requested.height()};
  QSize accepted = requested;
  // The view may change rect in place. If it turns 800 x 600 into 800 x 500 and agrees, accepted
  // becomes 800 x 500 and onSize gets the same rect; if it does not agree, the requested size is
  // returned.
  if (m_view->checkSizeConstraint(&rect) == resultOk) {
    accepted = QSize(rect.right - rect.left, rect.bottom - rect.top);
    qCInfo(LogPluginUi) << "after checkSizeConstraint" << accepted;
  }
  qCInfo(LogPluginUi) << "call m_view->onSize";
  m_view->onSize(&rect);
  qCInfo(LogPluginUi) << "FilterNewSize Out" << accepted;
  return accepted;
}

bool TQbx3Plugin::OnViewWheel(float distance)
{
  return m_view && m_view->onWheel(distance) == resultOk;
}

void TQbx3Plugin::OnKeyDown(QKeyEvent* event)
{
  if (!m_view) {
    event->ignore();
    return;
  }
  const TQbxKey key = TranslateQbxKey(event->key(), event->modifiers(), event->text());
  // A key the view does not take leaves the event ignored, so Qt can offer it to the parent
  // widget.
  event->setAccepted(m_view->onKeyDown(key.character, key.virtualKey, key.modifiers) == resultOk);
}

void TQbx3Plugin::OnKeyUp(QKeyEvent* event)
{
  if (!m_view) {
    event->ignore();
    return;
  }
  const TQbxKey key = TranslateQbxKey(event->key(), event->modifiers(), event->text());
  event->setAccepted(m_view->onKeyUp(key.character, key.virtualKey, key.modifiers) == resultOk);
}

void TQbx3Plugin::SetViewFocus(bool focus)
{
  if (m_view)
    m_view->onFocus(focus);
}

QString TQbx3Plugin::FindParameterAt(const QPoint& point, int viewHeight) const
{
  if (!m_parameterFinder)
    return {};
  Qbx::ParamID id = 0;
  // An NSView by default counts y from the bottom edge, Qt from the top: at viewHeight 400, y 30
  // becomes 370.
  const int y = m_viewIsNSView ? viewHeight - point.y() : point.y();
  if (m_parameterFinder->findParameter(point.x(), y, id) != resultOk)
    return {};
  return QString::number(id);
}

void TQbx3Plugin::ReleaseView()
{
  if (m_view) {
    // The view lets go of its frame first, is then removed if attached, and is released only after
    // the finder obtained from it.
    m_view->setFrame(nullptr);
    if (m_viewAttached) {
      m_view->removed();
      m_viewAttached = false;
    }
    if (DiagnosticsSwitches().qbx)
      Trace(kTraceInfo, "Will call: IPlugView::release::release()");
    if (m_parameterFinder) {
      m_parameterFinder->release();
      m_parameterFinder = nullptr;
    }
    m_view->release();
    m_view = nullptr;
  }
  // The listener goes last, once the view no longer has it as its frame. As the pointers are
  // cleared, a second call does nothing.
  if (m_sizeListener) {
    m_sizeListener->release();
    m_sizeListener = nullptr;
  }
}
