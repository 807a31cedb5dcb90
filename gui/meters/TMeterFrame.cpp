#include "gui/meters/TMeterFrame.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "framework/appkit/TContent.h"
#include "gui/meters/TMeterPane.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// The registered content of the window; a window made outside the
// workspace (a test's) still carries its id.
TContent ContentOf(const QByteArray& windowId)
{
  TContent content = FindTabPanelContent(windowId);
  if (content.name.isEmpty())
    content = TContent("Meter", windowId);
  return content;
}

} // namespace

TMeterFrame::TMeterFrame(const QByteArray& windowId, const QString& title, const QIcon& icon)
    : TToolPanel(ContentOf(windowId)), m_title(title), m_icon(icon)
{
  m_grid = new QGridLayout(this);
  m_grid->setContentsMargins(0, 0, 0, 0);
  m_grid->setSpacing(0);
  m_menuBar = new QMenuBar(this);
  m_menuBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  m_menuBar->setProperty("_zid_ToolMenuBar", true);
  m_functions = m_menuBar->addMenu(QCoreApplication::translate("Menu", "Functions"));
  m_functions->setObjectName(QStringLiteral("MenuFunctions"));
  m_grid->addWidget(m_menuBar, 0, 0, Qt::AlignTop);
  m_commandBar = new QToolBar(this);
  m_commandBar->setObjectName(QStringLiteral("MeterCommandBar"));
  m_commandBar->setMovable(false);
  m_commandBar->setIconSize(QSize(16, 16));
  m_commandBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
  m_commandBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  m_grid->addWidget(m_commandBar, 0, 1, Qt::AlignTop);
  setWindowIcon(icon);
}

void TMeterFrame::SetupToolBar(TMeterPane* pane)
{
  m_pane = pane;
  m_grid->addWidget(pane, 1, 0, 1, 2);
  m_grid->setRowStretch(1, 1);
}

QAction* TMeterFrame::AddCommand(const char* name, const QString& text, const QString& tip)
{
  auto* action = new QAction(text, this);
  action->setObjectName(QString::fromLatin1(name));
  action->setToolTip(tip);
  m_functions->addAction(action);
  m_commandBar->addAction(action);
  return action;
}

void TMeterFrame::AddMenuSeparator()
{
  m_functions->addSeparator();
}

QAction* TMeterFrame::FindCommand(const char* name) const
{
  return findChild<QAction*>(QString::fromLatin1(name));
}

QSize TMeterFrame::sizeHint() const
{
  return m_pane ? m_pane->sizeHint() + QSize(0, m_commandBar->sizeHint().height()) : TToolPanel::sizeHint();
}

QSize TMeterFrame::minimumSizeHint() const
{
  return m_pane ? m_pane->minimumSizeHint() : TToolPanel::minimumSizeHint();
}

QByteArray TMeterFrame::CaptureState() const
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QStringLiteral("MeterFrame"));
  if (stream.MoveDown("MeterFrame"))
    stream.SetValue(m_pane ? m_pane->Orientation() : 0, "ori");
  return stream.GetAsByteArray();
}

void TMeterFrame::RestoreState(const QByteArray& state)
{
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, state);
  if (!m_pane || !stream.IsValid() || !stream.MoveDown("MeterFrame"))
    return;
  m_pane->SetOrientation(stream.GetValue(m_pane->Orientation(), "ori"));
}

void TMeterFrame::showEvent(QShowEvent* event)
{
  emit SignalMeterVisibilityChange();
  TToolPanel::showEvent(event);
}

void TMeterFrame::hideEvent(QHideEvent* event)
{
  if (!QCoreApplication::closingDown())
    emit SignalMeterVisibilityChange();
  TToolPanel::hideEvent(event);
}
