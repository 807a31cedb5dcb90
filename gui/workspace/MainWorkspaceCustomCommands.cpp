// The main window's per-preset commands: factory transport presets, one
// command per preset of the families below and the user's stored commands.
#include "gui/appkit/PresetLinks.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMenu.h"
#include "gui/commands/ShellCommandTables.h"
#include "gui/workspace/TMainWorkspace.h"

#include <QIcon>
#include <QMenuBar>

namespace {

struct TCustomFamily
{
  const char* family;
  const char* folder;
  // The contexts of the user's stored commands registered after the family (0: none).
  qint32 storedContexts[2];
};

// In registering order. The silence dialog's preset box is hidden, so it
// makes no commands of its own; a stored "ActExplicitSilence>..." still runs.
const TCustomFamily kFamilies[] = {
    {"ActApplyTransportPreset", "Presets/Transport", {kContextMainWindow2, 0}},
    {"ActExplicitNewWave", "Presets/Audio Properties", {kContextWaveElseMontage, kContextWaveEditor}},
    {"ActExplicitGain", "Presets/Gain", {0, 0}},
    {"ActExplicitNormalize", "Presets/Normalizer", {0, 0}},
    {"ActExplicitTimeStretch", "Presets/TimeStretching", {0, 0}},
    {"ActExplicitPitchCorrection", "Presets/PitchCorrection", {0, 0}},
    {"ActExplicitPitchBend", "Presets/Pitch Bend", {0, 0}},
    {"ActExplicitLevelEnvelope", "Presets/Level Envelope", {0, 0}},
    {"ActExplicitSilence", "Presets/Silence", {0, 0}},
};

} // namespace

void TMainWorkspace::RegisterCustomCommands()
{
  TActionRegistry& registry = *GetActionRegistry();
  // The factory transport presets have fixed keys; there is no ">3".
  const struct
  {
    const char* key;
    const char* file;
  } kTransport[] = {
      {"ActApplyTransportPreset>0", "%factory%/Standard.dat"},
      {"ActApplyTransportPreset>1", "%factory%/Skip Selection.dat"},
      {"ActApplyTransportPreset>2", "%factory%/Loop Selection.dat"},
      {"ActApplyTransportPreset>4", "%factory%/Play Selection.dat"},
  };
  for (const auto& preset : kTransport)
    registry.RegisterCustomAction(preset.key, 512, 0, preset.file, QIcon(), true);
  for (const TCustomFamily& family : kFamilies) {
    registry.RegisterSpecificCustomActions(family.family, family.folder);
    for (qint32 context : family.storedContexts)
      if (context)
        registry.RegisterCustomActions(context, 0);
  }
}

void TMainWorkspace::FollowPresetCommandMenu()
{
  auto* menu = menuBar()->findChild<TMenu*>(QStringLiteral("MenuCommands"));
  if (!menu)
    return;
  const auto fill = [this, menu] { FillPresetCommandMenu(*menu, *GetActionRegistry(), kContextWaveEditor); };
  // Filled now too: a menu bar does not open an empty menu.
  fill();
  connect(menu, &QMenu::aboutToShow, this, fill);
}
