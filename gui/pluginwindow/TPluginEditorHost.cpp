/*
 * Opens, closes and drives a plug-in editor inside its floating window. OpenEditorWindow prepares
 * the host, obtains a window, then builds the view either before the window's view widget exists
 * or into it, depending on m_buildsIntoParent. DestroyEditor tells the window first, takes the
 * view down, then tells the window again. The window is held in a QPointer and may go away before
 * the host, so methods check it before use. Display ticks come from TDisplayNotifier at the rate
 * kept in m_displayRate.
 */
#include "gui/pluginwindow/TPluginEditorHost.h"

#include "engine/plugins/organize/PluginSettings.h"
#include "engine/plugins/qbx3/TQbx3Plugin.h"
#include "engine/processing/TPlugin.h"
#include "foundation/base/plugins/AEffect.h"
#include "framework/shell/TSonmiraApplication.h"
#include "gui/appkit/TopWindows.h"
#include "gui/pluginwindow/IPluginWindowNeighbours.h"
#include "gui/pluginwindow/TPluginViewWidget.h"
#include "gui/pluginwindow/TPluginWindow.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

constexpr const char* kDitherName = "Dither & NoiseShaping";

QWidget* MainWindowOfApplication()
{
  if (auto* application = qobject_cast<TSonmiraApplication*>(QCoreApplication::instance()))
    return application->MainWindow();
  return nullptr;
}

} // namespace

TPluginEditorHost::TPluginEditorHost(const TPluginRef& ref, int resizeMode, bool buildsIntoParent)
    : TPluginUi(ref, resizeMode, buildsIntoParent)
{
}

TPluginEditorHost::~TPluginEditorHost()
{
  // An override of DestroyPluginView need not call the base's, so the subscription is ended here
  // as well; the notifier would otherwise keep a subscriber that no longer exists.
  TDisplayNotifier::Instance().Unsubscribe(this, m_displayRate);
  if (m_ditherInMasterWindow && GetHandleLink())
    PluginWindowNeighbours().AttachMasterSectionAsFinalSlotEditor();
}

bool TPluginEditorHost::OpenEditorWindow(TPlugin* plugin, TPluginEditorHost* host, TPluginWindow* reuse,
                                         const TPluginUiOpenParams& params, bool discardPrevious)
{
  bool embedNative = false;
  if (host) {
    host->m_sampleRate = params.sampleRate;
    host->m_channelCount = params.channelCount;
    // A host that builds into its parent skips PrepareView and keeps the resize mode it was
    // constructed with. A refusal has to come here, before a window is created or the previous
    // editor is closed.
    if (!host->m_buildsIntoParent && !host->PrepareView(&host->m_resizeMode, &embedNative))
      return false;
  }

  TPluginWindow* window = reuse;
  if (window) {
    // A reused window may already show this very host, which must then survive. Otherwise the old
    // editor goes, but its window is kept: canDeletePluginWindow is false.
    if (TPluginEditorHost* previous = window->GetPluginUi(); previous && previous != host) {
      previous->m_closing = true;
      previous->DestroyEditor(!discardPrevious, false);
      delete previous;
    }
  } else {
    window = new TPluginWindow(MainWindowOfApplication(), params.context, params.owner, params.masterSection);
    // The native view needs the window's own handle.
    window->winId();
  }
  // The window can be deleted while BuildPluginView runs. The guard then reads null, and the
  // function returns without touching window or host again.
  QPointer<TPluginWindow> guard(window);
  if (host)
    host->m_window = window;

  const QPoint screenPos = window->frameGeometry().topLeft() + QPoint(0, 45);
  QSize size(-1, -1);
  void* nativeView = nullptr;
  // This kind of view comes first because CreateViewWidget takes its native handle; the other kind
  // needs GetPluginView() as its parent and so is built after that call.
  if (host && !host->m_buildsIntoParent)
    host->BuildPluginView(nullptr, &size, &nativeView, nullptr, embedNative, screenPos);
  if (!guard)
    return true;

  window->SetPluginUi(plugin, host, params.context, params.chainId, params.slotIndex);
  window->SetupBars(params.pluginRef, params.slotIndex);
  window->CreateViewWidget(host ? host->m_resizeMode : TPluginUi::kFixedNativeView, &size, params.context,
                           nativeView, embedNative);
  if (host && host->m_buildsIntoParent)
    host->BuildPluginView(window->GetPluginView(), &size, nullptr, nullptr, false, screenPos);
  if (!guard)
    return true;
  // A negative side means the builder reported no size, as with the initial (-1, -1).
  if (size.width() < 0 || size.height() < 0)
    size = host ? host->GetViewSize() : QSize(TPluginWindow::kEmptyFrameSize, TPluginWindow::kEmptyFrameSize);
  window->PluginViewResized(size, false, reuse != nullptr);
  return true;
}

QObject* TPluginEditorHost::DestroyEditor(bool canSaveParams, bool canDeletePluginWindow)
{
  if (TPluginWindow* window = m_window.data()) {
    window->OnEditorLeaving(canSaveParams);
    // Noted while the window can still tell its context; the destructor uses the flag later to
    // hand the editor back to the master section.
    if (m_pluginRef.GetName() == QLatin1String(kDitherName))
      m_ditherInMasterWindow = m_window && m_window->GetContext() == PluginUiContext::kMasterSection;
  }
  // The window may vanish during this call, which is why m_window is read afresh below and for the
  // result, null if it is gone.
  DestroyPluginView();
  if (TPluginWindow* window = m_window.data()) {
    // The window forgets its host first: it is on its way out.
    const bool mustDelete = canDeletePluginWindow && m_closing && !window->HasSelectionBar();
    window->OnEditorRemoved(canDeletePluginWindow, mustDelete);
  }
  return m_window.data();
}

void TPluginEditorHost::DestroyPluginView()
{
  TDisplayNotifier::Instance().Unsubscribe(this, m_displayRate);
}

void TPluginEditorHost::OnNotification(QObject* source, int type)
{
  if ((type != 0 && type != 1) || source != &TDisplayNotifier::Instance())
    return;
  if (AEffect* effect = GetQbx2Effect())
    effect->dispatch(effect, QbxOpcode::kEditorIdle, 0, 0, nullptr, 0);
  else if (TQbx3Plugin* plugin = GetQbx3Plugin())
    plugin->OnIdle(this);
}

void TPluginEditorHost::OnWindowKeyPress(QKeyEvent* event)
{
  // An ignored key event travels on to the parent widget, so keys the editor does not use still
  // reach the window.
  event->ignore();
}

void TPluginEditorHost::OnWindowKeyRelease(QKeyEvent* event)
{
  event->ignore();
}

void TPluginEditorHost::SetPresetName(const QString& name)
{
  StorePresetName(name);
  if (m_window)
    m_window->SetPresetBoxText(name);
}

void TPluginEditorHost::ResizeWindowToView(const QSize& size, int a, int b)
{
  if (m_window)
    m_window->PluginViewResized(size, a != 0, b != 0);
}

void TPluginEditorHost::OnDisplayUpdateRequest()
{
  TPluginWindow* window = m_window.data();
  if (!window)
    return;
  if (window->GetMasterSection())
    RefreshProgramName(PluginWindowNeighbours().MasterSectionSlotIndexOf(GetHandleLink()));
  else
    window->UpdateMontageTitle(false);
}

TPluginWindow* TPluginEditorHost::GetWindow() const
{
  return m_window.data();
}

void TPluginEditorHost::ShowWindow()
{
  TPluginWindow* window = m_window.data();
  if (!window)
    return;
  // A plug-in window is not shown while the top-level window of its parent is hidden.
  if (QWidget* parent = window->parentWidget(); parent && !parent->window()->isVisible())
    return;
  if (window->isVisible()) {
    RaiseTopWindow(window, true);
  } else {
    window->show();
  }
}

void TPluginEditorHost::HideWindow()
{
  if (m_window)
    m_window->hide();
}

bool TPluginEditorHost::IsWindowVisible() const
{
  return m_window && m_window->isVisible();
}

QWidget* TPluginEditorHost::GetViewWidget() const
{
  return m_window ? m_window->GetPluginView() : nullptr;
}

QString TPluginEditorHost::GetVendorName() const
{
  if (TQbx3Plugin* plugin = GetQbx3Plugin())
    return plugin->Vendor();
  if (AEffect* effect = GetQbx2Effect()) {
    char vendor[256] = {0};
    effect->dispatch(effect, QbxOpcode::kGetVendorText, 0, 0, vendor, 0);
    // Forces an end on a text that fills all 256 bytes; if the plug-in writes nothing, the zeroed
    // buffer gives an empty string.
    vendor[sizeof vendor - 1] = 0;
    return QString::fromUtf8(vendor);
  }
  return {};
}

void TPluginEditorHost::SubscribeToDisplay()
{
  // The rate is stored because Unsubscribe has to name the same one later.
  m_displayRate = PluginSearchSettings().fastQbxGraphics ? TDisplayNotifier::kFast : TDisplayNotifier::kSlow;
  TDisplayNotifier::Instance().Subscribe(this, m_displayRate);
}
