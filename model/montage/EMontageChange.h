#pragma once

// The change codes a montage posts to its subscribers (views, panels, the
// transport bar, the effects window) with TMontage::SendNotification. The
// numbers are shared by every poster and subscriber and stay as they are.

enum class EMontageChange : int
{
  kClipColors = 1,
  kViewLayout = 2,
  kContentThroughUndo = 3,
  kClipPlaced = 4, // value: the clip; number: reveal
  kClipsRemoved = 5,
  kClipRenamed = 6,        // value: the clip
  kClipComment = 7,        // value: the clip
  kClipTrackChanged = 8,   // value: the clip
  kTrackFolded = 9,        // value: the track index
  kTrackLocked = 10,       // value: the track index
  kTrackMute = 11,         // value: the track index
  kTrackSolo = 12,         // value: the track index
  kCursorMoved = 13,       // value: the user-action flag
  kBoundMarkersMoved = 14, // number 1
  kMarkersAdded = 15,
  kMarkersRemoved = 17,
  kMarkerRenamed = 18,
  kMarkerBindings = 20,
  kMarkerType = 21,
  kMarkerLock = 22,
  kClipsMovedOrResized = 23,
  kMediumChanged = 24,     // object: the medium
  kTimeSelectionAlso = 25, // posted by nobody here; signalled like 26
  kTimeSelection = 26,     // value, number: the old start and end when cleared
  kClipSourceSlid = 28,    // value: the clip
  kViewOption = 32,
  kClipSelection = 33,
  kClipSelectedState = 34,  // value: the clip
  kClipColorOverrides = 35, // the clips with colours of their own show them
  kClipEnvelope = 37,       // value: the clip
  kEnvelopeEditBegan = 38,
  kEnvelopeEditWentOn = 39,
  kClipEnvelopeSet = 40,      // value: the clip; number 1
  kClipSelectedEnvelope = 41, // value: the clip
  kClipPanMode = 42,
  kClipCdTrackInfo = 43,
  kMarkerSelection = 44,
  kClipLock = 45,     // value: the clip
  kClipMoveLock = 46, // value: the clip (flag 0x800)
  kClipGain = 49,
  kClipPan = 50,
  kClipsMuted = 52,
  kClipGestureInProgress = 53,
  kActiveClip = 54, // value: the clip; number: changed
  kNoActiveClip = 55,
  kFocusedTrack = 56,     // value: the index; number: changed
  kPlaybackPosition = 57, // value: the position
  kMontageDeleted = 59,
  kClipAttached = 60, // value: the clip
  kChainReloaded = 61,
  kSlotChanged = 63, // a slot (its plug-in, settings or mix mode); value: its serial
  kSlotSet = 64,     // value: the slot index
  kEffectsWindowChain = 66,
  kEffectsWindowSlot = 67,
  kSlotsReordered = 68,
  kTrackPanOrRouting = 69,
  kClipGainsAdjusted = 70,
  kViewState = 71,
  kSampleRate = 72,
  kViewStateAlso = 75,
  kClipAdaptedToMedium = 77, // value: the clip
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
  kAudioDocumentChanged = 96, // object: its media reference
  kBuiltFromAudioFiles = 97,
  kNudgeTarget = 98,
  kEffectsWindowSetting = 102,
  kClipEnvelopesPrePost = 104,
  kVisibleTracks = 106,
  kMasterGain = 107,
  kMasterGainPosition = 108,
  // Before a save, a close or a rendering: the open plug-in editors put
  // their plug-ins' states into their slots.
  kOpenPluginStatesWanted = 120
};
