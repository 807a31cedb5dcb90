#pragma once
// The key bindings the user gave commands, in place of their defaults: kept
// per user in the record "UserShortcuts" of the start-up switches store
// (entries "registry", "key" and "shortcuts" in portable text; an empty
// text is a command the user left without keys) and put on each command as
// its registry makes it, so they hold from the start.
#include <QByteArray>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class TAction;
class TActionRegistry;

class TUserShortcuts
{
public:
  // The user's bindings of the command; none when the user kept its defaults.
  static std::optional<QList<QKeySequence>> Find(const QString& registry, const QByteArray& key);
  // Stores the bindings (an empty list: no keys) and puts them on the command
  // when the registry has it; false when the settings cannot be written.
  static bool Save(TActionRegistry& registry, const QByteArray& key, const QList<QKeySequence>& shortcuts);
  // Forgets the user's bindings; the command takes its defaults again.
  static bool Reset(TActionRegistry& registry, const QByteArray& key);
  // Puts the user's bindings, when there are any, on a command just made.
  static void ApplyTo(const TActionRegistry& registry, TAction& action);
  // A command whose default keys its seed does not give (a numbered
  // command's come from its family's key and its number): they are its keys
  // until the user binds others, and again after a reset.
  static void SetDefaults(const TActionRegistry& registry, TAction& action,
                          const QList<QKeySequence>& defaults);
  // The commands of the registry other than `key` that a key of the
  // sequence already starts, by key.
  static QList<QByteArray> FindConflicts(const TActionRegistry& registry, const QKeySequence& sequence,
                                         const QByteArray& key);
  // Registries whose commands take their keys in one window (the main
  // window's commands and its numbered shortcuts): a key one of them has is
  // taken for the others too. Kept while both exist.
  static void ShareKeys(TActionRegistry& first, TActionRegistry& second);
  // The first command that a key of the sequence already starts, among the
  // registry's others and the commands of the registries it shares its keys
  // with; null when none.
  static const TAction* FindConflictingCommand(const TActionRegistry& registry, const QKeySequence& sequence,
                                               const QByteArray& key);
  // Reads the store again on the next question (after a test changed it).
  static void Forget();
};

// Tells of every binding the user stored or reset, for the keys that are
// not the commands' own (the main window's numbered shortcuts).
class TUserShortcutsSignaler : public QObject
{
  Q_OBJECT
public:
  static TUserShortcutsSignaler& Instance();

signals:
  void SignalChanged(const QString& registry, const QByteArray& key);
};
