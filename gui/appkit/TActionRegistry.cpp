/*
 * Turns static seed tables into a window's actions and menus, and routes each action to the object
 * whose slot serves it. Registered seeds go into process-wide tables under one mutex, where
 * CreateAction and BuildMenu look them up. A triggered action reaches Execute and a refresh
 * reaches UpdateAction; both pick the target with TargetOf and call the same slot through
 * CallSlot. m_executeMode tells the slot's IsExecuteContext call which of the two is under way, so
 * it is set before the call and put back after it.
 */
#include "gui/appkit/TActionRegistry.h"

#include <QWidget>

#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionMapRelay.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TUserShortcuts.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QMetaMethod>
#include <QMutex>
#include <QPair>

namespace {

Q_LOGGING_CATEGORY(LogCommands, "Log.Commands")

struct TStaticTables
{
  // Not recursive: code that holds it must not call another static function that locks these
  // tables.
  QMutex mutex;
  // Points into the callers' seed arrays, which must therefore outlive the table.
  QHash<QByteArray, const TAction::TSeed*> seeds;
  // A std::map keeps its nodes in place, so a pointer from FindMenuDefinition survives later
  // insertions.
  std::map<QByteArray, TMenuDefinition> menus;
};

TStaticTables& Tables()
{
  // Built on first use, so registration works even from another file's static initialiser.
  static TStaticTables tables;
  return tables;
}

// The index of the type's method of the name that takes the registry, or
// -1. The methods of each type that take it are listed by name once, in
// one pass over its methods (a derived type's over its base's, as
// QMetaObject::indexOfMethod finds them): looking up each of the
// registry's commands among all the methods of each receiver, with the
// signature normalised, took milliseconds of every start. Classes'
// meta-objects live as long as the program.
int SlotIndexOf(const QMetaObject* type, const QByteArray& slotName)
{
  static QMutex mutex;
  static QHash<const QMetaObject*, QHash<QByteArray, int>> slotsOfType;
  static const QByteArray kParameter = QMetaObject::normalizedType("const TActionRegistry*");
  const QMutexLocker lock(&mutex);
  auto found = slotsOfType.find(type);
  if (found == slotsOfType.end()) {
    QHash<QByteArray, int> byName;
    for (int i = 0; i < type->methodCount(); ++i) {
      const QMetaMethod method = type->method(i);
      // The count is tested first because constFirst needs a non-empty list. Overloads with other
      // parameters are passed over.
      if (method.parameterCount() == 1 && method.parameterTypes().constFirst() == kParameter)
        byName.insert(method.name(), i);
    }
    found = slotsOfType.insert(type, byName);
  }
  return found->value(slotName, -1);
}

} // namespace

TActionRegistry::TActionRegistry(const QString& name, int flags, QObject* parent)
    : QObject(parent), m_name(name), m_flags(flags)
{
  setObjectName(name);
}

// Defined here, where TActionMapRelay is complete; the header only declares it, and the unique_ptr
// members need the full type to delete it.
TActionRegistry::~TActionRegistry() = default;

// The table ends at a null key. On a duplicate key the later seed wins, after a warning, but
// CreateAction keeps returning an action already made from the earlier one.
void TActionRegistry::RegisterActionSeeds(const TAction::TSeed* table)
{
  TStaticTables& tables = Tables();
  QMutexLocker lock(&tables.mutex);
  for (const TAction::TSeed* seed = table; seed && seed->key; ++seed) {
    if (tables.seeds.contains(seed->key))
      qCWarning(LogCommands) << "Command defined twice:" << seed->key;
    tables.seeds.insert(QByteArray(seed->key), seed);
  }
}

// Reads a flat list as nested menus. An entry with neither key nor flags ends the list; a keyless
// one with kCloses closes the innermost menu. For example, "Bar" opening a menu bar, "File"
// opening a menu, then "ActOpen" give the menu "Bar" with the sub-menu entry "Bar/File", and the
// menu "Bar/File" with the command "ActOpen".
void TActionRegistry::RegisterMenuSeeds(const TMenuItem::TSeed* list)
{
  TStaticTables& tables = Tables();
  QMutexLocker lock(&tables.mutex);
  QList<QByteArray> open; // paths of the menus opened and not yet closed
  auto addEntry = [&](const TMenuItem& item) {
    // An entry outside every menu is dropped, so an outermost menu gets a definition but no entry
    // in a parent.
    if (!open.isEmpty())
      tables.menus[open.last()].entries << item;
  };
  for (const TMenuItem::TSeed* seed = list; seed && (seed->key || seed->flags); ++seed) {
    const QByteArray key = seed->key ? QByteArray(seed->key) : QByteArray();
    const qint32 flags = seed->flags;
    if (key.isEmpty()) {
      if ((flags & TMenuItem::kCloses) && !open.isEmpty())
        open.removeLast();
      continue;
    }
    if (flags & (TMenuItem::kOpensMenuBar | TMenuItem::kOpensMenu | TMenuItem::kOpensSubMenu)) {
      const QByteArray path =
          (open.isEmpty() || (flags & TMenuItem::kOpensMenuBar)) ? key : open.last() + '/' + key;
      // Comes before the path is pushed, so that the entry lands in the parent and not in the menu
      // itself.
      addEntry({TMenuItem::kSubMenu, path, flags});
      TMenuDefinition& menu = tables.menus[path];
      menu.path = path;
      menu.name = key;
      menu.flags = flags;
      menu.entries.clear(); // a list registered again replaces the menu
      open << path;
    } else if (flags & TMenuItem::kSeparator) {
      addEntry({TMenuItem::kSeparatorEntry, key, flags});
    } else {
      addEntry({TMenuItem::kCommand, key, flags});
    }
  }
  if (!open.isEmpty())
    qCWarning(LogCommands) << "Menu list ends with open menus:" << open;
}

const TAction::TSeed* TActionRegistry::FindSeed(const QByteArray& key)
{
  TStaticTables& tables = Tables();
  QMutexLocker lock(&tables.mutex);
  return tables.seeds.value(key, nullptr);
}

// The answer is read after the lock is released. It holds until ClearRegisteredSeeds, and
// registering the path again rewrites the definition it points to.
const TMenuDefinition* TActionRegistry::FindMenuDefinition(const QByteArray& path)
{
  TStaticTables& tables = Tables();
  QMutexLocker lock(&tables.mutex);
  auto it = tables.menus.find(path);
  return it == tables.menus.end() ? nullptr : &it->second;
}

void TActionRegistry::ClearRegisteredSeeds()
{
  TStaticTables& tables = Tables();
  QMutexLocker lock(&tables.mutex);
  tables.seeds.clear();
  tables.menus.clear();
}

bool TActionRegistry::IsExecuteContext(bool enabled, bool checked, const QString* text,
                                       const QIcon* icon) const
{
  // A disabled command answers false here too, so triggering it does nothing in a slot that
  // follows the protocol.
  if (m_executeMode)
    return enabled;
  // Each call replaces the previous report, so the last one a slot makes is what UpdateAction
  // applies.
  m_collected.set = true;
  m_collected.enabled = enabled;
  m_collected.checked = checked;
  m_collected.hasText = text != nullptr;
  if (text)
    m_collected.text = *text;
  m_collected.hasIcon = icon != nullptr;
  if (icon)
    m_collected.icon = *icon;
  return false;
}

TAction* TActionRegistry::CreateAction(const QByteArray& key)
{
  if (key.isEmpty())
    return nullptr;
  if (TAction* existing = Find(key))
    return existing;
  const TAction::TSeed* seed = FindSeed(key);
  // A key without a seed still gets an action, made from the key alone.
  return Adopt(seed ? new TAction(*seed, this) : new TAction(key, this));
}

TAction* TActionRegistry::CreateAction(const QByteArray& key, const TAction::TSeed& seed)
{
  if (key.isEmpty())
    return nullptr;
  if (TAction* existing = Find(key))
    return existing;
  return Adopt(new TAction(key, seed, this));
}

// Shared end of both CreateAction overloads: whatever is set up here holds for every action of the
// registry.
TAction* TActionRegistry::Adopt(TAction* action)
{
  m_actions[action->Key()] = action;
  TUserShortcuts::ApplyTo(*this, *action);
  // Clicks and shortcuts arrive through this signal; TriggerAction calls Execute directly and does
  // not emit it.
  connect(action, &QAction::triggered, this, [this, action] { Execute(action); });
  if (m_shortcutHost)
    m_shortcutHost->addAction(action);
  return action;
}

void TActionRegistry::SetShortcutHost(QWidget* host)
{
  // Remembered for Adopt, which adds the actions made later. A null host only stops further
  // additions.
  m_shortcutHost = host;
  if (host)
    for (const auto& [key, action] : m_actions)
      host->addAction(action);
}

TAction* TActionRegistry::Find(const QByteArray& key) const
{
  auto it = m_actions.find(key);
  return it == m_actions.end() ? nullptr : it->second;
}

void TActionRegistry::SetTitle(const QString& title, const QIcon& icon)
{
  m_title = title;
  m_titleIcon = icon;
}

// Does not run the command: setChecked emits toggled, while Execute is connected to triggered.
bool TActionRegistry::CheckActionButton(const QByteArray& key, bool checked)
{
  TAction* action = Find(key);
  if (!action || !action->isCheckable() || action->isChecked() == checked)
    return false;
  action->setChecked(checked);
  return true;
}

QList<QByteArray> TActionRegistry::Keys() const
{
  QList<QByteArray> keys;
  for (const auto& [key, action] : m_actions)
    keys << key;
  return keys;
}

void TActionRegistry::CreateActionsFromArray(const char* const* keys)
{
  // The array ends with a null pointer.
  for (const char* const* key = keys; key && *key; ++key)
    CreateAction(*key);
}

void TActionRegistry::AddActionGroup(const QList<QByteArray>& keys)
{
  auto* group = new QActionGroup(this);
  group->setExclusive(true);
  for (const QByteArray& key : keys) {
    TAction* action = CreateAction(key);
    action->setCheckable(true);
    group->addAction(action);
  }
}

void TActionRegistry::AddToActionMap(QObject* receiver, const QList<QByteArray>& keys, int docTypeMask)
{
  if (!receiver)
    return;
  // Appended, and ReceiverOf searches from the back, so the newest map is asked first.
  m_maps.append({receiver, QSet<QByteArray>(keys.begin(), keys.end()), docTypeMask});
  for (const QByteArray& key : keys)
    CreateAction(key);
  // QPointers to the receiver are already null when destroyed is emitted, so the dead map is found
  // by its null receiver.
  connect(receiver, &QObject::destroyed, this, [this] {
    m_maps.erase(std::remove_if(m_maps.begin(), m_maps.end(), [](const TMap& map) { return !map.receiver; }),
                 m_maps.end());
  });
}

void TActionRegistry::RemoveActionMap(QObject* receiver)
{
  m_maps.erase(
      std::remove_if(m_maps.begin(), m_maps.end(),
                     [receiver](const TMap& map) { return !map.receiver || map.receiver == receiver; }),
      m_maps.end());
}

void TActionRegistry::ConnectActions(QObject* owner)
{
  if (!owner)
    return;
  // Only commands that exist now are collected; one made later needs another call, unless its
  // family's key is in the set.
  QSet<QByteArray> keys;
  for (const auto& [key, action] : m_actions)
    if (HasSlot(owner, key))
      keys.insert(key);
  // Connecting again thus recomputes the keys instead of adding a second map. Maps the owner got
  // from AddToActionMap go as well.
  RemoveActionMap(owner);
  // Prepended, so ReceiverOf reaches it after all maps present now or appended later.
  m_maps.prepend({owner, keys, -1});
  connect(owner, &QObject::destroyed, this, [this] {
    m_maps.erase(std::remove_if(m_maps.begin(), m_maps.end(), [](const TMap& map) { return !map.receiver; }),
                 m_maps.end());
  });
}

QObject* TActionRegistry::ReceiverOf(const QByteArray& key) const
{
  const auto mapped = [this](const QByteArray& wanted) -> QObject* {
    for (auto it = m_maps.crbegin(); it != m_maps.crend(); ++it) {
      if (!it->receiver || !it->keys.contains(wanted))
        continue;
      // With document type 2, mask 3 matches (3 & 2 = 2) and mask 1 does not. While the type is 0,
      // only -1 matches.
      if (it->docTypeMask == -1 || (it->docTypeMask & m_docType))
        return it->receiver;
    }
    return nullptr;
  };
  if (QObject* receiver = mapped(key))
    return receiver;
  // A command with an argument ("Family>file") that no receiver maps by its
  // own key goes to the receiver of its family, whose slot serves it.
  const int argument = key.indexOf('>');
  // For "ActFoo>1" the index is 6 and the family is "ActFoo". A key that starts with '>' has no
  // family.
  return argument > 0 ? mapped(key.left(argument)) : nullptr;
}

QByteArray TActionRegistry::SlotNameOf(const QByteArray& key)
{
  const int argument = key.indexOf('>');
  return '_' + (argument < 0 ? key : key.left(argument));
}

bool TActionRegistry::HasSlot(const QObject* receiver, const QByteArray& key)
{
  return receiver && SlotIndexOf(receiver->metaObject(), SlotNameOf(key)) >= 0;
}

QObject* TActionRegistry::FirstWithSlot(const QList<QObject*>& receivers, const QByteArray& key)
{
  for (QObject* receiver : receivers)
    if (HasSlot(receiver, key))
      return receiver;
  return nullptr;
}

QObject* TActionRegistry::TargetOf(const QByteArray& key) const
{
  if (m_targetLookup)
    if (TAction* action = Find(key)) {
      // The data belongs to the running command only; for any other command the lookup gets a null
      // value.
      const QVariant data = m_executing == action ? m_triggerData : QVariant();
      if (QObject* target = m_targetLookup(*action, data); HasSlot(target, key))
        return target;
    }
  return ReceiverOf(key);
}

bool TActionRegistry::CallSlot(QObject* receiver, const QByteArray& key)
{
  const QByteArray slot = SlotNameOf(key);
  const QMetaObject* type = receiver ? receiver->metaObject() : nullptr;
  if (const int index = type ? SlotIndexOf(type, slot) : -1; index >= 0)
    return type->method(index).invoke(receiver, Qt::DirectConnection, Q_ARG(const TActionRegistry*, this));
  // No such slot: Qt's own lookup says so and fails.
  return QMetaObject::invokeMethod(receiver, slot.constData(), Qt::DirectConnection,
                                   Q_ARG(const TActionRegistry*, this));
}

// Compares targets from before and after the work. If "ActA" keeps its target and "ActB" is new,
// only "ActB" is updated. The old pointers are compared but never dereferenced, so the work may
// destroy receivers.
void TActionRegistry::UpdateActionsChangedBy(const std::function<void()>& work)
{
  QHash<QByteArray, QObject*> targetsBefore;
  for (const QByteArray& key : Keys())
    targetsBefore.insert(key, TargetOf(key));
  work();
  // Keys are fetched afresh to include commands the work made. Keys returns a copy, so slots may
  // create more during the loop.
  for (const QByteArray& key : Keys())
    if (const auto before = targetsBefore.constFind(key);
        before == targetsBefore.cend() || *before != TargetOf(key))
      UpdateAction(key);
}

void TActionRegistry::UpdateAction(const QByteArray& key)
{
  TAction* action = Find(key);
  if (!action)
    return;
  QObject* receiver = TargetOf(key);
  if (!receiver) {
    // Nobody serves the command: it is greyed out, while its text, icon and check state stay as
    // they were.
    action->setEnabled(false);
    emit action->SignalUpdated();
    return;
  }
  // A slot may update other commands while it reports its own state. While
  // it only reports, no command counts as executed, even when a running
  // command refreshes the others: a slot that acts when it is "the executed
  // command" must not act on the refresh.
  const bool savedMode = m_executeMode;
  const TCollected saved = m_collected;
  TAction* const savedAction = m_executing;
  m_executeMode = false;
  m_executing = nullptr;
  // Emptied so that a slot that reports nothing is recognised by set still being false.
  m_collected = {};
  const bool called = CallSlot(receiver, key);
  // Copied before the outer state is restored. Applying it emits signals, and by then the members
  // must again describe the outer call.
  const TCollected collected = m_collected;
  m_executeMode = savedMode;
  m_executing = savedAction;
  m_collected = saved;
  if (!called) {
    qCWarning(LogCommands) << "No slot for command" << key << "in" << receiver;
    action->setEnabled(false);
  } else if (collected.set) {
    action->setEnabled(collected.enabled);
    // setChecked does not emit triggered, so showing a new state cannot run the command.
    if (action->isCheckable() && action->isChecked() != collected.checked) {
      action->setChecked(collected.checked);
      emit action->SignalDataChecked(collected.checked);
    }
    if (collected.hasText)
      action->setText(collected.text);
    if (collected.hasIcon)
      action->setIcon(collected.icon);
  } else {
    // The slot ignored the protocol and ran during a state query.
    qCWarning(LogCommands) << "Command slot reports no state:" << key;
    action->setEnabled(true);
  }
  emit action->SignalUpdated();
}

void TActionRegistry::UpdateAllActions()
{
  // Cleared before the pass, so a full update that a slot owes meanwhile is not lost.
  m_fullUpdateOwed = false;
  // Slots may create commands during the loop, since inserting into a std::map leaves its
  // iterators valid.
  for (const auto& [key, action] : m_actions)
    UpdateAction(key);
}

void TActionRegistry::UpdateOwedActions()
{
  if (m_fullUpdateOwed)
    UpdateAllActions();
}

void TActionRegistry::UpdateActions(const QList<QByteArray>& keys)
{
  for (const QByteArray& key : keys)
    UpdateAction(key);
}

void TActionRegistry::UpdateActionsOf(const QMenu* menu)
{
  if (!menu)
    return;
  for (QAction* entry : menu->actions()) {
    // An action of another registry can carry the same key; comparing the pointers leaves it out.
    if (entry->menu())
      UpdateActionsOf(entry->menu());
    else if (auto* action = qobject_cast<TAction*>(entry); action && Find(action->Key()) == action)
      UpdateAction(action->Key());
  }
}

// True means that the command exists, not that it ran: it may have no target, or its slot may
// report it disabled.
bool TActionRegistry::TriggerAction(const QByteArray& key, const QVariant& data)
{
  TAction* action = Find(key);
  if (!action)
    return false;
  // Restored below, so a command triggered from within another's slot gives the outer one its data
  // back.
  const QVariant saved = m_triggerData;
  m_triggerData = data;
  Execute(action);
  m_triggerData = saved;
  return true;
}

// Runs the command's slot in execute mode and then queries its state. Without a target it does
// nothing.
void TActionRegistry::Execute(TAction* action)
{
  TAction* const savedAction = m_executing;
  m_executing = action; // the target lookup sees the triggering's data
  QObject* receiver = TargetOf(action->Key());
  if (!receiver) {
    m_executing = savedAction;
    return;
  }
  const bool savedMode = m_executeMode;
  m_executeMode = true;
  CallSlot(receiver, action->Key());
  m_executeMode = savedMode;
  m_executing = savedAction;
  // Asked after the mode is restored. Qt flips a checkable action before it emits triggered, so
  // this also sets the check mark back to what the slot reports.
  UpdateAction(action->Key());
}

void TActionRegistry::ConfigureForDocumentType(int newType, int /*previousType*/)
{
  // Set before the pass, because ReceiverOf filters the maps by it.
  m_docType = newType;
  UpdateAllActions();
}

void TActionRegistry::NotifyActiveDocChange(QObject* document)
{
  // Emitted first, so that directly connected listeners can change receivers before the states are
  // asked.
  emit SignalActiveDocChange(document);
  UpdateAllActions();
}

void TActionRegistry::NotifyActiveDocChange(QObject* document, int newType)
{
  // Stored before the signal, so listeners already see the new type and the single pass uses it.
  m_docType = newType;
  NotifyActiveDocChange(document);
}

// Builds the menu and, by recursion, its sub-menus, creating the commands that do not exist yet.
// An unknown path gives null.
TMenu* TActionRegistry::BuildMenu(const QByteArray& path, QWidget* parent)
{
  const TMenuDefinition* definition = FindMenuDefinition(path);
  if (!definition)
    return nullptr;
  // The title's seed is looked up under the full path, such as "Bar/File"; without a text there,
  // the last part, "File", is the title.
  const TAction::TSeed* seed = FindSeed(path);
  auto* menu = new TMenu(parent);
  menu->setObjectName(QString::fromLatin1(definition->name));
  menu->setTitle(seed && seed->text ? QCoreApplication::translate("TAction", seed->text)
                                    : QString::fromLatin1(definition->name));
  for (const TMenuItem& item : definition->entries) {
    switch (item.kind) {
    case TMenuItem::kCommand:
      menu->AddAction(CreateAction(item.key));
      break;
    case TMenuItem::kSeparatorEntry:
      menu->AddSeparator();
      break;
    case TMenuItem::kSubMenu:
      // The entry's key is already the full path that RegisterMenuSeeds composed. A sub-menu whose
      // definition is not found is left out.
      if (TMenu* sub = BuildMenu(item.key, menu))
        menu->AddMenu(sub);
      break;
    }
  }
  return menu;
}

void TActionRegistry::BuildMenuBar(const QByteArray& barName, QMenuBar* bar)
{
  const TMenuDefinition* definition = FindMenuDefinition(barName);
  if (!definition || !bar)
    return;
  for (const TMenuItem& item : definition->entries) {
    // A bar takes only menus; commands and separators listed directly in it are skipped.
    if (item.kind == TMenuItem::kSubMenu) {
      if (TMenu* menu = BuildMenu(item.key, bar))
        bar->addMenu(menu);
    }
  }
}

void TActionRegistry::ExecPopupMenu(QWidget* widget, const QByteArray& menuName, const QPoint& globalPosition)
{
  // Owned here and not left to the parent widget, so each pop-up menu is deleted when the call
  // ends.
  std::unique_ptr<TMenu> menu(BuildMenu(menuName, widget));
  if (!menu)
    return;
  // BuildMenu may just have created some of these commands, and those have not been asked for
  // their state yet. Separators fail the cast; only the top level is asked here.
  for (QAction* action : menu->actions()) {
    if (auto* command = qobject_cast<TAction*>(action))
      UpdateAction(command->Key());
  }
  RunPopupMenu(*menu, globalPosition);
}
