// Mixing audio of one document onto the audio of another.
#include "foundation/core/OnThrow.h"
#include "foundation/core/TException.h"
#include "framework/appkit/TScopedProgress.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/TDocumentChannelReader.h"
#include "model/document/TFileWriteBuffer2.h"
#include "model/document/TWave.h"
#include "model/document/TWaveOutputIterator.h"
#include "model/document/TWavePaste.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/TWaveUndoScope.h"
#include "model/document/WaveCreation.h"
#include "model/document/WaveEditSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

namespace {
// Frames mixed per round, which also sets how often progress is reported and cancelling is
// noticed.
constexpr int kBlockFrames = 2048;
} // namespace

// The mix is first written to a temporary wave and only then laid over the target. The readers
// therefore see unmixed samples throughout, even when source and target ranges lie in the same
// document.
bool TWavePaste::MixAudio(TWave& target, quint64 targetChannels, frame_t position, TWave& source,
                          quint64 sourceChannels, float destinationGain, float sourceGain,
                          frame_t sourceFirst, frame_t sourceLast, bool selectAfter, bool recordUndo)
{
  TProcessingGuard guard(&target);
  TWaveUndoScope scope(target, TWaveUndoMemento::kAudioPart, QCoreApplication::translate("TWave", "Mix"), 0,
                       false, recordUndo);
  // Bits for channels the target lacks are dropped, so that the bit count below matches the
  // channels actually written.
  targetChannels &= target.GetChannelMask();
  // Both ends are included: frames 100 to 199 make 100.
  const frame_t n = sourceLast - sourceFirst + 1;
  if (n <= 0 || targetChannels == 0)
    return true;
  const auto undo = OnThrow([&] { target.MatchChannelLengths(false, false); });
  std::unique_ptr<TWave> temporary(CreateTemporaryWave(TFileName(), EAudioFileKind::kUnset, n,
                                                       std::popcount(targetChannels),
                                                       int(target.GetSampleRate()), kTemporaryWaveBits));
  {
    // Output channel i takes the i-th chosen source channel; a narrower
    // choice gives its last channel to the outputs beyond it (a
    // one-channel source feeds them all).
    std::vector<int> sourceOf;
    // The mask has 64 bits, and shifting by 64 or more would be undefined.
    for (int c = 0; c < source.GetChannelCount() && c < 64; ++c)
      if (sourceChannels & (quint64(1) << c))
        sourceOf.push_back(c);
    // An empty choice falls back to the first channel. The list must not be empty, because size()
    // - 1 is used as an index limit below.
    if (sourceOf.empty())
      sourceOf.push_back(0);
    struct TOutput
    {
      std::unique_ptr<TDocumentChannelReader> target, source;
      std::unique_ptr<TWaveOutputIterator> output;
      const float* own = nullptr;
      const float* added = nullptr;
    };
    // Declared before the outputs, whose iterators point to it, so that it is destroyed after
    // them.
    TFileWriteBuffer2 buffer(*temporary);
    std::vector<TOutput> outputs;
    for (int channel = 0; channel < target.GetChannelCount() && channel < 64; ++channel) {
      if (!(targetChannels & (quint64(1) << channel)))
        continue;
      // Temporary channels are numbered without gaps: for target channels 0 and 2 they are 0 and
      // 1.
      const int written = int(outputs.size());
      TOutput out;
      out.target = std::make_unique<TDocumentChannelReader>(target, channel);
      out.source = std::make_unique<TDocumentChannelReader>(
          source, sourceOf[std::min(size_t(channel), sourceOf.size() - 1)]);
      out.output = std::make_unique<TWaveOutputIterator>(
          &buffer, written, &temporary->GetChannels()[size_t(written)], 0, n - 1);
      outputs.push_back(std::move(out));
    }

    TScopedProgress progress(n, QCoreApplication::translate("TWave", "Mix"), TScopedProgress::kCanCancel);
    for (frame_t done = 0; done < n; done += kBlockFrames) {
      progress.Report(done, 1);
      // Cancelling leaves before OverwriteFromWave, so no mixed audio has reached the target.
      if (progress.IsCancelled())
        return false;
      // The last round takes what is left: 5000 frames go as 2048, 2048 and 904.
      const int count = int(std::min<frame_t>(kBlockFrames, n - done));
      for (TOutput& out : outputs) {
        out.own = out.target->Read(position + done, count);
        out.added = out.source->Read(sourceFirst + done, count);
      }
      // The channels share the blocks of the temporary file: every channel
      // stores its frame before any moves on, so that no block leaves the
      // buffer before all channels wrote into it.
      for (int i = 0; i < count; ++i) {
        // Gains are applied per sample, without limiting the sum here: 0.5 at gain 1 plus 0.4 at
        // gain 0.5 stores 0.7.
        for (TOutput& out : outputs)
          if (!out.output->Store(out.own[i] * destinationGain + out.added[i] * sourceGain))
            TFileWriteBuffer2::ThrowWriteError();
        for (TOutput& out : outputs)
          out.output->Next();
      }
    }
    // Finishes the temporary file at its full length before it is read back below; the end of this
    // block then releases the iterators and the buffer.
    buffer.CompleteWriting(n);
  }
  OverwriteFromWave(target, position, targetChannels, *temporary);
  target.MatchChannelLengths(true, false);
  // The selection includes its last frame, hence the - 1: 100 frames from position 0 select 0 to
  // 99.
  if (selectAfter)
    target.SetSelection(position, position + n - 1, targetChannels, false, true);
  target.NotifyViewsAfterEdit(true);
  // Reached only once the overwrite, the length matching and the notices have gone through.
  scope.Commit();
  return true;
}
