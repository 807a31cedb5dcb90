/*
 * Checks when a link counts as resolved, which candidates fit, how the link list behaves in its
 * two modes, and what MakeCandidate makes of different files. The plain tests work on records in
 * memory, so their file names need not exist. The fixture tests write files into a folder of their
 * own and pass the paths to MakeCandidate. Montage patterns come from a small reader installed for
 * one scope, so the same file can be tried without and with it.
 */
#include "model/formats/AudioFormats.h"
#include "model/medialinks/MediaFileCandidates.h"
#include "model/medialinks/MontageSamplePatternHook.h"
#include "model/medialinks/tests/MediaLinksFixture.h"

#include <gtest/gtest.h>

using namespace MediaLinksFixture;

TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}

namespace {

// Builds an audio record without touching the disk. Only the name, the channels and the rate vary,
// because the last two are what IsCompatible compares.
TMediaFileInfo Candidate(const QString& name, int channels, int rate)
{
  return TMediaFileInfo(TFileName(name), EMediaType::kAudio, TSamplePattern(0, channels, true, rate));
}

class MediaFileCandidateTest : public ::testing::Test
{
protected:
  // Must run before a test opens a wave file; once for the whole suite is enough.
  static void SetUpTestSuite() { InstallAudioFormats(); }
  void SetUp() override
  {
    m_folder = TTestEnvironment::NewFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  QString m_folder;
};

// Answers the pattern of montage files named "good.mon".
class TMontageHeaders : public IMontageSamplePatternHook
{
public:
  bool ReadSamplePatternFromFile(const TFileName& name, TSamplePattern& pattern) override
  {
    // The title without its extension decides, so good.mon is answered and bad.mon refused; the
    // file's content plays no part.
    if (name.GetTitleQ() != "good")
      return false;
    pattern = TSamplePattern(0, 6, true, 96000);
    return true;
  }
};

} // namespace

TEST(MediaFileLinkTest, AChoiceCountsOnlyWithinTheCandidatesAndMinusOneNever)
{
  struct TCase
  {
    int candidates;
    qint32 chosen;
    bool resolved;
  } cases[] = {{0, -1, false}, {0, 0, false}, {2, -1, false}, {2, 2, false}, {2, 1, true}, {1, 0, true}};
  // The edges are an index equal to the count (0 of 0, 2 of 2), which is already outside, and -1,
  // which as an unsigned number is 4294967295 and so larger than either list.
  for (const TCase& test : cases) {
    TMediaFileLink link = MissingAudio("/gone/a.wav", 2, 44100);
    for (int i = 0; i < test.candidates; ++i)
      link.candidates.push_back(Candidate(QString("/new/%1/a.wav").arg(i), 2, 44100));
    link.chosen = test.chosen;
    EXPECT_EQ(link.IsResolved(), test.resolved) << test.candidates << " candidates, chosen " << test.chosen;
    EXPECT_EQ(link.ChosenCandidate() != nullptr, test.resolved);
  }
}

TEST(MediaFileLinkTest, AudioCandidatesMustMatchChannelsAndRateOtherMediaAlwaysFit)
{
  const TMediaFileLink audio = MissingAudio("/gone/a.wav", 2, 44100);
  EXPECT_TRUE(audio.IsCompatible(Candidate("/x/a.wav", 2, 44100)));
  // The bit format does not matter.
  EXPECT_TRUE(audio.IsCompatible(TMediaFileInfo(TFileName("/x/a.wav"), EMediaType::kAudio,
                                                TSamplePattern(0x40000 | 0x10 | 0x1, 2, true, 44100))));
  EXPECT_FALSE(audio.IsCompatible(Candidate("/x/a.wav", 1, 44100)));
  EXPECT_FALSE(audio.IsCompatible(Candidate("/x/a.wav", 2, 48000)));
  // The cast gives a kind other than audio, so IsCompatible answers true before it looks at the
  // patterns; the candidate's 1 channel at 8000 is never compared.
  TMediaFileLink video(TMediaFileInfo(TFileName("/gone/clip.mov"), EMediaType(7), TSamplePattern()));
  EXPECT_TRUE(video.IsCompatible(Candidate("/x/clip.mov", 1, 8000)));
}

TEST(MediaFileLinkTest, TheFirstReadingCollectsTheSecondAppliesTheFirstChoiceOfThatName)
{
  TMediaFileLinkList list;
  EXPECT_EQ(list.Mode(), TMediaFileLinkList::EMode::kCollect);
  const TMediaFileInfo first = Candidate("/gone/take.wav", 2, 44100);
  const TMediaFileInfo other = Candidate("/gone/voice.wav", 1, 48000);
  EXPECT_TRUE(list.MediaFileNotFound(first).IsEmpty());
  EXPECT_TRUE(list.MediaFileNotFound(other).IsEmpty());
  EXPECT_TRUE(list.MediaFileNotFound(first).IsEmpty()); // met again: a second link, as the reader meets it
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list[1].reference.fileName, other.fileName);
  EXPECT_EQ(list[0].chosen, -1);
  EXPECT_FALSE(list.AreAllResolved());

  // The first link of the name has no choice; the second one has.
  list[0].candidates.push_back(Candidate("/new/take.wav", 2, 44100));
  // Links 0 and 2 both have a candidate now, but only link 2 gets an index. Link 0 keeps -1, so
  // the lookup has to go past it.
  list[2].candidates.push_back(Candidate("/newer/take.wav", 2, 44100));
  list[2].chosen = 0;
  // Without this switch the three calls below would append links, giving a count of 6, and answer
  // empty names.
  list.SetMode(TMediaFileLinkList::EMode::kApply);
  EXPECT_EQ(list.MediaFileNotFound(first).qString(), "/newer/take.wav");
  EXPECT_TRUE(list.MediaFileNotFound(other).IsEmpty()); // no choice: the media stays missing
  EXPECT_TRUE(list.MediaFileNotFound(Candidate("/never/seen.wav", 2, 44100)).IsEmpty());
  EXPECT_EQ(list.Count(), 3); // applying adds nothing
}

TEST_F(MediaFileCandidateTest, AnAudioCandidateCarriesThePatternReadFromTheFile)
{
  struct TCase
  {
    const char* name;
    int channels;
    int rate;
    EFormat format;
  } cases[] = {{"mono.wav", 1, 22050, EFormat::kUnsigned8},
               {"stereo.wav", 2, 44100, EFormat::kInt16},
               {"float.wav", 2, 96000, EFormat::kFloat32},
               {"six.wav", 6, 48000, EFormat::kInt24}};
  for (const TCase& test : cases) {
    const QString path = m_folder + "/" + test.name;
    ASSERT_TRUE(WriteWave(path, test.channels, test.rate, test.format));
    // The link asks for 2 channels at 44100, which only stereo.wav has. All four files still give
    // a record, because MakeCandidate reads the pattern and leaves the comparison to IsCompatible.
    const std::optional<TMediaFileInfo> candidate =
        MakeCandidate(MissingAudio("/gone/x.wav", 2, 44100), path);
    ASSERT_TRUE(candidate) << test.name;
    EXPECT_EQ(candidate->fileName.qString(), path);
    EXPECT_EQ(candidate->type, EMediaType::kAudio);
    EXPECT_EQ(candidate->pattern.GetChannelCount(), test.channels) << test.name;
    EXPECT_EQ(candidate->pattern.GetSampleRate(), test.rate) << test.name;
  }
}

TEST_F(MediaFileCandidateTest, UnreadableFilesAndMontagesGiveNoCandidateOtherMediaAreNotOpened)
{
  const TMediaFileLink link = MissingAudio("/gone/x.wav", 2, 44100);
  ASSERT_TRUE(TTestEnvironment::WriteFile(m_folder + "/text.wav", "this is no audio at all"));
  EXPECT_FALSE(MakeCandidate(link, m_folder + "/text.wav"));
  EXPECT_FALSE(MakeCandidate(link, m_folder + "/absent.wav"));
  ASSERT_TRUE(TTestEnvironment::WriteFile(m_folder + "/good.mon", "SonmiraAudioMontage7"));
  EXPECT_FALSE(MakeCandidate(link, m_folder + "/good.mon")) << "no montage reader yet";
  {
    TMontageHeaders headers;
    // Declared after the reader, so it is destroyed first and the reader outlives its use as the
    // service.
    TScopedService scoped(g_montageSamplePatterns, &headers);
    const std::optional<TMediaFileInfo> montage = MakeCandidate(link, m_folder + "/good.mon");
    ASSERT_TRUE(montage);
    EXPECT_EQ(montage->pattern.GetChannelCount(), 6);
    // This file is never written; the reader refuses it by its title, and that alone gives no
    // candidate.
    EXPECT_FALSE(MakeCandidate(link, m_folder + "/bad.mon"));
  }
  const TMediaFileLink other(TMediaFileInfo(TFileName("/gone/clip.mov"), EMediaType(3), TSamplePattern()));
  // The path leads to no file, yet a record comes back: for this kind the name is taken over
  // unread and the pattern stays at its default of 0 channels.
  const std::optional<TMediaFileInfo> any = MakeCandidate(other, m_folder + "/not even there.mov");
  ASSERT_TRUE(any);
  EXPECT_EQ(any->type, EMediaType(3));
  EXPECT_EQ(any->pattern.GetChannelCount(), 0);
}
