/*
 * Inserts silence or background noise, appends it, or puts it in place of the selection, with
 * fades at the edges. ApplySilence first settles place and length and reads the noise file, and
 * only then opens an undo scope around a chain of edits: make room, silence, fade, fill with
 * noise. SilenceFades works out the fade lengths beforehand. The block callbacks keep their
 * position in the struct passed as user, because a range can arrive in several blocks.
 */
#include "engine/offline/SilenceGeneration.h"

#include "engine/offline/TSilenceConfig.h"
#include "model/document/InPlaceProcessing.h"
#include "model/document/TWave.h"
#include "model/document/TWaveAnalyses.h"
#include "model/document/TWaveSegmentEdits.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/TWaveUndoScope.h"
#include "model/document/WaveEditSupport.h"
#include "model/file/TAudioFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <bit>
#include <cmath>
#include <memory>
#include <vector>

namespace {

struct TEdgeFade
{
  frame_t length = 0;
  bool fadeIn = false;
  // Position within the fade, carried from block to block.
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
    // For a length of 4 the gains are 0.25, 0.5, 0.75, 1 when fading in and 0.75, 0.5, 0.25, 0
    // when fading out, so a fade-out ends in full silence and a fade-in ends at the untouched
    // level.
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
  // A length of 0 means no fade on this side; returning here also keeps the callback from dividing
  // by zero.
  if (length <= 0)
    return {};
  TEdgeFade fade{length, fadeIn, 0};
  return ProcessRangeInPlace(document, mask, first, first + length - 1, &EdgeFadeBlock, &fade,
                             QCoreApplication::translate("TWave", "Silence"), 0, false);
}

QString NoiseText(const char* text)
{
  return QCoreApplication::translate("TWave", text);
}

// The background noise, read whole before anything changes, and where its
// next frame comes from while it fills the silence.
struct TBackgroundNoise
{
  std::vector<std::vector<float>> channels; // one per channel of the file
  float gain = 1.0f;
  std::vector<int> fileChannels; // the file channel of each block channel
  // Position in the silence, not in the noise; NoiseBlock wraps it to the noise's length.
  frame_t frame = 0;
};

// The noise file's first frames, as many as one silence of `frames` needs
// (a shorter file is looped); refused, naming the file, when it is missing,
// unreadable, empty, or of another channel count or sample rate than the
// document.
TResult<std::unique_ptr<TBackgroundNoise>> ReadBackgroundNoise(const TWave& document,
                                                               const TSilenceConfig& preset, frame_t frames)
{
  if (preset.m_noiseFile.isEmpty())
    return TError{NoiseText("Please choose the background noise file.")};
  const QString name = QFileInfo(preset.m_noiseFile).fileName();
  TResult<TAudioFile*> opened =
      TAudioFile::OpenOrDecode({.name = TFileName(preset.m_noiseFile), .frames = -1, .monoOption = false});
  if (!opened)
    return TError{NoiseText("The background noise file \"%1\" cannot be read: %2")
                      .arg(preset.m_noiseFile, opened.Error().text),
                  opened.Error().systemError, opened.Error().code};
  TWave noise(opened.Value(), name, true);
  const int channels = document.GetChannelCount();
  if (noise.GetChannelCount() != channels || noise.GetSampleRate() != document.GetSampleRate())
    return TError{NoiseText("The background noise file \"%1\" has %2 channel(s) at %3 Hz; it must have the "
                            "channels and the sample rate of \"%4\" (%5 channel(s) at %6 Hz).")
                      .arg(preset.m_noiseFile)
                      .arg(noise.GetChannelCount())
                      .arg(noise.GetSampleRate())
                      .arg(document.GetTitle())
                      .arg(channels)
                      .arg(document.GetSampleRate())};
  if (channels > 8)
    return TError{NoiseText("Background noise can fill files of up to eight channels.")};
  // No more is read than the silence can use: for 500 frames, a file of 2000 gives 500 and a file
  // of 300 gives 300, which NoiseBlock then repeats.
  const frame_t length = std::min(noise.GetLength(), frames);
  if (length <= 0)
    return TError{NoiseText("The background noise file \"%1\" holds no audio.").arg(preset.m_noiseFile)};
  TSampleBlock block;
  if (!TWaveAnalyses::ReadRangeToBuffers(noise, noise.GetChannelMask(), {0, length - 1}, block, 0))
    return TError{NoiseText("The background noise file \"%1\" cannot be read.").arg(preset.m_noiseFile)};
  auto result = std::make_unique<TBackgroundNoise>();
  result->gain = preset.m_noiseGain;
  // The samples are copied into vectors of the result because block is local to this function.
  for (int c = 0; c < channels; ++c)
    result->channels.emplace_back(block.channels[size_t(c)], block.channels[size_t(c)] + length);
  return result;
}

// Overwrites the range with noise: of the input only the frame and channel counts are used, not
// the samples. The noise must hold at least one frame, which ReadBackgroundNoise has checked, as
// the position is taken modulo its length.
int NoiseBlock(void* user, TSampleBlock& input, TSampleBlock& output, int callFlag)
{
  auto& noise = *static_cast<TBackgroundNoise*>(user);
  if (callFlag == TSampleBlock::kEndOfInput)
    return TSampleBlock::kDone;
  if (!output.Resize(input.channelCount, std::max(1, input.frameCount)))
    return TSampleBlock::kFailed;
  const frame_t loop = frame_t(noise.channels.front().size());
  for (int i = 0; i < input.frameCount; ++i, ++noise.frame) {
    // A noise of 3 frames fills 7 frames of silence with its frames 0, 1, 2, 0, 1, 2, 0.
    const size_t k = size_t(noise.frame % loop);
    for (int c = 0; c < input.channelCount; ++c)
      output.channels[size_t(c)][i] = noise.channels[size_t(noise.fileChannels[size_t(c)])][k] * noise.gain;
  }
  output.frameCount = input.frameCount;
  return TSampleBlock::kOutputReady;
}

// Puts the noise, from its first frame, in place of the silent frames first
// ... last of the masked channels.
TStatus FillWithNoise(TWave& document, quint64 mask, frame_t first, frame_t last, TBackgroundNoise& noise)
{
  if (last < first)
    return {};
  noise.frame = 0;
  noise.fileChannels.clear();
  // The blocks carry only the masked channels, numbered from 0, while the noise is kept by file
  // channel. A mask of binary 1010 gives the list 1, 3, so block channel 0 plays file channel 1.
  for (int c = 0; c < 64; ++c)
    if (mask & (quint64(1) << c))
      noise.fileChannels.push_back(c);
  return ProcessRangeInPlace(document, mask, first, last, &NoiseBlock, &noise,
                             QCoreApplication::translate("TWave", "Silence"), 0, false);
}

} // namespace

// Works out how many frames fade out before the silence and fade in after it. When a selection is
// replaced, the fades lie inside start ... end and take frames from the silence; otherwise they
// lie in the audio on either side of it. A fade of less than two frames gives the default result.
TSilenceFades SilenceFades(frame_t start, frame_t end, frame_t fileLength, int destination, frame_t fade)
{
  TSilenceFades fades;
  if (fade < 2)
    return fades;
  const bool append = destination == TSilenceConfig::kUntilCursor;
  const bool replace = destination == TSilenceConfig::kReplaceSelection;
  // There is no fade-in where no audio follows: when appending, when the replaced range reaches
  // the last frame, and when inserting at the end of the file.
  const bool noFadeIn = append || (replace && end >= fileLength - 1) || (!replace && start >= fileLength);
  fades.fadeIn = noFadeIn ? 0 : fade;
  // Silence at the very start of the file has no audio before it to fade out.
  fades.fadeOut = start == 0 ? 0 : fade;
  if (!replace) {
    fades.fadeOut = std::min(fades.fadeOut, start);
    fades.fadeIn = std::min(fades.fadeIn, fileLength - start);
  }
  const frame_t g = end - start + 1;
  // When both fades do not fit, they are shortened alike. Replacing 100 frames with a fade of 80
  // gives 100 / 160 * 80, so 50 frames on each side and no plain silence between them.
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
    // A file of 1000 frames with the cursor at 1500 gets 500 frames from frame 1000 on. With the
    // cursor inside the file there is nothing to bridge, and the preset's length is inserted at
    // the cursor instead.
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
  // The cursor may lie beyond the end of the file; the silence then starts right at the end.
  s = std::min(s, fileLength);
  const quint64 mask = document.GetEditChannels();
  // The fade time is in milliseconds: 10 at a rate of 44100 gives 441 frames, and fractions are
  // cut off.
  const frame_t fade =
      preset.m_fades ? frame_t(double(preset.m_fadeTime) * document.GetSampleRate() / 1000.0) : 0;
  // The fades and the noise are written with mode 0, so in the Mid/Side display only plain silence
  // without fades gets through.
  if (midSideMode == 1 && (fade >= 2 || preset.m_kind != 0))
    return MidSideModeRefusal();
  if (midSideMode == 1 && destination == TSilenceConfig::kReplaceSelection && (mask & 3) != 3)
    return MidSideSingleChannelRefusal();
  // The noise is read before anything changes, so that a file that cannot
  // serve leaves the document as it was.
  std::unique_ptr<TBackgroundNoise> noise;
  if (preset.m_kind == TSilenceConfig::kBackgroundNoise) {
    TResult<std::unique_ptr<TBackgroundNoise>> read = ReadBackgroundNoise(document, preset, n);
    if (!read)
      return read.Error();
    noise = std::move(read.Value());
  }

  // Opened after the checks and the reading of the noise, so that those refusals come before any
  // edit. It groups the edits below into one step.
  TWaveUndoScope scope(document, TWaveUndoMemento::kAudioPart | TWaveUndoMemento::kMarkerPart,
                       QCoreApplication::translate("TWave", "Silence"));
  if (destination == TSilenceConfig::kReplaceSelection) {
    const frame_t selected = document.GetSelectionLength();
    // The range is brought to n frames from its middle, which keeps the selection's outer edges
    // for the fades. For a selection of 6 frames at 100 and n = 10, frames 103 ... 106 are
    // inserted and the range becomes 100 ... 109.
    if (n > selected) {
      if (TStatus done = TWaveSegmentEdits::InsertSilence(document, mask, s + selected / 2,
                                                          s + selected / 2 + n - selected - 1, false);
          !done)
        return done;
    } else if (n < selected) {
      // For a selection of 10 frames at 100 and n = 4, frames 102 ... 107 are deleted, which
      // leaves two frames from each edge.
      if (TStatus done = TWaveSegmentEdits::DeleteRange(document, mask, s + n / 2,
                                                        s + n / 2 + selected - n - 1, midSideMode, false);
          !done)
        return done;
    }
    // The file's length is asked for again because the edit above may have changed it, and the
    // fade-in depends on whether the range reaches the end.
    const TSilenceFades fades = SilenceFades(s, s + n - 1, document.GetLength(), destination, fade);
    // Only the part between the fades is silenced; the fades need the audio at both edges. If they
    // take up the whole range, no middle is left and the step is skipped.
    if (n - fades.fadeOut - fades.fadeIn > 0)
      if (TStatus done =
              TWaveSegmentEdits::Silence(document, mask, s + fades.fadeOut, s + n - 1 - fades.fadeIn, false);
          !done)
        return done;
    if (TStatus done = FadeEdge(document, mask, s, fades.fadeOut, false); !done)
      return done;
    if (TStatus done = FadeEdge(document, mask, s + n - fades.fadeIn, fades.fadeIn, true); !done)
      return done;
    // The noise covers just the silenced middle. If the fades leave none, last lies before first
    // and FillWithNoise does nothing.
    if (noise)
      if (TStatus done = FillWithNoise(document, mask, s + fades.fadeOut, s + n - 1 - fades.fadeIn, *noise);
          !done)
        return done;
  } else {
    // Takes the length from before the insertion, since the fades are measured on the audio that
    // surrounds the insertion point.
    const TSilenceFades fades = SilenceFades(s, s + n - 1, fileLength, destination, fade);
    if (TStatus done = TWaveSegmentEdits::InsertSilence(document, mask, s, s + n - 1, false); !done)
      return done;
    if (TStatus done = FadeEdge(document, mask, s - fades.fadeOut, fades.fadeOut, false); !done)
      return done;
    // The insertion has moved the audio that followed s to s + n, so the fade-in must come after
    // it and start there.
    if (TStatus done = FadeEdge(document, mask, s + n, fades.fadeIn, true); !done)
      return done;
    // Here the fades lie outside the silence, so the noise fills all n frames.
    if (noise)
      if (TStatus done = FillWithNoise(document, mask, s, s + n - 1, *noise); !done)
        return done;
  }
  // Reached only when each edit has succeeded; a failed one returns earlier, without the commit.
  scope.Commit();
  return {};
}
