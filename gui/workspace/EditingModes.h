#pragma once

#include "model/document/WaveEditorPreferences.h"

#include <functional>

class TTaggedInputStream;
class TTaggedOutputStream;

// The editing modes that the audio-file and montage editors share, as the
// main window's commands switch them: how the views scroll during playback,
// the kinds of magnets, snapping to zero crossings and to the user's own
// magnets, and the insert action waiting for its place. A command changes
// only the value in memory; the editors' settings groups keep them across
// runs (below).
struct TEditingModes
{
  enum EScrollMode
  {
    kImmobileView = 0,
    kViewFollowsCursor = 1,
    kAudioScrolls = 3
  };
  // Magnet kinds ("Magnet-Mask"); the two selection edges go together.
  enum EMagnet
  {
    kMagnetTime = 0x1,
    kMagnetMarkers = 0x2,
    kMagnetSelectionEdges = 0xC,
    kMagnetCursor = 0x10,
    kMagnetStart = 0x100,
    kMagnetEnd = 0x800
  };
  static constexpr int kDefaultMagnetMask = 2334; // every kind but the time ticks
  // An insert action of these values is none.
  static constexpr int kNoInsertAction = 0;
  static constexpr int kInsertActionCountedAsNone = 14;

  // "ScrollOnPlay" of the audio-file editor; the montages' is one of the
  // montage settings (MontageSettings().scrollOnPlay, of the same values).
  int waveScrollMode = kViewFollowsCursor;
  int magnetMask = kDefaultMagnetMask;
  bool snapToZeroCrossing = true;
  bool useWaveUserMagnets = true;
  int pendingInsertAction = kNoInsertAction;
};

// The process-wide modes. Main thread.
TEditingModes& EditingModes();

// The settings group that keeps the modes: the audio-file editor's
// "WavePref" ("SnapToZeroCrossing", "Magnet-Mask", "UseWaveUserMagnets",
// "ScrollOnPlay"). A missing key reads as its default; "UseWaveUserMagnets"
// then keeps the value it holds. The pending insert action is not kept.
void ReadWaveEditingModes(TTaggedInputStream& stream);
void WriteWaveEditingModes(TTaggedOutputStream& stream);

// Writes the audio-file editor's modes (scrolling, magnets, snapping) into
// the editor preferences the documents read; called whenever they change.
void PublishEditingModes();

// How the Render section of the ribbon starts rendering the active
// document; empty until the section installs it.
std::function<void()>& StartRenderCallback();
