#pragma once

// The kinds of change a montage tells its views, panels and commands through
// its notifier (TMontageChanges); the notes say what the typed signal of the
// change carries. The numbers are those the change kinds always had. What
// only the montage's windows tell each other (a clip gesture, the effects
// window's chain and slot) goes on the gui's view bus instead.

enum class EMontageChange : int
{
  kClipColors = 1,
  kViewLayout = 2,
  kContentThroughUndo = 3,
  kClipPlaced = 4, // SignalClipPlaced
  kClipsRemoved = 5,
  kClipRenamed = 6,      // the clip
  kClipComment = 7,      // the clip
  kClipTrackChanged = 8, // the clip
  kTrackFolded = 9,      // the track
  kTrackLocked = 10,     // the track
  kTrackMute = 11,       // the track
  kTrackSolo = 12,       // the track
  kCursorMoved = 13,     // SignalCursorMoved
  kBoundMarkersMoved = 14,
  kMarkersAdded = 15,
  kMarkersRemoved = 17,
  kMarkerRenamed = 18,
  kMarkerBindings = 20,
  kMarkerType = 21,
  kMarkerLock = 22,
  kClipsMovedOrResized = 23,
  kMediumChanged = 24,     // SignalMediumChanged
  kTimeSelectionAlso = 25, // posted by nobody here; signalled like 26
  kTimeSelection = 26,     // SignalTimeSelectionChanged: the range cleared
  kClipSourceSlid = 28,    // the clip
  kViewOption = 32,
  kClipSelection = 33,
  kClipSelectedState = 34,  // the clip
  kClipColorOverrides = 35, // the clips with colours of their own show them
  kClipEnvelope = 37,       // the clip
  kEnvelopeEditBegan = 38,
  kEnvelopeEditWentOn = 39,
  kClipEnvelopeSet = 40,      // the clip
  kClipSelectedEnvelope = 41, // the clip
  kClipPanMode = 42,
  kClipCdTrackInfo = 43,
  kMarkerSelection = 44,
  kClipLock = 45,     // the clip
  kClipMoveLock = 46, // the clip
  kClipGain = 49,
  kClipPan = 50,
  kClipsMuted = 52,
  kActiveClip = 54, // the clip
  kNoActiveClip = 55,
  kFocusedTrack = 56, // SignalFocusedTrackChanged
  kPlaybackPosition = 57,
  kMontageDeleted = 59,
  kClipAttached = 60, // the clip
  kChainReloaded = 61,
  kSlotChanged = 63, // a slot (its plug-in, settings or mix mode); the chain and the slot
  kSlotSet = 64,     // the chain and the slot
  kSlotsReordered = 68,
  kTrackPanOrRouting = 69,
  kClipGainsAdjusted = 70,
  kViewState = 71,
  kSampleRate = 72,
  kViewStateAlso = 75,
  kClipAdaptedToMedium = 77, // the clip
  kSelectedEnvelopePoint = 79,
  kShownEnvelope = 80,
  kCdTextEnabled = 82,
  kUpcEan = 84,
  kChannelLayout = 86, // the montage's output channels or their layout
  kTrackGain = 88,
  kTrackPan = 89,
  kTrackPanMode = 90,
  kTrackRenamed = 91,
  kTrackMoved = 93,
  kTrackInserted = 94,
  kTrackDeleted = 95,
  kAudioDocumentChanged = 96,
  kBuiltFromAudioFiles = 97,
  kNudgeTarget = 98,
  kClipEnvelopesPrePost = 104,
  kVisibleTracks = 106,
  kMasterGain = 107,
  kMasterGainPosition = 108,
  // Before a save, a close or a rendering: the open plug-in editors put
  // their plug-ins' states into their slots.
  kOpenPluginStatesWanted = 120
};
