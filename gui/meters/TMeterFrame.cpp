#include "gui/meters/TMeterFrame.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "framework/appkit/ModalRunner.h"
#include "framework/appkit/TContent.h"
#include "gui/meters/TMeterPane.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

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
  // The menu bar holds the one "Functions" menu and keeps the width of its
  // title: a menu bar squeezed below its hint folds it into its extension,
  // which changes its hint again, and the frame's layout would never settle.
  // The command bar beside it yields instead, folding its buttons into its
  // own extension.
  m_menuBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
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

QAction* TMeterFrame::AddCommand(const char* name, const QString& text, const QString& tip,
                                 ECommandPlace place)
{
  auto* action = new QAction(text, this);
  action->setObjectName(QString::fromLatin1(name));
  action->setToolTip(tip);
  if (place != ECommandPlace::kBar)
    m_functions->addAction(action);
  if (place != ECommandPlace::kMenu) {
    m_barCommands.append(action);
    if (!m_hiddenBarCommands.contains(action->objectName()))
      m_commandBar->addAction(action);
  }
  return action;
}

void TMeterFrame::SetHiddenBarCommands(const QStringList& names)
{
  m_hiddenBarCommands = names;
  for (QAction* action : m_barCommands)
    m_commandBar->removeAction(action);
  for (QAction* action : m_barCommands)
    if (!names.contains(action->objectName()))
      m_commandBar->addAction(action);
}

void TMeterFrame::CustomizeCommandBar()
{
  QDialog dialog(this);
  dialog.setObjectName(QStringLiteral("CommandBarButtons"));
  dialog.setWindowTitle(QCoreApplication::translate("Menu", "Command Bar Buttons"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* list = new QListWidget(&dialog);
  list->setObjectName(QStringLiteral("m_commands"));
  for (QAction* action : m_barCommands) {
    auto* item = new QListWidgetItem(action->text(), list);
    item->setData(Qt::UserRole, action->objectName());
    item->setToolTip(action->toolTip());
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(m_hiddenBarCommands.contains(action->objectName()) ? Qt::Unchecked : Qt::Checked);
  }
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->setObjectName(QStringLiteral("m_buttonBox"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return;
  QStringList hidden;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->checkState() != Qt::Checked)
      hidden << list->item(i)->data(Qt::UserRole).toString();
  SetHiddenBarCommands(hidden);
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
  if (stream.MoveDown("MeterFrame")) {
    stream.SetValue(m_pane ? m_pane->Orientation() : 0, "ori");
    stream.SetValue(m_hiddenBarCommands.join(QLatin1Char(',')), "hid");
  }
  return stream.GetAsByteArray();
}

void TMeterFrame::RestoreState(const QByteArray& state)
{
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, state);
  if (!m_pane || !stream.IsValid() || !stream.MoveDown("MeterFrame"))
    return;
  m_pane->SetOrientation(stream.GetValue(m_pane->Orientation(), "ori"));
  const QString hidden = stream.GetValue(QString(), "hid");
  SetHiddenBarCommands(hidden.split(QLatin1Char(','), Qt::SkipEmptyParts));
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
