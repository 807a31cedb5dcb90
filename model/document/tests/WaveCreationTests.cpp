/*
 * Builds wave documents through the creation functions and checks their file layout, lengths,
 * markers and saved state. The tests hold each returned document in a unique_ptr and so own it.
 * Silence of different lengths serves as audio in the copy tests, so a channel's length alone
 * shows where its data came from. The marker checks rest on one rule: no marker lies past the
 * document's length, though one exactly at the length is allowed.
 */
#include "model/audio/TMarker.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TWave.h"
#include "model/document/WaveCreation.h"
#include "model/file/TAudioFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace {
// Channel c of the document is `frames` frames of silence plus a segment
// of c + 1 frames, so that copies can be told apart.
void Fill(TWave& wave, frame_t frames)
{
  for (size_t c = 0; c < wave.GetChannels().size(); ++c) {
    wave.GetChannels()[c].AppendSilence(frames);
    // With 100 frames, channel 0 ends up 101 long and channel 1 102, so a copy from the wrong
    // channel shows in the length.
    wave.GetChannels()[c].AppendSilence(frame_t(c + 1));
  }
}
} // namespace

TEST(WaveCreation, NewDocumentsKeepTheLayoutOfTheirPattern)
{
  std::unique_ptr<TWave> twoMono(NewWaveFromPattern(TSamplePattern(0, 2, false, 44100), "Take"));
  EXPECT_EQ(twoMono->GetFileCount(), 2);
  std::unique_ptr<TWave> interleaved(NewWaveFromPattern(TSamplePattern(0, 2, true, 44100), "Take"));
  EXPECT_EQ(interleaved->GetFileCount(), 1);
  // The layout now comes from a document instead of a pattern: two files again, at the same rate.
  std::unique_ptr<TWave> like(NewWaveLike(*twoMono));
  EXPECT_EQ(like->GetFileCount(), 2);
  EXPECT_EQ(like->GetSampleRate(), 44100);
}

TEST(WaveCreation, CopyChannelsFromOverwritesAndEmptiesTheSource)
{
  struct TCase
  {
    // Bit mask of the destination channels: 1 is channel 0, 2 is channel 1, 3 is both.
    int flags;
    // The most frames taken per channel; 0 means no limit.
    frame_t limit;
    frame_t left, right; // destination lengths after the copy at 10
  };
  // The destination starts empty, so a copy at 10 leaves 10 frames in front of the copied audio.
  // Flags 3 without a limit gives 10 + 101 and 10 + 102, while a limit of 50 gives 60 in both. A
  // channel outside the flags stays at 0.
  const TCase cases[] = {
      {3, 0, 10 + 101, 10 + 102},
      {1, 0, 10 + 101, 0},
      {2, 0, 0, 10 + 101}, // channel 1 from the source's channel 0
      {3, 50, 10 + 50, 10 + 50},
  };
  for (const TCase& c : cases) {
    // Puts both values into one number: flags 3 with limit 50 reads 3050.
    SCOPED_TRACE(c.flags * 1000 + c.limit);
    TWave destination(TSamplePattern(0, 2, false, 44100), false, "To");
    TWave source(TSamplePattern(0, 2, false, 44100), false, "From");
    Fill(source, 100);
    CopyChannelsFrom(destination, 10, c.flags, source, c.limit);
    EXPECT_EQ(destination.GetChannels()[0].GetLength(), c.left);
    EXPECT_EQ(destination.GetChannels()[1].GetLength(), c.right);
    // Both source channels end up empty, even when the flags name a single destination channel.
    EXPECT_EQ(source.GetChannels()[0].GetLength(), 0);
    EXPECT_EQ(source.GetChannels()[1].GetLength(), 0);
  }
}

TEST(WaveCreation, OpenWaveTakesTheMarkersAlsoInCopyMode)
{
  const TSamplePattern pattern(0, 2, true, 44100);
  for (bool copyMode : {false, true}) {
    SCOPED_TRACE(copyMode);
    TAudioFile* file = TAudioFile::CreateNew(nullptr, 3, 3, &pattern);
    auto markers = std::make_unique<TMarkerSequence>();
    markers->Append(std::make_unique<TMarker>("A", QString(), 0));
    std::unique_ptr<TWave> wave(OpenWave(file, "Take", std::move(markers), true, copyMode));
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->GetMarkerSequence()->Count(), 1);
    EXPECT_EQ(wave->SaveState().markers.Count(), 1);
    EXPECT_EQ(wave->GetChannelCount(), 2);
    // Without copy mode the document works on the very file object it was given; in copy mode its
    // main file is another one.
    if (!copyMode)
      EXPECT_EQ(wave->GetMainFile(), file);
    else
      EXPECT_NE(wave->GetMainFile(), file);
  }
}

TEST(WaveCreation, MarkersGivenToOpenWaveAreClampedToTheDocument)
{
  const TSamplePattern pattern(kFormatInt16LE, 2, true, 44100);
  // Four bytes hold one frame of two 16-bit samples, so the file has 300 frames.
  std::unique_ptr<TAudioFile> audio(
      TAudioFile::CreateWithSize(TFileName(), EAudioFileKind::kUnset, nullptr, pattern, 4 * 300));
  ASSERT_TRUE(audio);
  auto markers = std::make_unique<TMarkerSequence>();
  for (frame_t position : {100, 300, 900})
    markers->InsertSorted(std::make_unique<TMarker>("m", QString(), position));
  // release() hands the file over, so the unique_ptr no longer deletes it.
  std::unique_ptr<TWave> wave(OpenWave(audio.release(), "Take", std::move(markers), true, false));
  ASSERT_EQ(wave->GetLength(), 300);
  const TMarkerSequence& own = *wave->GetMarkerSequence();
  ASSERT_EQ(own.Count(), 2) << "the late marker is clamped onto its twin at the end";
  EXPECT_EQ(own.At(0)->GetPosition(), 100);
  EXPECT_EQ(own.At(1)->GetPosition(), 300) << "the frame after the last stays";

  // Edits through the document clamp too.
  TMarkerSequence& edited = *wave->GetMarkerSequence();
  edited.AddMarker(wave.get(), std::make_unique<TMarker>("n", QString(), 5000));
  EXPECT_EQ(edited.GetLastPosition(), 300);
}

TEST(WaveCreation, TemporaryAndRangeDocuments)
{
  QTemporaryDir folder;
  std::unique_ptr<TWave> scratch(CreateTemporaryWave(TFileName(folder.filePath("scratch.raw")),
                                                     EAudioFileKind::kUnset, 500, 2, 48000, 16));
  ASSERT_TRUE(scratch);
  EXPECT_EQ(scratch->GetName(), "$temp");
  EXPECT_EQ(scratch->GetLength(), 500);
  EXPECT_EQ(scratch->GetSampleRate(), 48000);
  // The saved state carries no channel audio here, although the document itself is 500 frames
  // long.
  for (const TVirtualWave& channel : scratch->SaveState().channels)
    EXPECT_EQ(channel.GetLength(), 0);

  TWave source(TSamplePattern(0, 2, false, 44100), false, "From");
  Fill(source, 200);
  source.GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>("m", QString(), 150));
  // Both ends belong to the range, so 100 to 199 gives 100 frames, and the marker at 150 lands at
  // 150 - 100 = 50.
  std::unique_ptr<TWave> range(NewWaveFromRange(source, "Part", false, 100, 199, 9, 3));
  ASSERT_TRUE(range);
  EXPECT_EQ(range->GetLength(), 100);
  ASSERT_EQ(range->GetMarkerSequence()->Count(), 1);
  EXPECT_EQ(range->GetMarkerSequence()->At(0)->GetPosition(), 50);
}
