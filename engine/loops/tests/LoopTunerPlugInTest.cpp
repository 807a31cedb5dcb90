// The loop host over real documents: loop geometry, loop-point moves with
// their undo step, the loop tools' Apply with its unprocessed copy, and the
// loops as a sampler chunk that libsndfile reads back.
#include "engine/loops/ILoopProgressDisplay.h"
#include "engine/loops/LoopApply.h"
#include "engine/loops/LoopCopies.h"
#include "engine/loops/TLoopTunerPlugIn.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TSafeAudioFileWriter.h"
#include "model/document/TWaveMarkerFiles.h"
#include "model/document/WaveMarkerFiles.h"
#include "model/document/tests/GeneratedWaveFiles.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <numbers>

namespace {

using namespace WaveTestAudio;

// A sine of amplitude 0.4 whose phase shifts by one radian per channel, so swapped channels show
// up. The period of 123.7 frames does not fit a whole number of times into loops such as 10000
// frames (about 80.8 periods), so an untreated seam has a jump for the tools to smooth.
float Tone(int channel, frame_t frame)
{
  return static_cast<float>(0.4 * std::sin(2.0 * std::numbers::pi * frame / 123.7 + channel));
}

// The end position is the frame after the loop's last one: 1000 and 5000 make a loop of 4000
// frames. RebuildRanges comes after both inserts, because a loop needs its pair of markers.
void AddLoop(TWave& wave, frame_t start, frame_t endExclusive)
{
  TMarkerSequence& markers = *wave.GetMarkerSequence();
  markers.InsertSorted(std::make_unique<TMarker>(QString(), QString(), start, kMarkerLoopStart));
  markers.InsertSorted(std::make_unique<TMarker>(QString(), QString(), endExclusive, kMarkerLoopEnd));
  markers.RebuildRanges();
}

// Records what the plug-in asks of its progress display.
class TRecordingProgress : public ILoopProgressDisplay
{
public:
  void Begin(const TLoopProgressRecord& record) override { calls << "begin " + record.text; }
  void Reset(const QString& text, qint64 total) override
  {
    calls << QString("reset %1 %2").arg(text).arg(total);
  }
  bool Notify(qint64 value) override
  {
    calls << QString("notify %1").arg(value);
    // The answer travels back through the host: false here makes the progress step answer 0, which
    // tells a tool to stop.
    return !cancelled;
  }
  bool UserHasCancelled() override
  {
    // Logged under its own name, so the test can tell a mere question from a step that moves the
    // display.
    calls << "cancelled?";
    return cancelled;
  }
  void SetDisplay(int display) override { calls << QString("display %1").arg(display); }
  void End() override { calls << "end"; }

  QStringList calls;
  bool cancelled = false;
};

} // namespace

TEST(LoopTunerPlugIn, AnswersProgressThroughItsDisplay)
{
  auto wave = MakeWave(1, 1000, &Tone);
  TLoopTunerPlugIn host(ELoopToolOwner::kUniformizer);
  TRecordingProgress progress;
  host.SetProgressDisplay(&progress);
  host.SetDocument(wave.get());

  // Before the display runs, steps continue and nothing reaches it.
  EXPECT_EQ(host.HostRequest(ELoopTunerRequest::ltrProgressStep, 5), 1);
  EXPECT_EQ(host.Ask(ELoopTunerRequest::ltrProgressEnd), 0);
  EXPECT_TRUE(progress.calls.isEmpty());

  TLoopProgressRecord record;
  record.text = "Mixing";
  record.total = 40;
  host.Ask(ELoopTunerRequest::ltrProgressBegin, &record);
  record.text = "Smoothing";
  record.total = 7;
  host.Ask(ELoopTunerRequest::ltrProgressReset, &record);
  // The five modes reach the display as 0, 0, 1, 1, 0: modes 2 and 3 turn into display 1, and the
  // others, 4 included, into display 0.
  for (qintptr mode : {0, 1, 2, 3, 4})
    host.HostRequest(ELoopTunerRequest::ltrProgressMode, mode);
  EXPECT_EQ(host.HostRequest(ELoopTunerRequest::ltrProgressStep, 3), 1);
  // -1 only asks whether the user cancelled.
  progress.cancelled = true;
  // This value goes to UserHasCancelled and not to Notify, which is why the expected list has
  // "cancelled?" between "notify 3" and "notify 4".
  EXPECT_EQ(host.HostRequest(ELoopTunerRequest::ltrProgressStep, kLoopProgressAskCancel), 0);
  EXPECT_EQ(host.HostRequest(ELoopTunerRequest::ltrProgressStep, 4), 0);
  host.Ask(ELoopTunerRequest::ltrProgressEnd);
  // The first End stops the display, so this second one is not passed on: the expected list holds
  // a single "end".
  host.Ask(ELoopTunerRequest::ltrProgressEnd);
  EXPECT_EQ(progress.calls,
            QStringList({"begin Mixing", "reset Smoothing 7", "display 0", "display 0", "display 1",
                         "display 1", "display 0", "notify 3", "cancelled?", "notify 4", "end"}));

  // Without a document every request answers 0, progress included.
  host.SetDocument(nullptr);
  EXPECT_EQ(host.HostRequest(ELoopTunerRequest::ltrProgressStep, 1), 0);
}

// "Tweaker" sorts after "Tone" because w follows o. The last pair differs only in case and
// compares equal although the two hosts belong to different tools, so an equal result does not
// mean the same plug-in.
TEST(LoopTunerPlugIn, SortsByDisplayNameIgnoringCase)
{
  TLoopTunerPlugIn tweaker(ELoopToolOwner::kTweaker), uniformizer(ELoopToolOwner::kUniformizer);
  tweaker.SetDisplayName("loop Tweaker");
  uniformizer.SetDisplayName("Loop Tone Uniformizer");
  EXPECT_GT(tweaker.Compare(uniformizer), 0);
  EXPECT_LT(uniformizer.Compare(tweaker), 0);
  uniformizer.SetDisplayName("LOOP TWEAKER");
  EXPECT_EQ(tweaker.Compare(uniformizer), 0);
}

TEST(LoopTunerPlugIn, AnswersTheCurrentLoop)
{
  auto wave = MakeWave(2, 100000, &Tone);
  AddLoop(*wave, 1000, 5000);
  AddLoop(*wave, 20000, 30000);
  TLoopTunerPlugIn host(ELoopToolOwner::kTweaker);

  struct TCase
  {
    frame_t cursor;
    int loop;
    qint64 start, end, lower, upper;
  };
  // The bounds are the room around the loop: the lower one is the end of the loop before it or 0,
  // the upper one the start of the next loop or the file length. The loop from 20000 to 30000
  // therefore gets 5000 and 100000, and the first loop gets 0 and 20000.
  const TCase cases[] = {
      {1500, 0, 1000, 5000, 0, 20000},
      {25000, 1, 20000, 30000, 5000, 100000},
      {10000, -1, 0, 0, 0, 0}, // between the loops: none
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cursor);
    wave->SetCursor(c.cursor, false);
    // The document is handed over again after the cursor has moved, so that the current loop is
    // looked up for the new position.
    host.SetDocument(wave.get());
    EXPECT_EQ(host.GetCurrentLoopIndex(), c.loop);
    EXPECT_EQ(host.Ask(ELoopTunerRequest::ltrLoopStart), c.start);
    EXPECT_EQ(host.Ask(ELoopTunerRequest::ltrLoopEnd), c.end);
    EXPECT_EQ(host.Ask(ELoopTunerRequest::ltrLowerBound), c.lower);
    EXPECT_EQ(host.Ask(ELoopTunerRequest::ltrUpperBound), c.upper);
    // These two answers describe the file and not the loop, so they hold even in the case where no
    // loop is current and the four requests above answer 0.
    EXPECT_EQ(host.Ask(ELoopTunerRequest::ltrFileLength), 100000);
    EXPECT_EQ(host.Ask(ELoopTunerRequest::ltrChannelCount), 2);
  }
  // With one loop it is current wherever the cursor is; without a document
  // every request answers 0.
  auto single = MakeWave(1, 50000, &Tone);
  AddLoop(*single, 40000, 45000);
  single->SetCursor(10, false);
  host.SetDocument(single.get());
  EXPECT_EQ(host.GetCurrentLoopIndex(), 0);
  host.SetDocument(nullptr);
  EXPECT_EQ(host.Ask(ELoopTunerRequest::ltrFileLength), 0);
}

TEST(LoopTunerPlugIn, MovesLoopPointsAsOneUndoStep)
{
  auto wave = MakeWave(1, 50000, &Tone);
  AddLoop(*wave, 10000, 20000);
  TLoopTunerPlugIn host(ELoopToolOwner::kTweaker);
  host.SetDocument(wave.get());

  struct TCase
  {
    ELoopTunerRequest request;
    frame_t value;
    qint64 start, end; // the loop afterwards (exclusive end)
  };
  // The cases run in order on one loop, each starting from what the one before left. With the end
  // at 19000, a start of 18990 would leave 10 frames, so it is held at 18970. In the last case an
  // end of 12010 is too close to the start at 12000 and becomes 12030. In both, the point being
  // moved gives way and the other stays.
  const TCase cases[] = {
      {ELoopTunerRequest::ltrSetLoopEnd, 19000, 10000, 19000},
      {ELoopTunerRequest::ltrSetLoopStart, 18990, 19000 - 30, 19000}, // keeps 30 frames
      {ELoopTunerRequest::ltrSetLoopStart, 12000, 12000, 19000},
      {ELoopTunerRequest::ltrSetLoopEnd, 90000, 12000, 50000}, // clamped to the file length
      {ELoopTunerRequest::ltrSetLoopEnd, 12010, 12000, 12030},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.request) << " " << c.value);
    EXPECT_EQ(host.HostRequest(c.request, static_cast<qintptr>(c.value)), 1);
    EXPECT_EQ(host.Ask(ELoopTunerRequest::ltrLoopStart), c.start);
    EXPECT_EQ(host.Ask(ELoopTunerRequest::ltrLoopEnd), c.end);
  }
  EXPECT_EQ(wave->GetNumUndoableOperations(), 1) << "the moves merge into one step";
  EXPECT_EQ(LatestUndoStepName(*wave), QStringLiteral("Loop editing"));
  // A single undo must bring back both points, since the five requests above count as one
  // operation.
  ASSERT_TRUE(wave->UndoOperation());
  // The undo changes the markers without going through the host, so the loop has to be looked up
  // again before its geometry is asked for.
  host.FindCurrentLoop();
  EXPECT_EQ(host.Ask(ELoopTunerRequest::ltrLoopStart), 10000);
  EXPECT_EQ(host.Ask(ELoopTunerRequest::ltrLoopEnd), 20000);
}

TEST(LoopTunerPlugIn, LoopPointsReachTheSamplerChunk)
{
  // Loop points count frames, not samples or bytes, so the same numbers are expected for every
  // channel count and sample format.
  for (int channels : {1, 2, 6}) {
    for (const auto& format : {kWaveFileFormats[1], kWaveFileFormats[2], kWaveFileFormats[4]}) {
      SCOPED_TRACE(testing::Message() << channels << " channels, " << format.name);
      auto wave = OpenGeneratedWave(NewGeneratedWavePath(), channels, format.format, 30000, &Tone);
      ASSERT_TRUE(wave);
      AddLoop(*wave, 2000, 9000);
      TLoopTunerPlugIn host(ELoopToolOwner::kTweaker);
      host.SetDocument(wave.get());
      ASSERT_EQ(host.HostRequest(ELoopTunerRequest::ltrSetLoopStart, 2345), 1);
      ASSERT_EQ(host.HostRequest(ELoopTunerRequest::ltrSetLoopEnd, 8765), 1);

      const QString path = NewGeneratedWavePath();
      TAudioWriteRequest request;
      request.destination = TFileName(path);
      request.format.type = request.format.formatId = kFileTypeWave;
      request.pattern = TSamplePattern(format.format, channels, true, 44100);
      request.frames = wave->GetLength();
      // Saved as the program saves a file with its metadata.
      request.format.writeMetadata = true;
      request.metadataMode = 3;
      // Built after both moves, because it takes the loop from the markers as they are now: 2345
      // and 8765, not the 2000 and 9000 they started with.
      request.samplerInfo = TWaveMarkerFiles::BuildSamplerInfo(*wave);
      ASSERT_TRUE(request.samplerInfo);
      ASSERT_TRUE(TSafeAudioFileWriter::Write(
          request, TSafeAudioFileWriter::DocumentSource(wave->SampleSource(), wave->GetChannelMask(),
                                                        wave->GetLength())));

      // Zeroed because sf_open wants an empty format when it is to find out the format of a file
      // it reads.
      SF_INFO info{};
      SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
      ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
      SF_INSTRUMENT instrument{};
      ASSERT_EQ(sf_command(file, SFC_GET_INSTRUMENT, &instrument, sizeof instrument), SF_TRUE);
      sf_close(file);
      ASSERT_EQ(instrument.loop_count, 1);
      EXPECT_EQ(instrument.loops[0].start, 2345u);
      // libsndfile tells the frame after the loop; the chunk itself holds
      // the loop's last frame.
      EXPECT_EQ(instrument.loops[0].end, 8765u);
      QFile written(path);
      ASSERT_TRUE(written.open(QIODevice::ReadOnly));
      const QByteArray bytes = written.readAll();
      // The raw bytes are searched as well, since libsndfile converts the end position and so
      // cannot show what the chunk itself holds.
      const int at = bytes.indexOf("smpl");
      ASSERT_GE(at, 0);
      // Offsets count from the chunk's data: the name takes four bytes and the size field four
      // more, hence the 8. RIFF numbers are little-endian, so they are converted whatever the
      // machine's own order is.
      auto word = [&](int offset) { return qFromLittleEndian<quint32>(bytes.constData() + at + 8 + offset); };
      // The chunk starts with nine 32-bit words, 36 bytes, and the loop count is the eighth of
      // them, at byte 28. The loop records follow at 36.
      EXPECT_EQ(word(28), 1u) << "one loop";
      // The record's identifier and type fill its first 8 bytes, so the start stands at 44 and the
      // end at 48.
      EXPECT_EQ(word(36 + 8), 2345u);
      EXPECT_EQ(word(36 + 12), 8764u);
    }
  }
}

TEST(LoopTunerPlugIn, ApplyStartsFromTheUnprocessedAudio)
{
  TCleanup cleanup;
  for (int channels : {1, 2, 6}) {
    SCOPED_TRACE(testing::Message() << channels << " channels");
    auto wave = MakeWave(channels, 60000, &Tone);
    AddLoop(*wave, 20000, 30000);
    TLoopTunerPlugIn host(ELoopToolOwner::kTweaker);
    host.SetDocument(wave.get());
    const TChannels original = ReadChannels(*wave);

    // This crossfade is four times as long as the second one below. If the second Apply worked on
    // the already processed audio, traces of this one would remain outside its shorter range and
    // the comparison with the fresh wave would fail.
    TLoopTweakerSettings first;
    first.loopLength = 40.0;
    first.loopShape = 0;
    ASSERT_TRUE(ApplyLoopTweaker(host, first));
    const TChannels once = ReadChannels(*wave);
    // Makes sure the first Apply did something; otherwise the later comparisons would say nothing
    // about the unprocessed copy.
    EXPECT_NE(once, original);
    // The seam is smooth: the loop's last frame leads into its first as
    // the frame before the start does.
    for (int c = 0; c < channels; ++c)
      EXPECT_NEAR(once[c][29999], original[c][19999], 0.01f);

    TLoopTweakerSettings second;
    second.loopLength = 10.0;
    second.postLoopCrossfade = true;
    ASSERT_TRUE(ApplyLoopTweaker(host, second));
    const TChannels twice = ReadChannels(*wave);

    // The same as the second alone on the unprocessed audio.
    auto fresh = MakeWave(channels, 60000, &Tone);
    AddLoop(*fresh, 20000, 30000);
    TLoopTunerPlugIn other(ELoopToolOwner::kTweaker);
    other.SetDocument(fresh.get());
    ASSERT_TRUE(ApplyLoopTweaker(other, second));
    ExpectSameSamples(twice, ReadChannels(*fresh));

    // Both Applies share one undo step, so the undo below leads straight to the original samples
    // and not to the result of the first Apply.
    EXPECT_EQ(wave->GetNumUndoableOperations(), 1);
    EXPECT_EQ(LatestUndoStepName(*wave), QStringLiteral("Loop editing"));
    ASSERT_TRUE(wave->UndoOperation());
    ExpectSameSamples(ReadChannels(*wave), original);
    // The copy is kept for this document and tool, so it is given up before the wave is destroyed
    // at the end of the pass.
    ReleaseUnprocessedCopy(*wave, ELoopToolOwner::kTweaker);
  }
}

TEST(LoopTunerPlugIn, UniformizerAppliesAsItsOwnStep)
{
  TCleanup cleanup;
  // A quarter of the tone peaks at 0.1, far below full scale, which keeps clipping out of the
  // level comparison.
  auto wave = MakeWave(2, 60000, [](int c, frame_t i) { return 0.25f * Tone(c, i); });
  AddLoop(*wave, 16384, 16384 + 8192);
  TLoopTunerPlugIn host(ELoopToolOwner::kUniformizer);
  host.SetDocument(wave.get());
  const TChannels original = ReadChannels(*wave);
  TLoopUniformizerSettings settings;
  // Slice mixing and the crossfade before the loop are off, so the change comes from chorus
  // smoothing alone and has to stay within the loop.
  settings.sliceMixing = false;
  settings.chorusSmoothing = true;
  settings.timbre = 0;
  settings.chorusing = 100;
  settings.preCrossfade = false;
  ASSERT_TRUE(ApplyLoopUniformizer(host, settings));
  const TChannels processed = ReadChannels(*wave);
  for (int c = 0; c < 2; ++c) {
    // Sums of squares over the loop, both over the same 8192 frames, so their ratio needs no
    // division by the count. Staying within 0.1 dB of 0 means that the energy differs by no more
    // than about 2.3 percent: the tone may change, the level may not.
    double before = 0, after = 0;
    for (frame_t i = 16384; i < 16384 + 8192; ++i) {
      before += double(original[c][i]) * original[c][i];
      after += double(processed[c][i]) * processed[c][i];
    }
    EXPECT_NEAR(10 * std::log10(after / before), 0.0, 0.1) << "channel " << c;
    // Frame 16383 is the last one before the loop, the place where a crossfade into the loop would
    // show first.
    EXPECT_EQ(processed[c][16383], original[c][16383]) << "only the loop changed";
  }
  // The tweaker's steps are called "Loop editing"; the uniformizer's go by a name of their own.
  EXPECT_EQ(LatestUndoStepName(*wave), QStringLiteral("Loop Tone Uniformizer"));
  ReleaseUnprocessedCopy(*wave, ELoopToolOwner::kUniformizer);
}

TEST(LoopCopies, InsertsCopiesAfterTheLoopAsOneStep)
{
  TCleanup cleanup;
  for (int channels : {1, 2, 6}) {
    SCOPED_TRACE(testing::Message() << channels << " channels");
    auto wave = MakeWave(channels, 10000, &Tone);
    AddLoop(*wave, 1000, 2000);
    // The reference is used again after the copies are inserted, which relies on the wave keeping
    // the same sequence object.
    TMarkerSequence& markers = *wave->GetMarkerSequence();
    markers.InsertSorted(
        std::make_unique<TMarker>(QStringLiteral("inside"), QString(), 1500, kMarkerGeneric));
    markers.InsertSorted(std::make_unique<TMarker>(QStringLiteral("after"), QString(), 5000, kMarkerGeneric));
    markers.RebuildRanges();
    const TChannels original = ReadChannels(*wave);

    ASSERT_TRUE(InsertLoopCopies(*wave, 1000, 2000, 3));
    // Three copies of 1000 frames lengthen the file by 3000. The selection then covers just the
    // copies, with its last frame included: 2000 to 4999.
    EXPECT_EQ(wave->GetLength(), 13000);
    EXPECT_EQ(wave->GetSelection().first, 2000);
    EXPECT_EQ(wave->GetSelection().last, 4999);
    const TChannels result = ReadChannels(*wave);
    for (int c = 0; c < channels; ++c) {
      // The step of 37 shares no factor with the loop length of 1000, so the probes fall on
      // different places within each copy.
      for (frame_t i = 0; i < 13000; i += 37) {
        // Up to the loop's end nothing moves, the next 3000 frames repeat the loop, and the rest
        // is shifted back by 3000. Frame 3700 comes from 1000 + 1700 % 1000 = 1700, and frame 5032
        // from 2032.
        const frame_t source = i < 2000 ? i : i < 5000 ? 1000 + (i - 2000) % 1000 : i - 3000;
        ASSERT_EQ(result[c][i], original[c][source]) << "frame " << i;
      }
    }
    // One marker inside the loop still, the later one moved with the audio.
    int inside = 0;
    for (int m = 0; m < markers.Count(); ++m) {
      if (markers.At(m)->GetName() == QStringLiteral("inside"))
        ++inside;
      // The marker at 5000 lies behind the insertion point at 2000, so it moves by the full 3000
      // frames.
      if (markers.At(m)->GetName() == QStringLiteral("after"))
        EXPECT_EQ(markers.At(m)->GetPosition(), 8000);
    }
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(wave->GetNumUndoableOperations(), 1);
    EXPECT_EQ(LatestUndoStepName(*wave), QStringLiteral("Generate multiple copies"));
    ASSERT_TRUE(wave->UndoOperation());
    EXPECT_EQ(wave->GetLength(), 10000);
  }
}

// The loop tweaker open beside the uniformizer reads its own unprocessed
// audio for its display: that leaves the uniformizer's copy alone, while an
// Apply of either tool drops the other's.
TEST(LoopTunerPlugIn, EachToolKeepsItsOwnUnprocessedCopy)
{
  TCleanup cleanup;
  auto wave = MakeWave(2, 100000, &Tone);
  AddLoop(*wave, 30000, 70000);
  TLoopTunerPlugIn uniformizer(ELoopToolOwner::kUniformizer);
  TLoopTunerPlugIn tweaker(ELoopToolOwner::kTweaker);
  uniformizer.SetDocument(wave.get());
  tweaker.SetDocument(wave.get());
  const TLoopUniformizerSettings settings;
  ASSERT_TRUE(ApplyLoopUniformizer(uniformizer, settings));
  const TChannels once = ReadChannels(*wave);

  // The tweaker's display: its unprocessed audio is the file as it is now.
  std::vector<float> left(40000), right(40000);
  float* buffers[] = {left.data(), right.data()};
  TLoopReadRequest read{buffers, 30000, 40000, 1};
  ASSERT_EQ(tweaker.Ask(ELoopTunerRequest::ltrReadAudio, &read), 40000);
  EXPECT_EQ(left, std::vector<float>(once[0].begin() + 30000, once[0].begin() + 70000));
  EXPECT_TRUE(HasUnprocessedCopy(*wave, ELoopToolOwner::kUniformizer));

  // Gives the first result again because the uniformizer's copy outlived the tweaker's read;
  // without that copy the tool would process its own output.
  ASSERT_TRUE(ApplyLoopUniformizer(uniformizer, settings));
  ExpectSameSamples(ReadChannels(*wave), once);

  // The tweaker's Apply changes the file under the uniformizer's copy.
  ASSERT_TRUE(ApplyLoopTweaker(tweaker, TLoopTweakerSettings()));
  EXPECT_FALSE(HasUnprocessedCopy(*wave, ELoopToolOwner::kUniformizer));
  // With its copy gone, the uniformizer takes the file as the tweaker left it for its new
  // unprocessed audio, and in turn drops the tweaker's copy.
  ASSERT_TRUE(ApplyLoopUniformizer(uniformizer, settings));
  EXPECT_FALSE(HasUnprocessedCopy(*wave, ELoopToolOwner::kTweaker));
  EXPECT_NE(ReadChannels(*wave), once) << "the uniformizer starts from the tweaked file";
  // Only this copy is left to release: the tweaker's went with the Apply above.
  ReleaseUnprocessedCopy(*wave, ELoopToolOwner::kUniformizer);
}

TEST(LoopTunerPlugIn, UniformizerAppliedTwiceGivesTheSameResult)
{
  TCleanup cleanup;
  auto wave = MakeWave(2, 100000, &Tone);
  AddLoop(*wave, 30000, 70000);
  TLoopTunerPlugIn host(ELoopToolOwner::kUniformizer);
  host.SetDocument(wave.get());
  const TLoopUniformizerSettings settings; // slice mixing and the crossfade before the loop
  ASSERT_TRUE(ApplyLoopUniformizer(host, settings));
  const TChannels once = ReadChannels(*wave);
  // The second run reads the kept copy and not the first result, so equal settings have to give
  // equal samples. This also needs the processing to be repeatable from one run to the next.
  ASSERT_TRUE(ApplyLoopUniformizer(host, settings));
  ExpectSameSamples(ReadChannels(*wave), once);
  // Applying again replaces the earlier result within the same undo step.
  EXPECT_EQ(wave->GetNumUndoableOperations(), 1);
  ReleaseUnprocessedCopy(*wave, ELoopToolOwner::kUniformizer);
}
