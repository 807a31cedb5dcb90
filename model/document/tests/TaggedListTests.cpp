// Lists and whole objects in tagged streams: the stored tags, both stored
// forms, and files that are missing, foreign, damaged or hostile.
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "model/document/TaggedList.h"
#include "model/formats/TFileInfoRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>
#include <vector>

namespace {

// Title, rate and frame count vary; the rest is fixed. The modification time needs more than 32
// bits and the bit depth is negative, so a narrowed or unsigned field would show up. A rate of 0
// also marks the entry unknown, as in the third entry of kThree.
TFileInfoRecord Entry(const QString& title, int rate, qint64 frames)
{
  TFileInfoRecord entry;
  entry.SetTitle(title);
  entry.SetModificationTime(1700000000123);
  entry.SetType(QStringLiteral("wav"));
  entry.SetChannels(2);
  entry.SetSampleRate(rate);
  entry.SetFrames(frames);
  entry.SetBitRate(320);
  entry.SetBitDepth(-32);
  entry.SetVariableBitRate(true);
  entry.SetUnknown(rate == 0);
  return entry;
}

void ExpectSame(const TFileInfoRecord& a, const TFileInfoRecord& b)
{
  EXPECT_EQ(a.Title(), b.Title());
  EXPECT_EQ(a.ModificationTime(), b.ModificationTime());
  EXPECT_EQ(a.Type(), b.Type());
  EXPECT_EQ(a.Channels(), b.Channels());
  EXPECT_EQ(a.SampleRate(), b.SampleRate());
  EXPECT_EQ(a.Frames(), b.Frames());
  EXPECT_EQ(a.BitRate(), b.BitRate());
  EXPECT_EQ(a.BitDepth(), b.BitDepth());
  EXPECT_EQ(a.IsVariableBitRate(), b.IsVariableBitRate());
  EXPECT_EQ(a.IsUnknown(), b.IsUnknown());
}

// The second frame count, 1 << 40, does not fit 32 bits, and the third entry has zero rate and
// frames, so large and zero values both make the round trip.
const std::vector<TFileInfoRecord> kThree = {Entry("a.wav", 44100, 10), Entry("b.aif", 48000, 1LL << 40),
                                             Entry("c.txt", 0, 0)};

TEST(TaggedList, TheListLiesUnderItsSectionWithCountAndNumberedItemsInBothForms)
{
  for (const auto mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    SCOPED_TRACE(mode == TTaggedStream::kBinaryMode ? "tagged" : "XML");
    TTaggedOutputStream out(mode, QStringLiteral("Test"));
    {
      TTaggedSectionScope owner(out, "own");
      WriteTaggedList(kThree, out, nullptr, "lst", 2);
      out.SetValue(7, "after"); // the writer leaves the stream where it was
    }
    TTaggedInputStream in(mode, out.GetAsByteArray());
    ASSERT_TRUE(in.IsValid());
    TTaggedSectionScope owner(in, "own");
    // If the writer had left the list section open, the value would lie in there and this lookup
    // would give the default 0.
    EXPECT_EQ(in.GetValue(0, "after"), 7);
    {
      // The stored layout, as other versions read it.
      TTaggedSectionScope list(in, "lst", 2);
      ASSERT_TRUE(list.Exists());
      EXPECT_EQ(in.GetValue(0, "cnt"), 3);
      TTaggedSectionScope second(in, "itm", 1);
      ASSERT_TRUE(second.Exists());
      EXPECT_EQ(in.GetValue(QString(), "tit"), "b.aif");
      EXPECT_EQ(in.GetValue(0LL, "nfr"), 1LL << 40);
      EXPECT_EQ(in.GetValue(0, "st"), 48000);
      EXPECT_EQ(in.GetValue(0, "bd"), -32);
      EXPECT_TRUE(in.GetValue(false, "vbr"));
    }
    // The stale entry must go: reading replaces the contents, so three items are expected, not
    // four.
    std::vector<TFileInfoRecord> read = {Entry("stale", 1, 1)};
    ASSERT_TRUE(ReadTaggedList(read, in, nullptr, "lst", 2));
    ASSERT_EQ(read.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
      ExpectSame(read[i], kThree[i]);
    EXPECT_EQ(in.GetValue(0, "after"), 7) << "the reader leaves the stream where it was";
  }
}

TEST(TaggedList, AnEmptyListWritesNoSectionAndAMissingOneReadsEmpty)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  WriteTaggedList(std::vector<TFileInfoRecord>(), out, nullptr, "snp", 0);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  EXPECT_FALSE(in.ExistKey("snp"));
  // Starts filled, so the empty result shows that the reader cleared it although it returned
  // false.
  std::vector<TFileInfoRecord> read = kThree;
  EXPECT_FALSE(ReadTaggedList(read, in, nullptr, "snp", 0));
  EXPECT_TRUE(read.empty());
}

TEST(TaggedList, AHostileCountMakesUpNoItems)
{
  for (const int count : {1000000000, -5, 0}) {
    SCOPED_TRACE(count);
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
    WriteTaggedList(kThree, out, nullptr, "sta", 0);
    {
      // Reopens the section just written and replaces its count; the three items stay as they are.
      TTaggedSectionScope list(out, "sta");
      out.SetValue(count, "cnt");
    }
    TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
    std::vector<TFileInfoRecord> read;
    EXPECT_TRUE(ReadTaggedList(read, in, nullptr, "sta", 0));
    // The section exists, so reading succeeds for each count. With 1000000000 the reader gives the
    // three items that are there; with -5 or 0 it gives none, though the items are still in the
    // stream.
    EXPECT_EQ(read.size(), count > 0 ? 3u : 0u);
  }
}

class TaggedFile : public ::testing::Test
{
protected:
  TFileName Name(const QString& file) const { return TFileName(m_folder.filePath(file)); }
  // A file that cannot be opened gives an empty array, so the before and after comparison also
  // works for the missing file.
  QByteArray Contents(const TFileName& name) const
  {
    QFile in(name.qString());
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  }
  // ASSERT_TRUE needs a function returning void. When it fails it leaves just this function; the
  // calling test runs on.
  void Put(const TFileName& name, const QByteArray& bytes) const
  {
    QFile out(name.qString());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }

  QTemporaryDir m_folder;
};

TEST_F(TaggedFile, ACacheFileGoesBackAsItWasWrittenIntoAFolderMadeForIt)
{
  const TFileName name = Name("deep/er/FileInfoCache.dat");
  ASSERT_TRUE(SaveTaggedFile(kThree, name, "FileInfoReg", 1));
  std::vector<TFileInfoRecord> read;
  ASSERT_TRUE(LoadTaggedFile(read, name, "FileInfoReg", 1));
  ASSERT_EQ(read.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    ExpectSame(read[i], kThree[i]);
  TTaggedInputStream raw(TTaggedStream::kBinaryMode, name);
  EXPECT_EQ(raw.GetHeaderText(), "FileInfoReg");
  EXPECT_TRUE(raw.ExistKey("sta"));
}

TEST_F(TaggedFile, AMissingForeignOrDamagedFileIsAnErrorNamingItAndLeavesTheObject)
{
  const TFileName foreign = Name("foreign.dat");
  ASSERT_TRUE(SaveTaggedFile(kThree, foreign, "WaveTemplate", 1));
  const QByteArray good = TaggedFileBytes(kThree, "FileInfoReg", 1);
  const TFileName truncated = Name("truncated.dat");
  Put(truncated, good.left(good.size() / 2));
  QByteArray flipped = good;
  // XOR with a nonzero value always changes the byte, so the copy differs from the good one at the
  // same length.
  flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x55);
  const TFileName damaged = Name("damaged.dat");
  Put(damaged, flipped);
  const TFileName garbage = Name("garbage.dat");
  // The length is given because the second byte is zero; without it the array would end after the
  // first byte.
  Put(garbage, QByteArray("\xff\x00not a tagged stream at all", 28));
  const TFileName rootInCase = Name("case.dat");
  // Differs from the expected root name in case alone, so the name comparison must be
  // case-sensitive.
  ASSERT_TRUE(SaveTaggedFile(kThree, rootInCase, "fileinforeg", 1));

  const struct
  {
    TFileName file;
    const char* cause;
  } cases[] = {
      {Name("missing.dat"), "does not exist"},
      {foreign, "another kind"},
      {rootInCase, "another kind"},
      {truncated, "damaged"},
      {damaged, "damaged"},
      {garbage, "damaged"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.file.qString().toStdString());
    const QByteArray before = Contents(test.file);
    std::vector<TFileInfoRecord> object = {Entry("kept.wav", 44100, 5)};
    const TStatus read = LoadTaggedFile(object, test.file, "FileInfoReg", 1);
    ASSERT_FALSE(read);
    EXPECT_TRUE(read.Error().text.contains(test.file.qString())) << read.Error().text.toStdString();
    EXPECT_TRUE(read.Error().text.contains(test.cause)) << read.Error().text.toStdString();
    // A failed load keeps the old entry, unlike ReadTaggedList, which empties the list when the
    // section is missing.
    ASSERT_EQ(object.size(), 1u);
    EXPECT_EQ(object[0].Title(), "kept.wav");
    EXPECT_EQ(Contents(test.file), before) << "reading changes no file";
  }
}

TEST_F(TaggedFile, AFailedSaveLeavesTheOldFile)
{
  const TFileName name = Name("FileInfoCache.dat");
  ASSERT_TRUE(SaveTaggedFile(kThree, name, "FileInfoReg", 1));
  const QByteArray before = Contents(name);
  // A folder where the file's folder would be made.
  Put(Name("blocked"), "x");
  // The parent is a plain file, so no folder of that name can be made and the save must fail.
  const TStatus blocked = SaveTaggedFile(kThree, Name("blocked/FileInfoCache.dat"), "FileInfoReg", 1);
  ASSERT_FALSE(blocked);
  EXPECT_TRUE(blocked.Error().text.contains("blocked")) << blocked.Error().text.toStdString();
  EXPECT_EQ(Contents(name), before);
  // A folder that cannot be written into (the superuser writes anyway).
  if (::geteuid() == 0)
    return;
  // Without write permission the folder takes no new files, but the existing file keeps its own
  // permissions and stays readable. The expected failure therefore means that saving has to create
  // something in the folder rather than just overwrite the file.
  ASSERT_TRUE(QFile::setPermissions(m_folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  // An empty list is saved so that a write that got through would change the bytes.
  const TStatus readOnly = SaveTaggedFile(std::vector<TFileInfoRecord>(), name, "FileInfoReg", 1);
  // Permissions come back before the checks, so the temporary folder can be removed even when they
  // fail.
  QFile::setPermissions(m_folder.path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_FALSE(readOnly);
  EXPECT_EQ(Contents(name), before);
}

} // namespace
