/*
 * Checks how TFileInfoCache describes audio files, whether the facts come from a probe of the
 * file, from an open document or from a cache file on disk. Tests write generated bytes under a
 * fixed modification time and ask through GetFileAudioInfo. Spoiling a file under the same time
 * then shows whether an answer was remembered, since a new probe would fail. SaveFileInfoCaches
 * writes one cache file per folder, and a second TFileInfoCache plays the next run of the program
 * that reads it. The cache's clock is a function the tests supply, so the save delay is tested
 * without waiting.
 */
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocument.h"
#include "gui/filebrowser/TFileInfoCache.h"
#include "gui/filebrowser/tests/AudioFileFixtures.h"
#include "model/audio/TSamplePattern.h"
#include "model/document/TWaveFactory.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/medialinks/MontageSamplePatternHook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

class FileInfoCacheTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    InstallAudioFormats();
    BuildKnownExtensionLists();
  }

  // A folder of its own per test, so that no test meets the cache file
  // another one left in the shared memento folder; the folder's cache file
  // of an earlier run of the same test goes too.
  void SetUp() override
  {
    // The trailing slash belongs to m_folder: Write() appends a bare file name to it, and
    // CacheFile() passes it on as a folder.
    m_folder =
        TTestEnvironment::NewFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "/";
    QFile::remove(CacheFile());
  }

  // Every file gets the same fixed time, so tests can compare it exactly and Spoil() can restore
  // it. A test that wants a newer file sets another time itself.
  QString Write(const QString& name, const QByteArray& bytes)
  {
    const QString path = m_folder + name;
    EXPECT_TRUE(TTestEnvironment::WriteFile(path, bytes));
    SetModificationTime(path, 1700000000000);
    return path;
  }
  // A new QFileInfo is made for each question, because an existing one remembers what it read
  // earlier. Tests about such old entries call GetFileAudioInfo with their own.
  TFileInfoRecord Info(const QString& path) { return m_cache.GetFileAudioInfo(QFileInfo(path)); }
  QString CacheFile() const { return TFileInfoCache::GetFileInfoCacheName(TFileName(m_folder)).qString(); }
  // Replaces the file's bytes and keeps its time: only a probe can notice.
  void Spoil(const QString& path)
  {
    // 64 letters hold no audio header, so a probe after this could not report a rate or a length.
    EXPECT_TRUE(TTestEnvironment::WriteFile(path, QByteArray(64, 'x')));
    SetModificationTime(path, 1700000000000);
  }

  QString m_folder;
  int64_t m_now = 1000;
  // The function reads m_now at each call, so a test moves the cache's clock by changing the
  // member. m_now is declared first and is therefore initialised before the cache can ask for it.
  TFileInfoCache m_cache{[this] { return m_now; }};
};

struct TProbeCase
{
  const char* name;
  TFixtureFormat format;
  // Negative for float samples: 32-bit float is expected as -32, and 24-bit integer as 24.
  int expectedBitDepth;
};

TEST_F(FileInfoCacheTest, ProbesWaveFilesInEveryChannelCountAndSampleFormat)
{
  const TProbeCase cases[] = {
      {"mono8.wav", {1, 8, false, 22050}, 8},       {"stereo16.wav", {2, 16, false, 44100}, 16},
      {"six24.wav", {6, 24, false, 48000}, 24},     {"stereoFloat.wav", {2, 32, true, 96000}, -32},
      {"quadFloat.wav", {4, 32, true, 44100}, -32},
  };
  const ESignal kinds[] = {ESignal::kSine, ESignal::kNoise, ESignal::kSilence};
  int n = 0;
  for (const TProbeCase& c : cases) {
    // The lengths run from 1000 to 1004 frames, so facts mixed up between two files would show.
    // The signal goes round through sine, noise and silence as n grows; n = 4, for example, takes
    // noise.
    const QString path = Write(c.name, MakeWaveFile(c.format, 1000 + n, kinds[n % 3]));
    const TFileInfoRecord info = Info(path);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(info.SampleRate(), c.format.rate);
    EXPECT_EQ(info.Channels(), c.format.channels);
    EXPECT_EQ(info.Frames(), 1000 + n);
    EXPECT_EQ(info.BitDepth(), c.expectedBitDepth);
    EXPECT_EQ(info.Type(), "wav");
    EXPECT_EQ(info.BitRate(), 0);
    EXPECT_FALSE(info.IsUnknown());
    ++n;
  }
  const TFileInfoRecord au = Info(Write("take.au", MakeAuFile(2, 32000, 500)));
  EXPECT_EQ(au.SampleRate(), 32000);
  EXPECT_EQ(au.Channels(), 2);
  EXPECT_EQ(au.Frames(), 500);
  EXPECT_EQ(au.BitDepth(), 16);
  EXPECT_EQ(au.Type(), "au");
}

TEST_F(FileInfoCacheTest, AProbedAnswerLooksLikeACachedOneAndIsNotProbedAgain)
{
  // The default fixture format has a rate of 44100, as checked below. The upper-case extension
  // also shows that audio files are recognised whatever its case, while the title keeps the name
  // as written.
  const QString path = Write("Take.WAV", MakeWaveFile({}, 300));
  const TFileInfoRecord probed = Info(path);
  EXPECT_EQ(probed.Title(), "Take.WAV");
  EXPECT_EQ(probed.ModificationTime(), 1700000000000);

  // From here a probe would find only letters, so the 300 frames below must be the remembered
  // ones.
  Spoil(path);
  const TFileInfoRecord cached = Info(path);
  EXPECT_EQ(cached.Title(), "Take.WAV");
  EXPECT_EQ(cached.ModificationTime(), probed.ModificationTime());
  EXPECT_EQ(cached.SampleRate(), 44100);
  EXPECT_EQ(cached.Frames(), 300);
}

TEST_F(FileInfoCacheTest, AFileOpenAsADocumentIsDescribedByTheDocumentWhichThenStaysOpen)
{
  const QString path = Write("open.wav", MakeWaveFile({2, 24, false, 48000}, 500));
  TWaveFactory factory;
  // A failed open turns into a null pointer, which the ASSERT below catches before the document is
  // used.
  std::unique_ptr<TDocument> document(
      factory.CreateFromFile(TFileName(path), nullptr, 0, false, nullptr).ValueOr(nullptr));
  ASSERT_TRUE(document);
  // Set so that the last check can see the query clear it: a document that was asked about is no
  // longer one with a limited life.
  document->SetHasLimitedLife(true);
  // The disk says something else now; the document is what the program shows.
  EXPECT_TRUE(TTestEnvironment::WriteFile(path, MakeWaveFile({1, 8, false, 8000}, 10)));
  // Content and time both differ from the opened file, so a probe would answer 8000 Hz, one
  // channel and 10 frames.
  SetModificationTime(path, 1700000009000);
  const TFileInfoRecord info = Info(path);
  EXPECT_EQ(info.SampleRate(), 48000);
  EXPECT_EQ(info.Channels(), 2);
  EXPECT_EQ(info.Frames(), 500);
  EXPECT_EQ(info.BitDepth(), 24);
  EXPECT_FALSE(document->HasLimitedLife());
}

TEST_F(FileInfoCacheTest, ANewModificationTimeProbesAgainAndReplacesTheEntry)
{
  const QString path = Write("a.wav", MakeWaveFile({}, 300));
  EXPECT_EQ(Info(path).Frames(), 300);
  EXPECT_TRUE(TTestEnvironment::WriteFile(path, MakeWaveFile({1, 16, false, 8000}, 77)));
  // Five seconds later than the time Write() gave. The entry is matched by time, so this change is
  // what makes the cache probe again.
  SetModificationTime(path, 1700000005000);
  const TFileInfoRecord info = Info(path);
  EXPECT_EQ(info.Frames(), 77);
  EXPECT_EQ(info.SampleRate(), 8000);
  EXPECT_EQ(info.ModificationTime(), 1700000005000);
}

TEST_F(FileInfoCacheTest, WhatIsNoAudioFileGivesAnEmptyRecordAndStoresNothing)
{
  const QString empty = Write("empty.wav", {});
  const QString text = Write("notes.txt", "some words");
  // "av" and "w" are parts of "wav" but no extension of an audio format.
  const QString inner = Write("clip.av", MakeWaveFile({}, 10));
  const QString letter = Write("clip.w", MakeWaveFile({}, 10));
  // A folder whose name ends like an audio file. The link made next leads to a file that does not
  // exist.
  QDir().mkpath(m_folder + "sub.wav");
  ASSERT_TRUE(QFile::link(m_folder + "gone.wav", m_folder + "dangling.wav"));
  for (const QString& path : {empty, text, inner, letter, m_folder + "sub.wav", m_folder + "missing.wav",
                              m_folder + "dangling.wav"}) {
    const TFileInfoRecord info = Info(path);
    SCOPED_TRACE(path.toStdString());
    EXPECT_EQ(info.SampleRate(), 0);
    // Empty and unknown are different answers: unknown is kept for an audio file that could not be
    // read, and such a verdict is stored.
    EXPECT_FALSE(info.IsUnknown());
    EXPECT_TRUE(info.Title().isEmpty());
  }
  // Even a forced save leaves no cache file behind when there is no entry to put in it.
  m_cache.SaveFileInfoCaches(true);
  EXPECT_FALSE(QFile::exists(CacheFile()));
}

// A list hands in the entries it made earlier: what the file is now decides,
// from one look at the file, not what the entry saw then. A link is
// described by the file it leads to.
TEST_F(FileInfoCacheTest, TheFileAsItIsNowDecidesNotTheEntryOfTheList)
{
  const QString path = m_folder + "late.wav";
  const QFileInfo beforeWriting(path);
  // QFileInfo reads the disk when first asked and then remembers. This call has to come before the
  // write, or the entry would not be out of date.
  EXPECT_FALSE(beforeWriting.exists()); // the entry keeps what it saw
  Write("late.wav", MakeWaveFile({}, 300));
  const TFileInfoRecord written = m_cache.GetFileAudioInfo(beforeWriting);
  EXPECT_EQ(written.Frames(), 300);
  EXPECT_EQ(written.ModificationTime(), 1700000000000);

  const QFileInfo beforeEmptying(path);
  // Asking for the size fixes it in the entry before the file is emptied.
  EXPECT_GT(beforeEmptying.size(), 0);
  EXPECT_TRUE(TTestEnvironment::WriteFile(path, {}));
  // The cache holds a record of 300 frames for this name by now, yet an emptied file has to give
  // an empty record.
  EXPECT_TRUE(m_cache.GetFileAudioInfo(beforeEmptying).Title().isEmpty());

  const QString target = Write("target.wav", MakeWaveFile({1, 24, false, 96000}, 40));
  ASSERT_TRUE(QFile::link(target, m_folder + "link.wav"));
  const TFileInfoRecord linked = Info(m_folder + "link.wav");
  // The title is the link's own name, while the rate, the length and the time are those of the
  // target.
  EXPECT_EQ(linked.Title(), "link.wav");
  EXPECT_EQ(linked.SampleRate(), 96000);
  EXPECT_EQ(linked.Frames(), 40);
  EXPECT_EQ(linked.ModificationTime(), 1700000000000);
}

TEST_F(FileInfoCacheTest, AnUnreadableAudioFileIsCachedAsUnknown)
{
  // The extension says audio but the bytes do not, so the record is marked unknown instead of
  // being left empty.
  const QString path = Write("broken.wav", QByteArray(200, 'z'));
  const TFileInfoRecord info = Info(path);
  EXPECT_TRUE(info.IsUnknown());
  EXPECT_EQ(info.SampleRate(), 0);
  // Made readable under the same time: still the cached verdict.
  EXPECT_TRUE(TTestEnvironment::WriteFile(path, MakeWaveFile({}, 10)));
  SetModificationTime(path, 1700000000000);
  // The time is the same as at the failed probe, so the file is not opened again. A new time would
  // be needed for a second try.
  EXPECT_TRUE(Info(path).IsUnknown());
}

// Answers for montage files without reading them: the title "bad" fails and leaves the pattern
// untouched, and any other title gives 6 float channels at 48000.
class TMontageReader : public IMontageSamplePatternHook
{
public:
  bool ReadSamplePatternFromFile(const TFileName& name, TSamplePattern& pattern) override
  {
    if (name.GetTitleQ() == "bad")
      return false;
    pattern = TSamplePattern(0, 6, true, 48000);
    return true;
  }
};

TEST_F(FileInfoCacheTest, MontagesAreFloatWithoutLengthOrUnknown)
{
  TMontageReader reader;
  // The reader is declared before this scope object and so outlives it; the global hook is given
  // up while the reader still exists.
  TScopedService scoped(g_montageSamplePatterns, &reader);
  const TFileInfoRecord good = Info(Write("mix.mon", "SonmiraAudioMontage7..."));
  EXPECT_EQ(good.Channels(), 6);
  EXPECT_EQ(good.SampleRate(), 48000);
  EXPECT_EQ(good.BitDepth(), -32);
  // A sample pattern carries no length, so the frame count stays 0 although the montage was read.
  EXPECT_EQ(good.Frames(), 0);
  EXPECT_TRUE(good.Type().isEmpty());
  // The upper-case extension counts as a montage too; otherwise the record would be empty and not
  // unknown.
  const TFileInfoRecord bad = Info(Write("bad.MON", "garbage"));
  EXPECT_TRUE(bad.IsUnknown());
  EXPECT_EQ(bad.BitDepth(), 0);
}

TEST_F(FileInfoCacheTest, NamesThatDifferOnlyInCaseAreTwoFilesAndTwoFolders)
{
  const QString lower = Write("take.wav", MakeWaveFile({1, 16, false, 8000}, 10));
  const QString upper = Write("TAKE.wav", MakeWaveFile({2, 16, false, 48000}, 20));
  EXPECT_EQ(Info(lower).SampleRate(), 8000);
  EXPECT_EQ(Info(upper).SampleRate(), 48000);

  // Appending "." to the path with its closing slash makes dir() the test's own folder, whose name
  // is then lower-cased. This gives a second folder whose name differs from the first in case
  // alone.
  const QString other =
      TTestEnvironment::NewFolder(QFileInfo(m_folder + ".").dir().dirName().toLower()) + "/take.wav";
  EXPECT_TRUE(TTestEnvironment::WriteFile(other, MakeWaveFile({1, 24, false, 96000}, 30)));
  EXPECT_EQ(Info(other).SampleRate(), 96000);
  m_cache.SaveFileInfoCaches(true);
  // If both folders shared one cache file name, the save of one would overwrite the entries of the
  // other.
  EXPECT_NE(CacheFile(),
            TFileInfoCache::GetFileInfoCacheName(TFileName(QFileInfo(other).path() + "/")).qString());

  // Read back by a new run: every entry survives (none is tested under a
  // lower-cased name and dropped).
  TFileInfoCache nextRun;
  // Both files are spoiled before the new cache sees them, so the two rates can only come from the
  // saved file.
  Spoil(lower);
  Spoil(upper);
  EXPECT_EQ(nextRun.GetFileAudioInfo(QFileInfo(lower)).SampleRate(), 8000);
  EXPECT_EQ(nextRun.GetFileAudioInfo(QFileInfo(upper)).SampleRate(), 48000);
}

TEST_F(FileInfoCacheTest, SavingWaitsForTenQuietSecondsUnlessForced)
{
  const QString path = Write("a.wav", MakeWaveFile({}, 10));
  EXPECT_FALSE(m_cache.SaveFileInfoCaches(false)) << "nothing to write";
  // The new entry, made at time 1000, is the change from which the delay is counted.
  Info(path);
  // Exactly the delay has passed, which is not yet enough: the call returns true for work left
  // over and writes nothing. One millisecond more and the file is written.
  m_now += TFileInfoCache::kSaveDelayMs;
  EXPECT_TRUE(m_cache.SaveFileInfoCaches(false)) << "still to write";
  EXPECT_FALSE(QFile::exists(CacheFile()));
  m_now += 1;
  EXPECT_FALSE(m_cache.SaveFileInfoCaches(false));
  EXPECT_TRUE(QFile::exists(CacheFile()));

  const QString second = TTestEnvironment::NewFolder("Second") + "/b.wav";
  EXPECT_TRUE(TTestEnvironment::WriteFile(second, MakeWaveFile({}, 10)));
  // Cutting the five characters of "a.wav" leaves the folder, so this names a missing file beside
  // the first one.
  Info(path.left(path.size() - 5) + "c.wav"); // no such file: changes nothing
  m_cache.GetFileAudioInfo(QFileInfo(second));
  // No time has passed since the second folder's entry was made; the forced save writes it all the
  // same.
  m_cache.SaveFileInfoCaches(true);
  EXPECT_TRUE(QFile::exists(
      TFileInfoCache::GetFileInfoCacheName(TFileName(QFileInfo(second).path() + "/")).qString()));
}

// The stored layout, read with the plain stream reader.
TEST_F(FileInfoCacheTest, TheCacheFileKeepsItsStreamNameSectionsAndTags)
{
  const QString path = Write("a.wav", MakeWaveFile({2, 24, false, 48000}, 123));
  Info(path);
  m_cache.SaveFileInfoCaches(true);
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, TFileName(CacheFile()));
  ASSERT_TRUE(stream.IsValid());
  EXPECT_EQ(stream.GetHeaderText(), "FileInfoReg");
  ASSERT_TRUE(stream.MoveDown("sta"));
  // Each default passed to GetValue differs from the expected value, here 0 against 1, so a tag
  // that is missing or stored as another type fails the check and does not pass by its default.
  EXPECT_EQ(stream.GetValue(0, "cnt"), 1);
  ASSERT_TRUE(stream.MoveDown("itm", 0));
  EXPECT_EQ(stream.GetValue(QString(), "tit"), "a.wav");
  EXPECT_EQ(stream.GetValue(0LL, "tm"), 1700000000000LL);
  EXPECT_EQ(stream.GetValue(QString(), "typ"), "wav");
  EXPECT_EQ(stream.GetValue(0, "cha"), 2);
  EXPECT_EQ(stream.GetValue(0, "st"), 48000);
  EXPECT_EQ(stream.GetValue(0LL, "nfr"), 123LL);
  EXPECT_EQ(stream.GetValue(-1, "br"), 0);
  EXPECT_EQ(stream.GetValue(0, "bd"), 24);
  EXPECT_FALSE(stream.GetValue(true, "vbr"));
  EXPECT_FALSE(stream.GetValue(true, "unk"));
}

TEST_F(FileInfoCacheTest, EntriesOfDeletedOrForeignNamesAreDroppedAndTheFileIsWrittenAgain)
{
  const QString kept = Write("kept.wav", MakeWaveFile({}, 10));
  const QString gone = Write("gone.wav", MakeWaveFile({}, 10));
  Info(kept);
  Info(gone);
  m_cache.SaveFileInfoCaches(true);
  // A planted entry that names a file outside the folder.
  {
    TTaggedInputStream in(TTaggedStream::kBinaryMode, TFileName(CacheFile()));
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, "FileInfoReg");
    TTaggedSectionScope list(out, "sta");
    // Two real entries are copied and one is planted, so the stored count has to be 3 for the last
    // one to be read.
    out.SetValue(3, "cnt");
    for (int i = 0; i < 2; ++i) {
      TTaggedSectionScope item(out, "itm", i);
      // The previous turn left the reader inside an entry, so each turn goes back to the start
      // before moving down to entry i.
      in.MoveToDataStart();
      in.MoveDown("sta");
      in.MoveDown("itm", i);
      TFileInfoRecord info;
      info.Read(in);
      info.Write(out);
    }
    TTaggedSectionScope planted(out, "itm", 2);
    // The file part of this title is a name that does exist in the folder; the path in front of it
    // is what makes the entry foreign.
    out.SetValue(QString("../Music/kept.wav"), "tit");
    out.SetValue(44100, "st");
    ASSERT_TRUE(out.SaveAs(TFileName(CacheFile())));
  }
  QFile::remove(gone);

  TFileInfoCache nextRun([] { return 0; });
  // The kept file can no longer be probed, so its rate shows that the valid entry survived beside
  // the two that are dropped.
  Spoil(kept);
  EXPECT_EQ(nextRun.GetFileAudioInfo(QFileInfo(kept)).SampleRate(), 44100);
  nextRun.SaveFileInfoCaches(true);
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, TFileName(CacheFile()));
  ASSERT_TRUE(stream.MoveDown("sta"));
  // Of the three entries, one names a deleted file and one a file outside the folder, which leaves
  // one.
  EXPECT_EQ(stream.GetValue(0, "cnt"), 1);
}

// A listing reads the cache file without listing the folder again: the
// entry of a file that has gone stays out of sight (only a file of its name
// asks for it) until the next save, which drops it even when nothing else
// changed.
TEST_F(FileInfoCacheTest, AGoneFileIsDroppedAtTheNextSaveWithoutOtherChanges)
{
  const QString kept = Write("kept.wav", MakeWaveFile({}, 10));
  const QString gone = Write("gone.wav", MakeWaveFile({}, 20));
  Info(kept);
  Info(gone);
  m_cache.SaveFileInfoCaches(true);
  QFile::remove(gone);

  int64_t now = 0;
  // The function holds a reference, so assigning to now below moves this cache's clock. It has to
  // be declared before the cache that uses it.
  TFileInfoCache nextRun([&now] { return now; });
  EXPECT_EQ(nextRun.GetFileAudioInfo(QFileInfo(kept)).Frames(), 10);
  EXPECT_TRUE(nextRun.GetFileAudioInfo(QFileInfo(gone)).Title().isEmpty());
  // Twice the delay is clearly past the limit, so the save need not be forced.
  now = 2 * TFileInfoCache::kSaveDelayMs;
  nextRun.SaveFileInfoCaches(false);
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, TFileName(CacheFile()));
  ASSERT_TRUE(stream.MoveDown("sta"));
  // No file was probed in this run, so the drop of gone.wav alone was reason enough to write.
  EXPECT_EQ(stream.GetValue(0, "cnt"), 1);
}

TEST_F(FileInfoCacheTest, ForeignOrBrokenCacheFilesCountAsEmpty)
{
  const QString path = Write("a.wav", MakeWaveFile({}, 10));
  // The first content is a well-formed stream with another header name, the second is no stream at
  // all.
  for (const QByteArray& contents :
       {TTaggedOutputStream(TTaggedStream::kBinaryMode, "OtherReg").GetAsByteArray(),
        QByteArray("\x01\x02garbage")}) {
    EXPECT_TRUE(TTestEnvironment::WriteFile(CacheFile(), contents));
    // A new cache for each content: one that had already probed the file would answer from memory
    // and not look at the cache file.
    TFileInfoCache fresh;
    EXPECT_EQ(fresh.GetFileAudioInfo(QFileInfo(path)).Frames(), 10);
  }
}

} // namespace

namespace {

// The facts a cache file plants for a file that cannot be probed, at the
// file's own modification time: only the cache can answer them.
void PlantEntry(TTaggedOutputStream& out, const char* name, int index)
{
  // The section stays open until the function returns, so all the values below fall into this
  // entry.
  TTaggedSectionScope item(out, "itm", index);
  out.SetValue(QString::fromLatin1(name), "tit");
  // Has to equal the time that Write() and Spoil() set. With another time the entry would be out
  // of date and the file would be probed.
  out.SetValue(1700000000000LL, "tm");
  out.SetValue(QString("wav"), "typ");
  out.SetValue(2, "cha");
  // A rate that no file here has. The test below recognises an answer from the cache by it.
  out.SetValue(12345, "st");
  out.SetValue(77LL, "nfr");
}

} // namespace

// A cache file reads alike in either stored form: the entries 0, 1, ... up
// to the stored count or the first one missing, in whatever order they were
// written, each from its own values only.
TEST_F(FileInfoCacheTest, CacheFilesOfEitherFormReadTheListedEntries)
{
  struct TCase
  {
    const char* name;
    // Called while the "sta" section is open, so the count and the entries land directly inside
    // it.
    std::function<void(TTaggedOutputStream&)> write;
    QStringList answered;
  };
  const TCase cases[] = {
      {"in order",
       [](TTaggedOutputStream& out) {
         out.SetValue(3, "cnt");
         PlantEntry(out, "a.wav", 0);
         PlantEntry(out, "b.wav", 1);
         PlantEntry(out, "c.wav", 2);
       },
       {"a.wav", "b.wav", "c.wav"}},
      {"out of order",
       [](TTaggedOutputStream& out) {
         // Entry 2 and entry 0 come before the count, so a reader that relied on the order of
         // writing would miss them.
         PlantEntry(out, "c.wav", 2);
         PlantEntry(out, "a.wav", 0);
         out.SetValue(3, "cnt");
         PlantEntry(out, "b.wav", 1);
       },
       {"a.wav", "b.wav", "c.wav"}},
      {"fewer counted than written",
       [](TTaggedOutputStream& out) {
         // The third entry is complete but lies beyond the count of 2, so c.wav must not be
         // answered.
         out.SetValue(2, "cnt");
         PlantEntry(out, "a.wav", 0);
         PlantEntry(out, "b.wav", 1);
         PlantEntry(out, "c.wav", 2);
       },
       {"a.wav", "b.wav"}},
      {"a missing entry ends the list",
       [](TTaggedOutputStream& out) {
         // The count would allow index 2, but index 1 is absent and reading stops there; c.wav is
         // lost although its entry is valid.
         out.SetValue(3, "cnt");
         PlantEntry(out, "a.wav", 0);
         PlantEntry(out, "c.wav", 2);
       },
       {"a.wav"}},
      {"no count", [](TTaggedOutputStream& out) { PlantEntry(out, "a.wav", 0); }, {}},
      {"values of another type, of another index or deeper are not the entry's",
       [](TTaggedOutputStream& out) {
         out.SetValue(3, "cnt");
         PlantEntry(out, "a.wav", 0);
         {
           // Title and time are valid, so this entry exists and the list goes on to c.wav. Its
           // rate is stored as a 64-bit value, under index 1 and in a deeper section, and none of
           // these may be taken for the field, so b.wav is not answered.
           TTaggedSectionScope item(out, "itm", 1);
           out.SetValue(QString("b.wav"), "tit");
           out.SetValue(1700000000000LL, "tm");
           out.SetValue(12345LL, "st"); // not the field's type
           out.SetValue(12345, "st", 1);
           TTaggedSectionScope deeper(out, "sub");
           out.SetValue(12345, "st");
         }
         PlantEntry(out, "c.wav", 2);
       },
       {"a.wav", "c.wav"}},
  };
  const QStringList files = {"a.wav", "b.wav", "c.wav"};
  // Write() creates the file and Spoil() fills it with letters under the planted time. A probe
  // would therefore give no rate, and 12345 can only come from the cache file.
  for (const QString& file : files)
    Spoil(Write(file, {}));
  for (const TCase& c : cases) {
    // Each of the six cases is stored in both forms, which makes twelve runs with the same
    // expected answers.
    for (const auto mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
      SCOPED_TRACE(std::string(c.name) + (mode == TTaggedStream::kXmlMode ? ", XML" : ", binary"));
      {
        TTaggedOutputStream out(mode, "FileInfoReg");
        {
          // The inner block closes the section before the stream is saved.
          TTaggedSectionScope list(out, "sta");
          c.write(out);
        }
        ASSERT_TRUE(out.SaveAs(TFileName(CacheFile())));
      }
      // A new cache for each run, since one that had read the previous cache file would still hold
      // its entries.
      TFileInfoCache nextRun([] { return 0; });
      QStringList answered;
      for (const QString& file : files) {
        const TFileInfoRecord info = nextRun.GetFileAudioInfo(QFileInfo(m_folder + file));
        if (info.SampleRate() == 12345) {
          answered << file;
          EXPECT_EQ(info.Channels(), 2);
          EXPECT_EQ(info.Frames(), 77);
          EXPECT_EQ(info.Type(), "wav");
        }
      }
      // The files are asked in the fixed order a, b, c, so the expected lists follow that order
      // and not the order of writing.
      EXPECT_EQ(answered, c.answered);
    }
  }
}
