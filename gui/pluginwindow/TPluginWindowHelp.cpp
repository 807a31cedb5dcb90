// The plug-in window's help: the help command and texts of the program's
// own plug-ins, and help requests from What's This mode.

#include "foundation/core/GetMacMilliseconds.h"
#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/pluginwindow/IPluginWindowNeighbours.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "model/audio/TPluginRef.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QWhatsThis>

namespace {

// Requests closer together than this are one request.
constexpr qint64 kHelpRequestGapMs = 2000;

bool IsOwnPlugin(const TPluginRef& ref)
{
  return ref.GetType() == kPluginTypeBuiltIn || ref.GetType() == kPluginTypeMasterBuiltIn;
}

} // namespace

QByteArray TPluginWindow::HelpAddressOf(const TPluginRef& ref)
{
  if (ref.IsEmpty() || !IsOwnPlugin(ref))
    return {};
  QByteArray address = ref.GetKey();
  for (char& c : address)
    if (c == '/' || c == '\\' || c == ' ')
      c = '-';
  return address;
}

void TPluginWindow::UpdateHelp()
{
  const QByteArray address = m_host ? HelpAddressOf(m_host->GetPluginRef()) : QByteArray();
  if (!address.isEmpty()) {
    setProperty("_zid_HelpUrl", address);
    setProperty("_zid_HelpTitle", m_host->GetPluginRef().GetName());
    setWhatsThis(tr("Shows the settings of %1.<p><a href=\"%2\">More...</a>")
                     .arg(m_host->GetPluginRef().GetName().toHtmlEscaped(), QString::fromUtf8(address)));
  } else {
    setProperty("_zid_HelpUrl", QVariant());
    setProperty("_zid_HelpTitle", QVariant());
    setWhatsThis(QString());
  }
  if (m_helpAction)
    m_helpAction->setVisible(!address.isEmpty());
  UpdateNavigation();
}

void TPluginWindow::_OpenHelp()
{
  if (!m_host)
    return;
  const QByteArray address = property("_zid_HelpUrl").toByteArray();
  if (address.isEmpty() || !PluginWindowNeighbours().ShowHelpPage(address, this))
    AutoCloseMessage_Info(tr("Not documented"), 2000);
}

bool TPluginWindow::RequestHelpFromWhatsThis(qint64 nowMs)
{
  if (m_lastHelpRequestMs >= 0 && nowMs - m_lastHelpRequestMs <= kHelpRequestGapMs)
    return false;
  m_lastHelpRequestMs = nowMs;
  CallSlotAsync(this, "_OpenHelp");
  return true;
}

bool TPluginWindow::event(QEvent* event)
{
  switch (event->type()) {
  case QEvent::ActivationChange:
    if (isActiveWindow())
      // Once the work that showed the window is done, and only while the
      // window is still the active one.
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (isActiveWindow())
              FocusOwnChain();
          },
          Qt::QueuedConnection);
    else
      KeepEditedSlotState();
    break;
  case QEvent::NonClientAreaMouseMove:
    if (QWhatsThis::inWhatsThisMode())
      QApplication::changeOverrideCursor(Qt::WhatsThisCursor);
    break;
  case QEvent::NonClientAreaMouseButtonPress:
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        event->ignore();
        return true;
      }
      if (QWhatsThis::inWhatsThisMode()) {
        RequestHelpFromWhatsThis(GetMacMilliseconds());
        QWhatsThis::leaveWhatsThisMode();
      }
    }
    break;
  case QEvent::NonClientAreaMouseButtonDblClick:
    if (m_foldAction) {
      ToggleShading();
      event->accept();
      return true;
    }
    break;
  default:
    break;
  }
  return QMainWindow::event(event);
}
