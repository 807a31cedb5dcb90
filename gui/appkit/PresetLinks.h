#pragma once
// Links from a tool's dialog command to the command that applies one of
// its stored presets without the dialog ("ActGain" to "ActExplicitGain"),
// with a factory of the tool's preset kind. A ribbon button of the dialog
// command offers the kind's presets through the link; the dialog's preset
// box makes a preset a command of its own through it.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TAbstractPreset;
class TAction;
class TActionRegistry;
class TMenu;

struct TPresetLink
{
  QByteArray dialogCommand;
  QByteArray explicitCommand;
  std::function<std::unique_ptr<TAbstractPreset>()> factory;
};

// A second link for the same dialog command replaces the first.
void RegisterPresetLink(TPresetLink link);
const TPresetLink* FindPresetLink(const QByteArray& dialogCommand);
const TPresetLink* FindPresetLinkOfKind(const QString& presetKind);

// The preset files of the link's kind as the per-preset commands name them:
// the user presets, then the factory presets ("%factory%/..."), each in
// name order.
QStringList LinkedPresetFiles(const TPresetLink& link);
// The per-preset command of one preset file (made when it does not exist yet).
TAction* LinkedPresetCommand(TActionRegistry& registry, const TPresetLink& link, const QString& presetFile);
// Refills the menu with the per-preset commands of the link's presets; a
// kind without presets gets one disabled entry.
void FillPresetMenu(TMenu& menu, TActionRegistry& registry, const TPresetLink& link);

// The presets the user made commands of (the stored custom commands of the
// context): whether the preset file is one, and the menu of them all,
// refilled. A command whose preset file has gone is forgotten on the way;
// without any the menu gets one disabled entry.
bool IsPresetACommand(const QByteArray& key, qint32 context);
void FillPresetCommandMenu(TMenu& menu, TActionRegistry& registry, qint32 context);
