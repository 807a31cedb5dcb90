/*
 * Lays out a meter's tool window, with the menu bar and command bar above the pane, and saves and
 * restores its state. A derived window declares its commands first and then calls SetupToolBar,
 * which makes both bars through the builder, places them and fills them. Until that call there is
 * no pane, so the size and orientation methods fall back to defaults or do nothing. The saved
 * state is the pane's orientation and the names of the hidden bar commands, written and read under
 * the same keys.
 */
#include "gui/meters/TMeterFrame.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/TContent.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/ToolMenuBars.h"
#include "gui/meters/TMeterPane.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QTimer>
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

QGridLayout* CreateNoMarginGridLayout(QWidget* parent)
{
  auto* grid = new QGridLayout(parent);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  return grid;
}

// The bars do not exist yet, since a derived constructor makes them through SetupToolBar. The
// queued call below therefore sets their visibility after construction is over.
TMeterFrame::TMeterFrame(const QByteArray& windowId, const QString& title, const QIcon& icon)
    : TToolPanel(ContentOf(windowId)), m_title(title), m_icon(icon), m_builder(this)
{
  setWindowIcon(icon);
  // Once, from the event loop, and only while the frame is there.
  QTimer::singleShot(0, this, [this] { m_builder.ShowCommandUi(!AreCommandsHidden()); });
}

void TMeterFrame::SetupToolBar(TMenuCommandBarBuilder* builder, TMeterPane* pane)
{
  // From here on the size hints and the orientation come from the pane.
  m_pane = pane;
  m_grid = CreateNoMarginGridLayout(this);
  QMenuBar* menuBar = builder->CreateMenuBar();
  // The menu bar keeps the width of its title: a menu bar squeezed below
  // its hint folds its menu into its extension, which changes its hint
  // again, and the frame's layout would never settle. The command bar
  // beside it yields instead, folding its buttons into its own extension.
  menuBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
  m_grid->addWidget(menuBar, 0, 0, Qt::AlignTop);
  if (QToolBar* commandBar = builder->CreateUniqueCommandBar()) {
    commandBar->setMovable(false);
    commandBar->setIconSize(QSize(16, 16));
    commandBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    m_grid->addWidget(commandBar, 0, 1, Qt::AlignTop);
  }
  // The pane spans both columns, under the menu bar and the command bar, and its row takes all the
  // spare height.
  m_grid->addWidget(pane, 1, 0, 1, 2);
  m_grid->setRowStretch(1, 1);
  // Filling comes after creation, because both calls do nothing while their bar is missing.
  builder->BuildMenus();
  builder->BuildCommandBars();
  MarkToolMenuBar(*menuBar);
}

QAction* TMeterFrame::AddCommand(const char* name, const QString& text, const QString& tip,
                                 ECommandPlace place)
{
  return m_builder.AddCommand(name, text, tip, place);
}

void TMeterFrame::SetHiddenBarCommands(const QStringList& names)
{
  m_builder.SetHiddenBarCommands(names);
}

// Works on the list widget until OK is pressed, so Cancel leaves the bar unchanged.
void TMeterFrame::CustomizeCommandBar()
{
  QDialog dialog(this);
  dialog.setObjectName(QStringLiteral("CommandBarButtons"));
  dialog.setWindowTitle(QCoreApplication::translate("Menu", "Command Bar Buttons"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* list = new QListWidget(&dialog);
  list->setObjectName(QStringLiteral("m_commands"));
  for (QAction* action : m_builder.BarCommands()) {
    auto* item = new QListWidgetItem(action->text(), list);
    // The object name travels with the item because hidden commands are kept by name; the visible
    // text is translated and would not match.
    item->setData(Qt::UserRole, action->objectName());
    item->setToolTip(action->toolTip());
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(HiddenBarCommands().contains(action->objectName()) ? Qt::Unchecked : Qt::Checked);
  }
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->setObjectName(QStringLiteral("m_buttonBox"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return;
  // Rebuilt from scratch out of the unticked rows, so a command ticked again simply drops out of
  // the hidden list.
  QStringList hidden;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->checkState() != Qt::Checked)
      hidden << list->item(i)->data(Qt::UserRole).toString();
  SetHiddenBarCommands(hidden);
}

void TMeterFrame::AddMenuSeparator()
{
  m_builder.AddMenuSeparator();
}

QAction* TMeterFrame::FindCommand(const char* name) const
{
  return findChild<QAction*>(QString::fromLatin1(name));
}

QSize TMeterFrame::sizeHint() const
{
  // The command bar adds height only: a pane hint of 300 by 80 with a bar 24 high gives 300 by
  // 104.
  QToolBar* bar = m_builder.CommandBar();
  return m_pane ? m_pane->sizeHint() + QSize(0, bar ? bar->sizeHint().height() : 0) : TToolPanel::sizeHint();
}

QSize TMeterFrame::minimumSizeHint() const
{
  return m_pane ? m_pane->minimumSizeHint() : TToolPanel::minimumSizeHint();
}

int TMeterFrame::GetOrientation() const
{
  return m_pane ? m_pane->Orientation() : 0;
}

void TMeterFrame::ApplyOrientation(int orientation)
{
  if (m_pane)
    m_pane->SetOrientation(orientation);
}

// The slot picks the orientation from the pane's width and height at the time it runs, so it is
// queued and not called at once. It is invoked by name, so renaming _AutoSetOrientation without
// this string would show only at run time.
void TMeterFrame::AutoOrientation()
{
  if (m_pane)
    QMetaObject::invokeMethod(m_pane, "_AutoSetOrientation", Qt::QueuedConnection);
}

void TMeterFrame::WriteLayoutState(TTaggedOutputStream& stream, const char* section) const
{
  const TTaggedSectionScope scope(stream, section);
  stream.SetValue(GetOrientation(), "ori");
  // The names are joined by commas, as in "ActLevelMeterReset,ActLevelMeterRotate", so a command
  // name must not contain one.
  stream.SetValue(HiddenBarCommands().join(QLatin1Char(',')), "hid");
}

bool TMeterFrame::ReadLayoutState(TTaggedInputStream& stream, const char* section)
{
  const TTaggedSectionScope scope(stream, section);
  if (!scope.Exists())
    return false;
  // The present orientation is the default, so a section without "ori" does not turn the pane.
  ApplyOrientation(stream.GetValue(GetOrientation(), "ori"));
  const QString hidden = stream.GetValue(QString(), "hid");
  // Empty parts are skipped because splitting an empty string would otherwise give one empty name.
  // No stored names means that every bar command is shown.
  SetHiddenBarCommands(hidden.split(QLatin1Char(','), Qt::SkipEmptyParts));
  return true;
}

QByteArray TMeterFrame::CaptureState() const
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QStringLiteral("MeterFrame"));
  // RestoreState looks for the same section name, so the two must change together.
  WriteLayoutState(stream, "MeterFrame");
  return stream.GetAsByteArray();
}

void TMeterFrame::RestoreState(const QByteArray& state)
{
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, state);
  // A layout that does not read leaves the meters as they are.
  if (m_pane && stream.IsValid())
    (void)ReadLayoutState(stream, "MeterFrame");
}

void TMeterFrame::showEvent(QShowEvent* event)
{
  emit SignalMeterVisibilityChange();
  TToolPanel::showEvent(event);
}

void TMeterFrame::hideEvent(QHideEvent* event)
{
  // No signal goes out while the application object is being destroyed, so receivers are not
  // called in the middle of the teardown.
  if (!QCoreApplication::closingDown())
    emit SignalMeterVisibilityChange();
  TToolPanel::hideEvent(event);
}
