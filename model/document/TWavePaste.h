#pragma once
// How audio gets into an audio-file document: pasting, mixing, pasting with
// a crossfade and dropping.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

#include <QtGlobal>
#include <qnamespace.h>

class TWave;

class TWavePaste
{
public:
  // How PasteAudio places the audio.
  enum EPasteFlag
  {
    kPasteReplaceSelection = 0x1, // covered channels lose the selection; the paste goes to its start
    kPasteOverwrite = 0x2,        // overwrite from the position instead of inserting; markers stay
    kPasteAtEnd = 0x4,
    kPasteAtStart = 0x8,         // unless kPasteAtEnd
    kPasteAddMarker = 0x10,      // a Temporary marker at the position (not at 0)
    kPasteKeepMarkers = 0x20,    // markers stay; the undo step holds audio only
    kPasteNoSourceMarkers = 0x40 // the target's markers still move
  };
  // The one way audio gets into a document: inserts (or overwrites with)
  // sourceFirst ... sourceLast of the source's channels in the source mask
  // into the target's channels in the target mask, as one undo step named
  // by the operation (recorded with recordUndo). A one-channel source fills
  // both channels. With notify the views are told, with selectAfter the
  // pasted range is selected. Refused, with the reason, when the target is
  // busy (with checkBusy) or the paste would go into one channel of the
  // Mid/Side display. A failure is thrown after the target was put back.
  static TStatus PasteAudio(TWave& target, frame_t position, quint64 targetChannels, int flags,
                            const TWave& source, frame_t sourceFirst, frame_t sourceLast,
                            quint64 sourceChannels, bool notify, bool selectAfter, bool recordUndo,
                            bool checkBusy, const QString& operationName);
  // Pastes the edit clipboard count times end to end, as one undo step (the
  // command takes audio copied in another program into it first):
  // over the selection (replacing it) or at the cursor, or with
  // kPasteAtEnd or kPasteAtStart there. Refused when the target is busy or
  // a copy is (PasteAudio), silently when the clipboard is empty, cancelled
  // when the user declined another sample rate (asked unless the caller
  // asked already).
  static TStatus PasteMultipleCopies(TWave& target, int flags, int count, bool askSampleRate = true);
  // Inserts first ... last of the source count times end to end at the
  // position of the target's edit channels, as one undo step.
  static TStatus GenerateMultipleCopies(TWave& target, const TWave& source, frame_t first, frame_t last,
                                        frame_t position, int count);
  // Mixes sourceFirst ... sourceLast into the target's channels from the
  // position: each sample becomes target × destinationGain + source ×
  // sourceGain; past the target's end the document grows. The source
  // channel bits pick the source channel of the left and right outputs (a
  // one-channel source feeds both). One undo step "Mix". False when the
  // user cancelled (nothing changed); a failure is thrown after the target
  // was put back. The caller checks that the target may be processed.
  static bool MixAudio(TWave& target, quint64 targetChannels, frame_t position, TWave& source,
                       quint64 sourceChannels, float destinationGain, float sourceGain, frame_t sourceFirst,
                       frame_t sourceLast, bool selectAfter, bool recordUndo);
  // Pastes first ... last of the source at start with a crossfade over
  // start ... end: the document fades out there, the beginning of the source
  // fades in and is mixed onto it, and the rest of the source is inserted
  // after end; one undo step "Paste and Crossfade". In the Mid/Side display
  // both channels must be chosen (they are then crossfaded as left and
  // right; the refusal of one channel is returned). A silent failure when
  // start = end, or when a fade or the mix failed or was cancelled: the
  // document is then as it was (without
  // recordUndo the caller's own step takes back what was done).
  static TStatus PasteAndCrossfade(TWave& document, quint64 channelMask, frame_t start, frame_t end,
                                   qint32 shape, TWave& source, frame_t first, frame_t last, int midSideMode,
                                   bool recordUndo);
  // Puts the source range of the source channels into the target's channels
  // at the position (snapped to a zero crossing with snap): a copy action
  // inserts a copy as one undo step "Insert Audio"; a move within one
  // document moves the range there (the position counts before the range
  // was taken out; a drop onto the range's own place with the same channels
  // changes nothing); a move from another document inserts it into the
  // target, then cuts exactly that range and those channels out of the
  // source into the edit clipboard. Another sample rate is asked about once,
  // before anything changes (declined: a cancelled error). A refusal or a
  // failure (whatever was thrown) is returned; nothing is thrown.
  static TStatus InsertAudioAt(TWave& source, Qt::DropAction action, quint64 sourceChannels,
                               const TFrameRange& range, TWave& target, quint64 targetChannels,
                               frame_t position, bool snap);
};
