#include "engine/offline/SilenceGeneration.h"

#include "engine/offline/TSilenceConfig.h"
#include "model/document/InPlaceProcessing.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSegmentEdits.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/TWaveUndoScope.h"
#include "model/document/WaveEditSupport.h"

#include <QCoreApplication>

#include <cmath>

namespace {

struct TEdgeFade
{
  frame_t length = 0;
  bool fadeIn = false;
  frame_t frame = 0;
};

int EdgeFadeBlock(void* user, TSampleBlock& input, TSampleBlock& output, int callFlag)
{
  auto& fade = *static_cast<TEdgeFade*>(user);
  if (callFlag == TSampleBlock::kEndOfInput)
    return TSampleBlock::kDone;
  if (!output.Resize(input.channelCount, std::max(1, input.frameCount)))
    return TSampleBlock::kFailed;
  const double n = double(fade.length);
  for (int i = 0; i < input.frameCount; ++i, ++fade.frame) {
    const float gain =
        float(fade.fadeIn ? double(fade.frame + 1) / n : double(fade.length - 1 - fade.frame) / n);
    for (int c = 0; c < input.channelCount; ++c)
      output.channels[size_t(c)][i] = input.channels[size_t(c)][i] * gain;
  }
  output.frameCount = input.frameCount;
  return TSampleBlock::kOutputReady;
}

TStatus FadeEdge(TWave& document, quint64 mask, frame_t first, frame_t length, bool fadeIn)
{
  if (length <= 0)
    return {};
  TEdgeFade fade{length, fadeIn, 0};
  return ProcessRangeInPlace(document, mask, first, first + length - 1, &EdgeFadeBlock, &fade,
                             QCoreApplication::translate("TWave", "Silence"), 0, false);
}

} // namespace

TSilenceFades SilenceFades(frame_t start, frame_t end, frame_t fileLength, int destination, frame_t fade)
{
  TSilenceFades fades;
  if (fade < 2)
    return fades;
  const bool append = destination == TSilenceConfig::kUntilCursor;
  const bool replace = destination == TSilenceConfig::kReplaceSelection;
  const bool noFadeIn = append || (replace && end >= fileLength - 1) || (!replace && start >= fileLength);
  fades.fadeIn = noFadeIn ? 0 : fade;
  fades.fadeOut = start == 0 ? 0 : fade;
  if (!replace) {
    fades.fadeOut = std::min(fades.fadeOut, start);
    fades.fadeIn = std::min(fades.fadeIn, fileLength - start);
  }
  const frame_t g = end - start + 1;
  if (fades.fadeOut + fades.fadeIn > g) {
    const frame_t m = frame_t(double(g) / double(fades.fadeOut + fades.fadeIn) * double(fade));
    if (fades.fadeOut)
      fades.fadeOut = m;
    if (fades.fadeIn)
      fades.fadeIn = m;
  }
  return fades;
}

TStatus ApplySilence(TWave& document, const TSilenceConfig& preset, int midSideMode)
{
  if (TStatus free = document.CanStartProcessing(); !free)
    return free;
  int destination = preset.m_destination;
  const frame_t fileLength = document.GetLength();
  frame_t n = 0;
  frame_t s = 0;
  if (destination == TSilenceConfig::kUntilCursor) {
    if (fileLength < document.GetCursor()) {
      n = document.GetCursor() - fileLength;
      s = fileLength;
    } else {
      destination = TSilenceConfig::kInsertAtCursor;
    }
  }
  if (destination == TSilenceConfig::kReplaceSelection && !document.HasSelection())
    return TError{
        QCoreApplication::translate("TWave", "\"%1\" has no audio selection; please make an audio selection.")
            .arg(document.GetTitle())};
  if (destination != TSilenceConfig::kUntilCursor) {
    n = preset.m_asSelection && document.HasSelection() ? document.GetSelectionLength() : preset.m_length;
    s = destination == TSilenceConfig::kReplaceSelection ? document.GetSelection().first
                                                         : document.GetCursor();
  }
  if (n <= 0)
    return {};
  s = std::min(s, fileLength);
  const quint64 mask = document.GetProcessChannels();
  const frame_t fade =
      preset.m_fades ? frame_t(double(preset.m_fadeTime) * document.GetSampleRate() / 1000.0) : 0;
  if (midSideMode == 1 && (fade >= 2 || preset.m_kind != 0))
    return MidSideModeRefusal();
  if (midSideMode == 1 && destination == TSilenceConfig::kReplaceSelection && (mask & 3) != 3)
    return MidSideSingleChannelRefusal();

  TWaveUndoScope scope(document, TWaveUndoMemento::kAudioPart | TWaveUndoMemento::kMarkerPart,
                       QCoreApplication::translate("TWave", "Silence"));
  if (destination == TSilenceConfig::kReplaceSelection) {
    const frame_t selected = document.GetSelectionLength();
    if (n > selected) {
      if (TStatus done = TWaveSegmentEdits::InsertSilence(document, mask, s + selected / 2,
                                                          s + selected / 2 + n - selected - 1, false);
          !done)
        return done;
    } else if (n < selected) {
      if (TStatus done = TWaveSegmentEdits::DeleteRange(document, mask, s + n / 2,
                                                        s + n / 2 + selected - n - 1, midSideMode, false);
          !done)
        return done;
    }
    const TSilenceFades fades = SilenceFades(s, s + n - 1, document.GetLength(), destination, fade);
    if (n - fades.fadeOut - fades.fadeIn > 0)
      if (TStatus done =
              TWaveSegmentEdits::Silence(document, mask, s + fades.fadeOut, s + n - 1 - fades.fadeIn, false);
          !done)
        return done;
    if (TStatus done = FadeEdge(document, mask, s, fades.fadeOut, false); !done)
      return done;
    if (TStatus done = FadeEdge(document, mask, s + n - fades.fadeIn, fades.fadeIn, true); !done)
      return done;
  } else {
    const TSilenceFades fades = SilenceFades(s, s + n - 1, fileLength, destination, fade);
    if (TStatus done = TWaveSegmentEdits::InsertSilence(document, mask, s, s + n - 1, false); !done)
      return done;
    if (TStatus done = FadeEdge(document, mask, s - fades.fadeOut, fades.fadeOut, false); !done)
      return done;
    if (TStatus done = FadeEdge(document, mask, s + n, fades.fadeIn, true); !done)
      return done;
  }
  scope.Commit();
  return {};
}
