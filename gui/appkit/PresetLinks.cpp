#include "gui/appkit/PresetLinks.h"

#include "framework/appkit/TAbstractPreset.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMenu.h"

#include <QCoreApplication>
#include <QDir>

#include <vector>

namespace {

std::vector<TPresetLink>& Links()
{
  static std::vector<TPresetLink> links;
  return links;
}

QStringList PresetFilesIn(const QString& folder)
{
  return QDir(folder).entryList({QStringLiteral("*.dat")}, QDir::Files | QDir::Readable, QDir::Name);
}

} // namespace

void RegisterPresetLink(TPresetLink link)
{
  for (TPresetLink& existing : Links())
    if (existing.dialogCommand == link.dialogCommand) {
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
  if (menu.isEmpty())
    menu.addAction(QCoreApplication::translate("TPresetBox", "(No Presets)"))->setEnabled(false);
}
