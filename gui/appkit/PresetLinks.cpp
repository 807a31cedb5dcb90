/*
 * Keeps a process-wide list of preset links and builds menus of preset commands from it. A link's
 * factory makes a preset object that tells the kind and the folders; its explicitCommand joined
 * with a file name forms the key of the command for that file. One menu starts from the files on
 * disk, the other from the commands stored for a context, dropping those whose file has gone.
 */
#include "gui/appkit/PresetLinks.h"

#include "framework/appkit/TAbstractPreset.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMenu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace {

// The find functions return pointers into this vector, so registering a further link may leave
// earlier pointers dangling.
std::vector<TPresetLink>& Links()
{
  static std::vector<TPresetLink> links;
  return links;
}

QStringList PresetFilesIn(const QString& folder)
{
  // Bare file names in name order; a folder that does not exist gives an empty list.
  return QDir(folder).entryList({QStringLiteral("*.dat")}, QDir::Files | QDir::Readable, QDir::Name);
}

const TPresetLink* FindPresetLinkOfCommand(const QByteArray& explicitCommand)
{
  for (const TPresetLink& link : Links())
    if (link.explicitCommand == explicitCommand)
      return &link;
  return nullptr;
}

// The preset file still there; a command of a kind without a link is kept.
bool PresetFileExists(const QByteArray& key, const QString& presetFile)
{
  // The command is the part before the first '>': "Load>a.dat" is looked up as "Load". A key
  // without '>' is looked up as an empty command.
  const TPresetLink* link = FindPresetLinkOfCommand(key.left(key.indexOf('>')));
  if (!link || !link->factory)
    return true;
  return QFileInfo::exists(link->factory()->AbsoluteFileNameFromRelative(presetFile));
}

} // namespace

void RegisterPresetLink(TPresetLink link)
{
  for (TPresetLink& existing : Links())
    if (existing.dialogCommand == link.dialogCommand) {
      // A link with the same dialogCommand is replaced in place and keeps its position.
      existing = std::move(link);
      return;
    }
  Links().push_back(std::move(link));
}

const TPresetLink* FindPresetLink(const QByteArray& dialogCommand)
{
  for (const TPresetLink& link : Links())
    if (link.dialogCommand == dialogCommand)
      return &link;
  return nullptr;
}

const TPresetLink* FindPresetLinkOfKind(const QString& presetKind)
{
  // Makes a temporary preset per link just to read its kind; the first match in order of
  // registration wins.
  for (const TPresetLink& link : Links())
    if (link.factory && link.factory()->Kind() == presetKind)
      return &link;
  return nullptr;
}

QStringList LinkedPresetFiles(const TPresetLink& link)
{
  if (!link.factory)
    return {};
  const std::unique_ptr<TAbstractPreset> preset = link.factory();
  QStringList files = PresetFilesIn(preset->UserFolder());
  // The token tells a factory preset from a user's of the same name: "a.dat" in both folders is
  // listed once bare and once behind the token.
  for (const QString& name : PresetFilesIn(preset->FactoryFolder()))
    files << TAbstractPreset::kFactoryToken + '/' + name;
  return files;
}

TAction* LinkedPresetCommand(TActionRegistry& registry, const TPresetLink& link, const QString& presetFile)
{
  return registry.RegisterCustomAction(CreateArgumentedKeyName(link.explicitCommand, presetFile), 0, 0,
                                       presetFile, QIcon(), true);
}

void FillPresetMenu(TMenu& menu, TActionRegistry& registry, const TPresetLink& link)
{
  menu.clear();
  // Relies on LinkedPresetFiles listing the user's files first: the flag lets the line in once,
  // and without user entries above there is none.
  bool factory = false;
  for (const QString& file : LinkedPresetFiles(link)) {
    // The factory presets follow the user's below a line.
    if (!factory && file.startsWith(TAbstractPreset::kFactoryToken + '/')) {
      factory = true;
      if (!menu.isEmpty())
        menu.addSeparator();
    }
    if (TAction* command = LinkedPresetCommand(registry, link, file))
      menu.AddAction(command);
  }
  // A disabled entry tells the user why there is nothing to choose.
  if (menu.isEmpty())
    menu.addAction(QCoreApplication::translate("TPresetBox", "(No Presets)"))->setEnabled(false);
}

bool IsPresetACommand(const QByteArray& key, qint32 context)
{
  // Asks the stored commands, so one that was merely registered to fill a menu does not count by
  // that alone.
  const QList<QPair<QByteArray, QString>> stored = TActionRegistry::StoredCustomActions(context);
  return std::any_of(stored.begin(), stored.end(),
                     [&key](const auto& command) { return command.first == key; });
}

void FillPresetCommandMenu(TMenu& menu, TActionRegistry& registry, qint32 context)
{
  menu.clear();
  for (const auto& [key, file] : TActionRegistry::StoredCustomActions(context)) {
    // A deleted preset takes its command along.
    if (!PresetFileExists(key, file)) {
      (void)TActionRegistry::RemoveStoredCustomAction(key);
      continue;
    }
    // The stored key is already complete, so it is registered as it stands and in its own context,
    // where LinkedPresetCommand would build a key and pass 0.
    if (TAction* command = registry.RegisterCustomAction(key, context, 0, file, QIcon(), true))
      menu.AddAction(command);
  }
  if (menu.isEmpty())
    menu.addAction(QCoreApplication::translate("TPresetBox", "(No Commands)"))->setEnabled(false);
}
