/*
 * Keeps the help address of the plug-in shown in dynamic properties of the window and opens it on
 * request. Update writes these properties and _OpenHelp reads them back, so Update has to run
 * after the window changes its plug-in, or the old page would open. The title bar command, the
 * shortcut and What's This requests all end in _OpenHelp.
 */
#include "gui/pluginwindow/TPluginWindowHelp.h"

#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/pluginwindow/IPluginWindowNeighbours.h"
#include "gui/pluginwindow/PluginWindowLook.h"
#include "gui/pluginwindow/TPluginEditorHost.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "model/audio/TPluginRef.h"

#include <QAction>
#include <QToolBar>

namespace {

// Requests closer together than this are one request.
constexpr qint64 kHelpRequestGapMs = 2000;

} // namespace

TPluginWindowHelp::TPluginWindowHelp(TPluginWindow& window) : QObject(&window), m_window(window) {}

void TPluginWindowHelp::AddTitleBarAction(QToolBar& titleBar)
{
  m_action = titleBar.addAction(Icon(QStringLiteral("help 16")), QString());
  // Help addresses exist only for the program's own plug-ins.
  m_action->setVisible(false);
  m_action->setToolTip(TPluginWindow::tr("Help"));
  connect(m_action, &QAction::triggered, this, &TPluginWindowHelp::_OpenHelp);
}

void TPluginWindowHelp::AddShortcut()
{
  if (m_keyAction)
    return;
  m_keyAction = new QAction(&m_window);
  m_keyAction->setShortcut(QKeySequence::HelpContents);
  connect(m_keyAction, &QAction::triggered, this, &TPluginWindowHelp::_OpenHelp);
  // The action sits in no menu or bar, so it must be added to the window for its shortcut to work.
  m_window.addAction(m_keyAction);
}

void TPluginWindowHelp::Update()
{
  const TPluginEditorHost* host = m_window.GetPluginUi();
  const QByteArray address = host ? PluginWindowLook::HelpAddressOf(host->GetPluginRef()) : QByteArray();
  if (!address.isEmpty()) {
    m_window.setProperty("_zid_HelpUrl", address);
    m_window.setProperty("_zid_HelpTitle", host->GetPluginRef().GetName());
    m_window.setWhatsThis(
        TPluginWindow::tr("Shows the settings of %1.<p><a href=\"%2\">More...</a>")
            .arg(host->GetPluginRef().GetName().toHtmlEscaped(), QString::fromUtf8(address)));
  } else {
    // Setting an invalid QVariant removes a dynamic property, so no address of an earlier plug-in
    // remains.
    m_window.setProperty("_zid_HelpUrl", QVariant());
    m_window.setProperty("_zid_HelpTitle", QVariant());
    m_window.setWhatsThis(QString());
  }
  if (m_action)
    m_action->setVisible(!address.isEmpty());
}

void TPluginWindowHelp::_OpenHelp()
{
  if (!m_window.GetPluginUi())
    return;
  const QByteArray address = m_window.property("_zid_HelpUrl").toByteArray();
  if (address.isEmpty() || !PluginWindowNeighbours().ShowHelpPage(address, &m_window))
    AutoCloseMessage_Info(TPluginWindow::tr("Not documented"), 2000);
}

bool TPluginWindowHelp::RequestFromWhatsThis(qint64 nowMs)
{
  // -1 means no request yet. A gap of exactly 2000 ms is still dropped and 2001 ms is accepted.
  // Dropped requests don't move the time, so the gap counts from the last accepted one.
  if (m_lastRequestMs >= 0 && nowMs - m_lastRequestMs <= kHelpRequestGapMs)
    return false;
  m_lastRequestMs = nowMs;
  // Called by name, so _OpenHelp must keep its name and remain a slot.
  CallSlotAsync(this, "_OpenHelp");
  return true;
}
