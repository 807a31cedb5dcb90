// Pasting audio with a crossfade into the document's audio.
#include "foundation/core/OnThrow.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/TWave.h"
#include "model/document/TWavePaste.h"
#include "model/document/TWaveSampleRewriting.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/TWaveUndoScope.h"
#include "model/document/WaveCreation.h"
#include "model/document/WaveEditSupport.h"

#include <QCoreApplication>

#include <bit>
#include <memory>

TStatus TWavePaste::PasteAndCrossfade(TWave& document, quint64 channelMask, frame_t start, frame_t end,
                                      qint32 shape, TWave& source, frame_t first, frame_t last,
                                      int midSideMode, bool recordUndo)
{
  TProcessingGuard guard(&document);
  if (midSideMode != 0) {
    if ((channelMask & 3) != 3)
      return MidSideSingleChannelRefusal();
    midSideMode = 0;
  }
  if (end == start)
    return TError{};

  TStatus done;
  {
    TWaveUndoScope scope(document, TWaveUndoMemento::kAudioPart | TWaveUndoMemento::kMarkerPart,
                         QCoreApplication::translate("TWave", "Paste and Crossfade"), 0, false, recordUndo);
    const auto undo = OnThrow([&] { document.MatchChannelLengths(false, false); });
    const bool toStereo = std::popcount(channelMask & 3) == 2;
    std::unique_ptr<TWave> pasted(NewWaveFromRange(source, QString(), toStereo, first, last,
                                                   TWave::kCopyAllChannels | TWave::kCopyGivenRange, 0));
    pasted->AddToMenuHistory(false);
    // A channel that holds only silence takes the audio of the other one.
    const quint64 pastedChannels = pasted->GetChannelCount() == 1
                                       ? 1
                                       : pasted->PreferredChannelMask(0) | pasted->PreferredChannelMask(1);
    const frame_t crossfade = end - start;
    // A fade or mix that fails or is cancelled leaves the document as it
    // was: the step is not committed, so what was done is taken back (by the
    // caller's own step when this one records nothing).
    done = TWaveSampleRewriting::Fade(document, channelMask, start, end, false, shape, midSideMode, false);
    if (done)
      done =
          TWaveSampleRewriting::Fade(*pasted, pastedChannels, 0, crossfade, true, shape, midSideMode, false);
    if (done && !MixAudio(document, channelMask, start, *pasted, pastedChannels, 1.0f, 1.0f, 0, crossfade,
                          false, false))
      done = TError{};
    if (done && first + crossfade + 1 <= last)
      done =
          PasteAudio(document, end + 1, channelMask, 0, source, first + crossfade + 1, last, pastedChannels,
                     false, false, false, false, QCoreApplication::translate("TWave", "Paste"));
    if (done)
      scope.Commit();
  }
  document.NotifyViewsAfterEdit(true);
  return done;
}
