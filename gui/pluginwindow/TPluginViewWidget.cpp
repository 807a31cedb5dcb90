/*
 * Holds a plug-in's editor inside its window in one of three ways: a native view wrapped in a Qt
 * window container, a native view that is not embedded and whose place the window is told through
 * MoveResize, or a plain parent for generated controls. The embedded case ends in two steps:
 * PrepareNativeTeardown opens a release scope before the editor closes, and ReleaseEmbeddedView
 * later drops container, view and scope in that order. Clearing m_nativeView marks the view as
 * gone, so a later release or redraw does nothing.
 */
#include "gui/pluginwindow/TPluginViewWidget.h"

#include "framework/appkit/CallSlotAsync.h"
#include "framework/shell/AppLogging.h"
#include "gui/pluginwindow/TPluginEditorHost.h"
#include "gui/pluginwindow/TPluginWindow.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QWindow>

#include <algorithm>
#include <cstdint>

namespace {

// The list is created on first use, so it does not depend on static initialisation order. It holds
// plain pointers and owns none; constructor and destructor keep it in step.
std::vector<TPluginViewWidget*>& LivingViews()
{
  static std::vector<TPluginViewWidget*> views;
  return views;
}

// Zero counts as a size: (0, 0) is valid, while the initial (-1, -1) means that no size was set.
bool IsValid(const QSize& size)
{
  return size.width() >= 0 && size.height() >= 0;
}

} // namespace

TPluginViewWidget::TPluginViewWidget(QWidget* parent, TNativeView nativeView, bool embedNative,
                                     int resizeMode, bool hasSelectionBar)
    : QWidget(parent), m_nativeView(nativeView), m_embedNative(embedNative)
{
  setObjectName(QStringLiteral("TPluginViewWidget"));
  if (resizeMode == TPluginUi::kFixedNativeView) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }
  // fromWinId may give null where foreign windows are not supported. There is no container then,
  // but m_nativeView stays set and is still released by ReleaseEmbeddedView.
  QWindow* foreign = nativeView && embedNative
                         ? QWindow::fromWinId(static_cast<WId>(reinterpret_cast<std::uintptr_t>(nativeView)))
                         : nullptr;
  if (foreign) {
    // The container takes ownership of the foreign QWindow, so deleting the container deletes that
    // wrapper too.
    m_container = QWidget::createWindowContainer(foreign, this);
    m_container->setAutoFillBackground(true);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_container, 0, 0);
    // A wide window with tabs leaves the fixed native view its own width at
    // the left.
    if (hasSelectionBar)
      layout->addItem(new QSpacerItem(1000, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
  }
  LivingViews().push_back(this);
}

TPluginViewWidget::~TPluginViewWidget()
{
  std::erase(LivingViews(), this);
  m_container = nullptr;
}

const std::vector<TPluginViewWidget*>& TPluginViewWidget::Registry()
{
  return LivingViews();
}

TPluginWindow* TPluginViewWidget::PluginWindow() const
{
  // Null while the top-level widget above this one is of another class, so callers check the
  // result.
  return qobject_cast<TPluginWindow*>(window());
}

QSize TPluginViewWidget::sizeHint() const
{
  if (IsValid(m_viewSize))
    return m_viewSize;
  const QSize hint = QWidget::sizeHint();
  qCInfo(LogPluginUi, "sizeHint (%d, %d)", hint.width(), hint.height());
  return hint;
}

void TPluginViewWidget::PrepareNativeTeardown()
{
  // A second call keeps the open scope; replacing it would lose the pointer that has to be
  // drained.
  if (m_embedNative && m_nativeView && !m_autoreleaseScope)
    m_autoreleaseScope = CreateAutoreleaseScope();
}

void TPluginViewWidget::ReleaseEmbeddedView()
{
  if (!m_embedNative || !m_nativeView)
    return;
  // The container's window wraps the native view; it goes first, so that
  // nothing refers to the view once it is destroyed.
  delete m_container.data();
  ReleaseNativeView(m_nativeView);
  m_nativeView = nullptr;
  // Drained last, so that objects the view's release leaves in the scope are freed as well.
  if (m_autoreleaseScope) {
    DrainAutoreleaseScope(m_autoreleaseScope);
    m_autoreleaseScope = nullptr;
  }
}

bool TPluginViewWidget::Qbx3VendorContains(const char* vendor, bool exact) const
{
  TPluginWindow* window = PluginWindow();
  TPluginEditorHost* host = window ? window->GetPluginUi() : nullptr;
  if (!host || !host->GetQbx3Plugin())
    return false;
  const QString name = host->GetVendorName();
  const QString wanted = QString::fromLatin1(vendor);
  // Case is ignored both ways: "abc" matches "ABC" exactly, but matches "ABC Audio" only when
  // exact is false.
  return exact ? name.compare(wanted, Qt::CaseInsensitive) == 0 : name.contains(wanted, Qt::CaseInsensitive);
}

void TPluginViewWidget::resizeEvent(QResizeEvent* event)
{
  qCInfo(LogPluginUi, "TPluginViewWidget::resizeEvent-1 (%d, %d) -> (%d, %d) / (%d, %d)",
         event->oldSize().width(), event->oldSize().height(), event->size().width(), event->size().height(),
         width(), height());
  QWidget::resizeEvent(event);
  qCInfo(LogPluginUi, "TPluginViewWidget::resizeEvent-2 (%d, %d) -> (%d, %d) / (%d, %d)",
         event->oldSize().width(), event->oldSize().height(), event->size().width(), event->size().height(),
         width(), height());
  const QSize working = size();
  TPluginWindow* window = PluginWindow();
  // Equal minimum and maximum pin the container to the plug-in's size, so the layout gives the
  // extra width of a tabbed window to the spacer.
  if (window && window->HasSelectionBar() && m_embedNative && m_container) {
    m_container->setMinimumSize(m_viewSize);
    m_container->setMaximumSize(m_viewSize);
    qCInfo(LogPluginUi) << "Cocoa Container Set Min Max" << m_viewSize;
  }
  if (m_embedNative && m_nativeView && IsValid(m_viewSize) && Qbx3VendorContains("Izotope", false))
    ResizeNSView(m_nativeView, m_viewSize.width(), m_viewSize.height());
  if (m_nativeView && !m_embedNative && window)
    window->MoveResize(working);
}

void TPluginViewWidget::moveEvent(QMoveEvent* event)
{
  QWidget::moveEvent(event);
  if (m_nativeView && !m_embedNative)
    if (TPluginWindow* window = PluginWindow())
      window->MoveResize(size());
}

void TPluginViewWidget::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  // Queued by name, so the redraw runs after the show event has returned; the string must match
  // the slot's name.
  CallSlotAsync(this, "_LateRedraw");
}

void TPluginViewWidget::_LateRedraw()
{
  if (!m_nativeView)
    return;
  if (g_diagCode1 == QLatin1String("Waves"))
    return;
  if (Qbx3VendorContains("Waves", true))
    ReattachSingleSubview(m_nativeView);
}
