// Per-preset commands: commands of their own for single preset files, made
// from a preset folder, from a fixed list, or from the user's stored list.
#include "framework/appkit/TAbstractPreset.h"
#include "framework/appkit/TAppSettings.h"
#include "gui/appkit/TActionRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {

// Dynamic property that ties a command to its preset: RegisterCustomAction writes it,
// ExtractActionPresetFileName reads it back from the executing command.
const char kPresetFileProperty[] = "_zid_PresetFile";
// Stored custom commands: an array of entries with "key", "context" and "file".
const char kStoreGroup[] = "CustomCommands";
constexpr int kMaxStored = 1024;

// The presets of one folder, by name; sub-folders ("Intern/") hold no presets.
QStringList PresetFilesIn(const QString& folder)
{
  // A folder that does not exist gives an empty list, so the callers need no check of their own.
  return QDir(folder).entryList({QStringLiteral("*.dat")}, QDir::Files | QDir::Readable, QDir::Name);
}

// A preset file name as the commands keep it: relative, inside the folder.
bool IsRelativePresetName(const QString& file)
{
  // The factory token is a marker, not a folder, so it is cut off before the rest is checked.
  QString rest = file;
  if (rest.startsWith(TAbstractPreset::kFactoryToken + '/'))
    rest = rest.mid(TAbstractPreset::kFactoryToken.size() + 1);
  // cleanPath resolves inner dots first: "a/../b.dat" becomes "b.dat" and passes, "a/../../b.dat"
  // becomes "../b.dat" and is refused.
  return !rest.isEmpty() && QDir::isRelativePath(rest) &&
         !QDir::cleanPath(rest).startsWith(QLatin1String(".."));
}

// A stored command belongs to a context by its high bits; the low ones are
// its own options.
bool IsOfContext(qint32 stored, qint32 context)
{
  // 0x1203 and 0x1200 both mask to 0x1200 and match; 0x1303 masks to 0x1300 and does not.
  return (stored & ~0xFF) == (context & ~0xFF);
}

} // namespace

// Creates the command for the key, or updates the one already registered under it. A malformed key
// or preset name gives null and changes nothing.
TAction* TActionRegistry::RegisterCustomAction(const QByteArray& key, qint32 context, qint32 flags,
                                               const QString& presetFile, const QIcon& icon,
                                               bool editableShortcut)
{
  // The key must have text on both sides of its first '>'. For "Load>Warm.dat" the index is 4; a
  // missing '>' (-1), an empty family (0) and an empty argument are all refused.
  const int argument = key.indexOf('>');
  if (argument <= 0 || argument == key.size() - 1 || !IsRelativePresetName(presetFile))
    return nullptr;
  TAction* action = Find(key);
  // Options, flags, help text and caption are set only on creation. Registering the key again
  // keeps them and renews the preset file, the shortcut property and, when one is given, the icon.
  if (!action) {
    action = CreateAction(key);
    action->SetOptions(context);
    action->SetFlags(flags);
    const TAction::TSeed* family = FindSeed(key.left(argument));
    if (family && family->whatsThis)
      action->setWhatsThis(QCoreApplication::translate("TAction", family->whatsThis));
    // Folder and last suffix are dropped: "Warm.v2.dat" shows as "Warm.v2".
    action->setText(QFileInfo(presetFile).completeBaseName());
  }
  if (!icon.isNull())
    action->setIcon(icon);
  action->setProperty(kPresetFileProperty, presetFile);
  action->setProperty("_zid_EditableShortcut", editableShortcut);
  return action;
}

// Counts the files that have a command afterwards, including those whose command existed before.
int TActionRegistry::RegisterSpecificCustomActions(const QByteArray& family, const QString& presetFolder)
{
  const QString relativeFolder = presetFolder.endsWith('/') ? presetFolder : presetFolder + '/';
  int count = 0;
  const QString user = TAppSettings::GetRootPath(TAppSettings::kActive) + relativeFolder;
  for (const QString& name : PresetFilesIn(user))
    count += RegisterCustomAction(CreateArgumentedKeyName(family, name), 0, 0, name, {}, true) != nullptr;
  const QString factory = TAppSettings::GetRootPath(TAppSettings::kFactory) + relativeFolder;
  for (const QString& name : PresetFilesIn(factory)) {
    // The token keeps a factory preset apart from a user preset of the same name: the two are
    // registered with different arguments.
    const QString file = TAbstractPreset::kFactoryToken + '/' + name;
    count += RegisterCustomAction(CreateArgumentedKeyName(family, file), 0, 0, file, {}, true) != nullptr;
  }
  return count;
}

int TActionRegistry::RegisterCustomActions(qint32 context, qint32 flags)
{
  const std::unique_ptr<QSettings> settings = TAppSettings::OpenStartupStore();
  // The stored size is capped before the loop, so a huge count in the store cannot hold up the
  // registration.
  const int size = std::min(settings->beginReadArray(kStoreGroup), kMaxStored);
  int count = 0;
  for (int i = 0; i < size; ++i) {
    settings->setArrayIndex(i);
    const qint32 stored = settings->value(QStringLiteral("context")).toInt();
    if (!IsOfContext(stored, context))
      continue;
    const QByteArray key = settings->value(QStringLiteral("key")).toByteArray();
    const QString file = settings->value(QStringLiteral("file")).toString();
    // The entry's own context is passed on, not the caller's, because its low bits carry the
    // command's options. Entries with a bad key or file come back null and add nothing to the
    // count.
    count += RegisterCustomAction(key, stored, flags, file, {}, true) != nullptr;
  }
  settings->endArray();
  return count;
}

namespace {

// One stored entry in memory; the list is edited as a whole and then written back.
struct TStoredCommand
{
  QByteArray key;
  qint32 context;
  QString file;
};

// Entries are taken as they stand, without checks; RegisterCustomAction refuses bad ones when they
// are to become commands.
QList<TStoredCommand> ReadStore(QSettings& settings)
{
  QList<TStoredCommand> commands;
  const int size = std::min(settings.beginReadArray(kStoreGroup), kMaxStored);
  for (int i = 0; i < size; ++i) {
    settings.setArrayIndex(i);
    commands.append({settings.value(QStringLiteral("key")).toByteArray(),
                     settings.value(QStringLiteral("context")).toInt(),
                     settings.value(QStringLiteral("file")).toString()});
  }
  settings.endArray();
  return commands;
}

bool WriteStore(QSettings& settings, const QList<TStoredCommand>& commands)
{
  // The old array goes first; otherwise a shorter list would leave the entries past its new end in
  // the store.
  settings.remove(kStoreGroup);
  settings.beginWriteArray(kStoreGroup, commands.size());
  for (int i = 0; i < commands.size(); ++i) {
    settings.setArrayIndex(i);
    settings.setValue(QStringLiteral("key"), commands[i].key);
    settings.setValue(QStringLiteral("context"), commands[i].context);
    settings.setValue(QStringLiteral("file"), commands[i].file);
  }
  settings.endArray();
  // Changes may still be waiting in memory, so they are written out before status() is asked
  // whether that worked.
  settings.sync();
  return settings.status() == QSettings::NoError;
}

} // namespace

// Changes the store only; the command itself appears through RegisterCustomActions or
// RegisterCustomAction. Key and file pass the same checks as there, so an entry accepted here is
// not refused later.
bool TActionRegistry::StoreCustomAction(const QByteArray& key, qint32 context, const QString& presetFile)
{
  const int argument = key.indexOf('>');
  if (argument <= 0 || argument == key.size() - 1 || !IsRelativePresetName(presetFile))
    return false;
  const std::unique_ptr<QSettings> settings = TAppSettings::OpenStartupStore();
  QList<TStoredCommand> commands = ReadStore(*settings);
  // Dropping entries with the same key keeps keys unique and must come before the size check: in a
  // full list of 1024 a known key can still be replaced (1023 left, then 1024), while a new key is
  // refused and nothing is written.
  commands.erase(std::remove_if(commands.begin(), commands.end(),
                                [&key](const TStoredCommand& command) { return command.key == key; }),
                 commands.end());
  if (commands.size() >= kMaxStored)
    return false;
  commands.append({key, context, presetFile});
  return WriteStore(*settings, commands);
}

// True means the key is not in the store afterwards, so an unknown key succeeds as well, without a
// write.
bool TActionRegistry::RemoveStoredCustomAction(const QByteArray& key)
{
  const std::unique_ptr<QSettings> settings = TAppSettings::OpenStartupStore();
  QList<TStoredCommand> commands = ReadStore(*settings);
  const auto end = std::remove_if(commands.begin(), commands.end(),
                                  [&key](const TStoredCommand& command) { return command.key == key; });
  // remove_if only moves the entries to keep to the front; an unchanged end means that nothing
  // matched.
  if (end == commands.end())
    return true;
  commands.erase(end, commands.end());
  return WriteStore(*settings, commands);
}

// Gives key and file of each matching entry in stored order, whether or not a command is
// registered for it.
QList<QPair<QByteArray, QString>> TActionRegistry::StoredCustomActions(qint32 context)
{
  const std::unique_ptr<QSettings> settings = TAppSettings::OpenStartupStore();
  QList<QPair<QByteArray, QString>> stored;
  for (const TStoredCommand& command : ReadStore(*settings))
    if (IsOfContext(command.context, context))
      stored.append({command.key, command.file});
  return stored;
}

QString ExtractActionPresetFileName(const TActionRegistry* registry)
{
  const TAction* action = registry ? registry->CurrentlyExecutedAction() : nullptr;
  // A command without the property yields an invalid variant, which toString() turns into an empty
  // string, the same answer as for no registry or no executing command.
  return action ? action->property(kPresetFileProperty).toString() : QString();
}

QVariant CurrentActionVariantArgument(const TActionRegistry* registry)
{
  // The preset file of the command wins; the trigger data counts only when there is none.
  const QString file = ExtractActionPresetFileName(registry);
  if (!file.isEmpty())
    return file;
  return registry ? registry->CurrentTriggerData() : QVariant();
}
