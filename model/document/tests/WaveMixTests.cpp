/*
 * Mixes a range of one document into another with TWavePaste::MixAudio and compares the outcome
 * with a direct calculation in ExpectedMix. The main test takes each case through mix, undo and
 * redo, and then checks that no temporary files are left. Two further tests break the mix off, by
 * a write that fails and by a cancel, and require samples, length or undo list to be as before.
 * The settings test writes and reads the two gains through a tagged stream.
 */
#include "foundation/core/TException.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TemporaryFolders.h"
#include "foundation/testkit/TFileSizeLimit.h"
#include "framework/appkit/TScopedProgress.h"
#include "model/document/AudioProcessMiscSettings.h"
#include "model/document/TWave.h"
#include "model/document/TWavePaste.h"
#include "model/document/tests/WaveTestAudio.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <QDir>

#include <sys/resource.h>

#include <csignal>

using namespace WaveTestAudio;

namespace {
// The source range includes both of its ends, and position is the target frame where it begins. In
// the masks bit 0 is the left channel and bit 1 the right, so 3 means both.
struct TMixCase
{
  const char* name;
  int targetChannels;
  frame_t targetFrames;
  int sourceChannels;
  frame_t sourceFirst, sourceLast, position;
  quint64 targetMask, sourceMask;
  float destinationGain, sourceGain;
};

// The mix computed directly: target × gain + source × gain over the range,
// the source alone past the target's end, everything else unchanged.
TChannels ExpectedMix(const TChannels& target, const TChannels& source, const TMixCase& c)
{
  const frame_t n = c.sourceLast - c.sourceFirst + 1;
  // A mix may lengthen the target. In the first case 100 frames from 50 reach 150, past the
  // target's 120; a mix that ends earlier keeps the target's length.
  const size_t length = std::max<size_t>(target[0].size(), size_t(c.position + n));
  const bool stereoSource = source.size() > 1;
  TChannels result = target;
  for (size_t ch = 0; ch < result.size(); ++ch) {
    // Done before the mask is tested, because a channel left out of the mix must still grow with
    // silence to the common length.
    result[ch].resize(length, 0.0f);
    if (!(c.targetMask & (1u << ch)))
      continue;
    // A mono source feeds each target channel. With a stereo source, channel 0 takes the left if
    // the mask has it, else the right, and channel 1 the reverse. Mask 2 thus sends the right
    // channel to both, and a mono document with mask 3 gets the left one, not a sum.
    const size_t from = !stereoSource ? 0
                        : ch == 0     ? ((c.sourceMask & 1) ? 0 : 1)
                                      : ((c.sourceMask & 2) ? 1 : 0);
    for (frame_t i = 0; i < n; ++i) {
      const size_t at = size_t(c.position + i);
      const float own = at < target[ch].size() ? target[ch][at] * c.destinationGain : 0.0f;
      result[ch][at] = own + source[from][size_t(c.sourceFirst + i)] * c.sourceGain;
    }
  }
  return result;
}
} // namespace

TEST(WaveMix, MixedSamplesAreTheScaledSumAndUndoRestoresThem)
{
  const QDir temporaryFolder(GetTempPathNot(TFileName(), true));
  const qsizetype temporaryFiles = temporaryFolder.entryList(QDir::Files | QDir::Hidden).size();
  // The last case mixes 50000 frames at 5000 and so grows the target from 40000 to 55000.
  const TMixCase cases[] = {
      {"grows past the end", 2, 120, 2, 0, 99, 50, 3, 3, 0.5f, 0.25f},
      {"mono source into both channels", 2, 500, 1, 10, 209, 100, 3, 1, 1.0f, 1.0f},
      {"gains 0 and 1 replace the range", 2, 500, 2, 10, 209, 100, 3, 3, 0.0f, 1.0f},
      {"right channel only", 2, 500, 2, 10, 209, 100, 2, 3, 1.0f, 0.5f},
      {"source right into both", 2, 500, 2, 10, 209, 100, 3, 2, 1.0f, 1.0f},
      {"mono document", 1, 500, 2, 10, 209, 0, 1, 3, 0.75f, 0.75f},
      // Blocks of a temporary file on disk, past several buffer blocks.
      {"long mix through a temporary file", 2, 40000, 2, 1000, 50999, 5000, 3, 3, 0.5f, 0.5f},
  };
  for (const TMixCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto target = MakeWave(c.targetChannels, c.targetFrames, DocumentSample);
    auto source = MakeWave(c.sourceChannels, c.sourceLast + 1, SourceSample);
    // Read before the mix, since MixAudio changes the target in place. The same copy later proves
    // the undo.
    const TChannels before = ReadChannels(*target);
    const TChannels expected = ExpectedMix(before, ReadChannels(*source), c);

    ASSERT_TRUE(TWavePaste::MixAudio(*target, c.targetMask, c.position, *source, c.sourceMask,
                                     c.destinationGain, c.sourceGain, c.sourceFirst, c.sourceLast, true,
                                     true));
    ASSERT_EQ(target->GetLength(), frame_t(expected[0].size()));
    ExpectSameSamples(ReadChannels(*target), expected);
    EXPECT_EQ(target->GetSelection(), (TFrameRange{c.position, c.position + c.sourceLast - c.sourceFirst}));
    // New samples and added length form one operation, so a single undo restores both.
    ASSERT_EQ(target->GetNumUndoableOperations(), 1);

    ASSERT_TRUE(target->UndoOperation());
    EXPECT_EQ(target->GetLength(), c.targetFrames);
    ExpectSameSamples(ReadChannels(*target), before);
    ASSERT_TRUE(target->RedoOperation());
    ExpectSameSamples(ReadChannels(*target), expected);
  }
  // The documents of the loop are gone by now. Their files have to be deleted before the folder is
  // counted again.
  TAudioFile::DeletePendingAudioFiles();
  EXPECT_EQ(temporaryFolder.entryList(QDir::Files | QDir::Hidden).size(), temporaryFiles)
      << "the mixed audio goes with the documents";
}

TEST(WaveMix, SettingsKeepTheGainsAndDefaultToOne)
{
  // A reference to the shared settings, so each read below shows up in it at once.
  TAudioProcessMiscSettings& settings = AudioProcessMiscSettings();
  settings = {0.5f, 0.125f};
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "General");
  WriteAudioProcessMiscSettings(out);
  // Puts the defaults back, so that the values checked next must come from the stream.
  settings = {};

  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  ReadAudioProcessMiscSettings(in);
  EXPECT_EQ(settings.mixDestGain, 0.5f);
  EXPECT_EQ(settings.mixClipboardGain, 0.125f);

  TTaggedOutputStream partial(TTaggedStream::kBinaryMode, "General");
  partial.SetValue(0.25f, "mixClipboardGain");
  TTaggedInputStream missing(TTaggedStream::kBinaryMode, partial.GetAsByteArray());
  ReadAudioProcessMiscSettings(missing);
  // The stream has no value for this gain. It returns to 1 instead of keeping the 0.5 of the read
  // before.
  EXPECT_EQ(settings.mixDestGain, 1.0f);
  EXPECT_EQ(settings.mixClipboardGain, 0.25f);
  // The settings outlive the test, so they are left at their defaults.
  settings = {};
}

TEST(WaveMix, AFullDiskLeavesTheDocumentAsItWas)
{
  TCleanup cleanup;
  auto target = MakeWave(2, 40000, DocumentSample);
  auto source = MakeWave(2, 60000, SourceSample);
  const TChannels before = ReadChannels(*target);

  bool thrown = false;
  {
    // At one byte a sample the 60000 stereo frames would already take 120000 bytes, more than the
    // 65536 allowed. The documents are made before the limit applies, and the inner block lifts it
    // before the samples are read back.
    TFileSizeLimit limit(64 * 1024);
    try {
      TWavePaste::MixAudio(*target, 3, 1000, *source, 3, 1.0f, 1.0f, 0, 59999, true, true);
    } catch (const TException& e) {
      // Either the disk-full code or any message will do, as the error may be reported in both
      // ways.
      thrown = e.GetCode() == TException::kDiskFullCode || !e.GetMessage().isEmpty();
    }
  }

  EXPECT_TRUE(thrown);
  EXPECT_EQ(target->GetLength(), 40000);
  ExpectSameSamples(ReadChannels(*target), before);
  EXPECT_EQ(target->GetNumUndoableOperations(), 0);
  // The exception must not leave the document locked as being processed.
  EXPECT_FALSE(target->IsBeingProcessed());
}

TEST(WaveMix, ACancelLeavesTheDocumentAsItWas)
{
  TCleanup cleanup;
  auto target = MakeWave(2, 10000, DocumentSample);
  auto source = MakeWave(2, 10000, SourceSample);
  const TChannels before = ReadChannels(*target);
  // The timer fires when events are next handled, which has to happen inside MixAudio while its
  // progress is open. With no progress open the callback does nothing.
  QTimer::singleShot(0, [] {
    if (TScopedProgress* bar = TScopedProgress::Innermost())
      bar->Cancel();
  });
  // A cancel is reported by the return value, not by an exception as with the failed write.
  EXPECT_FALSE(TWavePaste::MixAudio(*target, 3, 0, *source, 3, 1.0f, 1.0f, 0, 9999, true, true));
  ExpectSameSamples(ReadChannels(*target), before);
  EXPECT_EQ(target->GetNumUndoableOperations(), 0);
  EXPECT_FALSE(target->IsBeingProcessed());
}
