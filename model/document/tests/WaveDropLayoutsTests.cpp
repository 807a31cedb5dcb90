// Audio dropped between files of unlike layouts, sample formats and rates:
// which source channel each target channel takes, the samples after the
// drop and after its undo and redo, and the drops that are declined or
// refused before either file changes.
#include "framework/appkit/tests/TTestDocumentView.h"
#include "model/document/AudioClipboard.h"
#include "model/document/TWave.h"
#include "model/document/TWavePaste.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/document/tests/WaveHookAnswers.h"
#include "model/document/tests/WaveTestAudio.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <vector>

using namespace WaveTestAudio;

namespace {

constexpr frame_t kTargetFrames = 2000;
constexpr frame_t kSourceFrames = 800;
const TFrameRange kDragged{100, 349};
constexpr frame_t kDropAt = 700;

struct TLayout
{
  int channels;
  qint32 format;
  int rate = 44100;
};

struct TDropCase
{
  const char* name;
  TLayout source;
  quint64 sourceChannels;
  TLayout target;
  quint64 targetChannels;
  // Per target channel the source channel it takes, -1 for none (it is
  // only padded with silence to the new length).
  std::vector<int> takes;
};

// The target's channels after the dragged range went in where `takes` says.
TChannels ExpectedTarget(const TChannels& before, const TChannels& source, const std::vector<int>& takes)
{
  const frame_t length = kDragged.Length();
  TChannels expected;
  for (size_t c = 0; c < before.size(); ++c) {
    std::vector<float> channel = before[c];
    if (takes[c] >= 0) {
      const std::vector<float>& from = source[size_t(takes[c])];
      channel.insert(channel.begin() + kDropAt, from.begin() + kDragged.first,
                     from.begin() + kDragged.last + 1);
    } else {
      channel.resize(channel.size() + size_t(length), 0.0f);
    }
    expected.push_back(std::move(channel));
  }
  return expected;
}

// The source's channels once the dragged range was cut out of the masked
// ones: shorter when every channel lost it, else padded with silence to the
// others' length.
TChannels ExpectedSource(const TChannels& before, quint64 cutChannels)
{
  TChannels expected = before;
  size_t length = 0;
  for (size_t c = 0; c < expected.size(); ++c) {
    std::vector<float>& channel = expected[c];
    if (cutChannels & (quint64(1) << c))
      channel.erase(channel.begin() + kDragged.first, channel.begin() + kDragged.last + 1);
    length = std::max(length, channel.size());
  }
  for (std::vector<float>& channel : expected)
    channel.resize(length, 0.0f);
  return expected;
}

// One undo step takes the document back to before, and redo to after.
void ExpectOneStepUndoesExactly(TWave& document, const TChannels& before, const TChannels& after)
{
  EXPECT_EQ(document.GetNumUndoableOperations(), 1);
  ASSERT_TRUE(document.UndoOperation());
  ExpectSameSamples(ReadChannels(document), before);
  ASSERT_TRUE(document.RedoOperation());
  ExpectSameSamples(ReadChannels(document), after);
}

class WaveDropLayouts : public ::testing::Test
{
protected:
  WaveDropLayouts() { InstallAudioFormats(); }
  ~WaveDropLayouts() override { ClearAudioClipboard(); }

  std::unique_ptr<TWave> Target(const TLayout& layout)
  {
    return OpenGenerated(m_folder, "target.wav", layout.channels, layout.format, kTargetFrames,
                         DocumentSample, layout.rate);
  }
  std::unique_ptr<TWave> Source(const TLayout& layout)
  {
    return OpenGenerated(m_folder, "source.wav", layout.channels, layout.format, kSourceFrames, SourceSample,
                         layout.rate);
  }

  TScriptedMessages m_messages;
  TCleanup m_cleanup;
  QTemporaryDir m_folder;
  TTestWaveEditorPreferences m_preferences;
};

const TLayout kMono16{1, kFormatInt16LE};
const TLayout kStereo16{2, kFormatInt16LE};
const TLayout kSix16{6, kFormatInt16LE};

const TDropCase kCases[] = {
    {"mono into both channels of stereo", kMono16, 0x1, kStereo16, 0x3, {0, 0}},
    {"mono into the right channel", kMono16, 0x1, kStereo16, 0x2, {-1, 0}},
    {"stereo into mono: the left", kStereo16, 0x3, kMono16, 0x1, {0}},
    {"the right channel into mono", kStereo16, 0x2, kMono16, 0x1, {1}},
    {"the right channel into the left", kStereo16, 0x2, kStereo16, 0x1, {1, -1}},
    {"stereo into six: the right fills the rest", kStereo16, 0x3, kSix16, 0x3F, {0, 1, 1, 1, 1, 1}},
    {"mono into six", kMono16, 0x1, kSix16, 0x3F, {0, 0, 0, 0, 0, 0}},
    {"six into stereo: the first two", kSix16, 0x3F, kStereo16, 0x3, {0, 1}},
    {"channels 3 and 5 of six into stereo", kSix16, 0x14, kStereo16, 0x3, {2, 4}},
    {"six into mono", kSix16, 0x3F, kMono16, 0x1, {0}},
    {"8-bit stereo into 16-bit stereo", {2, kFormatUnsigned8}, 0x3, kStereo16, 0x3, {0, 1}},
    {"24-bit mono into 16-bit stereo", {1, kFormatInt24LE}, 0x1, kStereo16, 0x3, {0, 0}},
    {"32-bit six into 16-bit stereo", {6, kFormatInt32LE}, 0x3F, kStereo16, 0x3, {0, 1}},
    {"float stereo into 16-bit six", {2, kFormatFloat32LE}, 0x3, kSix16, 0x3F, {0, 1, 1, 1, 1, 1}},
    {"16-bit stereo into 8-bit mono", kStereo16, 0x3, {1, kFormatUnsigned8}, 0x1, {0}},
};

} // namespace

// A copy leaves the source alone; the target holds the source's own samples
// (not requantised to its format) in the channels the rules give.
TEST_F(WaveDropLayouts, ACopyGivesEachTargetChannelItsSourceChannel)
{
  for (const TDropCase& c : kCases) {
    SCOPED_TRACE(c.name);
    auto target = Target(c.target);
    auto source = Source(c.source);
    const TChannels before = ReadChannels(*target);
    const TChannels from = ReadChannels(*source);

    ASSERT_TRUE(TWavePaste::InsertAudioAt(*source, Qt::CopyAction, c.sourceChannels, kDragged, *target,
                                          c.targetChannels, kDropAt, false));
    const TChannels after = ExpectedTarget(before, from, c.takes);
    ExpectSameSamples(ReadChannels(*target), after);
    EXPECT_EQ(target->GetLength(), kTargetFrames + kDragged.Length());
    EXPECT_EQ(target->GetSelection(), TFrameRange(kDropAt, kDropAt + kDragged.Length() - 1));
    EXPECT_EQ(LatestUndoStepName(*target), "Insert Audio");
    ExpectSameSamples(ReadChannels(*source), from);
    EXPECT_EQ(source->GetNumUndoableOperations(), 0);
    ExpectOneStepUndoesExactly(*target, before, after);
    target.reset();
    source.reset();
    TAudioFile::DeletePendingAudioFiles();
  }
}

// A move out of another file puts the same channels into the target and
// cuts exactly the dragged channels out of the source; each file undoes in
// one step.
TEST_F(WaveDropLayouts, AMoveBetweenUnlikeFilesCutsTheDraggedChannelsOnly)
{
  for (const TDropCase& c : kCases) {
    SCOPED_TRACE(c.name);
    auto target = Target(c.target);
    auto source = Source(c.source);
    const TChannels before = ReadChannels(*target);
    const TChannels from = ReadChannels(*source);

    ASSERT_TRUE(TWavePaste::InsertAudioAt(*source, Qt::MoveAction, c.sourceChannels, kDragged, *target,
                                          c.targetChannels, kDropAt, false));
    const TChannels after = ExpectedTarget(before, from, c.takes);
    ExpectSameSamples(ReadChannels(*target), after);
    const TChannels left = ExpectedSource(from, c.sourceChannels);
    ExpectSameSamples(ReadChannels(*source), left);
    EXPECT_EQ(LatestUndoStepName(*source), "Cut");
    ExpectOneStepUndoesExactly(*target, before, after);
    ExpectOneStepUndoesExactly(*source, from, left);
    target.reset();
    source.reset();
    ClearAudioClipboard();
    TAudioFile::DeletePendingAudioFiles();
  }
}

// Another rate is asked about once, before anything changes, whatever the
// layouts; "Yes" inserts the samples as they are.
TEST_F(WaveDropLayouts, AnotherSampleRateIsAskedAboutOnceBeforeAnythingChanges)
{
  struct TRateCase
  {
    const char* name;
    TLayout source, target;
    std::vector<int> takes;
  };
  const TRateCase cases[] = {
      {"48 kHz mono into 44.1 kHz stereo", {1, kFormatInt16LE, 48000}, kStereo16, {0, 0}},
      {"22.05 kHz six into 44.1 kHz mono", {6, kFormatFloat32LE, 22050}, kMono16, {0}},
      {"44.1 kHz stereo into 96 kHz six", kStereo16, {6, kFormatInt24LE, 96000}, {0, 1, 1, 1, 1, 1}},
  };
  for (const TRateCase& c : cases)
    for (const Qt::DropAction action : {Qt::CopyAction, Qt::MoveAction})
      for (const TMessageButton answer : {kMessageNo, kMessageYes}) {
        SCOPED_TRACE(testing::Message() << c.name << ", action " << action << ", answer " << answer);
        auto target = Target(c.target);
        auto source = Source(c.source);
        const TChannels before = ReadChannels(*target);
        const TChannels from = ReadChannels(*source);
        const quint64 all = (quint64(1) << c.source.channels) - 1;
        m_messages.questions.Expect(TQuestion::EButtons::kYesNo, "different sample rate",
                                    answer == kMessageYes);

        const TStatus done = TWavePaste::InsertAudioAt(*source, action, all, kDragged, *target,
                                                       (quint64(1) << c.target.channels) - 1, kDropAt, false);
        EXPECT_EQ(done.IsOk(), answer == kMessageYes);
        EXPECT_TRUE(done.IsOk() || done.Error().cancelled) << "a declined question is a cancel";
        EXPECT_EQ(m_messages.questions.PendingSteps(), 0) << "asked once";
        if (answer == kMessageNo) {
          ExpectSameSamples(ReadChannels(*target), before);
          ExpectSameSamples(ReadChannels(*source), from);
          EXPECT_EQ(target->GetNumUndoableOperations() + source->GetNumUndoableOperations(), 0);
        } else {
          ExpectSameSamples(ReadChannels(*target), ExpectedTarget(before, from, c.takes));
          EXPECT_EQ(target->GetSampleRate(), c.target.rate) << "the target keeps its rate";
          ExpectSameSamples(ReadChannels(*source),
                            action == Qt::MoveAction ? ExpectedSource(from, all) : from);
        }
        target.reset();
        source.reset();
        ClearAudioClipboard();
        TAudioFile::DeletePendingAudioFiles();
      }
}

// In the Mid/Side display one channel of a stereo file takes no audio: the
// drop is refused with a message and neither file changes, also on a move.
TEST_F(WaveDropLayouts, OneChannelOfAStereoFileInTheMidSideDisplayIsRefused)
{
  // The target's current view (deleted with it) shows the Mid/Side display.
  const auto showMidSide = [](TWave& document) {
    document.ViewRequests().SetViewShowsMidSide(new TTestDocumentView(&document), true);
  };
  for (const TLayout& from : {kMono16, kStereo16, kSix16})
    for (const Qt::DropAction action : {Qt::CopyAction, Qt::MoveAction})
      for (const quint64 into : {quint64(0x1), quint64(0x2)}) {
        SCOPED_TRACE(testing::Message()
                     << from.channels << " channels, action " << action << ", into " << into);
        auto target = Target(kStereo16);
        showMidSide(*target);
        auto source = Source(from);
        const TChannels before = ReadChannels(*target);
        const TChannels fromSamples = ReadChannels(*source);
        EXPECT_EQ(ErrorText(TWavePaste::InsertAudioAt(*source, action, 0x1, kDragged, *target, into, kDropAt,
                                                      false)),
                  "It is not allowed to paste audio in a Mid or Side channel.");
        ExpectSameSamples(ReadChannels(*target), before);
        ExpectSameSamples(ReadChannels(*source), fromSamples);
        EXPECT_EQ(target->GetNumUndoableOperations() + source->GetNumUndoableOperations(), 0);
        target.reset();
        source.reset();
        TAudioFile::DeletePendingAudioFiles();
      }
  // Both channels take the drop as ever.
  auto target = Target(kStereo16);
  showMidSide(*target);
  auto source = Source(kMono16);
  EXPECT_TRUE(
      TWavePaste::InsertAudioAt(*source, Qt::CopyAction, 0x1, kDragged, *target, 0x3, kDropAt, false));
  EXPECT_EQ(target->GetLength(), kTargetFrames + kDragged.Length());
}
