/*
 * Opens an audio file for playback by building a float sample collector, giving it the channels
 * and transform, and then placing it in the play range.
 */
#include "engine/processing/TWavePlaybackAgent.h"

#include "model/document/TSampleCollector.h"
#include "model/document/TWave.h"

std::unique_ptr<TPlaybackAgent> TWavePlaybackAgent::Clone() const
{
  return std::make_unique<TWavePlaybackAgent>(GetKind());
}

std::unique_ptr<TSampleCollector>
TWavePlaybackAgent::CreateSampleCollector(TAudioObject* document, quint64 channelMask, int transformMode,
                                          const TPlayRange& range, frame_t reference, frame_t playFrom,
                                          frame_t seekIn, frame_t* seekOut, bool wasPlaying, void*, int)
{
  auto* wave = qobject_cast<TWave*>(document);
  if (!wave)
    return nullptr;
  TFileAccessOptions options;
  options.Init(6, 0, 3, 2);
  // A transform replaces the mask with 3, both low bits: mask 1 with a transform still reads two
  // channels.
  auto collector = std::make_unique<TSampleCollector>(
      true, wave->SampleSource(), TSampleCollector::kFloatFormat, transformMode ? 3 : channelMask, options);
  if (transformMode)
    collector->SetDefaultTransform(transformMode);
  const frame_t sought = collector->SetPlayRanges(range, reference, playFrom, seekIn, wasPlaying,
                                                  TSampleCollector::kSeekStart, true, true);
  // The position found is optional for the caller, and stays unwritten when the document is no
  // wave.
  if (seekOut)
    *seekOut = sought;
  return collector;
}
