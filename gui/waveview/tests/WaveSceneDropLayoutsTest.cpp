// Audio files of other layouts and formats dropped on the zones of a view:
// the channels the drop point gives, the samples each channel holds after
// the drop, and the one undo step that takes it back.
#include "framework/appkit/TDocManager.h"
#include "gui/waveview/tests/SceneDragAndDrop.h"
#include "gui/waveview/tests/WaveViewFixtures.h"
#include "model/document/TWaveFactory.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/formats/AudioFormats.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace {

using WaveTestAudio::TChannels;

constexpr frame_t kTargetFrames = 44100;
constexpr frame_t kDroppedFrames = 3000;

} // namespace

TEST(WaveSceneDropLayouts, ADroppedFileGoesIntoTheChannelsOfTheDropZone)
{
  InstallAudioFormats();
  TWaveFactory factory;
  TTestWaveEditorPreferences preferences(NoZeroCrossings());
  QTemporaryDir folder;
  struct TCase
  {
    const char* name;
    int targetChannels;
    int band;
    int dy; // from the band's centre line
    int droppedChannels;
    qint32 droppedFormat;
    std::vector<int> takes; // per target channel the dropped channel it takes, -1 for none
  };
  const TCase cases[] = {
      {"stereo, upper half of the left band: the left", 2, 0, -10, 2, kFormatInt24LE, {0, -1}},
      {"stereo, lower half of the left band: both", 2, 0, 10, 2, kFormatInt24LE, {0, 1}},
      {"stereo, lower half of the right band: the right", 2, 1, 10, 2, kFormatFloat32LE, {-1, 1}},
      {"a mono file on the right band: the right", 2, 1, 10, 1, kFormatUnsigned8, {-1, 0}},
      {"a six-channel file into both channels", 2, 0, 10, 6, kFormatInt16LE, {0, 1}},
      {"a stereo file into mono", 1, 0, -10, 2, kFormatInt32LE, {0}},
      // The one band of a six-channel file holds every channel.
      {"six channels, upper half", 6, 0, -10, 2, kFormatInt16LE, {0, 1, 1, 1, 1, 1}},
      {"six channels, lower half", 6, 0, 10, 6, kFormatInt24LE, {0, 1, 2, 3, 4, 5}},
      {"a mono file into six channels", 6, 0, 10, 1, kFormatFloat32LE, {0, 0, 0, 0, 0, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TFileName file =
        WaveTestAudio::WriteGenerated(folder, "dropped.wav", c.droppedChannels, c.droppedFormat,
                                      kDroppedFrames, WaveTestAudio::SourceSample);
    const TChannels dropped = WaveTestAudio::ReadAudioFile(file.qString());
    TViewHarness h(WaveTestAudio::OpenGeneratedWave(WaveTestAudio::NewGeneratedWavePath(), c.targetChannels,
                                                    kFormatInt16LE, kTargetFrames,
                                                    WaveTestAudio::ExactLevel));
    const TChannels before = WaveTestAudio::ReadChannels(h.Doc());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file.qString())});
    const int x = 300;
    const frame_t at = h.At(x);
    DragAndDrop(h.Scene(), data, QPoint(x, h.Scene().GetLayout().centreLine[c.band] + c.dy));

    TChannels expected;
    for (size_t ch = 0; ch < before.size(); ++ch) {
      std::vector<float> channel = before[ch];
      const int from = c.takes[ch];
      if (from >= 0)
        channel.insert(channel.begin() + at, dropped[size_t(from)].begin(), dropped[size_t(from)].end());
      else
        channel.resize(channel.size() + kDroppedFrames, 0.0f); // kept in step with the others
      expected.push_back(std::move(channel));
    }
    WaveTestAudio::ExpectSameSamples(WaveTestAudio::ReadChannels(h.Doc()), expected);
    EXPECT_FALSE(TDocManager::Instance().FindDocument(file)) << "the dropped file is not kept open";
    ASSERT_EQ(h.Doc().GetNumUndoableOperations(), 1);
    ASSERT_TRUE(h.Doc().UndoOperation());
    WaveTestAudio::ExpectSameSamples(WaveTestAudio::ReadChannels(h.Doc()), before);
  }
}
