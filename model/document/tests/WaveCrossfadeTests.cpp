/*
 * Pastes one document into another with a crossfade and compares the result, sample by sample,
 * with a plain calculation made in the test. The expected samples are computed from copies read
 * before the paste, because the paste changes the document in place. The other tests cover the
 * refusals, the Mid/Side mode and a cancel halfway, after which the document must hold its old
 * samples and no undo step.
 */
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TScopedProgress.h"
#include "model/document/FadeShapes.h"
#include "model/document/TWave.h"
#include "model/document/TWavePaste.h"
#include "model/document/tests/WaveTestAudio.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

#include <QTimer>

using namespace WaveTestAudio;

namespace {
// Input of one paste. Both ranges include their last frame, and bit ch of the mask selects
// document channel ch. With start 16, end 31, first 4 and last 39, 16 source frames are mixed in
// and the remaining 20 are inserted, so 64 frames grow to 84.
struct TCrossfadeCase
{
  const char* name;
  int documentChannels, sourceChannels;
  quint64 mask;
  qint32 shape;
  frame_t start, end, first, last;
};

// The document faded out over start ... end plus the source faded in, then
// the rest of the source inserted after end; channels outside the mask keep
// their audio and are padded with silence to the new length.
TChannels ExpectedCrossfade(const TChannels& document, const TChannels& source, const TCrossfadeCase& c)
{
  const frame_t length = c.end - c.start + 1;
  TChannels result = document;
  size_t longest = 0;
  for (size_t ch = 0; ch < result.size(); ++ch) {
    if (c.mask & (1u << ch)) {
      // A mono source feeds every selected channel from its channel 0; otherwise the channels pair
      // up by index.
      const std::vector<float>& from = source[source.size() > 1 ? ch : 0];
      std::vector<float>& out = result[ch];
      for (frame_t j = 0; j < length; ++j) {
        // x starts at 0 and stops short of 1: over 16 frames the last value is 15/16.
        const double x = double(j) / double(length);
        const float fadedOut = GetFadeGain(c.shape, 1 - x) * document[ch][size_t(c.start + j)];
        const float fadedIn = GetFadeGain(c.shape, x) * from[size_t(c.first + j)];
        out[size_t(c.start + j)] = fadedOut * 1.0f + fadedIn * 1.0f;
      }
      // Inserts only what the crossfade has not used up. With first 4 and length 16, source frames
      // 20 to 39 go in after frame 31; with last 19 the test 20 <= 19 fails and nothing is
      // inserted.
      if (c.first + length <= c.last)
        out.insert(out.begin() + c.end + 1, from.begin() + c.first + length, from.begin() + c.last + 1);
    }
    longest = std::max(longest, result[ch].size());
  }
  // A channel outside the mask got no insertion and is shorter by now, so it is filled up to the
  // longest one.
  for (auto& channel : result)
    channel.resize(longest, 0.0f);
  return result;
}

// Installs the audio formats before each test and keeps the message presenter scripted. Members
// are destroyed in reverse order, so m_cleanup runs after the scripted messages are gone.
class WaveCrossfadeTest : public ::testing::Test
{
protected:
  void SetUp() override { InstallAudioFormats(); }

  TCleanup m_cleanup;
  TScriptedMessages m_script;
  // Points into m_script and is initialised from it, so it has to be declared after it.
  TScriptedMessagePresenter* m_messages = m_script.presenter;
};
} // namespace

TEST_F(WaveCrossfadeTest, CrossfadedSamplesAreTheFadedDocumentPlusTheFadedSource)
{
  const TCrossfadeCase cases[] = {
      {"stereo, linear", 2, 2, 3, kFadeLinear, 16, 31, 4, 39},
      {"mono source into both channels", 2, 1, 3, kFadeSinus, 16, 31, 4, 39},
      {"left channel only", 2, 2, 1, kFadeLinear, 16, 31, 4, 39},
      {"mono document", 1, 2, 1, kFadeLog, 16, 31, 4, 39},
      {"source no longer than the crossfade", 2, 2, 3, kFadeLinear, 16, 31, 4, 19},
  };
  for (const TCrossfadeCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = MakeWave(c.documentChannels, 64, DocumentSample);
    auto source = MakeWave(c.sourceChannels, 48, SourceSample);
    const TChannels before = ReadChannels(*document);
    const TChannels expected = ExpectedCrossfade(before, ReadChannels(*source), c);

    ASSERT_TRUE(TWavePaste::PasteAndCrossfade(*document, c.mask, c.start, c.end, c.shape, *source, c.first,
                                              c.last, 0, true));
    ExpectSameSamples(ReadChannels(*document), expected);
    // The fade out, the fade in and the insertion count as one step, so a single undo must bring
    // back every old sample.
    ASSERT_EQ(document->GetNumUndoableOperations(), 1);
    EXPECT_EQ(document->GetLastUndoMemento()->GetName(), "Paste and Crossfade");
    EXPECT_FALSE(document->IsBeingProcessed());

    ASSERT_TRUE(document->UndoOperation());
    ExpectSameSamples(ReadChannels(*document), before);
    ASSERT_TRUE(document->RedoOperation());
    ExpectSameSamples(ReadChannels(*document), expected);
  }
}

TEST_F(WaveCrossfadeTest, MidSideNeedsBothChannelsAndAnEmptyCrossfadeDoesNothing)
{
  TScriptedMessagePresenter* messages = m_messages;
  auto document = MakeWave(2, 64, DocumentSample);
  auto source = MakeWave(2, 48, SourceSample);
  const TChannels before = ReadChannels(*document);

  // The argument before the last is the edit mode, with 1 for Mid/Side; mask 1 selects the left
  // channel alone, which that mode refuses.
  EXPECT_EQ(
      ErrorText(TWavePaste::PasteAndCrossfade(*document, 1, 16, 31, kFadeLinear, *source, 4, 39, 1, true)),
      "This tool can't be used in Mid/Side edit mode, on a single channel");
  // The refusal comes back as the result's error text; no message may have been shown on the way.
  EXPECT_TRUE(messages->Shown().isEmpty());
  // With start and end both 16 the call returns false and leaves neither changed samples nor an
  // undo step.
  EXPECT_FALSE(TWavePaste::PasteAndCrossfade(*document, 3, 16, 16, kFadeLinear, *source, 4, 39, 0, true));
  ExpectSameSamples(ReadChannels(*document), before);
  EXPECT_EQ(document->GetNumUndoableOperations(), 0);

  // With both channels the Mid/Side display crossfades left and right.
  auto reference = MakeWave(2, 64, DocumentSample);
  ASSERT_TRUE(TWavePaste::PasteAndCrossfade(*reference, 3, 16, 31, kFadeLinear, *source, 4, 39, 0, true));
  ASSERT_TRUE(TWavePaste::PasteAndCrossfade(*document, 3, 16, 31, kFadeLinear, *source, 4, 39, 1, true));
  ExpectSameSamples(ReadChannels(*document), ReadChannels(*reference));
}

TEST_F(WaveCrossfadeTest, ACancelAfterTheFadeOutLeavesTheDocumentAsItWas)
{
  auto document = MakeWave(2, 64, DocumentSample);
  auto source = MakeWave(2, 48, SourceSample);
  const TChannels before = ReadChannels(*document);
  // The user cancels once the document has been faded out, while the pasted
  // audio fades in.
  QTimer canceller;
  // An interval of 0 fires whenever events are processed, so the check below gets its turn while
  // the paste is still running.
  canceller.setInterval(0);
  QObject::connect(&canceller, &QTimer::timeout, [&] {
    TScopedProgress* bar = TScopedProgress::Innermost();
    // Frame 24 lies halfway through the crossfade 16 to 31, where a faded sample differs from the
    // old one. The change therefore tells that the fade out has reached the document, and
    // cancelling earlier would not test the way back.
    if (bar && ReadChannels(*document)[0][24] != before[0][24])
      bar->Cancel();
  });
  canceller.start();
  EXPECT_FALSE(TWavePaste::PasteAndCrossfade(*document, 3, 16, 31, kFadeLinear, *source, 4, 39, 0, true));
  canceller.stop();
  ExpectSameSamples(ReadChannels(*document), before);
  EXPECT_EQ(document->GetNumUndoableOperations(), 0);
  EXPECT_FALSE(document->IsBeingProcessed());
}
