#pragma once

#include "framework/appkit/TMenuItem.h"
#include "gui/appkit/TAction.h"

#include <vector>

class TActionRegistry;

// The static command and menu tables of the audio editor and the main
// window, which the application object registers: the transport,
// new-file-group, level-meter and marker commands, and the menus
// "MenuBarWaveMarkers", "PoupMenuWaveZoom" and "MenuBarLevelMeterWindow".
// Each table ends with a null key.
extern const TAction::TSeed kTransportCommandSeeds[];
extern const TAction::TSeed kNewFileGroupCommandSeeds[];
extern const TAction::TSeed kLevelMeterCommandSeeds[];
extern const TAction::TSeed kMarkerCommandSeeds[];
// The editing modes the audio-file and montage editors share, and what the
// views draw of the transport.
extern const TAction::TSeed kEditingModeCommandSeeds[];
// The audio-file editor's view history, zoom, scrolling, cursor and
// selection commands (WaveNavigationCommandTables.cpp).
extern const TAction::TSeed kWaveNavigationCommandSeeds[];
// The audio-file editor's editing commands (WaveEditingCommandSeeds.cpp).
extern const TAction::TSeed kWaveEditingCommandSeeds[];
extern const TMenuItem::TSeed kShellMenuSeeds[];
// The audio-file editor's ruler and tool commands, and its ruler menus
// "PopupMenuWaveTimeRuler", "PopupMenuWaveLevelRuler" and their forms for
// the secondary control ending in 2 (WaveViewCommandTables.cpp).
extern const TAction::TSeed kWaveRulerCommandSeeds[];
// Its processing and analysis commands, and the commands that make new
// documents from the file, save parts of it and hand it on.
extern const TAction::TSeed kWaveProcessCommandSeeds[];
extern const TAction::TSeed kWaveFileCommandSeeds[];
extern const TMenuItem::TSeed kWaveRulerMenuSeeds[];

// Command groups of the shortcut editor.
enum ECommandGroup
{
  kGroupAudioMeters = 1000,
  kGroupTransport = 1001,
  kGroupPodcastEpisodes = 1005,
  kGroupPublishPodcast = 1006,
};

// Command contexts (the low 8 bits are ignored).
enum ECommandContext
{
  kContextMainWindow = 0x100,
  kContextActiveView = 0x300,
  kContextMainWindow2 = 0x400,
  kContextWaveEditor = 0x10100,
  kContextMontageEditor = 0x10200,
  kContextWaveElseMontage = 0x10300,
  kContextPodcastEditor = 0x10400,
  kContextMasterSection = 0x10500,
};

// The tables above in their order of registration.
const std::vector<const TAction::TSeed*>& ShellActionSeedTables();
const std::vector<const TMenuItem::TSeed*>& ShellMenuSeedTables();
void RegisterShellActionSeeds();
void RegisterShellMenuSeeds();

// The key lists served by the main window, registered with its registry.
void RegisterTransportActions(TActionRegistry& registry);
void RegisterWaveEditorActions(TActionRegistry& registry);
void RegisterExtraActions(TActionRegistry& registry);
void RegisterPathCopyActions(TActionRegistry& registry);
