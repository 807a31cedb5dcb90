#pragma once

// The per-montage options: what the montage file keeps from "Umg" to "sez"
// with the values a new montage starts with (which are also the values of a
// tag missing from a file), and the few options that are not stored. Reset
// by assigning a fresh record; copied whole between montages.

#include "model/audio/ERippleMode.h"
#include "model/audio/TEnvelope.h"

#include <QtGlobal>

class TTaggedInputStream;
class TTaggedOutputStream;

struct TMontageOptions
{
  // What moved clips, fades and the cursor snap to.
  enum EMagnet
  {
    kMagnetTimeGrid = 0x1,
    kMagnetCursor = 0x10,
    kMagnetEndCues = 0x20,
    kMagnetClipStarts = 0x40,
    kMagnetClipEnds = 0x80,
    kMagnetMontageStart = 0x100,
    kMagnetMarkers = 0x200,
    kMagnetCues = 0x400
  };
  static constexpr int kAutoCreateFadesGlobal = 255;
  static constexpr qint32 kCrossfadeModeGlobal = qint32(0x80000000u);

  qint32 magnetTargets = -2; // "Umg": every bit but the time grid
  // "rippleMode"
  ERippleMode rippleMode = ERippleMode::kTrack;
  qint32 touchingClipGrouping = 0;            // "cag"
  qint32 focusedTrack = 0;                    // "ftr"
  float clipWaveformZoom = 1.0f;              // "vzo"
  bool selectedClipsOnly = false;             // "ssc"
  bool storedSov = false;                     // "sov", kept in the file only
  bool storedLre = true;                      // "lre"
  bool storedCtr = true;                      // "ctr"
  bool clipWaveformOption = true;             // "mwe"
  qint32 appendGapMs = 2000;                  // "dfm"
  qint32 montageMode = 0;                     // "mmo": 0 audio CD, 1 DVD-Audio
  bool clipWaveformScaling = true;            // "avz"
  bool trackAreaOption = false;               // "gel"
  bool snapping = true;                       // "gsn"
  bool automaticNudgeTarget = true;           // "ant"
  qint32 nudgeTarget = 1;                     // "ntg"
  bool firstTrackPause = false;               // "ecd"
  bool storedPrr = false;                     // "prr"
  qint32 storedPrt = 2000;                    // "prt"
  qint32 lastEffectsWindowClip = 0;           // "lht"
  bool storedPrs = true;                      // "prs"
  bool storedDrm = true;                      // "drm"
  bool storedAsm = false;                     // "asm"
  bool storedIr = false;                      // "ir"
  bool reattachMarkers = false;               // "atm"
  bool fullClipAttachment = true;             // "fma"
  bool ignoreMutedTracks = false;             // "imt"
  qint32 storedTpl = 3000;                    // "tpl"
  bool resetPluginsOnPlay = false;            // "rop"
  bool renderFromCopy = true;                 // "rod"
  bool storedPhm = true;                      // "phm"
  qint32 jointSearchRangeMs = 20;             // "psr"
  qint32 storedIlm = 0;                       // "ilm"
  qint32 zoneActions[4] = {2, 1, 1, 1};       // "taa", "upa", "lpa", "baa"
  qint32 storedUea = 5;                       // "uea"
  qint32 storedLea = 5;                       // "lea"
  qint32 zoneOptions = 1;                     // "czo"
  bool showGrid = false;                      // "stg"
  qint32 shownEnvelope = kEnvelopeVolumeBoth; // "vet"
  qint32 shownEnvelopePart = -1;              // "ves"
  qint32 defaultFadeInMs = 20;                // "dfd"
  qint32 defaultCrossfadeInMs = 20;           // "xfd"
  qint32 defaultFadeOutMs = 20;               // "dfu"
  qint32 defaultCrossfadeOutMs = 20;          // "xfu"
  bool trackAreaDisplayOption = false;        // "sez"
  bool fadeInLocked = false;                  // "Fil"
  bool fadeOutLocked = false;                 // "Fol"
  bool envelopeLocked = false;                // "Elk"

  // Not stored.
  quint8 autoCreateFadesOverride = kAutoCreateFadesGlobal;
  bool allPluginsBypassed = false;
  qint32 nudgeDefault = 0;
  qint32 crossfadeModeOverride = kCrossfadeModeGlobal;
  qint32 crossfadeJoint = 4;

  // "Umg" to "Elk" in the file's order (the CD wizard's "cws" between
  // "vzo" and "ssc" belongs to the CD settings).
  void Write(TTaggedOutputStream& stream) const;
  void Read(TTaggedInputStream& stream);
};
