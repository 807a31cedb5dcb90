#pragma once

#include "framework/appkit/TMenuItem.h"
#include "gui/appkit/TAction.h"

class TActionRegistry;

// The montage editor's commands: clips, tracks, fades and envelopes, cue
// points, effects, markers, CD, selection, editing modes and magnets, with
// their texts, keys and icons; the menu bars of the montage tool windows and
// the montage pop-up menus ("PopupMenuMontageTimeRuler",
// "PopupMenuMontageZoom", "PopupMenuMontageTrack"). Each ends with a null key.
// The montage view serves the commands (context kContextMontageEditor).
extern const TAction::TSeed kMontageCommandSeeds[];
extern const TMenuItem::TSeed kMontageWindowMenuSeeds[];
extern const TMenuItem::TSeed kMontagePopupMenuSeeds[];

// Makes every montage editor command of the table in the registry (the
// registry list of the montage first), with the exclusive
// groups of the routing modes, the time-ruler formats and the track colours.
void RegisterMontageActions(TActionRegistry& registry);

// Command groups of the montage commands in the shortcut editor.
enum EMontageCommandGroup
{
  kGroupMontageCursor = 0x0,
  kGroupMontageDocument = 0x1,
  kGroupMontageEditing = 0x2,
  kGroupMontageView = 0x3,
  kGroupMontageLoudness = 0x7,
  kGroupMontagePreferences = 0x8,
  kGroupMontageInsertion = 0x10,
  kGroupMontageTools = 0x3ea,
  kGroupMontageMarkers = 0x3ec,
  kGroupMontageClip = 0x3f8,
  kGroupMontageClipShape = 0x3f9,
  kGroupMontageEffects = 0x3fa,
  kGroupMontageTrack = 0x3fb,
  kGroupMontageModes = 0x3fc,
  kGroupMontageCd = 0x3fd,
  kGroupMontageHistory = 0x3fe,
  kGroupMontageClipGroups = 0x3ff,
  kGroupMontageFiles = 0x400,
  kGroupMontageZoomWindow = 0x401,
  kGroupMontageVideo = 0x402,
  kGroupMontageSnapshots = 0x403,
};
