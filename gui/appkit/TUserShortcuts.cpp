/*
 * Keeps the user's key bindings in a map from registry name and command key to shortcut text, read
 * from the settings on first use and cached. Saving and resetting work on a copy, write it out
 * whole, and only then replace the cache, change the live command and signal. Lookups and conflict
 * searches use the cache and the registries' current commands. The static cache and the list of
 * sharing registries have no lock, so calls belong on one thread.
 */
#include "gui/appkit/TUserShortcuts.h"

#include "framework/appkit/TAppSettings.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"

#include <QPointer>
#include <QSettings>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace {

const char kStoreGroup[] = "UserShortcuts";
constexpr int kMaxStored = 8192;

using TStore = std::map<std::pair<QString, QByteArray>, QString>;

// Read once per run: commands are made by the hundred at start.
std::optional<TStore>& Cached()
{
  static std::optional<TStore> s_store;
  return s_store;
}

const TStore& Store()
{
  // An empty optional means not read yet, while an empty map means read with nothing stored. The
  // reference returned must not be held across Forget(), which destroys the map.
  std::optional<TStore>& cached = Cached();
  if (!cached) {
    cached.emplace();
    const std::unique_ptr<QSettings> settings = TAppSettings::OpenStartupStore();
    const int size = std::min(settings->beginReadArray(kStoreGroup), kMaxStored);
    for (int i = 0; i < size; ++i) {
      settings->setArrayIndex(i);
      const QString registry = settings->value(QStringLiteral("registry")).toString();
      const QByteArray key = settings->value(QStringLiteral("key")).toByteArray();
      // Entries without a registry or key are skipped, and of two entries for one command the
      // later wins. An empty shortcut text is kept, since it is a binding of its own.
      if (!registry.isEmpty() && !key.isEmpty())
        (*cached)[{registry, key}] = settings->value(QStringLiteral("shortcuts")).toString();
    }
    settings->endArray();
  }
  return *cached;
}

bool Write(const TStore& store)
{
  const std::unique_ptr<QSettings> settings = TAppSettings::OpenStartupStore();
  // The old array goes first: writing 3 entries over 5 would otherwise leave the last two behind
  // in the store.
  settings->remove(kStoreGroup);
  settings->beginWriteArray(kStoreGroup, int(store.size()));
  int i = 0;
  for (const auto& [command, shortcuts] : store) {
    settings->setArrayIndex(i++);
    settings->setValue(QStringLiteral("registry"), command.first);
    settings->setValue(QStringLiteral("key"), command.second);
    settings->setValue(QStringLiteral("shortcuts"), shortcuts);
  }
  settings->endArray();
  settings->sync();
  // Errors are reported by the status only after sync() has tried the write.
  return settings->status() == QSettings::NoError;
}

constexpr const char* kDefaultsProperty = "_zid_DefaultShortcuts";

// The defaults of a command as its seed gives them, else as they were set.
QList<QKeySequence> DefaultShortcuts(const TAction& action)
{
  // The seed's keys win; the property set by SetDefaults is read only when the seed gives none.
  QList<QKeySequence> shortcuts;
  if (const TAction::TSeed* seed = TAction::FindSeed(action.Key())) {
    if (seed->shortcut)
      shortcuts << QKeySequence(seed->shortcut);
    if (seed->secondShortcut)
      shortcuts << QKeySequence(seed->secondShortcut);
  }
  if (shortcuts.isEmpty())
    shortcuts = action.property(kDefaultsProperty).value<QList<QKeySequence>>();
  return shortcuts;
}

} // namespace

std::optional<QList<QKeySequence>> TUserShortcuts::Find(const QString& registry, const QByteArray& key)
{
  const TStore& store = Store();
  const auto it = store.find({registry, key});
  if (it == store.end())
    return std::nullopt;
  return QKeySequence::listFromString(it->second, QKeySequence::PortableText);
}

bool TUserShortcuts::Save(TActionRegistry& registry, const QByteArray& key,
                          const QList<QKeySequence>& shortcuts)
{
  // Works on a copy, so a failed write leaves the cache and the command as they were.
  TStore store = Store();
  store[{registry.Name(), key}] = QKeySequence::listToString(shortcuts, QKeySequence::PortableText);
  if (!Write(store))
    return false;
  Cached() = std::move(store);
  if (TAction* action = registry.Find(key))
    action->setShortcuts(shortcuts);
  emit TUserShortcutsSignaler::Instance().SignalChanged(registry.Name(), key);
  return true;
}

bool TUserShortcuts::Reset(TActionRegistry& registry, const QByteArray& key)
{
  TStore store = Store();
  // Nothing stored means the defaults already hold: this counts as success, with no write and no
  // signal.
  if (store.erase({registry.Name(), key}) == 0)
    return true;
  if (!Write(store))
    return false;
  Cached() = std::move(store);
  if (TAction* action = registry.Find(key))
    action->setShortcuts(DefaultShortcuts(*action));
  emit TUserShortcutsSignaler::Instance().SignalChanged(registry.Name(), key);
  return true;
}

void TUserShortcuts::ApplyTo(const TActionRegistry& registry, TAction& action)
{
  if (const std::optional<QList<QKeySequence>> shortcuts = Find(registry.Name(), action.Key()))
    action.setShortcuts(*shortcuts);
}

void TUserShortcuts::SetDefaults(const TActionRegistry& registry, TAction& action,
                                 const QList<QKeySequence>& defaults)
{
  // Kept on the action itself, so that a later Reset can find these defaults again through
  // DefaultShortcuts.
  action.setProperty(kDefaultsProperty, QVariant::fromValue(defaults));
  // A stored entry wins even when its text is empty, because the optional still has a value.
  action.setShortcuts(Find(registry.Name(), action.Key()).value_or(defaults));
}

TUserShortcutsSignaler& TUserShortcutsSignaler::Instance()
{
  static TUserShortcutsSignaler signaler;
  return signaler;
}

QList<QByteArray> TUserShortcuts::FindConflicts(const TActionRegistry& registry, const QKeySequence& sequence,
                                                const QByteArray& key)
{
  QList<QByteArray> conflicts;
  if (sequence.isEmpty())
    return conflicts;
  for (const QByteArray& other : registry.Keys()) {
    if (other == key)
      continue;
    const TAction* action = registry.Find(other);
    // matches() finds a prefix in one direction only, so both are asked: Ctrl+K and "Ctrl+K,
    // Ctrl+C" conflict whichever of them is already bound. One hit is enough to list the command
    // once.
    for (const QKeySequence& bound : action->shortcuts())
      if (bound.matches(sequence) != QKeySequence::NoMatch ||
          sequence.matches(bound) != QKeySequence::NoMatch) {
        conflicts << other;
        break;
      }
  }
  return conflicts;
}

namespace {

QList<std::pair<QPointer<TActionRegistry>, QPointer<TActionRegistry>>>& SharedKeys()
{
  static QList<std::pair<QPointer<TActionRegistry>, QPointer<TActionRegistry>>> s_shared;
  return s_shared;
}

} // namespace

void TUserShortcuts::ShareKeys(TActionRegistry& first, TActionRegistry& second)
{
  auto& shared = SharedKeys();
  // Pairs with a destroyed registry are dropped here; until the next call they remain, with null
  // pointers.
  shared.erase(std::remove_if(shared.begin(), shared.end(),
                              [](const auto& pair) { return pair.first.isNull() || pair.second.isNull(); }),
               shared.end());
  shared.append(std::make_pair(QPointer<TActionRegistry>(&first), QPointer<TActionRegistry>(&second)));
}

const TAction* TUserShortcuts::FindConflictingCommand(const TActionRegistry& registry,
                                                      const QKeySequence& sequence, const QByteArray& key)
{
  if (const QList<QByteArray> own = FindConflicts(registry, sequence, key); !own.isEmpty())
    return registry.Find(own.front());
  for (const auto& [first, second] : SharedKeys()) {
    // Only direct partners count: with A-B and B-C shared, a question for A looks in B but not in
    // C.
    const TActionRegistry* other = first == &registry    ? second.data()
                                   : second == &registry ? first.data()
                                                         : nullptr;
    if (!other)
      continue;
    // The empty key leaves out no named command, so a partner's command with the same key as the
    // one being bound still counts.
    if (const QList<QByteArray> theirs = FindConflicts(*other, sequence, QByteArray()); !theirs.isEmpty())
      return other->Find(theirs.front());
  }
  return nullptr;
}

void TUserShortcuts::Forget()
{
  Cached().reset();
}
