/*
 * Runs the folder search over real files on its worker thread and checks the links once it has
 * ended. A test fills a link list, writes files below its own root, registers the wanted names
 * through WantAll, and then lets SearchToEnd start the walk and poll for its end. The scanner
 * keeps a pointer to the list and its destructor waits for the worker, so each list is declared
 * before its scanner. Montage files are answered by a reader that stops the search from within.
 */
#include "foundation/testkit/TPermissionsApply.h"
#include "model/formats/AudioFormats.h"
#include "model/medialinks/MontageSamplePatternHook.h"
#include "model/medialinks/TMediaFileScanner.h"
#include "model/medialinks/tests/MediaLinksFixture.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <sys/stat.h>

using namespace MediaLinksFixture;

namespace {

// Lists the candidates in link order. Names below the root are cut to relative paths, so the
// expectations do not depend on where the test folder lies; others, such as /elsewhere/take 1.wav,
// stay whole.
QStringList CandidateNames(const TMediaFileLink& link, const QString& root)
{
  QStringList names;
  for (const TMediaFileInfo& candidate : link.candidates)
    names << (candidate.fileName.qString().startsWith(root + "/")
                  ? candidate.fileName.qString().mid(root.size() + 1)
                  : candidate.fileName.qString());
  return names;
}

// Runs the search on its worker thread and waits for its end, as the
// progress dialog's poll does.
bool SearchToEnd(TMediaFileScanner& scanner)
{
  scanner.Start();
  // Bounds the polling to one minute: if the walk is still running then, the loop ends and the
  // result is false.
  const QDeadlineTimer deadline(60000);
  while (scanner.PollCode() != TMediaFileScanner::kFinished && !deadline.hasExpired())
    QThread::msleep(2);
  return scanner.IsFinished();
}

// Wants the file name of every link, in list order, as a selection of all rows does.
void WantAll(TMediaFileScanner& scanner, const TMediaFileLinkList& links)
{
  // Must be done before Start, since the worker reads the wanted names without a lock. The index
  // goes with each name, so two links of the same name are both served by one found file.
  for (int i = 0; i < links.Count(); ++i)
    scanner.AddWanted(links[i].reference.fileName.GetTitleQ(true), i);
}

class MediaFileScannerTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { InstallAudioFormats(); }
  void SetUp() override
  {
    m_root = TTestEnvironment::NewFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void Wave(const QString& relative, int channels, int rate)
  {
    // A failed assertion here leaves only this helper, but the test is still marked as failed.
    ASSERT_TRUE(WriteWave(m_root + "/" + relative, channels, rate));
  }

  QString m_root;
};

} // namespace

TEST(MediaFileScannerFilterTest, OneLowerCasePatternPerExtensionInOrderOfFirstAppearance)
{
  EXPECT_EQ(TMediaFileScanner::FilterText({"a.WAV", "b.wav"}), "*.wav");
  EXPECT_EQ(TMediaFileScanner::FilterText({"x.aif", "y.wav", "z.AIF"}), "*.aif|*.wav");
  // Both names lack an extension and give the same pattern, so the second one is dropped.
  EXPECT_EQ(TMediaFileScanner::FilterText({"noext", "other"}), "*.");
  EXPECT_EQ(TMediaFileScanner::FilterText({"take.mon", "noext"}), "*.mon|*.");
}

TEST_F(MediaFileScannerTest, MovedFilesAreFoundByNameAndReadRenamedAndDeletedOnesAreNot)
{
  TMediaFileLinkList links;
  // Links 0 and 2 want the same name from different folders. Links 3 and 4 want names that no file
  // below the root bears.
  links.Links() = {MissingAudio("/old/Song/take 1.wav", 2, 44100),
                   MissingAudio("/old/Song/voice.wav", 1, 48000),
                   MissingAudio("/old/Other/take 1.wav", 2, 44100),
                   MissingAudio("/old/deleted.wav", 2, 44100), MissingAudio("/old/renamed.wav", 2, 44100)};
  links[0].candidates.push_back(TMediaFileInfo(TFileName("/elsewhere/take 1.wav"), EMediaType::kAudio,
                                               TSamplePattern(0, 2, true, 44100)));
  // A valid choice is set beforehand so that its reset by a new candidate can be seen.
  links[0].chosen = 0;
  Wave("Song/take 1.wav", 2, 44100);
  Wave("Archive/TAKE 1.WAV", 1, 44100); // same name in another case, another layout
  Wave("Song/voice.wav", 1, 48000);
  Wave("renamed later.wav", 2, 44100);
  ASSERT_TRUE(TTestEnvironment::WriteFile(m_root + "/Junk/voice.wav", "no audio"));
  // Makes a cycle in the tree: a walk that followed this link would come back to the root again
  // and again.
  ASSERT_TRUE(QFile::link(m_root, m_root + "/Song/back to the top"));

  TMediaFileScanner scanner(TFileName(m_root), TMediaFileScanner::FilterText({"take 1.wav", "voice.wav"}),
                            &links, true);
  WantAll(scanner, links);
  ASSERT_TRUE(SearchToEnd(scanner));

  EXPECT_EQ(CandidateNames(links[0], m_root),
            (QStringList{"/elsewhere/take 1.wav", "Archive/TAKE 1.WAV", "Song/take 1.wav"}))
      << "the earlier candidate stays first";
  EXPECT_EQ(links[0].chosen, -1) << "a new candidate asks for a new choice";
  EXPECT_EQ(links[0].candidates[1].pattern.GetChannelCount(), 1);
  EXPECT_EQ(CandidateNames(links[1], m_root), QStringList{"Song/voice.wav"})
      << "a file that is no audio is skipped";
  EXPECT_EQ(CandidateNames(links[2], m_root), (QStringList{"Archive/TAKE 1.WAV", "Song/take 1.wav"}))
      << "every missing file of the name gets the file";
  EXPECT_TRUE(links[3].candidates.empty());
  EXPECT_TRUE(links[4].candidates.empty());
  // Hits count pairs of link and file, not files: two files named take 1 for links 0 and 2 make
  // four, and Song/voice.wav makes the fifth.
  EXPECT_EQ(scanner.NewHits(), 5);
  EXPECT_EQ(scanner.KnownHits(), 0);
  // The four are the root, Song, Archive and Junk.
  EXPECT_EQ(scanner.FolderCount(), 4) << "the link back to the top is not walked again";
  EXPECT_TRUE(scanner.ProgressText().startsWith("5 hits so far / " + m_root))
      << scanner.ProgressText().toStdString();

  // The same search again finds only what is listed already.
  TMediaFileScanner again(TFileName(m_root), "*.wav", &links, true);
  WantAll(again, links);
  ASSERT_TRUE(SearchToEnd(again));
  EXPECT_EQ(again.NewHits(), 0);
  // The five pairs are now stopped by HasCandidate before any reading. Junk/voice.wav is not
  // listed, so it is tried again, fails again and counts in neither number.
  EXPECT_EQ(again.KnownHits(), 5);
  EXPECT_EQ(links[2].candidates.size(), 2u);
  EXPECT_EQ(again.ProgressText().left(m_root.size()), m_root) << "no hit: the folder alone";
}

TEST_F(MediaFileScannerTest, WithoutSubFoldersOnlyTheFolderItselfIsSearched)
{
  TMediaFileLinkList links;
  links.Links() = {MissingAudio("/old/a.wav", 2, 44100)};
  Wave("a.wav", 2, 44100);
  // Has the wanted name and a fitting pattern, so only the recursive flag keeps it out.
  Wave("sub/a.wav", 2, 44100);
  TMediaFileScanner scanner(TFileName(m_root), "*.wav", &links, false);
  WantAll(scanner, links);
  ASSERT_TRUE(SearchToEnd(scanner));
  EXPECT_EQ(CandidateNames(links[0], m_root), QStringList{"a.wav"});
  EXPECT_TRUE(scanner.ProgressText().startsWith("1 hit so far / "));
}

TEST_F(MediaFileScannerTest, AFolderItMayNotReadIsReportedAndTheSearchGoesOn)
{
  TMediaFileLinkList links;
  links.Links() = {MissingAudio("/old/a.wav", 2, 44100)};
  Wave("1 open/a.wav", 2, 44100);
  Wave("2 locked/a.wav", 2, 44100);
  Wave("3 open/a.wav", 2, 44100);
  const QByteArray locked = QFile::encodeName(m_root + "/2 locked");
  // Takes away all access, the owner's included. A super-user could still read the folder, which
  // is why capabilities are given up below.
  ASSERT_EQ(::chmod(locked.constData(), 0), 0);
  bool applied = false;
  {
    // Given up before the worker starts, so that its thread inherits it.
    TPermissionsApply permissions;
    applied = permissions.IsApplied();
    if (applied) {
      // Lives inside the scope of the permissions object, so the worker has ended before that
      // object is destroyed.
      TMediaFileScanner scanner(TFileName(m_root), "*.wav", &links, true);
      WantAll(scanner, links);
      ASSERT_TRUE(SearchToEnd(scanner));
      EXPECT_EQ(CandidateNames(links[0], m_root), (QStringList{"1 open/a.wav", "3 open/a.wav"}));
      ASSERT_EQ(scanner.UnreadableFolders().size(), 1u);
      EXPECT_EQ(scanner.UnreadableFolders()[0].folder.qString(), m_root + "/2 locked");
    }
  }
  ::chmod(locked.constData(), 0755);
  // The skip leaves the test at once, so it has to come after the folder's mode is put back.
  if (!applied)
    GTEST_SKIP() << "the super-user's capabilities could not be given up, so nothing is unreadable";
}

namespace {

// A montage reader that presses Stop while the first montage file is read.
class TStoppingReader : public IMontageSamplePatternHook
{
public:
  TMediaFileScanner* scanner = nullptr;
  bool ReadSamplePatternFromFile(const TFileName&, TSamplePattern& pattern) override
  {
    // Runs on the worker thread, inside OnFile. The flag is looked at only when OnFile returns, so
    // the file being read still becomes a candidate.
    scanner->RequestStop();
    pattern = TSamplePattern(0x40000 | 0x10 | 0x1, 2, true, 44100);
    return true;
  }
};

} // namespace

TEST_F(MediaFileScannerTest, StopEndsTheWalkAndKeepsTheHitsFoundSoFar)
{
  TMediaFileLinkList links;
  for (const char* name : {"a.mon", "b.mon", "c.mon"})
    links.Links().push_back(MissingAudio(QString("/old/") + name, 2, 44100));
  for (const char* name : {"a.mon", "b.mon", "c.mon"})
    ASSERT_TRUE(TTestEnvironment::WriteFile(m_root + "/" + name, "SonmiraAudioMontage7"));
  TMediaFileScanner scanner(TFileName(m_root), "*.mon", &links, true);
  WantAll(scanner, links);
  TStoppingReader reader;
  // Has to be set before the search starts, because the worker calls the reader at the first
  // montage file.
  reader.scanner = &scanner;
  TScopedService scoped(g_montageSamplePatterns, &reader);
  ASSERT_TRUE(SearchToEnd(scanner));
  // Reading a.mon sets the stop flag, its candidate is added and counted, and OnFile then answers
  // false, so b.mon and c.mon are never read.
  EXPECT_EQ(CandidateNames(links[0], m_root), QStringList{"a.mon"});
  EXPECT_TRUE(links[1].candidates.empty());
  EXPECT_TRUE(links[2].candidates.empty());
  EXPECT_EQ(scanner.NewHits(), 1);
}
