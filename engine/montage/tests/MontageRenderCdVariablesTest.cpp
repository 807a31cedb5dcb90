// The CD data that a rendering of a montage hands to the texts of its
// files: the montage's for the rendered range (its disc and the CD track
// the range starts), the caller's when it gives its own, and each region's
// own when the regions are rendered one by one; and the formats of its files
// take the metadata of the montage's own.
#include "engine/montage/MontageRenderStart.h"
#include "engine/montage/tests/MontageStreamFixture.h"
#include "engine/render/TRenderOptions.h"
#include "model/audio/EMarkerType.h"
#include "model/file/EAudioFileType.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/RiffMetadata.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace StreamFixture;

namespace {

constexpr int kRate = 44100;
// One second, or 75 CD frames of 588 samples.
constexpr frame_t kTrackLength = 44100;
// 58800 samples, which leaves 14700 samples, 25 CD frames, between the end of one track and the
// start of the next. The tracks start at 0, 58800 and 117600.
constexpr frame_t kTrackStep = 100 * 588; // each track starts on a CD frame

class MontageRenderCdVariables : public ::testing::Test
{
protected:
  // Puts three clips on one track as three CD tracks. The clip name ("Track 1") and the CD-Text
  // title ("Song 1") differ on purpose of the checks: a value taken from the wrong one of the two
  // is noticed. The montage's range is updated last, once the clips and their end extensions are
  // settled.
  MontageRenderCdVariables()
  {
    InstallAudioFormats();
    AddTracks(m_montage, 1);
    const char* isrcs[] = {"DEA120000001", "DEA120000002", "DEA120000003"};
    for (int i = 0; i < 3; ++i) {
      TClip* clip = AddClip(m_montage, m_media, 0, i * kTrackStep, 0, kTrackLength);
      clip->SetName(QStringLiteral("Track %1").arg(i + 1));
      clip->SetEndExtension(0);
      clip->CdTrackInfo().cdText.texts[kCdTextTitle] = QStringLiteral("Song %1").arg(i + 1);
      clip->CdTrackInfo().isrc = QString::fromLatin1(isrcs[i]);
    }
    m_montage.CdData().album.texts[kCdTextTitle] = QStringLiteral("Album");
    m_montage.CdData().album.texts[kCdTextPerformer] = QStringLiteral("Band");
    m_montage.CdData().wizardSettings.ean = "4006381333931";
    m_montage.UpdateRangeFromClips();
  }

  // The scope is what the tests vary: it decides which part of the montage is rendered and so
  // which CD data the job gets. The format info is refreshed after the type is set, as it belongs
  // to that type.
  TRenderOptions Options(int scope)
  {
    TRenderOptions options;
    options.single.ResetToType(kFileTypeWave);
    options.single.RefreshFormatInfo();
    options.folder = TFileName(m_folder.path());
    options.fileTitle = QStringLiteral("mix");
    options.scope = scope;
    return options;
  }

  // A refusal is recorded with its text and an empty job returned, since a fatal assertion cannot
  // be used in a function that returns a value. The caller therefore has to assert the job before
  // it reads from it.
  TRenderJob Prepare(TRenderRequest& request, const TRenderOptions& options)
  {
    TResult<TRenderJob> job = PrepareMontageRender(request, m_montage, options);
    EXPECT_TRUE(job) << (job ? std::string() : job.Error().text.toStdString());
    return job ? job.Value() : TRenderJob();
  }

  // The index counts from 0 while the names count from 1: index 1 expects "Track 2", "Song 2" and
  // the ISRC ending in 2. The ISRC is made by adding one digit, so this holds for indexes up to 8.
  // The album's texts and the EAN are the same whichever track is meant.
  static void ExpectTrack(const TCdTrackVariables& cd, int index)
  {
    SCOPED_TRACE(testing::Message() << "track index " << index);
    EXPECT_EQ(cd.trackIndex, index);
    EXPECT_EQ(cd.trackCount, 3);
    EXPECT_EQ(cd.trackTitle, QStringLiteral("Track %1").arg(index + 1));
    EXPECT_EQ(cd.trackCdText.texts[kCdTextTitle], QStringLiteral("Song %1").arg(index + 1));
    EXPECT_EQ(cd.isrc, QByteArrayLiteral("DEA12000000") + QByteArray::number(index + 1));
    EXPECT_EQ(cd.albumCdText.texts[kCdTextTitle], QStringLiteral("Album"));
    EXPECT_EQ(cd.albumCdText.texts[kCdTextPerformer], QStringLiteral("Band"));
    EXPECT_EQ(cd.upcEan, QByteArray("4006381333931"));
  }

  QTemporaryDir m_folder;
  TMontageKindInstalled m_montages;
  // Declared before the montage so that it is destroyed after it, as the montage's clips play it.
  // Its 50000 frames cover the 44100 that each clip takes.
  TGeneratedMedia m_media{0.0f, 2, 50000, kRate};
  TMontage m_montage{nullptr, TSamplePattern(kFloatFormat, 2, true, kRate), 0, QStringLiteral("Disc")};
};

} // namespace

TEST_F(MontageRenderCdVariables, TheRangeOfTheSecondTrackGivesItsCdDataAndTheDiscs)
{
  // The end is included, so the selection runs from 58800 to 102899, exactly the second clip.
  m_montage.SetSelection(kTrackStep, kTrackStep + kTrackLength - 1, false);
  TRenderRequest request;
  const TRenderJob job = Prepare(request, Options(kRenderSelection));
  ASSERT_TRUE(job);
  ExpectTrack(job->cdVariables, 1);
  // A rendering of one range has one pass, whose CD data are the same as the job's.
  ExpectTrack(job->PassCdVariables(0), 1);

  // The whole disc is no single track: the disc's data and the count only.
  const TRenderJob whole = Prepare(request, Options(kRenderWhole));
  ASSERT_TRUE(whole);
  // An index of -1 stands for no single track, so the track's title stays empty while the album's
  // data are filled in.
  EXPECT_EQ(whole->cdVariables.trackIndex, -1);
  EXPECT_EQ(whole->cdVariables.trackCount, 3);
  EXPECT_TRUE(whole->cdVariables.trackTitle.isEmpty());
  EXPECT_EQ(whole->cdVariables.albumCdText.texts[kCdTextTitle], QStringLiteral("Album"));
}

TEST_F(MontageRenderCdVariables, TheCallersCdDataWinsOverTheMontages)
{
  m_montage.SetSelection(kTrackStep, kTrackStep + kTrackLength - 1, false);
  TRenderRequest request;
  TCdTrackVariables given;
  // An index beyond the montage's three tracks, so it cannot have come from the montage, although
  // the selection is the second track as in the test before.
  given.trackIndex = 7;
  given.trackTitle = QStringLiteral("Given");
  request.cdVariables = given;
  const TRenderJob job = Prepare(request, Options(kRenderSelection));
  ASSERT_TRUE(job);
  EXPECT_EQ(job->cdVariables.trackIndex, 7);
  EXPECT_EQ(job->cdVariables.trackTitle, QStringLiteral("Given"));
  EXPECT_EQ(job->cdVariables.trackCount, -1) << "copied as given, nothing added";
  EXPECT_TRUE(job->cdVariables.albumCdText.IsEmpty());
  // Data given by the caller also keep the job from collecting data for each range.
  EXPECT_TRUE(job->rangeCdVariables.empty());
}

TEST_F(MontageRenderCdVariables, EachRegionPassHasTheCdDataOfItsOwnTrack)
{
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(
        m_montage.CreateMarker(kMarkerCdTrackStart, QStringLiteral("region%1").arg(i + 1), i * kTrackStep));
    // The end marker stands on the first frame after the track: the first clip's last frame is
    // 44099 and its marker is at 44100.
    ASSERT_TRUE(m_montage.CreateMarker(kMarkerCdTrackEnd, QString(), i * kTrackStep + kTrackLength));
  }
  TRenderRequest request;
  TRenderOptions options = Options(kRenderRegions);
  options.regionType = kMarkerCdTrackStart;
  const TRenderJob job = Prepare(request, options);
  ASSERT_TRUE(job);
  // Three pairs of markers give three passes in the order of their positions, so pass 0 must have
  // the data of the first track, and so on.
  ASSERT_EQ(job->GetPassCount(), 3);
  for (int pass = 0; pass < 3; ++pass)
    ExpectTrack(job->PassCdVariables(pass), pass);
}

TEST_F(MontageRenderCdVariables, TheFilesTakeTheMetadataOfTheMontagesOwnFiles)
{
  const QByteArray metadata = RiffMetadata::BuildChunk("<x>ISRC:DEA129999999</x>", "axml");
  // Set on the montage's own output format, which is where a preset that inherits its metadata
  // looks.
  m_montage.Properties().outputFormat.SetMetadata(metadata);
  const struct
  {
    int type;
    int metadataMode;
    QByteArray expected;
  } cases[] = {
      {kFileTypeWave, 2, metadata},          // inherited from the montage
      {kFileTypeAiff, 2, QByteArray()},      // a type that writes no metadata chunks
      {kFileTypeWave, 3, QByteArray("own")}, // the preset's own
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", mode " << c.metadataMode);
    TRenderOptions options = Options(kRenderWhole);
    // The type is set again for each row, as Options has chosen a wave file; the metadata and
    // their mode follow after that.
    options.single.ResetToType(c.type);
    options.single.RefreshFormatInfo();
    options.single.SetMetadataMode(c.metadataMode);
    // The preset has metadata of its own in every row, so the first row shows that mode 2 prefers
    // the montage's, and the second that neither of the two reaches a type without metadata
    // chunks.
    options.single.SetMetadata("own");
    TRenderRequest request;
    const TRenderJob job = Prepare(request, options);
    ASSERT_TRUE(job);
    ASSERT_EQ(job->formats.size(), 1u);
    EXPECT_EQ(job->formats[0].Metadata(), c.expected);
  }
}
