/*
 * Plays small Wave files through PlayAudioFile and reads regions with GetAudioRegionsOfFile, with
 * a fake player in place of real playback. TSetup installs the formats and puts TPlayer into
 * g_wavePlayerHook; the fake notes what it was asked to start and how often to stop, and the tests
 * compare that with the returned status and duration. Since the fake also remembers the started
 * document as current, a second request for the same file finds it playing. Documents opened on
 * the way stay in the shared TDocManager, so each test needs a TSetup of its own to clear them
 * away.
 */
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocManager.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/audio/TMarker.h"
#include "model/document/AudioFileRequests.h"
#include "model/document/TMarkerCompanionFile.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/tests/WaveFixtures.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace {
constexpr int kRate = 44100;

// The format chunk describes 16-bit stereo PCM at kRate, so 2 * kRate frames last two seconds. A
// failed write is recorded as a test failure, but the name is still returned.
TFileName WriteWave(const QTemporaryDir& folder, const char* name, int frames)
{
  const TFileName file(folder.filePath(name));
  EXPECT_TRUE(TTestEnvironment::WriteFile(
      file.qString(),
      WaveFile(RawChunk("fmt ", FmtPayload(1, 2, kRate, 16)) + RawChunk("data", PcmData(frames)))));
  return file;
}

// Holds a first frame and a count, unlike TFrameRange, whose last frame is inclusive: the range
// (0, 44099) becomes a start at 0 with 44100 frames.
struct TStart
{
  EPlayKind kind;
  frame_t first;
  frame_t count;
  bool operator==(const TStart&) const = default;
};

struct TPlayer : IWavePlayerHook
{
  TAudioObject* current = nullptr;
  int stops = 0;
  std::optional<TStart> started;
  TAudioObject* GetCurrentDocument() const override { return current; }
  void StopPlayback() override { ++stops; }
  TStatus StartPlayback(TAudioObject& document, EPlayKind kind, frame_t first, frame_t count) override
  {
    started = TStart{kind, first, count};
    // From here on GetCurrentDocument reports this document, which is how a later kUnlessPlaying
    // request can find the file playing.
    current = &document;
    return {};
  }
};

struct TSetup
{
  TSetup() { InstallAudioFormats(); }
  ~TSetup()
  {
    // A copy of the list, so that the loop does not depend on what deleting a document does to the
    // manager's own list. The members are destroyed after this body, so the hook, the factory and
    // the folder still exist while the documents go.
    const QList<TDocument*> documents = TDocManager::Instance().Documents();
    for (TDocument* document : documents)
      if (dynamic_cast<TWave*>(document))
        delete document;
    TAudioFile::DeletePendingAudioFiles();
  }
  QTemporaryDir folder;
  TWaveFactory factory;
  TPlayer player;
  // Has to follow player: members are destroyed in reverse order, so the hook is released while
  // the player it points at still exists.
  TScopedHook<THook<IWavePlayerHook>> playerInstalled{g_wavePlayerHook, &player};
};
} // namespace

TEST(AudioFileRequests, PlayingAFileOrARangeOfItReportsTheDuration)
{
  // A tenth of a second of pre-roll and post-roll, of which the options
  // take those they ask for.
  const TRollTimes kRolls{100, 100};
  TSetup setup;
  const TFileName name = WriteWave(setup.folder, "two-seconds.wav", 2 * kRate);
  const struct
  {
    std::optional<TFrameRange> range;
    EPlayRangeOptions options;
    TStart started;
    // In milliseconds. A roll of 100 ms is 4410 frames, so the range from 44100 with pre-roll
    // starts at 39690 and has 48510 frames, which is 1100 ms.
    frame_t duration;
  } cases[] = {
      {TFrameRange(0, 44099), EPlayRangeOption::kRangeOnly, {EPlayKind::kRange, 0, 44100}, 1000},
      {TFrameRange(0, 44099), {}, {EPlayKind::kFromHintToEnd, 0, 88200}, 2000},
      {{}, {}, {EPlayKind::kFromHintToEnd, 0, 88200}, 2000},
      {TFrameRange(44100, 88199),
       EPlayRangeOption::kRangeOnly | EPlayRangeOption::kPreRoll,
       {EPlayKind::kRange, 39690, 48510},
       1100},
      // The post-roll stops at the end of the file.
      {TFrameRange(0, 44099),
       EPlayRangeOption::kRangeOnly | EPlayRangeOption::kPostRoll,
       {EPlayKind::kRange, 0, 48510},
       1100},
      {TFrameRange(44100, 88199),
       EPlayRangeOption::kRangeOnly | EPlayRangeOption::kPostRoll,
       {EPlayKind::kRange, 44100, 44100},
       1000},
      // An empty range plays the whole file but reports nothing.
      {TFrameRange(100, 50), EPlayRangeOption::kRangeOnly, {EPlayKind::kFromHintToEnd, 0, 88200}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.options) << " " << c.duration);
    // Both are cleared so that a case neither passes on the start of the case before nor finds a
    // document already playing.
    setup.player.started.reset();
    setup.player.current = nullptr;
    frame_t duration = -1;
    EXPECT_TRUE(PlayAudioFile(name, EPlayFileMode::kAnew, c.range ? &*c.range : nullptr, c.options, &duration,
                              kRolls));
    EXPECT_EQ(setup.player.started, c.started);
    EXPECT_EQ(duration, c.duration);
  }
  // The document opened for it is left for the document manager to close.
  auto* wave = dynamic_cast<TWave*>(TDocManager::Instance().FindDocument(name));
  ASSERT_TRUE(wave);
  EXPECT_TRUE(wave->HasLimitedLife());
  EXPECT_TRUE(wave->GetLimitedLifeFlag());
}

TEST(AudioFileRequests, AFileAlreadyPlayingGoesOnUnlessAskedToStartAgain)
{
  TSetup setup;
  const TFileName name = WriteWave(setup.folder, "take.wav", 1000);
  ASSERT_TRUE(PlayAudioFile(name, EPlayFileMode::kAnew, nullptr, {}, nullptr));
  ASSERT_TRUE(setup.player.started);
  // Only the change from here on counts, whether or not the first request stopped anything.
  const int stops = setup.player.stops;
  setup.player.started.reset();

  frame_t duration = -1;
  EXPECT_TRUE(PlayAudioFile(name, EPlayFileMode::kUnlessPlaying, nullptr, {}, &duration));
  EXPECT_FALSE(setup.player.started);
  EXPECT_EQ(setup.player.stops, stops);
  EXPECT_EQ(duration, 0);

  EXPECT_TRUE(PlayAudioFile(name, EPlayFileMode::kAnew, nullptr, {}, &duration));
  EXPECT_TRUE(setup.player.started);
  EXPECT_EQ(setup.player.stops, stops + 1);
  // 1000 frames at 44100 Hz last 22.67 ms; the fraction is dropped.
  EXPECT_EQ(duration, 22);
}

TEST(AudioFileRequests, FilesThatCannotBePlayed)
{
  TSetup setup;
  frame_t duration = -1;
  const QString missing = setup.folder.filePath("missing.wav");
  const TStatus notThere = PlayAudioFile(TFileName(missing), EPlayFileMode::kAnew, nullptr, {}, &duration);
  ASSERT_FALSE(notThere);
  EXPECT_TRUE(notThere.Error().text.contains("\"" + missing + "\"")) << notThere.Error().text.toStdString();
  EXPECT_EQ(notThere.Error().systemError, ENOENT);
  // The -1 set above is overwritten even though the request failed.
  EXPECT_EQ(duration, 0);

  const TFileName text(setup.folder.filePath("notes.txt"));
  {
    // The inner block closes the file, so its bytes are on disk before it is played.
    QFile out(text.qString());
    out.open(QIODevice::WriteOnly);
    out.write(QByteArray(4000, 'x'));
  }
  const TStatus notAudio = PlayAudioFile(text, EPlayFileMode::kAnew, nullptr, {}, &duration);
  ASSERT_FALSE(notAudio);
  EXPECT_TRUE(notAudio.Error().text.contains(text.qString())) << notAudio.Error().text.toStdString();

  // An empty file plays nothing and leaves no document open.
  const TFileName empty = WriteWave(setup.folder, "empty.wav", 0);
  EXPECT_TRUE(PlayAudioFile(empty, EPlayFileMode::kAnew, nullptr, {}, &duration));
  // Nothing has reset the player since the test began, so this covers the two refused files as
  // well.
  EXPECT_FALSE(setup.player.started);
  EXPECT_FALSE(TDocManager::Instance().FindDocument(empty));

  // A document the user has open stays as it is.
  const TFileName open = WriteWave(setup.folder, "open.wav", 1000);
  // Declared after setup, so the document is deleted before the destructor of TSetup walks the
  // open documents; the other way round it would be deleted twice.
  std::unique_ptr<TDocument> document(
      setup.factory.CreateFromFile(open, nullptr, 0, false, nullptr).ValueOr(nullptr));
  ASSERT_TRUE(document);
  EXPECT_TRUE(PlayAudioFile(open, EPlayFileMode::kAnew, nullptr, {}, &duration));
  EXPECT_EQ(setup.player.current, document.get());
  EXPECT_FALSE(document->HasLimitedLife());
}

TEST(AudioFileRequests, RegionsOfAFileComeFromItsMarkers)
{
  TSetup setup;
  const TFileName name = WriteWave(setup.folder, "regions.wav", 10000);
  EXPECT_TRUE(GetAudioRegionsOfFile(name).empty());
  TMarkerSequence markers;
  markers.InsertSorted(std::make_unique<TMarker>("Verse", "", 1000, kMarkerRegionStart));
  markers.InsertSorted(std::make_unique<TMarker>("", "", 3000, kMarkerRegionEnd));
  // No end marker follows, so this region runs to the last of the 10000 frames, 9999.
  markers.InsertSorted(std::make_unique<TMarker>("Chorus", "", 5000, kMarkerRegionStart));
  ASSERT_TRUE(TMarkerCompanionFile::Write(&markers, name, true, false, nullptr));

  const std::vector<TAudioRegion> regions = GetAudioRegionsOfFile(name);
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_EQ(regions[0].name, "Verse");
  EXPECT_EQ(regions[0].start, 1000);
  // The end marker at 3000 stands on the first frame after the region, and the region's end is
  // inclusive.
  EXPECT_EQ(regions[0].end, 2999);
  EXPECT_EQ(regions[1].name, "Chorus");
  EXPECT_EQ(regions[1].end, 9999);
  EXPECT_FALSE(TDocManager::Instance().FindDocument(name)) << "the document opened for it is gone";
  EXPECT_TRUE(GetAudioRegionsOfFile(TFileName(setup.folder.filePath("missing.wav"))).empty());
}
