#include "gui/montage/TMontageToolBars.h"

#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/ToolMenuBars.h"
#include "gui/montage/CommandBarButtons.h"
#include "gui/montage/TMontageView.h"
#include "model/montage/TMontage.h"

#include <QGridLayout>
#include <QMenuBar>
#include <QMetaObject>
#include <QTimer>
#include <QToolBar>

#include <utility>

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
  MarkToolMenuBar(*m_menuBar);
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
  RebuildCommandBar();
}

void TMontageToolBars::RebuildCommandBar()
{
  // What the window put on the bar itself (after the commands) stays.
  for (QAction* own : std::as_const(m_ownBarActions))
    m_commandBar->removeAction(own);
  qDeleteAll(m_ownSeparators);
  m_ownSeparators.clear();
  m_ownBarActions.clear();
  QAction* const windowsOwn = m_commandBar->actions().value(0);
  const std::optional<QList<QByteArray>> chosen = ChosenBarButtons(m_menuBarName);
  // The buttons in menu order; an empty key stands for a separator.
  QList<QByteArray> entries;
  const auto separate = [&entries] {
    if (!entries.isEmpty() && !entries.last().isEmpty())
      entries << QByteArray();
  };
  if (const TMenuDefinition* bar = TActionRegistry::FindMenuDefinition(m_menuBarName))
    for (const TMenuItem& submenu : bar->entries) {
      const TMenuDefinition* menu =
          submenu.kind == TMenuItem::kSubMenu ? TActionRegistry::FindMenuDefinition(submenu.key) : nullptr;
      if (!menu)
        continue;
      for (const TMenuItem& item : menu->entries) {
        if (chosen) {
          if (item.kind == TMenuItem::kCommand && chosen->contains(item.key))
            entries << item.key;
        } else if (item.flags & kOnCommandBar) {
          if (item.kind == TMenuItem::kSeparatorEntry)
            separate();
          else if (item.kind == TMenuItem::kCommand)
            entries << item.key;
        }
      }
      // The user's buttons of one menu stand apart from the next menu's.
      if (chosen)
        separate();
    }
  // No separator at the end of the commands.
  if (!entries.isEmpty() && entries.last().isEmpty())
    entries.removeLast();
  for (const QByteArray& key : entries) {
    if (key.isEmpty()) {
      QAction* separator = m_commandBar->insertSeparator(windowsOwn);
      m_ownSeparators << separator;
      m_ownBarActions << separator;
    } else if (TAction* action = m_registry->CreateAction(key)) {
      // The main window owns the command's keys; the button only clicks.
      action->setShortcutContext(Qt::WidgetShortcut);
      m_commandBar->insertAction(windowsOwn, action);
      m_ownBarActions << action;
    }
  }
  UpdateCommands();
}

QList<QByteArray> TMontageToolBars::MenuCommands() const
{
  QList<QByteArray> keys;
  const TMenuDefinition* bar = TActionRegistry::FindMenuDefinition(m_menuBarName);
  if (!bar)
    return keys;
  for (const TMenuItem& entry : bar->entries)
    if (const TMenuDefinition* menu =
            entry.kind == TMenuItem::kSubMenu ? TActionRegistry::FindMenuDefinition(entry.key) : nullptr)
      for (const TMenuItem& item : menu->entries)
        // The customisation itself stays in the menu.
        if (item.kind == TMenuItem::kCommand && !keys.contains(item.key) &&
            !item.key.startsWith("ActCustomize"))
          keys << item.key;
  return keys;
}

void TMontageToolBars::LetUserCustomizeMenuCommands(const QString& title)
{
  QList<TBarButtonChoice> choices;
  QList<QByteArray> shownNow;
  for (QAction* action : m_commandBar->actions())
    if (auto* command = qobject_cast<TAction*>(action))
      shownNow << command->Key();
  QList<QByteArray> defaults;
  if (const TMenuDefinition* bar = TActionRegistry::FindMenuDefinition(m_menuBarName))
    for (const TMenuItem& entry : bar->entries)
      if (const TMenuDefinition* menu =
              entry.kind == TMenuItem::kSubMenu ? TActionRegistry::FindMenuDefinition(entry.key) : nullptr)
        for (const TMenuItem& item : menu->entries)
          if (item.kind == TMenuItem::kCommand && (item.flags & kOnCommandBar))
            defaults << item.key;
  for (const QByteArray& key : MenuCommands()) {
    TAction* action = m_registry->CreateAction(key);
    if (!action)
      continue;
    choices << TBarButtonChoice{key, action->text(), shownNow.contains(key), defaults.contains(key)};
  }
  bool restoredDefaults = false;
  if (!LetUserChooseBarButtons(m_window, title, choices, restoredDefaults))
    return;
  if (restoredDefaults) {
    SetChosenBarButtons(m_menuBarName, std::nullopt);
  } else {
    QList<QByteArray> chosen;
    for (const TBarButtonChoice& choice : choices)
      if (choice.shown)
        chosen << choice.key;
    SetChosenBarButtons(m_menuBarName, chosen);
  }
  RebuildCommandBar();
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
