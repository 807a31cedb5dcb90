/*
 * Exercises TWave documents over generated float files whose samples tell their own channel and
 * frame, so a read can be checked without a reference recording. MakeFile builds the file through
 * Value, a document takes it over, and reads land in the prefilled buffers of TOutput. The tests
 * go on to rebuilding, range copies, mementos, the processing mark and peak notices. Each test
 * declares its TCleanup first, so the pending audio files are deleted only after the documents
 * below it have been destroyed.
 */
#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/TMessageBox.h"
#include "model/audio/TMarker.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TAudioFileReadBuffer.h"
#include "model/document/TSampleCollector.h"
#include "model/document/TWave.h"
#include "model/document/TWavePeakFileNotices.h"
#include "model/document/tests/WaveTestAudio.h"
#include "model/file/TAudioFile.h"
#include "model/file/TPeakFileSignaler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {
// Channel c's sample at frame i.
float Value(int channel, int64_t frame)
{
  // The whole part names the channel and the fraction the frame: channel 1 at frame 1499 gives 2 +
  // 0.499 = 2.499. No sample is 0, so silence can't be mistaken for audio, but frames 1000 apart
  // in a channel read alike.
  return float(channel + 1) + float(frame % 1000) * 1e-3f;
}

TAudioFile* MakeFile(int channels, int64_t frames)
{
  return WaveTestAudio::MakeFloatFile(channels, frames, Value);
}

// Output buffers for the read calls, prefilled with 9.0 so that a zero found later was written by
// the read and not left over. The pointers refer into the object's own vectors, so a copied
// TOutput would still point at the buffers of the one it was copied from.
struct TOutput
{
  TOutput(int count, int frames) : buffers(size_t(count), std::vector<float>(size_t(frames), 9.0f))
  {
    // The pointers are taken once the buffers have their final size; resizing a buffer later could
    // leave its pointer dangling.
    for (auto& b : buffers)
      pointers.push_back(b.data());
  }
  float** Get() { return pointers.data(); }
  std::vector<std::vector<float>> buffers;
  std::vector<float*> pointers;
};

struct TCleanup
{
  ~TCleanup() { TAudioFile::DeletePendingAudioFiles(); }
};
} // namespace

TEST(WaveDocument, ChannelsFollowTheFileChannels)
{
  TCleanup cleanup;
  {
    // A mono document still has two channel entries; the second is empty.
    TWave mono(MakeFile(1, 300), "mono", true);
    EXPECT_TRUE(mono.IsReady());
    // This has to be a fatal check, because element 1 is indexed below.
    ASSERT_EQ(mono.GetChannels().size(), 2u);
    EXPECT_EQ(mono.SaveState().channels.size(), 2u);
    EXPECT_EQ(mono.GetChannels()[1].GetSegmentCount(), 0);
    EXPECT_EQ(mono.GetLength(), 300);
    // The selection is a bit mask: only bit 0 is set, although there are two channel entries.
    EXPECT_EQ(mono.GetSelectedChannels(), 1u);
    EXPECT_EQ(mono.GetMainFile()->GetOwner(), &mono);
    EXPECT_TRUE(mono.UsesAudioFile(mono.GetMainFile()));
    EXPECT_FALSE(mono.HasUnsavedChanges());
  }
  {
    // Channels beyond the second read the file channel of their index.
    TWave four(MakeFile(4, 100), "four", true);
    ASSERT_EQ(four.GetChannels().size(), 4u);
    for (int c = 0; c < 4; ++c) {
      // Starts at -1 so that a call that leaves it untouched fails for every c, channel 0
      // included.
      int fileChannel = -1;
      EXPECT_EQ(four.GetChannels()[size_t(c)].GetSingleSource(&fileChannel), four.GetMainFile());
      EXPECT_EQ(fileChannel, c);
    }
    // An agent of the right channel alone fills the first buffer.
    TOutput out(1, 10);
    auto agent = four.CreateReadAgent(TChannelSet(-1, 0x2), TFileAccessOptions());
    EXPECT_EQ(four.ReadBlock(*agent, out.Get(), 0, 20, 10, false, nullptr, 0, false), 10);
    // The right channel at frame 20 is 2.02; the left one would give 1.02.
    EXPECT_FLOAT_EQ(out.buffers[0][0], Value(1, 20));
  }
  {
    // A new file with room for its frames: nothing of it is saved yet.
    TWave fresh(TFileName("/tmp/fresh.raw"), "fresh", EAudioFileKind::kDefault, 1000, 2, 22050, 16);
    EXPECT_EQ(fresh.GetLength(), 1000);
    EXPECT_EQ(fresh.GetSampleRate(), 22050);
    // The saved state has no segments even though the document is already 1000 frames long.
    EXPECT_EQ(fresh.SaveState().channels[0].GetSegmentCount(), 0);
    EXPECT_EQ(fresh.GetMainFile()->GetOwner(), &fresh);
  }
  {
    // A stereo pair of new mono files.
    TWave pair(TSamplePattern(kFormatFloat32LE, 2, true, 48000), true, "pair");
    EXPECT_EQ(pair.GetFileCount(), 2);
    ASSERT_NE(pair.GetSecondFile(), nullptr);
    // The two channels are spread over two files, so each file is mono although the pattern asks
    // for two channels.
    EXPECT_EQ(pair.GetMainFile()->GetChannelCount(), 1);
    EXPECT_EQ(pair.GetLength(), 0);
  }
}

TEST(WaveDocument, RebuildingKeepsCursorAndSelectionInTheFile)
{
  TCleanup cleanup;
  TWave document(MakeFile(2, 500), "doc", true);
  document.SetSelection(100, 200, BUserAction());
  document.BuildChannelsFromFiles(true);
  EXPECT_EQ(document.GetSelection(), TFrameRange(100, 200));

  // The file shrinks: a selection reaching past the end goes, the cursor
  // returns to 0.
  document.SetCursor(450, BUserAction());
  document.SetSelection(400, 499, BUserAction());
  // Frame 299 becomes the last one, which leaves both the cursor at 450 and the selection 400 to
  // 499 outside the file.
  document.GetMainFile()->SetLength(300);
  document.BuildChannelsFromFiles(true);
  EXPECT_EQ(document.GetLength(), 300);
  EXPECT_TRUE(document.GetSelection().IsEmpty());
  EXPECT_EQ(document.GetCursor(), 0);
}

TEST(WaveDocument, ReadsThroughCollectorsAndCachedIterators)
{
  TCleanup cleanup;
  TWave document(MakeFile(2, 1500), "doc", true);
  // 1024 frames from 1000: 500 samples and 524 zeros.
  TOutput out(2, 1024);
  EXPECT_EQ(document.Media().ReadThroughCollector(out.Get(), 1000, 1024, 0), 1024);
  EXPECT_FLOAT_EQ(out.buffers[0][0], Value(0, 1000));
  // Index 499 is frame 1000 + 499 = 1499, the last one in the file; the next index is the first of
  // the padding.
  EXPECT_FLOAT_EQ(out.buffers[1][499], Value(1, 1499));
  EXPECT_EQ(out.buffers[0][500], 0.0f);
  EXPECT_EQ(out.buffers[1][1023], 0.0f);

  // Play ranges over the document's own selection and markers.
  document.SetSelection(100, 199, BUserAction());
  TSampleCollector collector(true, document.SampleSource(), TSampleCollector::kFloatFormat, 3,
                             TFileAccessOptions());
  TPlayRange range;
  range.startMode = 3;
  range.endMode = 3;
  // Both ends of the selection count: 199 - 100 + 1 = 100 frames.
  EXPECT_EQ(collector.SetPlayRanges(range, 0, -1, 0, false, 0, true, true), 100);
  TOutput played(2, 150);
  // Position 0 is the start of the play range, not of the file, so index 99 is frame 199. Of the
  // 150 frames asked for only 100 are reported, and the first one past them must read as silence.
  EXPECT_EQ(collector.Read(played.Get(), 0, 150, nullptr, {}), 100);
  EXPECT_FLOAT_EQ(played.buffers[0][99], Value(0, 199));
  EXPECT_EQ(played.buffers[0][100], 0.0f);

  // Two reader ids keep their own iterators.
  TOutput a(1, 8), b(1, 8);
  TAudioFileReadBuffer buffer(2, TFileAccessOptions(), 0, true);
  // The two reads differ in start and in channel, so a mixed-up position would show: a begins with
  // channel 0 at frame 10 (1.01), and b ends with channel 1 at frame 907 (2.907).
  EXPECT_EQ(document.Media().ReadBlockCached(&buffer, 1, 10, 8, 1, a.Get(), 0, nullptr, false, 0, false), 8);
  EXPECT_EQ(document.Media().ReadBlockCached(&buffer, 2, 900, 8, 2, b.Get(), 0, nullptr, false, 0, false), 8);
  EXPECT_FLOAT_EQ(a.buffers[0][0], Value(0, 10));
  EXPECT_FLOAT_EQ(b.buffers[0][7], Value(1, 907));
  document.Media().ReleaseCachedIterators(1);
  // Neither read used id 7, so this release must cope with an id that has no iterators.
  document.Media().ReleaseCachedIterators(7);
}

TEST(WaveDocument, ReadersOnOtherThreadsWhileChannelsAreRebuilt)
{
  TCleanup cleanup;
  TWave document(MakeFile(2, 4000), "doc", true);
  TSampleCollector collector(true, document.SampleSource(), TSampleCollector::kFloatFormat, 3,
                             TFileAccessOptions());
  TPlayRange range;
  range.startMode = 2;
  range.endMode = 5;
  collector.SetPlayRanges(range, 0, -1, 0, false, 0, true, true);
  std::atomic<bool> stop{false};
  // Failures are counted here and checked after the join, which keeps the test's expectations on
  // the main thread.
  std::atomic<int> bad{0};
  // Nothing may leave the test between here and the join, such as a fatal assertion: destroying a
  // thread that is still joinable ends the process.
  std::thread reader([&] {
    TOutput out(2, 512);
    while (!stop) {
      const int n = collector.Read(out.Get(), 0, 512, nullptr, {});
      // Only the n frames reported are looked at. A frame may be silent or lie in channel 0's
      // range of 1.0 to 1.999; anything else is audio that the file doesn't hold there.
      for (int i = 0; i < n; ++i)
        if (out.buffers[0][size_t(i)] != 0.0f &&
            (out.buffers[0][size_t(i)] < 1.0f || out.buffers[0][size_t(i)] > 2.0f))
          ++bad;
    }
  });
  for (int i = 0; i < 100; ++i)
    document.BuildChannelsFromFiles(i % 2 == 0);
  // Must come before the join, since the reader loops until it sees the flag.
  stop = true;
  reader.join();
  EXPECT_EQ(bad, 0);
}

TEST(WaveDocument, ClosingWhileProcessedIsRefused)
{
  TCleanup cleanup;
  TWave document(MakeFile(1, 100), "doc", true);
  ASSERT_TRUE(document.SetBeingProcessed());
  {
    TScopedScriptedMessages messages;
    const TStatus closing = document.CanCloseDocument();
    // Fatal, because the error text is read from the status next.
    ASSERT_FALSE(closing);
    EXPECT_TRUE(closing.Error().text.endsWith(" is being processed. It cannot be closed now."))
        << closing.Error().text.toStdString();
    EXPECT_EQ(messages->Shown(), QStringList()) << "the command that closes shows the refusal";
  }
  document.ClearBeingProcessed();
  // True here means that there is no refusal: the returned status is OK once the mark is gone.
  EXPECT_TRUE(document.RefusalWhileProcessed());
}

TEST(WaveDocument, PeakFileNoticesReachTheDocumentsOfTheFile)
{
  TCleanup cleanup;
  TWave document(MakeFile(1, 100), "doc", true);
  TWave other(MakeFile(1, 100), "other", true);
  TPeakFileSignaler& signaler = TPeakFileSignaler::Instance();
  // Nothing reaches the documents before they are connected.
  emit signaler.SignalProgress(document.GetMainFile(), false, 0.5);
  EXPECT_EQ(document.GetPeakProgress(), 0.0f);
  // Connects the signaler to the documents for as long as it lives. Declared after both documents,
  // it is destroyed before them. The 0.5 sent earlier is not delivered afterwards.
  TWavePeakFileNotices notices;

  emit signaler.SignalProgress(document.GetMainFile(), false, 0.25);
  EXPECT_FLOAT_EQ(document.GetPeakProgress(), 0.25f);
  EXPECT_EQ(other.GetPeakProgress(), 0.0f);
  emit signaler.SignalProgress(document.GetMainFile(), true, 1.0);
  // The finished flag resets the progress to 0, even though the signal carries 1.0.
  EXPECT_EQ(document.GetPeakProgress(), 0.0f);

  // The build's end clears only a mark that its start set.
  emit signaler.SignalBeginProcessing(&document);
  EXPECT_TRUE(document.IsBeingProcessed());
  emit signaler.SignalEndProcessing(&document);
  EXPECT_FALSE(document.IsBeingProcessed());
  // This mark is set before the begin signal, so it doesn't belong to the build. The end signal
  // has to leave it, and whoever set it clears it.
  ASSERT_TRUE(other.SetBeingProcessed());
  emit signaler.SignalBeginProcessing(&other);
  emit signaler.SignalEndProcessing(&other);
  EXPECT_TRUE(other.IsBeingProcessed());
  other.ClearBeingProcessed();
}

TEST(WaveDocument, RangeCopiesTakeTheirAudioAndMarkers)
{
  TCleanup cleanup;
  TWave source(MakeFile(1, 500), "source", true);
  // The positions sit on and just inside both borders of the range 100 to 199, plus one frame
  // behind it.
  for (frame_t p : {100, 101, 150, 199, 200})
    source.GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>(QString(), QString(), p));

  // Markers strictly after the first frame up to the last, moved to the copy.
  TWave copy("copy", source, false, 100, 199, TWave::kCopyGivenRange, 0);
  EXPECT_TRUE(copy.IsReady());
  EXPECT_TRUE(copy.HasUnsavedChanges());
  EXPECT_EQ(copy.GetLength(), 100);
  std::vector<frame_t> positions;
  for (int i = 0; i < copy.GetMarkerSequence()->Count(); ++i)
    positions.push_back(copy.GetMarkerSequence()->At(i)->GetPosition());
  // Positions are counted from the start of the copy: 101, 150 and 199 less 100. The marker at 100
  // is left out as the first frame, and the one at 200 lies past the end.
  EXPECT_EQ(positions, (std::vector<frame_t>{1, 50, 99}));
  TOutput out(1, 4);
  EXPECT_EQ(copy.Media().ReadThroughCollector(out.Get(), 0, 4, 0), 4);
  EXPECT_FLOAT_EQ(out.buffers[0][0], Value(0, 100));

  // To stereo from a mono source: the channel twice.
  TWave stereo("stereo", source, true, 0, 0, TWave::kCopyAllChannels, 0);
  EXPECT_EQ(stereo.GetChannelCount(), 2);
  // The range of 0 to 0 passed in has no effect when all channels are copied; the full 500 frames
  // arrive.
  EXPECT_EQ(stereo.GetLength(), 500);
  TOutput both(2, 3);
  stereo.Media().ReadThroughCollector(both.Get(), 10, 3, 0);
  EXPECT_FLOAT_EQ(both.buffers[0][2], Value(0, 12));
  EXPECT_FLOAT_EQ(both.buffers[1][2], Value(0, 12));

  // A copy of the selection with nothing selected is empty unless the whole
  // file is asked for.
  TWave none("none", source, false, 0, 0, TWave::kCopySelection, 0, false);
  EXPECT_EQ(none.GetLength(), 0);
  TWave whole("whole", source, false, 0, 0, TWave::kCopySelection, 0, true);
  EXPECT_EQ(whole.GetLength(), 500);
}

TEST(WaveDocument, MementosBringBackSelectionChannelsAndCursor)
{
  TCleanup cleanup;
  TWave document(MakeFile(2, 1000), "doc", true);
  document.SetSelection(100, 300, BUserAction());
  document.SetEditChannelMask(2);
  document.SetCursor(250, BUserAction());
  // GrabMemento hands out a base pointer; the cast yields null if it is another kind of memento.
  auto grabbed = std::dynamic_pointer_cast<TWaveMemento>(document.GrabMemento());
  ASSERT_TRUE(grabbed);

  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Memento");
  grabbed->WriteState(out, "doc");
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  auto restored = std::make_shared<TWaveMemento>();
  // Asking for a section that isn't there fails without using up the stream, so the next call on
  // the same stream still finds "doc".
  EXPECT_FALSE(restored->RestoreState(in, "other"));
  ASSERT_TRUE(restored->RestoreState(in, "doc"));
  EXPECT_EQ(restored->m_selectionStart, 100);
  EXPECT_EQ(restored->m_selectionEnd, 300);
  EXPECT_EQ(restored->m_channelMask, 2u);
  EXPECT_EQ(restored->m_cursor, 250);

  // A section without the tags keeps the current values.
  TTaggedOutputStream bare(TTaggedStream::kBinaryMode, "Memento");
  {
    // The section is closed at the end of the inner block, before the bytes are taken from the
    // stream.
    TTaggedSectionScope section(bare, "doc");
    bare.SetValue(7, "x");
  }
  TTaggedInputStream bareIn(TTaggedStream::kBinaryMode, bare.GetAsByteArray());
  ASSERT_TRUE(restored->RestoreState(bareIn, "doc"));
  EXPECT_EQ(restored->m_channelMask, 2u);

  // The new file has the same 1000 frames, so the remembered selection and cursor still fit into
  // it.
  TWave reopened(MakeFile(2, 1000), "doc", true, restored);
  EXPECT_EQ(reopened.GetSelection(), TFrameRange(100, 300));
  EXPECT_EQ(reopened.GetSelectedChannels(), 2u);
  EXPECT_EQ(reopened.GetCursor(), 250);
}

TEST(WaveDocument, InformationTextsAndTimeReference)
{
  TCleanup cleanup;
  TWave document(MakeFile(2, 100), "doc", true);
  const QString plain = document.GetInfo(0);
  EXPECT_FALSE(plain.contains("Original file: "));
  EXPECT_TRUE(plain.contains("\n\n" + document.GetFormatText() + "\n")) << plain.toStdString();

  // An encoded source names the original and the decoded file.
  document.GetFileType().properties.bitRate = 128000;
  const QString encoded = document.GetInfo(0);
  EXPECT_TRUE(encoded.contains("\n\nOriginal file: " + document.GetFormatText() + "\nDecoded file: "))
      << encoded.toStdString();
  EXPECT_TRUE(document.GetFormatText().endsWith(", 128 kbps"));

  // The time reference lives in the bext chunk of Wave documents only.
  document.GetFileType().type = 3;
  EXPECT_EQ(document.Media().GetBwfTimeReference(), -1);
  // The value needs more than 32 bits; cut to 32 it would come back as 0x23456789.
  EXPECT_TRUE(document.Media().SetBwfTimeReference(0x123456789LL));
  EXPECT_EQ(document.Media().GetBwfTimeReference(), 0x123456789LL);
  EXPECT_TRUE(document.HasUnsavedChanges());
  // False reports that nothing changed, because the same value is already set.
  EXPECT_FALSE(document.Media().SetBwfTimeReference(0x123456789LL));
  document.GetFileType().type = 1;
  // With the other type the reference set above is no longer reported, and a new one is declined.
  EXPECT_EQ(document.Media().GetBwfTimeReference(), -1);
  EXPECT_FALSE(document.Media().SetBwfTimeReference(5));
}
