/*
 * Checks how a range of a document is processed, analysed and replaced by rendered audio.
 * ProcessRangeToFile reads the range in blocks, hands them to a callback that answers with a
 * protocol code, and puts the output over the range, into a new document or into a named file.
 * AnalyseRange uses a similar protocol without output, and DeliverRenderedAudio places a finished
 * file. Generated samples make the expected result computable frame by frame. The fixture keeps
 * documents announced by signal, and at its end compares the number of temporary files with that
 * at the start, so a test also fails when an operation leaves one behind.
 */
#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "foundation/core/TemporaryFolders.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TScopedProgress.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/document/FadeProcessing.h"
#include "model/document/TMessTerminateWaveRendering.h"
#include "model/document/TRangeProcessing.h"
#include "model/document/TRenderedAudioDelivery.h"
#include "model/document/TRenderedAudioNotices.h"
#include "model/document/TWave.h"
#include "model/document/TWaveAnalyses.h"
#include "model/document/TWavePaste.h"
#include "model/document/TWaveRangeProcessing.h"
#include "model/document/TWaveSampleRewriting.h"
#include "model/document/WaveCreation.h"
#include "model/document/tests/WaveTestAudio.h"
#include "model/file/PeakFileFormat.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace WaveTestAudio;
using TSamples = std::vector<std::vector<float>>;

// The two channels have different frequencies, so swapped or doubled channels show up in a
// comparison. It serves both to fill documents and to compute expected values.
float Sine(int channel, int64_t frame)
{
  return float(0.5 * std::sin(double(frame) * (channel == 0 ? 0.05 : 0.031)));
}

std::vector<frame_t> MarkerPositions(TWave& wave)
{
  std::vector<frame_t> positions;
  const TMarkerSequence& markers = *wave.GetMarkerSequence();
  for (int i = 0; i < markers.Count(); ++i)
    positions.push_back(markers.At(i)->GetPosition());
  return positions;
}

void AddMarkers(TWave& wave, std::initializer_list<frame_t> positions)
{
  for (frame_t position : positions)
    wave.GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>(QString(), QString(), position));
}

// The whole folder is counted, hidden files included, so a single number says nothing; the fixture
// compares two counts.
int CountTemporaryFiles()
{
  return int(QDir(GetTempPathNot(TFileName(), true)).entryList(QDir::Files | QDir::Hidden).size());
}

class WaveProcessRangeTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    InstallAudioFormats();
    m_messages = &*m_scriptedMessages;
    // The baseline is taken before the test body creates a document, so its files count as new
    // until they are removed.
    m_temporaryFiles = CountTemporaryFiles();
  }
  void TearDown() override
  {
    // The order matters: documents are destroyed first so that they let go of their files, then
    // files waiting for deletion are deleted, and then the folder is counted. Counting earlier
    // would report files that are still in use.
    m_wave.reset();
    m_created.clear();
    m_keeper.reset();
    TAudioFile::DeletePendingAudioFiles();
    EXPECT_EQ(CountTemporaryFiles(), m_temporaryFiles) << "every temporary result is gone";
  }

  // New documents are shown by the windows; here the test keeps them.
  void KeepNewDocuments()
  {
    // The keeper is the context object of the connection, so resetting it disconnects the lambda,
    // which captures this. Documents that arrive are owned by m_created from then on.
    m_keeper = std::make_unique<QObject>();
    QObject::connect(
        &TRenderedAudioNotices::Instance(), &TRenderedAudioNotices::SignalShowDocument, m_keeper.get(),
        [this](TWave* document, const TFilePlacement&, bool) { m_created.emplace_back(document); });
  }

  // Builds a request that records undo and has no margin set. A null callback copies the range
  // through unchanged, which several tests use when the audio itself does not matter.
  TRangeProcessing Request(quint64 mask, frame_t first, frame_t last, TBlockCallback callback, void* user)
  {
    TRangeProcessing request;
    request.channels = TChannelSet(-1, mask);
    request.first = first;
    request.last = last;
    request.callback = callback;
    request.user = user;
    request.progressText = "Process";
    request.recordUndo = true;
    return request;
  }

  std::unique_ptr<TWave> m_wave;
  // Owns the documents received through KeepNewDocuments. Pointers a test gets back for them are
  // borrowed and must not be deleted.
  std::vector<std::unique_ptr<TWave>> m_created;
  std::unique_ptr<QObject> m_keeper;
  TScopedScriptedMessages m_scriptedMessages;
  TScriptedMessagePresenter* m_messages = nullptr;
  int m_temporaryFiles = 0;
};

// --- Fades ---

TEST_F(WaveProcessRangeTest, FadesApplyTheShapeOverTheRangeOfTheChosenChannels)
{
  // Over four frames the linear gain moves in steps of a quarter. A fade in gives k / 4 for k = 0
  // ... 3 and so ends at 0.75, not 1; a fade out gives 1 - k / 4 and ends at 0.25.
  const struct
  {
    bool fadeIn;
    quint64 mask;
    std::vector<float> gains; // of frames 10 ... 13
  } cases[] = {
      {true, 3, {0.0f, 0.25f, 0.5f, 0.75f}},
      {false, 3, {1.0f, 0.75f, 0.5f, 0.25f}},
      {true, 2, {0.0f, 0.25f, 0.5f, 0.75f}}, // the right channel of a stereo document alone
      {false, 1, {1.0f, 0.75f, 0.5f, 0.25f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "fade in " << c.fadeIn << ", mask " << c.mask);
    m_wave = MakeWave(2, 6000, [](int, int64_t) { return 0.8f; });
    ASSERT_TRUE(TWaveSampleRewriting::Fade(*m_wave, c.mask, 10, 13, c.fadeIn, kFadeLinear, 0, true));

    const TSamples samples = ReadChannels(*m_wave);
    ASSERT_EQ(m_wave->GetLength(), 6000);
    for (int channel = 0; channel < 2; ++channel) {
      // Bit 0 of the mask is the left channel and bit 1 the right. A channel that is not chosen
      // must keep its 0.8 inside the range too.
      const bool faded = (c.mask >> channel) & 1;
      for (int64_t frame = 0; frame < 6000; ++frame) {
        const float gain = faded && frame >= 10 && frame <= 13 ? c.gains[size_t(frame - 10)] : 1.0f;
        ASSERT_NEAR(samples[size_t(channel)][size_t(frame)], 0.8f * gain, 1e-6f)
            << "channel " << channel << ", frame " << frame;
      }
    }
    ASSERT_EQ(m_wave->GetNumUndoableOperations(), 1);
    EXPECT_EQ(m_wave->GetLastUndoMemento()->GetName(), c.fadeIn ? "Fade In" : "Fade Out");
    ASSERT_TRUE(m_wave->UndoOperation());
    // Frame 11 is changed by both directions, to gain 0.25 or 0.75, so finding exactly 0.8 there
    // in both channels shows that undo brought the old audio back.
    EXPECT_EQ(ReadChannels(*m_wave)[0][11], 0.8f);
    EXPECT_EQ(ReadChannels(*m_wave)[1][11], 0.8f);
  }
  EXPECT_TRUE(m_messages->Shown().isEmpty());
}

TEST_F(WaveProcessRangeTest, AFadeWithoutAShapeTakesTheLastOneChosenForItsDirection)
{
  m_wave = MakeWave(1, 100, [](int, int64_t) { return 1.0f; });
  // The two directions get different shapes so that a mix-up is visible: at frame 1 of 4 the
  // linear shape would give 0.25, the squared one gives 0.25 x 0.25 = 0.0625.
  SetLastFadeShape(false, kFadeLinear);
  SetLastFadeShape(true, 5); // x squared
  // Shape -1 stands for "the last one chosen". Frame 3 has 0.75 x 0.75 = 0.5625.
  ASSERT_TRUE(TWaveSampleRewriting::Fade(*m_wave, 1, 0, 3, true, -1, 0, false));
  const TSamples samples = ReadChannels(*m_wave);
  EXPECT_NEAR(samples[0][1], 0.0625f, 1e-6f);
  EXPECT_NEAR(samples[0][3], 0.5625f, 1e-6f);
  EXPECT_EQ(m_wave->GetNumUndoableOperations(), 0) << "not recorded";
  // The last shape is remembered outside the document, so it is set back for tests that run
  // afterwards.
  SetLastFadeShape(true, kFadeLinear);
}

// --- The block protocol ---

// Records every call and answers from a script (then copies through).
struct TScriptedCallback
{
  // What one call was given, copied so that a test can look at it after the processing is over.
  struct TCall
  {
    int flag;
    int frames;
    std::vector<float> left; // the input's first channel
    QString progressText;
  };
  std::vector<TCall> calls;
  std::function<int(TScriptedCallback&, TSampleBlock&, TSampleBlock&, int)> answer;

  // A static function matches the plain callback pointer, and the object travels in user. The call
  // is recorded before the script answers, so calls.size() inside an answer already counts the
  // current call: 3 means the third.
  static int Call(void* user, TSampleBlock& input, TSampleBlock& output, int flag)
  {
    auto& self = *static_cast<TScriptedCallback*>(user);
    // There may be no progress bar around the call, in which case the recorded text is empty.
    const TScopedProgress* bar = TScopedProgress::Innermost();
    self.calls.push_back({flag, input.frameCount,
                          std::vector<float>(input.channels[0], input.channels[0] + input.frameCount),
                          bar ? bar->GetText() : QString()});
    return self.answer(self, input, output, flag);
  }
};

TEST_F(WaveProcessRangeTest, MarginsAreReadAroundTheRangeWithSilenceBeyondTheEnds)
{
  // The total read is always 100 frames plus 2 x 1000. For the range 0 ... 99 the front margin
  // lies before the file, so 1000 zeros come first and then frames 0 ... 1099; for 2000 ... 2099
  // the real frames 1000 ... 3099 are read.
  const struct
  {
    frame_t first, last;
    int64_t leadingZeros, trailingZeros;
    frame_t firstRead; // the document frame after the leading zeros
  } cases[] = {
      {0, 99, 1000, 0, 0},         // the range starts the file
      {4900, 4999, 0, 1000, 3900}, // the range ends the file
      {2000, 2099, 0, 0, 1000},    // room on both sides
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " ... " << c.last);
    // Each sample is its frame number plus one, so no real sample is zero and padding cannot be
    // mistaken for audio.
    m_wave = MakeWave(1, 5000, [](int, int64_t frame) { return float(frame + 1); });
    TScriptedCallback callback;
    // The callback takes its input and never writes. That keeps the written count at 0 and means
    // the document must not be replaced by an empty result.
    callback.answer = [](TScriptedCallback&, TSampleBlock&, TSampleBlock&, int) {
      return TSampleBlock::kConsumed;
    };
    TRangeProcessing request = Request(1, c.first, c.last, &TScriptedCallback::Call, &callback);
    request.margin = 1000;
    qint64 written = -1;
    request.writtenCount = &written;
    ASSERT_TRUE(TWaveRangeProcessing::ProcessRangeToFile(*m_wave, request));

    std::vector<float> input;
    for (const auto& call : callback.calls) {
      EXPECT_LE(call.frames, TSampleBlock::kBlockFrames);
      input.insert(input.end(), call.left.begin(), call.left.end());
    }
    ASSERT_EQ(input.size(), size_t(100 + 2000)) << "range and both margins";
    // The end of the input is a call of its own with no frames, after the last block of audio.
    EXPECT_EQ(callback.calls.back().flag, TSampleBlock::kEndOfInput);
    EXPECT_EQ(callback.calls.back().frames, 0);
    for (size_t i = 0; i < input.size(); ++i) {
      const int64_t k = int64_t(i);
      // In the first case input frame 1500 follows 1000 zeros, so it is document frame 500 and
      // holds 501: 0 + (1500 - 1000) + 1.
      const float expected = k < c.leadingZeros || k >= int64_t(input.size()) - c.trailingZeros
                                 ? 0.0f
                                 : float(c.firstRead + (k - c.leadingZeros) + 1);
      ASSERT_EQ(input[i], expected) << "input frame " << i;
    }
    EXPECT_EQ(written, 0);
    EXPECT_EQ(m_wave->GetNumUndoableOperations(), 0) << "no output, nothing replaced";
    EXPECT_EQ(m_wave->GetLength(), 5000);
  }
}

TEST_F(WaveProcessRangeTest, AnotherPassRereadsTheRangeAndCallAgainGetsAnEmptyBlock)
{
  // The samples alternate between 0.25 and -0.25, so the measured peak is 0.25, the gain is
  // exactly 4, and the result can be compared without a tolerance.
  m_wave = MakeWave(1, 3000, [](int, int64_t frame) { return frame % 2 ? -0.25f : 0.25f; });
  // A two-pass normaliser: the first pass measures, the second writes, and
  // answers "call again" once to hand out its first block in two halves.
  struct TNormaliser
  {
    int pass = 1;
    float peak = 0;
    bool split = false;
    int pending = 0;
    std::vector<float> pendingSource;
  } state;
  TScriptedCallback callback;
  callback.answer = [&state](TScriptedCallback&, TSampleBlock& in, TSampleBlock& out, int flag) -> int {
    // The measuring pass keeps the largest absolute value and gives no output. Its answer at the
    // end of the input asks for the range to be read again from the start.
    if (state.pass == 1) {
      for (int i = 0; i < in.frameCount; ++i)
        state.peak = std::max(state.peak, std::abs(in.channels[0][i]));
      if (flag != TSampleBlock::kEndOfInput)
        return TSampleBlock::kConsumed;
      state.pass = 2;
      return TSampleBlock::kAnotherPass;
    }
    if (flag == TSampleBlock::kEndOfInput)
      return TSampleBlock::kDone;
    const float gain = 1.0f / state.peak;
    // This call brings no input, so the output comes from the half that was saved during the call
    // before.
    if (flag == TSampleBlock::kCallAgain) {
      for (int i = 0; i < state.pending; ++i)
        out.channels[0][i] = state.pendingSource[size_t(i)] * gain;
      out.frameCount = state.pending;
      return TSampleBlock::kOutputReady;
    }
    // The first block of the second pass is halved, 2048 into 1024 and 1024. Once split is set,
    // later blocks are written whole.
    int half = state.split ? in.frameCount : in.frameCount / 2;
    for (int i = 0; i < half; ++i)
      out.channels[0][i] = in.channels[0][i] * gain;
    out.frameCount = half;
    if (state.split)
      return TSampleBlock::kOutputReady;
    state.split = true;
    state.pending = in.frameCount - half;
    // The second half has to be copied now, because the following call arrives with an empty input
    // block.
    state.pendingSource.assign(in.channels[0] + half, in.channels[0] + in.frameCount);
    return TSampleBlock::kOutputCallAgain;
  };
  TRangeProcessing request = Request(1, 0, 2999, &TScriptedCallback::Call, &callback);
  ASSERT_TRUE(TWaveRangeProcessing::ProcessRangeToFile(*m_wave, request));

  // Pass 1 reads 2048 + 952 frames and the end; pass 2 the same, with one
  // empty call in between.
  std::vector<std::pair<int, int>> calls;
  for (const auto& call : callback.calls)
    calls.push_back({call.flag, call.frames});
  // Each pair is flag and frame count. Flag 0 comes with new input, 1 is the repeated call and 2
  // the end of the input. The pair {1, 0} stands before {0, 952} because the split block is
  // finished before more is read.
  const std::vector<std::pair<int, int>> expected = {{0, 2048}, {0, 952}, {2, 0}, {0, 2048},
                                                     {1, 0},    {0, 952}, {2, 0}};
  EXPECT_EQ(calls, expected);
  // Call 2 is the last one of the first pass and call 3 the first of the second, so the bar's text
  // must change between them.
  EXPECT_EQ(callback.calls[2].progressText, "Process");
  EXPECT_EQ(callback.calls[3].progressText, "Process (pass #2)");
  const TSamples samples = ReadChannels(*m_wave);
  ASSERT_EQ(samples[0].size(), 3000u);
  for (int64_t i = 0; i < 3000; ++i)
    ASSERT_EQ(samples[0][size_t(i)], i % 2 ? -1.0f : 1.0f) << i;
}

TEST_F(WaveProcessRangeTest, ACancelOrAFailingCallbackLeavesTheDocumentAndItsUndoAlone)
{
  struct TCase
  {
    const char* what;
    bool cancel; // through the outer progress callback, else the callback answers kFailed
  } cases[] = {{"cancel", true}, {"failure", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_wave = MakeWave(2, 10000, Sine);
    const TSamples before = ReadChannels(*m_wave);
    TScriptedCallback callback;
    callback.answer = [&c](TScriptedCallback& self, TSampleBlock& in, TSampleBlock& out, int flag) -> int {
      // The failure comes at the third call, after two blocks were copied to the output, so there
      // is unfinished output that must not reach the document.
      if (!c.cancel && self.calls.size() == 3)
        return TSampleBlock::kFailed;
      return CopyThroughBlock(nullptr, in, out, flag);
    };
    TRangeProcessing request = Request(3, 100, 9899, &TScriptedCallback::Call, &callback);
    int reports = 0;
    request.progressUser = &reports;
    // The third report returns false, which cancels. Reports begin before the first block, so the
    // third one follows two blocks and the callback is called twice; the failing case gets to its
    // third call.
    request.progress = [](void* user, qint64, qint64, double) { return ++*static_cast<int*>(user) < 3; };
    if (!c.cancel)
      request.progress = nullptr;
    const TStatus processed = TWaveRangeProcessing::ProcessRangeToFile(*m_wave, request);
    ASSERT_FALSE(processed);
    EXPECT_EQ(processed.Error().cancelled, c.cancel);
    EXPECT_TRUE(processed.Error().IsSilent()) << "a refusing callback has told why itself";
    EXPECT_EQ(callback.calls.size(), 3u - (c.cancel ? 1u : 0u));
    EXPECT_EQ(ReadChannels(*m_wave), before);
    EXPECT_EQ(m_wave->GetNumUndoableOperations(), 0);
    EXPECT_FALSE(m_wave->HasUnsavedChanges());
  }
}

// What the callback throws, an application error or any other, becomes the
// error of the result once the output was closed: its own text, or the
// operation and the document with the cause. Nothing is shown, nothing is
// thrown, and the document is as it was.
TEST_F(WaveProcessRangeTest, AnErrorWhileProcessingIsAnsweredWithItsText)
{
  // An application error keeps its own text as the message. Another exception is wrapped, so the
  // operation's name, the word "failed." and the cause are looked for separately.
  const struct
  {
    const char* what;
    std::function<void()> raise;
    QStringList fragments;
  } cases[] = {
      {"application error", [] { throw TException("The effect stopped."); }, {"The effect stopped."}},
      {"standard exception",
       [] { throw std::runtime_error("table overflow"); },
       {"Process of \"", "failed.", "table overflow"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_wave = MakeWave(2, 6000, Sine);
    const TSamples before = ReadChannels(*m_wave);
    TScriptedCallback callback;
    callback.answer = [&c](TScriptedCallback& self, TSampleBlock& in, TSampleBlock& out, int flag) -> int {
      // Throwing at the second call means one block has already been written, so the cleanup of a
      // started output is tested too.
      if (self.calls.size() == 2)
        c.raise();
      return CopyThroughBlock(nullptr, in, out, flag);
    };
    TRangeProcessing request = Request(3, 0, 5999, &TScriptedCallback::Call, &callback);
    request.progressText = "Process";
    const TStatus processed = TWaveRangeProcessing::ProcessRangeToFile(*m_wave, request);
    ASSERT_FALSE(processed);
    for (const QString& fragment : c.fragments)
      EXPECT_TRUE(processed.Error().text.contains(fragment)) << processed.Error().text.toStdString();
    EXPECT_FALSE(processed.Error().cancelled);
    EXPECT_EQ(ReadChannels(*m_wave), before);
    EXPECT_EQ(m_wave->GetNumUndoableOperations(), 0);
    // The mark that a document is being processed has to be taken back after an exception as well,
    // or later edits would be refused.
    EXPECT_FALSE(m_wave->IsBeingProcessed());
  }
}

// The outer progress callback hears the source position in bytes and the
// fraction of the range with both margins.
TEST_F(WaveProcessRangeTest, TheOuterProgressCountsTheRangeWithBothMargins)
{
  m_wave = MakeWave(2, 10000, Sine);
  struct TReport
  {
    qint64 sourceBytes;
    double fraction;
  };
  std::vector<TReport> reports;
  // With no callback the audio is copied through, and the progress reports can be checked without
  // effects of a callback.
  TRangeProcessing request = Request(3, 1000, 4999, nullptr, nullptr);
  request.margin = 500;
  request.progressUser = &reports;
  request.progress = [](void* user, qint64 source, qint64, double fraction) {
    static_cast<std::vector<TReport>*>(user)->push_back({source, fraction});
    return true;
  };
  ASSERT_TRUE(TWaveRangeProcessing::ProcessRangeToFile(*m_wave, request));
  ASSERT_GE(reports.size(), 3u);
  const qint64 bytesPerFrame = m_wave->GetBytesPerFrame();
  // The position is that of the range, not of the margin: the first report gives frame 1000
  // although reading starts 500 frames earlier. After one block it is 1000 + 2048.
  EXPECT_EQ(reports[0].sourceBytes, 1000 * bytesPerFrame);
  EXPECT_EQ(reports[0].fraction, 0.0);
  EXPECT_EQ(reports[1].sourceBytes, (1000 + 2048) * bytesPerFrame);
  // 4000 frames of the range and 2 x 500 of the margins, less one.
  EXPECT_DOUBLE_EQ(reports[1].fraction, 2048.0 / 4999.0);
  EXPECT_DOUBLE_EQ(reports.back().fraction, 1.0);
  // Copying through passes the margins on too.
  EXPECT_EQ(m_wave->GetLength(), 10000 + 2 * 500);
}

// Progress reports let events through: an edit that arrives while a range
// is processed or analysed is refused, so that a result goes back over the
// range it was made from and an analysis sees one state of the audio.
TEST_F(WaveProcessRangeTest, AnEditWhileARangeIsProcessedOrAnalysedIsRefused)
{
  struct TEdit
  {
    TWave* wave;
    int reports = 0;
    bool pasted = false;
  };
  const TExternalProgress progress = [](void* user, qint64, qint64, double) {
    auto& e = *static_cast<TEdit*>(user);
    // The edit is tried at the second report, when the operation is under way. It tries to paste
    // the document's first 500 frames at its own start, which would shift the range being read if
    // it were accepted.
    if (++e.reports == 2)
      e.pasted =
          TWavePaste::PasteAudio(*e.wave, 0, 3, 0, *e.wave, 0, 499, 3, false, false, false, true, "Paste")
              .IsOk();
    return true;
  };
  const struct
  {
    const char* what;
    std::function<bool(TWave&, TEdit&)> run;
  } cases[] = {
      {"process",
       [&](TWave& wave, TEdit& edit) {
         TRangeProcessing request = Request(3, 1000, 7999, nullptr, nullptr);
         request.progressUser = &edit;
         request.progress = progress;
         return TWaveRangeProcessing::ProcessRangeToFile(wave, request).IsOk();
       }},
      {"analyse",
       [&](TWave& wave, TEdit& edit) {
         // A minimal analysis: it takes each block and answers kDone at the end, which
         // AnalyseRange needs to report success.
         const TAnalysisCallback done = [](void*, TSampleBlock&, int flag) -> int {
           return flag == TSampleBlock::kEndOfInput ? TSampleBlock::kDone : TSampleBlock::kConsumed;
         };
         return TWaveAnalyses::AnalyseRange(wave, 3, 1000, 7999, 0, done, nullptr, 0, "Analyse", progress,
                                            &edit, TScopedProgress::kCanCancel)
             .IsOk();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_wave = MakeWave(2, 10000, Sine);
    const TSamples before = ReadChannels(*m_wave);
    TEdit edit{m_wave.get()};
    ASSERT_TRUE(c.run(*m_wave, edit));
    // Fewer than two reports would mean the edit was never tried, and the check that nothing was
    // pasted would hold for the wrong reason.
    EXPECT_GE(edit.reports, 2);
    EXPECT_FALSE(edit.pasted);
    // This holds for the processing case too, because copying through without margins puts the
    // same samples back over the range.
    EXPECT_EQ(ReadChannels(*m_wave), before);
  }
}

TEST_F(WaveProcessRangeTest, MidSideEditingOfTheSideAloneKeepsTheMid)
{
  m_wave = MakeWave(2, 5000, Sine);
  const TSamples before = ReadChannels(*m_wave);
  // Silences what it gets: the side channel.
  TBlockCallback silence = [](void*, TSampleBlock& in, TSampleBlock& out, int flag) {
    // At the end of the input there is nothing left to write, so the answer ends the processing.
    if (flag != TSampleBlock::kNewInput)
      return int(TSampleBlock::kDone);
    for (int c = 0; c < out.channelCount; ++c)
      std::fill_n(out.channels[size_t(c)], in.frameCount, 0.0f);
    out.frameCount = in.frameCount;
    return int(TSampleBlock::kOutputReady);
  };
  TRangeProcessing request = Request(2, 1000, 3999, silence, nullptr);
  // In this read mode mask 2 selects the side signal, not the right channel.
  request.readMode = 1;
  ASSERT_TRUE(TWaveRangeProcessing::ProcessRangeToFile(*m_wave, request));

  const TSamples after = ReadChannels(*m_wave);
  ASSERT_EQ(after[0].size(), 5000u);
  for (size_t i = 0; i < 5000; ++i) {
    const bool inRange = i >= 1000 && i <= 3999;
    // With the side silenced, left and right both become the mid. For example 0.4 and 0.2 both
    // turn into 0.3 inside the range, while outside it they stay as they were.
    const float mid = (before[0][i] + before[1][i]) / 2;
    ASSERT_NEAR(after[0][i], inRange ? mid : before[0][i], 1e-6f) << i;
    ASSERT_NEAR(after[1][i], inRange ? mid : before[1][i], 1e-6f) << i;
  }

  // Mid/side needs as many output channels as input ones.
  request.outputChannels = 1;
  request.channels = TChannelSet(2, 3);
  EXPECT_FALSE(TWaveRangeProcessing::ProcessRangeToFile(*m_wave, request));
}

TEST_F(WaveProcessRangeTest, ANewDocumentTakesTheProcessedRangeAndItsMarkers)
{
  // The new document is announced by a signal during the processing, so the connection has to be
  // made beforehand.
  KeepNewDocuments();
  m_wave = MakeWave(2, 4000, Sine);
  AddMarkers(*m_wave, {500, 1500, 2500});
  TRangeProcessing request = Request(3, 1000, 1999, nullptr, nullptr);
  request.newDocument = true;
  request.placement = TFilePlacement::DefaultValid();
  request.outputChannels = 1; // ignored when copying through
  TWave* created = nullptr;
  request.createdDocument = &created;
  ASSERT_TRUE(TWaveRangeProcessing::ProcessRangeToFile(*m_wave, request));

  ASSERT_EQ(m_created.size(), 1u) << "shown in the project";
  EXPECT_EQ(created, m_created[0].get());
  EXPECT_EQ(created->GetLength(), 1000);
  EXPECT_EQ(created->GetChannelCount(), 2);
  // Markers are counted from the start of the new document: 1500 becomes 1500 - 1000 = 500. Those
  // at 500 and 2500 lie outside the range and are not taken along.
  EXPECT_EQ(MarkerPositions(*created), std::vector<frame_t>{500});
  const TSamples source = ReadChannels(*m_wave), result = ReadChannels(*created);
  for (size_t i = 0; i < 1000; ++i)
    ASSERT_FLOAT_EQ(result[1][i], source[1][1000 + i]) << i;
  EXPECT_EQ(m_wave->GetLength(), 4000);
  EXPECT_EQ(m_wave->GetNumUndoableOperations(), 0);
}

// --- Analysis passes ---

TEST_F(WaveProcessRangeTest, AnalysisPassesSeeTheRangeAndTellWhetherOneWasDone)
{
  // The channels hold different constants, so the two buffers agree only if both were filled with
  // the same signal.
  m_wave = MakeWave(2, 3000, [](int channel, int64_t frame) { return channel == 0 ? 0.5f : 0.25f; });
  struct TAnalysis
  {
    int endAnswer; // at the end of the input
    int passes = 0;
    int64_t frames = 0;
    bool buffersAgree = true;
    float first = 0;
  };
  TAnalysisCallback analyse = [](void* user, TSampleBlock& in, int flag) -> int {
    auto& a = *static_cast<TAnalysis*>(user);
    if (flag == TSampleBlock::kEndOfInput) {
      // Passes are counted at the end of the input, so this also shows whether the callback was
      // called up to the end.
      ++a.passes;
      // Another pass is asked for just once. Answering it each time would never end, so the second
      // pass finishes with kDone.
      return a.passes == 1 && a.endAnswer == TSampleBlock::kAnotherPass ? TSampleBlock::kAnotherPass
             : a.endAnswer == TSampleBlock::kAnotherPass                ? int(TSampleBlock::kDone)
                                                                        : a.endAnswer;
    }
    // The count runs on over the passes, so a 1000-frame range read twice gives 2000.
    a.frames += in.frameCount;
    a.first = in.channels[0][0];
    for (int i = 0; in.channelCount == 2 && i < in.frameCount; ++i)
      a.buffersAgree = a.buffersAgree && in.channels[0][i] == in.channels[1][i];
    return TSampleBlock::kConsumed;
  };
  // The range 100 ... 2099 has 2000 frames. Reaching the end is not enough for success: the case
  // that answers kConsumed there has seen the same frames as the first one, but the result is an
  // error.
  const struct
  {
    const char* what;
    quint64 mask;
    int readMode;
    frame_t first, last;
    int endAnswer;
    bool result;
    int passes;
    int64_t frames;
    bool buffersAgree;
  } cases[] = {
      {"done", 3, 0, 100, 2099, TSampleBlock::kDone, true, 1, 2000, false},
      {"ends without done", 3, 0, 100, 2099, TSampleBlock::kConsumed, false, 1, 2000, false},
      {"failure", 1, 0, 0, 2999, TSampleBlock::kFailed, false, 1, 3000, true},
      {"another pass", 1, 0, 0, 999, TSampleBlock::kAnotherPass, true, 2, 2000, true},
      {"side alone in both buffers", 2, 1, 0, 999, TSampleBlock::kDone, true, 1, 1000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TAnalysis analysis{c.endAnswer};
    EXPECT_EQ(TWaveAnalyses::AnalyseRange(*m_wave, c.mask, c.first, c.last, 0, analyse, &analysis, c.readMode,
                                          "Analyse")
                  .IsOk(),
              c.result);
    EXPECT_EQ(analysis.passes, c.passes);
    EXPECT_EQ(analysis.frames, c.frames);
    EXPECT_EQ(analysis.buffersAgree, c.buffersAgree);
  }
  TAnalysis side{TSampleBlock::kDone};
  ASSERT_TRUE(TWaveAnalyses::AnalyseRange(*m_wave, 2, 0, 99, 0, analyse, &side, 1, "Analyse"));
  // With 0.5 on the left and 0.25 on the right the side is (0.5 - 0.25) / 2 = 0.125.
  EXPECT_FLOAT_EQ(side.first, 0.125f) << "(left - right) / 2";

  TAnalysis pastTheEnd{TSampleBlock::kDone};
  // The document has 3000 frames, so this range lies wholly behind its end and is refused before
  // the callback is reached.
  EXPECT_FALSE(TWaveAnalyses::AnalyseRange(*m_wave, 3, 5000, 5999, 0, analyse, &pastTheEnd, 0, "Analyse"));
  EXPECT_EQ(pastTheEnd.passes, 0) << "never called";
}

TEST_F(WaveProcessRangeTest, ANamedOutputIsLeftAsAFileAndTheDocumentAlone)
{
  // Declared first so that the folder is removed last, after the document at the end of the test
  // that has the file open.
  QTemporaryDir folder;
  const TFileName name(folder.filePath("faded.wav"));
  m_wave = MakeWave(2, 3000, [](int, int64_t) { return 0.5f; });
  TFadeState fade;
  fade.length = 3000;
  TRangeProcessing request = Request(3, 0, 2999, &FadeBlockCallback, &fade);
  request.outputFileName = name;
  TFileNameList written;
  request.writtenNames = &written;
  // A peak file is planted under the output's name before processing. Peaks describe the audio
  // they were made from, so ones kept from earlier audio would not fit the new file.
  const TFileName stalePeaks = GetPeakFileName(EPeakFileKind::kAudioFile, name, false);
  TFile::SaveFile(stalePeaks, QByteArray("peaks of earlier audio"));
  ASSERT_TRUE(TWaveRangeProcessing::ProcessRangeToFile(*m_wave, request));

  EXPECT_EQ(written, TFileNameList{name});
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"faded.wav"})
      << "no temporary file left, and no peaks of the audio the name held before";
  EXPECT_EQ(m_wave->GetNumUndoableOperations(), 0);
  // The fade went to the file, so the middle of the document must still hold 0.5.
  EXPECT_EQ(ReadChannels(*m_wave)[0][1500], 0.5f);

  TAudioFile* file =
      TAudioFile::OpenOrDecode({.name = name, .frames = -1, .monoOption = false, .noDecoding = true})
          .ValueOr(nullptr);
  ASSERT_NE(file, nullptr);
  TWave check(file, "check", true);
  ASSERT_EQ(check.GetLength(), 3000);
  // Frame 1500 is halfway through the 3000-frame fade, where the gain is 0.5, so 0.5 becomes 0.25
  // in the file.
  EXPECT_NEAR(ReadChannels(check)[1][1500], 0.25f, 1e-6f);
}

// --- Delivering rendered audio ---

TEST_F(WaveProcessRangeTest, DeliveredInPlaceTheResultReplacesTheRangeAndMarkersFollowByMode)
{
  // The range has 1000 frames. For a result of 1500 the marker at 1500 is stretched to 1000 + 500
  // x 1.5 = 1750, and the one at 2500 moves by the 500 extra frames to 3000. Mode 9 leaves them in
  // place, and with an equal length the two modes agree.
  const struct
  {
    int64_t rendered;
    int markerMode;
    std::vector<frame_t> markers;
  } cases[] = {
      {1000, 0, {500, 1500, 2500}},
      {1000, 9, {500, 1500, 2500}},
      {1500, 0, {500, 1750, 3000}}, // stretched inside, moved after
      {1500, 9, {500, 1500, 2500}}, // left where they were
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rendered << " frames, mode " << c.markerMode);
    m_wave = MakeWave(2, 4000, [](int, int64_t) { return 1.0f; });
    AddMarkers(*m_wave, {500, 1500, 2500});
    TRenderedAudioDelivery delivery;
    delivery.target = m_wave.get();
    delivery.first = 1000;
    delivery.last = 1999;
    delivery.renderedFile = MakeFloatFile(2, c.rendered, [](int, int64_t) { return 0.5f; });
    delivery.undoable = true;
    delivery.openResult = true;
    delivery.name = "Stretch";
    delivery.markerMode = c.markerMode;
    ASSERT_EQ(TWaveRangeProcessing::DeliverRenderedAudio(delivery).ValueOr(nullptr), m_wave.get());

    // The 3000 frames outside the range stay, and the result stands in for the other 1000.
    const int64_t length = 3000 + c.rendered;
    const TSamples samples = ReadChannels(*m_wave);
    ASSERT_EQ(samples[0].size(), size_t(length));
    for (int channel = 0; channel < 2; ++channel)
      for (int64_t i = 0; i < length; ++i)
        ASSERT_EQ(samples[size_t(channel)][size_t(i)], i >= 1000 && i < 1000 + c.rendered ? 0.5f : 1.0f) << i;
    EXPECT_EQ(MarkerPositions(*m_wave), c.markers);
    ASSERT_EQ(m_wave->GetNumUndoableOperations(), 1);
    EXPECT_EQ(m_wave->GetLastUndoMemento()->GetName(), "Stretch");
    // Markers belong to the same step as the audio, so a single undo must restore both.
    ASSERT_TRUE(m_wave->UndoOperation());
    EXPECT_EQ(m_wave->GetLength(), 4000);
    EXPECT_EQ(MarkerPositions(*m_wave), (std::vector<frame_t>{500, 1500, 2500}));
  }
}

TEST_F(WaveProcessRangeTest, EachSourceRangeGetsItsShareOfALongerResult)
{
  m_wave = MakeWave(1, 400, [](int, int64_t frame) { return float(frame); });
  // The ranges have 100 frames each and the result 300, so each gets 150. The document grows from
  // 400 to 400 - 200 + 300 = 500 frames. The delivery keeps a pointer to this vector, which must
  // therefore outlive the call.
  const QVector<TFrameRange> ranges = {{0, 99}, {200, 299}};
  TRenderedAudioDelivery delivery;
  delivery.target = m_wave.get();
  delivery.sourceRanges = &ranges;
  delivery.first = 0;
  delivery.last = 299;
  delivery.channels = 1;
  // The result is negative throughout and the document is not, so each sample tells where it came
  // from.
  delivery.renderedFile = MakeFloatFile(1, 300, [](int, int64_t frame) { return -1.0f - float(frame); });
  delivery.openResult = true;
  delivery.markerMode = 0;
  ASSERT_EQ(TWaveRangeProcessing::DeliverRenderedAudio(delivery).ValueOr(nullptr), m_wave.get());

  const TSamples samples = ReadChannels(*m_wave);
  ASSERT_EQ(samples[0].size(), 500u);
  // Output frame 300, for instance, lies in the second share: it is result frame 300 - 100 = 200
  // and holds -201. The 100 untouched frames between the ranges account for that difference.
  for (int64_t i = 0; i < 500; ++i) {
    float expected = 0;
    if (i < 150)
      expected = -1.0f - float(i); // result 0 ... 149
    else if (i < 250)
      expected = float(i - 50); // untouched 100 ... 199
    else if (i < 400)
      expected = -1.0f - float(i - 100); // result 150 ... 299
    else
      expected = float(i - 100); // untouched 300 ... 399
    ASSERT_EQ(samples[0][size_t(i)], expected) << i;
  }
}

// In place without opening the result there is no rendered document to
// place: the target is left as it was, and that is not a delivery.
TEST_F(WaveProcessRangeTest, NothingPlacedIsNotDelivered)
{
  m_wave = MakeWave(2, 4000, Sine);
  const TSamples before = ReadChannels(*m_wave);
  TRenderedAudioDelivery delivery;
  delivery.target = m_wave.get();
  delivery.first = 1000;
  delivery.last = 1999;
  delivery.undoable = true;
  delivery.openResult = false;
  delivery.name = "Process";
  delivery.renderedFile = MakeFloatFile(2, 1000, [](int, int64_t) { return 0.5f; });
  // The target is returned although nothing was placed, so the pointer cannot tell a caller
  // whether the delivery took place; the delivered member does.
  EXPECT_EQ(TWaveRangeProcessing::DeliverRenderedAudio(delivery).ValueOr(nullptr), m_wave.get());
  EXPECT_FALSE(delivery.delivered);
  EXPECT_EQ(ReadChannels(*m_wave), before);
  EXPECT_EQ(m_wave->GetNumUndoableOperations(), 0);

  // The same request gets a new rendered file and openResult, and is now placed. This shows that
  // the flag decided the outcome above.
  delivery.renderedFile = MakeFloatFile(2, 1000, [](int, int64_t) { return 0.5f; });
  delivery.openResult = true;
  EXPECT_EQ(TWaveRangeProcessing::DeliverRenderedAudio(delivery).ValueOr(nullptr), m_wave.get());
  EXPECT_TRUE(delivery.delivered);
}

TEST_F(WaveProcessRangeTest, AResultThatCannotBeOpenedFailsWithoutAStep)
{
  m_wave = MakeWave(2, 4000, Sine);
  const TSamples before = ReadChannels(*m_wave);
  // No rendered file is set, which is the failure under test.
  TRenderedAudioDelivery delivery;
  delivery.target = m_wave.get();
  delivery.first = 1000;
  delivery.last = 1999;
  delivery.undoable = true;
  delivery.openResult = true;
  delivery.name = "Process";
  delivery.markers = std::make_unique<TWaveMarkerSequence>();
  const TResult<TWave*> delivered = TWaveRangeProcessing::DeliverRenderedAudio(delivery);
  ASSERT_FALSE(delivered);
  EXPECT_TRUE(delivered.Error().text.contains("could not be opened")) << delivered.Error().text.toStdString();
  // The delivery no longer holds the markers after the failure, so they cannot be used for a
  // second attempt.
  EXPECT_FALSE(delivery.markers);
  EXPECT_EQ(ReadChannels(*m_wave), before);
  EXPECT_EQ(m_wave->GetNumUndoableOperations(), 0);
}

TEST_F(WaveProcessRangeTest, ARecordingIsInsertedIntoTheTargetDocument)
{
  // In the first case 500 frames go in at the cursor, which then moves to 1000 + 500 + the 10
  // passed to TInsertTarget. The region markers stand at 1000 and at 1500, the first frame after
  // the recording. Without flags the cursor stays and no markers are set, even though the audio
  // went in before it.
  const struct
  {
    frame_t position; // -1: at the cursor (1000)
    qint32 flags;
    frame_t cursorAfter;
    std::vector<frame_t> markers;
  } cases[] = {
      {-1, TInsertTarget::kMoveCursorAfterInsertion | TInsertTarget::kMarkInsertedAudio, 1510, {1000, 1500}},
      {200, 0, 1000, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.position << ", flags " << c.flags);
    m_wave = MakeWave(2, 3000, [](int, int64_t) { return 1.0f; });
    m_wave->SetCursor(3, 1000, false, true);
    TRenderedAudioDelivery delivery;
    delivery.notInPlace = true;
    delivery.openResult = true;
    delivery.renderedFile = MakeFloatFile(2, 500, [](int, int64_t) { return 0.5f; });
    delivery.insertTarget = TInsertTarget(m_wave.get(), c.position, -1, c.flags, 10);
    // A null document is a success here: the recording went into an existing document and no new
    // one was made, so delivered has to be checked as well.
    EXPECT_EQ(TWaveRangeProcessing::DeliverRenderedAudio(delivery).ValueOr(nullptr), nullptr);
    EXPECT_TRUE(delivery.delivered);

    const frame_t at = c.position >= 0 ? c.position : 1000;
    const TSamples samples = ReadChannels(*m_wave);
    ASSERT_EQ(samples[0].size(), 3500u);
    for (int64_t i = 0; i < 3500; ++i)
      ASSERT_EQ(samples[1][size_t(i)], i >= at && i < at + 500 ? 0.5f : 1.0f) << i;
    EXPECT_EQ(m_wave->GetCursor(), c.cursorAfter);
    EXPECT_EQ(MarkerPositions(*m_wave), c.markers);
    if (!c.markers.empty()) {
      EXPECT_EQ(m_wave->GetMarkerSequence()->At(0)->GetType(), kMarkerRegionStart);
      EXPECT_EQ(m_wave->GetMarkerSequence()->At(1)->GetType(), kMarkerRegionEnd);
    }
    ASSERT_EQ(m_wave->GetNumUndoableOperations(), 1);
    // The test gives the delivery no name, so this one comes from the insertion itself.
    EXPECT_EQ(m_wave->GetLastUndoMemento()->GetName(), "Insert recording");
  }
}

TEST_F(WaveProcessRangeTest, ResultsGoingElsewhereBecomeDocumentsOfTheirOwn)
{
  KeepNewDocuments();
  // The result is twice as long as the range, so markers given at 100 and 900 end up at 200 and
  // 1800. The file count depends on the target's layout: a copy for a target that is not
  // interleaved has one file per channel.
  const struct
  {
    const char* what;
    bool openResult;  // copied into a new document, else the file is opened as one
    bool interleaved; // the target's layout
    int files;
    std::vector<frame_t> markers; // given at 100 and 900 for a 1000-frame range, result 2000 frames
  } cases[] = {
      {"file opened", false, true, 1, {200, 1800}},
      {"copied", true, true, 1, {200, 1800}},
      {"copied as two mono files", true, false, 2, {200, 1800}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_created.clear();
    // The target is an empty document that supplies the layout. The range 1000 ... 1999 serves for
    // its length, from which the stretch of the markers follows.
    m_wave =
        std::unique_ptr<TWave>(NewWaveFromPattern(TSamplePattern(0x40111, 2, c.interleaved, 44100), "t"));
    TRenderedAudioDelivery delivery;
    delivery.target = m_wave.get();
    delivery.first = 1000;
    delivery.last = 1999;
    delivery.notInPlace = true;
    delivery.openResult = c.openResult;
    delivery.renderedFile = MakeFloatFile(2, 2000, Sine);
    delivery.placement = TFilePlacement::DefaultValid();
    delivery.markers = std::make_unique<TWaveMarkerSequence>();
    delivery.markers->InsertSorted(std::make_unique<TMarker>(QString(), QString(), 100));
    delivery.markers->InsertSorted(std::make_unique<TMarker>(QString(), QString(), 900));
    delivery.markerMode = 0;
    TWave* result = TWaveRangeProcessing::DeliverRenderedAudio(delivery).ValueOr(nullptr);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(m_created.size(), 1u);
    EXPECT_EQ(result, m_created[0].get());
    EXPECT_EQ(result->GetLength(), 2000);
    EXPECT_EQ(result->GetFileCount(), c.files);
    EXPECT_EQ(MarkerPositions(*result), c.markers) << "stretched with the audio";
    const TSamples samples = ReadChannels(*result);
    // Every 97th frame is compared, which still shows a shift, since the reference differs from
    // frame to frame. The second channel is used so that a doubled left channel would fail.
    for (int64_t i = 0; i < 2000; i += 97)
      ASSERT_FLOAT_EQ(samples[1][size_t(i)], Sine(1, i)) << i;
    EXPECT_EQ(m_wave->GetLength(), 0) << "the target is left alone";
  }
}

// A new document goes to the windows to be shown when its placement is
// valid: without them it is handed back, and one they refuse (and delete)
// leaves the delivery undone. Only the copy the user waited for brings the
// window to the front.
TEST_F(WaveProcessRangeTest, ANewDocumentIsShownWhereItIsPlacedOrRefusedThere)
{
  // The returned document is taken over by a unique_ptr, since no window here keeps it. After a
  // refusal the result has to be null, because the document was already deleted and a pointer to
  // it would be deleted twice.
  const auto deliver = [this](bool openResult, TFilePlacement placement) {
    m_wave = std::unique_ptr<TWave>(NewWaveFromPattern(TSamplePattern(0x40111, 2, true, 44100), "t"));
    TRenderedAudioDelivery delivery;
    delivery.target = m_wave.get();
    delivery.first = 0;
    delivery.last = 999;
    delivery.notInPlace = true;
    delivery.openResult = openResult;
    delivery.renderedFile = MakeFloatFile(2, 1000, Sine);
    delivery.placement = placement;
    TWave* result = TWaveRangeProcessing::DeliverRenderedAudio(delivery).ValueOr(nullptr);
    return std::make_pair(std::unique_ptr<TWave>(result), delivery.delivered);
  };
  // No slot is connected yet, so nobody takes the document and the caller becomes its owner.
  auto [unshown, kept] = deliver(true, TFilePlacement::DefaultValid());
  ASSERT_TRUE(unshown) << "no window: handed back";
  EXPECT_TRUE(kept);
  unshown.reset();

  std::vector<bool> fronts;
  bool refuse = false;
  // The context object is declared after the variables the lambda refers to, so the connection
  // ends before they are destroyed.
  QObject windows;
  QObject::connect(&TRenderedAudioNotices::Instance(), &TRenderedAudioNotices::SignalShowDocument, &windows,
                   [&](TWave* document, const TFilePlacement& placement, bool bringToFront) {
                     EXPECT_TRUE(placement.IsValid());
                     fronts.push_back(bringToFront);
                     if (refuse)
                       delete document;
                   });
  for (const bool copied : {true, false}) {
    auto [shown, delivered] = deliver(copied, TFilePlacement::DefaultValid());
    EXPECT_TRUE(shown);
    EXPECT_TRUE(delivered);
  }
  // The copied result asks for the front and the file opened directly does not, in the order of
  // the loop above.
  EXPECT_EQ(fronts, (std::vector<bool>{true, false}));
  auto [unplaced, placedNowhere] = deliver(true, TFilePlacement());
  EXPECT_TRUE(unplaced) << "an invalid placement shows nothing";
  EXPECT_EQ(fronts.size(), 2u);

  // From here the slot deletes the document while the delivery is still running, so the delivery
  // has to notice that before it returns.
  refuse = true;
  auto [refused, taken] = deliver(true, TFilePlacement::DefaultValid());
  EXPECT_FALSE(refused);
  EXPECT_FALSE(taken);
}

} // namespace

// The message that ends a rendering is run by the main thread, whichever
// thread posted it, and tells there which document took the audio.
TEST_F(WaveProcessRangeTest, TheEndOfARenderingPostedByAnotherThreadIsDeliveredOnTheMainThread)
{
  m_wave = MakeWave(2, 4000, [](int, int64_t) { return 1.0f; });
  // The delivery is shared between the test and the message, and stays alive while another thread
  // posts it.
  auto delivery = std::make_shared<TRenderedAudioDelivery>();
  delivery->target = m_wave.get();
  delivery->first = 1000;
  delivery->last = 1999;
  delivery->renderedFile = MakeFloatFile(2, 1000, [](int, int64_t) { return 0.5f; });
  delivery->undoable = true;
  delivery->openResult = true;
  delivery->name = "Process";
  // The message lives on this stack and is posted by address, so it has to be executed before the
  // test ends.
  TMessTerminateWaveRendering message(delivery, false);
  std::thread finisher([&message] { TMainThreadVitalMessageManager::PostOrExecute(&message); });
  // After the join the post is certain to have happened, so a pending state means the message was
  // queued and not run on the posting thread.
  finisher.join();
  EXPECT_EQ(message.GetState(), TAbstractMainThreadVitalMessage::kPending)
      << "documents are the main thread's";
  // The test itself runs on the main thread, so this call carries out the delivery.
  TMainThreadVitalMessageManager::ExecutePendingMessages();
  ASSERT_EQ(message.GetState(), TAbstractMainThreadVitalMessage::kExecuted);
  EXPECT_EQ(message.GetResult(), 1);
  EXPECT_EQ(message.Outcome().ValueOr(nullptr), m_wave.get());
  const TSamples samples = ReadChannels(*m_wave);
  // These are the frames on both sides of each edge: 999 and 2000 must be untouched, 1000 and 1999
  // must come from the result.
  for (int64_t i : {int64_t(999), int64_t(1000), int64_t(1999), int64_t(2000)})
    EXPECT_EQ(samples[0][size_t(i)], i >= 1000 && i < 2000 ? 0.5f : 1.0f) << i;
  EXPECT_EQ(m_wave->GetNumUndoableOperations(), 1);
}
