#pragma once

// Capturing the master section into a preset and applying a preset to it.
// Main thread. The apply reports what stopped it or what it could not do;
// the caller (the preset box of the windows) shows it.

#include <QString>
#include <QStringList>

#include <memory>

class TAudioQueuePreset;
class TMasterSection;

// Which parts of the master section a capture records and an apply replaces.
enum EPresetParts : quint32
{
  PresetEffects = 0x1,
  PresetResampling = 0x2,
  PresetMasterLevel = 0x4,
  PresetFinal = 0x8,
  PresetPlaybackProcessing = 0x10,
  PresetExcludeLocked = 0x100,
  PresetRecordWindows = 0x200,
  PresetAllParts = 0x1F
};

// Fills the preset (a new one when none is given) with the chosen parts.
std::unique_ptr<TAudioQueuePreset> CaptureMasterSection(const TMasterSection& master,
                                                        const TAudioQueuePreset* preset, quint32 parts);
// The preset's parts, captured anew before it is saved; false cancels the
// save. A program without master section saves the preset unchanged.
bool TakeMasterSectionState(TAudioQueuePreset& preset);

struct TPresetApplyRequest
{
  quint32 parts = PresetAllParts;
  int insertAt = -1; // 0 to 4: insert effect plug-ins from there, keeping the present ones
  bool keepSlots = false;
  bool openWindows = true;
  bool startupLoading = false; // missing plug-ins are not reported
};

// What an apply has to tell the user.
struct TPresetApplyReport
{
  // An apply that stopped before changing anything: the information text.
  QString stopped;
  // The names of the plug-ins that could not be loaded (not during the
  // start-up preset).
  QStringList notLoaded;
  // The names of effect plug-ins the preset holds that found no slot.
  QStringList notPlaced;
  bool Stopped() const { return !stopped.isEmpty(); }
};

TPresetApplyReport ApplyMasterSectionPreset(TMasterSection& master, const TAudioQueuePreset& preset,
                                            const TPresetApplyRequest& request);
