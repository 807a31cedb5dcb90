#include "gui/montage/TMontageToolBars.h"

#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMenu.h"
#include "gui/montage/TMontageView.h"
#include "model/montage/TMontage.h"

#include <QGridLayout>
#include <QMenuBar>
#include <QMetaObject>
#include <QTimer>
#include <QToolBar>

namespace {

bool HasRegistrySlot(const QObject* receiver, const QByteArray& key)
{
  const QByteArray slot =
      QMetaObject::normalizedSignature(TActionRegistry::SlotNameOf(key) + "(const TActionRegistry*)");
  return receiver && receiver->metaObject()->indexOfMethod(slot.constData()) >= 0;
}

} // namespace

TMontageToolBars::TMontageToolBars(QWidget* window, const QByteArray& menuBarName, TMontageOfWindow montage)
    : QObject(window), m_window(window), m_menuBarName(menuBarName), m_montageOfWindow(std::move(montage)),
      m_registry(new TActionRegistry(QString::fromLatin1(menuBarName), 0, this)),
      m_menuBar(new QMenuBar(window)), m_commandBar(new QToolBar(window))
{
  m_registry->SetTargetLookup(
      [this](const TAction& action, const QVariant&) { return TargetOf(action.Key()); });
  m_menuBar->setObjectName(QString::fromLatin1(menuBarName));
  m_menuBar->setNativeMenuBar(false);
  // The menu bar keeps the width of its titles: squeezed below its hint it
  // folds its menus into its extension, and the command bar beside it
  // yields instead, folding its buttons into its own.
  m_menuBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
  m_commandBar->setObjectName(QStringLiteral("CommandBar"));
  m_commandBar->setMovable(false);
  m_commandBar->setIconSize(QSize(16, 16));
  m_commandBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  Build();
  m_menuBar->setProperty("_zid_ToolMenuBar", true);
}

TMontageToolBars::~TMontageToolBars() = default;

void TMontageToolBars::Build()
{
  m_registry->BuildMenuBar(m_menuBarName, m_menuBar);
  for (QAction* entry : m_menuBar->actions())
    if (QMenu* menu = entry->menu()) {
      // The menu shows each command's state as it is when it opens.
      connect(menu, &QMenu::aboutToShow, this, [this, menu] { m_registry->UpdateActionsOf(menu); });
    }
  if (const TMenuDefinition* bar = TActionRegistry::FindMenuDefinition(m_menuBarName))
    for (const TMenuItem& item : bar->entries)
      if (item.kind == TMenuItem::kSubMenu)
        FillCommandBar(item.key);
  // No separator at the end of the bar.
  const QList<QAction*> shown = m_commandBar->actions();
  if (!shown.isEmpty() && shown.last()->isSeparator())
    m_commandBar->removeAction(shown.last());
  UpdateCommands();
}

void TMontageToolBars::FillCommandBar(const QByteArray& menuPath)
{
  const TMenuDefinition* menu = TActionRegistry::FindMenuDefinition(menuPath);
  if (!menu)
    return;
  for (const TMenuItem& item : menu->entries) {
    if (!(item.flags & kOnCommandBar))
      continue;
    if (item.kind == TMenuItem::kSeparatorEntry) {
      const QList<QAction*> shown = m_commandBar->actions();
      if (!shown.isEmpty() && !shown.last()->isSeparator())
        m_commandBar->addSeparator();
    } else if (item.kind == TMenuItem::kCommand) {
      if (TAction* action = m_registry->CreateAction(item.key)) {
        // The main window owns the command's keys; the button only clicks.
        action->setShortcutContext(Qt::WidgetShortcut);
        m_commandBar->addAction(action);
      }
    }
  }
}

QObject* TMontageToolBars::TargetOf(const QByteArray& key) const
{
  if (HasRegistrySlot(m_window, key))
    return m_window;
  TMontage* montage = m_montageOfWindow ? m_montageOfWindow() : nullptr;
  auto* view = montage ? qobject_cast<TMontageView*>(montage->GetAttachedView()) : nullptr;
  return view ? view->CommandReceiver(key) : nullptr;
}

void TMontageToolBars::Arrange(QGridLayout& grid, QWidget* content, bool separateRow)
{
  grid.removeWidget(m_menuBar);
  grid.removeWidget(m_commandBar);
  if (content)
    grid.removeWidget(content);
  grid.addWidget(m_menuBar, 0, 0);
  if (separateRow) {
    grid.addWidget(m_commandBar, 1, 0);
    if (content)
      grid.addWidget(content, 2, 0, 1, 1);
  } else {
    grid.addWidget(m_commandBar, 0, 1);
    if (content)
      grid.addWidget(content, 1, 0, 1, 2);
  }
}

void TMontageToolBars::FollowMontage(TMontage* montage)
{
  if (m_followed)
    disconnect(m_followed, nullptr, this, nullptr);
  m_followed = montage;
  if (montage) {
    // Selections change in bursts; the states are asked once after each.
    const auto later = [this] {
      if (m_updatePending)
        return;
      m_updatePending = true;
      QTimer::singleShot(0, this, [this] {
        m_updatePending = false;
        UpdateCommands();
      });
    };
    connect(montage, &TMontage::SignalClipSelection, this, later);
    connect(montage, &TMontage::SignalActiveClip, this, later);
    connect(montage, &TMontage::SignalMarkerSelection, this, later);
    connect(montage, &TMontage::SignalDeletedsClips, this, later);
    connect(montage, &TMontage::SignalAllPluginsBypassed, this, later);
  }
  UpdateCommands();
}

void TMontageToolBars::UpdateCommands()
{
  for (QAction* action : m_commandBar->actions())
    if (auto* command = qobject_cast<TAction*>(action))
      m_registry->UpdateAction(command->Key());
}
