// The parts of a montage file that its clips, tracks and effect chains read
// themselves.

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzReaders.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontageReadingContext.h"

namespace {

// What a clip, a track and the output read from the stream write; empty
// for the parts that are not there.
QByteArray ReadAndWrite(TTaggedStream::EStreamMode mode, const QByteArray& bytes)
{
  TTaggedInputStream in(mode, bytes);
  TTaggedOutputStream out(mode, QStringLiteral("Fuzz"));
  if (!in.IsValid())
    return QByteArray();
  TMontageReadingContext context;
  TClip clip(nullptr);
  if (clip.RestoreState(in, &context, "clip", 0))
    clip.WriteState(out, nullptr, "clip", 0);
  TAudioTrack track(nullptr, TDspUnit::kTrackChain);
  if (track.RestoreState(in, &context, "track", 0))
    track.WriteState(out, "track", 0);
  TAudioTrack output(nullptr, TDspUnit::kOutputChain);
  if (output.RestoreState(in, &context, "output", 0))
    output.WriteState(out, "output", 0);
  return out.GetAsByteArray();
}

} // namespace

void FuzzMontageChains(const uint8_t* data, size_t size)
{
  // Sealed: a changed byte reaches the readers instead of failing the
  // stream's integrity word.
  const QByteArray inputs[] = {SealedTaggedStream(data, size), SealedXmlTaggedStream(FuzzBytes(data, size))};
  for (auto mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    const QByteArray written = ReadAndWrite(mode, inputs[mode == TTaggedStream::kXmlMode]);
    if (written.isEmpty())
      continue;
    // What was read once is stored the same way from then on.
    if (ReadAndWrite(mode, written) != written)
      FuzzCheckFailed("a clip or track written from a read one does not write back the same");
  }
}
