/*
 * Checks how a marker list travels to and from its stored forms: the text file beside the audio,
 * the same text in a chunk, and the loops of a sampler record. Lists are mostly filled through
 * Add, written or converted by TMarkerCompanionFile, and read back into a second list or a TConfig
 * so that the stored form itself can be examined. The fixture gives each of its tests a fresh
 * folder with a matching pair of paths, and records messages so that tests can expect none.
 */
#include "model/document/TMarkerCompanionFile.h"

#include "framework/appkit/TMessageBox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <limits>

namespace {

// The list is left sorted with its ranges rebuilt, since the loop tests look at Loops() straight
// after adding. The comment is the name behind "c ", so a mix-up of the two fields shows.
void Add(TMarkerSequence& markers, frame_t position, qint32 type, const QString& name = {}, qint32 extra = 0,
         qint32 flags = 0)
{
  markers.InsertSorted(std::make_unique<TMarker>(name, QString("c ") + name, position, type, flags, extra));
  markers.RebuildRanges();
}

class MarkerCompanionFileTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_messages = &*m_scriptedMessages;
    m_audio = TFileName(m_folder.filePath("take.wav"));
    // Write receives the audio path and derives this one from it by changing the extension; the
    // tests look here for the result.
    m_companion = TFileName(m_folder.filePath("take.mrk"));
  }

  QTemporaryDir m_folder;
  TFileName m_audio, m_companion;
  TScopedScriptedMessages m_scriptedMessages;
  TScriptedMessagePresenter* m_messages = nullptr;
};

TEST_F(MarkerCompanionFileTest, MarkersRoundTripThroughTheCompanionFile)
{
  TWaveMarkerSequence markers;
  // Just 0x4 is expected in the file further down: kMarkerAddedLast is dropped when the marker is
  // written.
  Add(markers, 100, kMarkerGeneric, "", 0, kMarkerAddedLast | 0x4);
  Add(markers, 200, kMarkerTemporary, "scratch");
  // The position does not fit in 32 bits, and the name holds brackets and an equals sign, which
  // carry meaning in the text format, along with a line break and a non-ASCII letter.
  Add(markers, 5'000'000'000LL, kMarkerRegionStart, QString::fromUtf8("Intro \xc3\xa9=[x]\n2"));
  Add(markers, 5'000'000'100LL, kMarkerRegionEnd, "end", -1);
  // Write is not forced here, so without this flag it would leave no file.
  markers.SetModified(true);

  ASSERT_TRUE(TMarkerCompanionFile::Write(&markers, m_audio, false, false, nullptr));
  EXPECT_FALSE(markers.IsModified());

  TConfig config(TMarkerCompanionFile::kConfigName, 1);
  ASSERT_TRUE(config.Load(m_companion));
  // The temporary marker at index 1 leaves a gap in the numbering.
  EXPECT_NE(config.Root().Find("Marker", 0), nullptr);
  EXPECT_EQ(config.Root().Find("Marker", 1), nullptr);
  EXPECT_NE(config.Root().Find("Marker", 2), nullptr);
  // An empty name is stored as "*" and read back as empty.
  EXPECT_EQ(config.Root().Find("Marker", 0)->GetString("Name8"), "*");
  EXPECT_EQ(config.Root().Find("Marker", 0)->GetInt("Flags"), 0x4);

  TWaveMarkerSequence read;
  // The gap does not end the reading: sections 0, 2 and 3 become markers 0, 1 and 2.
  EXPECT_EQ(TMarkerCompanionFile::ReadConfig(config, read), 3);
  ASSERT_EQ(read.Count(), 3);
  EXPECT_EQ(read.At(0)->GetName(), "");
  EXPECT_EQ(read.At(0)->GetFlags(), 0x4);
  EXPECT_EQ(read.At(1)->GetName(), QString::fromUtf8("Intro \xc3\xa9=[x]\n2"));
  EXPECT_EQ(read.At(1)->GetComment(), QString::fromUtf8("c Intro \xc3\xa9=[x]\n2"));
  EXPECT_EQ(read.At(1)->GetPosition(), 5'000'000'000LL);
  EXPECT_EQ(read.At(2)->GetType(), kMarkerRegionEnd);
  EXPECT_EQ(read.At(2)->GetExtra(), -1);
}

TEST_F(MarkerCompanionFileTest, ReadingSkipsCdMarkersUnknownKeysAndTakesOldNames)
{
  TConfig config(TMarkerCompanionFile::kConfigName, 1);
  // Sections 1 and 6 are left out for their types and Other/0 for its section name. Section 0 has
  // just the old Name key, which is used; section 4 has both keys, and Name8 wins.
  ASSERT_TRUE(config.BuildFromTextBlock("Version=3\n"
                                        "[Marker/0]\nName=old\nPos=10\n"
                                        "[Marker/1]\nName8=cd\nPos=20\nType=2\n"
                                        "[Other/0]\nName8=x\nPos=30\n"
                                        "[Marker/4]\nName8=new\nName=ignored\nPos=5\nType=6\nUnknown=1\n"
                                        "[Marker/5]\nName8=*\nPos=15\nType=7\nExtra=3\n"
                                        "[Marker/6]\nPos=40\nType=5\n"));
  TWaveMarkerSequence read;
  EXPECT_EQ(TMarkerCompanionFile::ReadConfig(config, read), 3);
  ASSERT_EQ(read.Count(), 3);
  // The order follows the positions 5, 10 and 15, not the section numbers 4, 0 and 5.
  EXPECT_EQ(read.At(0)->GetName(), "new");
  EXPECT_EQ(read.At(1)->GetName(), "old");
  EXPECT_EQ(read.At(2)->GetName(), "");
  EXPECT_EQ(read.At(2)->GetExtra(), 3);
  ASSERT_EQ(read.Loops().size(), 1u) << "the loop lists are rebuilt";
}

TEST_F(MarkerCompanionFileTest, WhenTheFileIsWritten)
{
  TWaveMarkerSequence markers;
  Add(markers, 10, kMarkerGeneric, "a");

  // Disabled: nothing happens, success.
  markers.SetModified(true);
  // The last argument switches the companion file off, and that outranks both the force argument
  // and the modified list.
  EXPECT_TRUE(TMarkerCompanionFile::Write(&markers, m_audio, true, false, nullptr, false));
  EXPECT_FALSE(QFile::exists(m_companion.qString()));
  // Not modified and not forced: nothing written.
  markers.SetModified(false);
  EXPECT_TRUE(TMarkerCompanionFile::Write(&markers, m_audio, false, false, nullptr));
  EXPECT_FALSE(QFile::exists(m_companion.qString()));
  // Forced: written.
  EXPECT_TRUE(TMarkerCompanionFile::Write(&markers, m_audio, true, false, nullptr));
  EXPECT_TRUE(QFile::exists(m_companion.qString()));

  // Deleting the last saved marker deletes the companion file; an empty
  // list only forced when needed removes a left-over one.
  TWaveMarkerSequence onlyTemporary;
  // A temporary marker is not saved, so this list counts as empty and the file from the forced
  // write above is removed without forcing.
  Add(onlyTemporary, 5, kMarkerTemporary);
  onlyTemporary.SetModified(true);
  EXPECT_TRUE(TMarkerCompanionFile::Write(&onlyTemporary, m_audio, false, false, nullptr));
  EXPECT_FALSE(QFile::exists(m_companion.qString()));

  TMarkerCompanionFile::Write(&markers, m_audio, true, false, nullptr);
  TWaveMarkerSequence empty;
  EXPECT_TRUE(TMarkerCompanionFile::Write(&empty, m_audio, true, true, nullptr));
  EXPECT_FALSE(QFile::exists(m_companion.qString()));
  // ... and creates none when there is none.
  EXPECT_TRUE(TMarkerCompanionFile::Write(&empty, m_audio, true, true, nullptr));
  // A null list is accepted and ends like an empty one.
  EXPECT_TRUE(TMarkerCompanionFile::Write(nullptr, m_audio, true, true, nullptr));
  EXPECT_FALSE(QFile::exists(m_companion.qString()));
  EXPECT_TRUE(m_messages->Shown().isEmpty());
}

// A companion file that cannot be written answers the error, naming the
// companion file and the cause; nothing is shown, and the list stays
// modified for the next save.
TEST_F(MarkerCompanionFileTest, AFailedWriteAnswersItsCauseAndKeepsTheListModified)
{
  // A plain file where the folder should be: no one can write below it.
  const QString notAFolder = m_folder.filePath("plain");
  QFile(notAFolder).open(QIODevice::WriteOnly);
  TWaveMarkerSequence markers;
  Add(markers, 10, kMarkerGeneric, "a");
  markers.SetModified(true);
  const TStatus written =
      TMarkerCompanionFile::Write(&markers, TFileName(notAFolder + "/take.wav"), false, false, nullptr);
  ASSERT_FALSE(written);
  EXPECT_TRUE(written.Error().text.contains(notAFolder + "/take.mrk")) << written.Error().text.toStdString();
  EXPECT_NE(written.Error().systemError, 0) << written.Error().text.toStdString();
  EXPECT_TRUE(markers.IsModified());
  EXPECT_TRUE(m_messages->Shown().isEmpty());
}

TEST_F(MarkerCompanionFileTest, ChunkCarriesTheScaledMarkersAsText)
{
  TWaveMarkerSequence markers;
  Add(markers, 1000, kMarkerGeneric, "odd");
  // Without a marker to save there is no chunk at all, rather than one with empty text.
  EXPECT_EQ(TMarkerCompanionFile::BuildChunk(TWaveMarkerSequence(), 1.0), nullptr);
  TWaveMarkerSequence temporary;
  Add(temporary, 5, kMarkerTemporary);
  EXPECT_EQ(TMarkerCompanionFile::BuildChunk(temporary, 1.0), nullptr);

  // The two names differ by one byte, so whatever the length of the rest, one of the runs has an
  // odd size and needs the pad byte.
  for (const QString& name : {QString("a"), QString("ab")}) {
    markers.At(0)->SetName(name);
    const auto chunk = TMarkerCompanionFile::BuildChunk(markers, 0.5);
    ASSERT_NE(chunk, nullptr);
    EXPECT_TRUE(chunk->HasId("pgmk"));
    const QByteArray text = chunk->payload.left(chunk->payload.indexOf('\0'));
    // The size counts the text and its closing null but not the pad: 40 bytes of text give a size
    // of 41 and a payload of 42, and 41 bytes give 42 for both.
    EXPECT_EQ(chunk->size, uint32_t(text.size() + 1));
    EXPECT_EQ(chunk->payload.size() % 2, 0);
    EXPECT_EQ(chunk->payload.size(), int(chunk->size + chunk->size % 2));

    TWaveMarkerSequence read;
    ASSERT_TRUE(TMarkerCompanionFile::ReadChunk(*chunk, read));
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.At(0)->GetPosition(), 500);
    EXPECT_EQ(read.At(0)->GetName(), name);
  }
  EXPECT_EQ(markers.At(0)->GetPosition(), 1000) << "the document's markers are not scaled";
  EXPECT_FALSE(QFile::exists(m_companion.qString()));
}

TEST_F(MarkerCompanionFileTest, SamplerRecordFromLoopMarkers)
{
  TWaveMarkerSequence markers;
  Add(markers, 1000, kMarkerLoopStart, "in");
  Add(markers, 2000, kMarkerLoopEnd, "out", 3);
  Add(markers, 3000, kMarkerLoopStart, "in2");
  Add(markers, 3500, kMarkerLoopEnd, "out2", -1);
  ASSERT_EQ(markers.Loops().size(), 2u);

  // The bounds -1 and -2 ask for no range, and the ratio halves the positions: 1000 to 2000
  // becomes 500 to 1000.
  auto info = TMarkerCompanionFile::BuildSamplerInfo(markers, nullptr, -1, -2, 0.5f);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->loops[0].start, 500);
  EXPECT_EQ(info->loops[0].end, 1000);
  EXPECT_EQ(info->loops[0].playMode, 1);
  EXPECT_EQ(info->loops[0].extra, 3);
  EXPECT_EQ(info->loops[0].startName, "in");
  EXPECT_EQ(info->loops[0].endName, "out");
  EXPECT_EQ(info->loops[1].start, 1500);
  EXPECT_EQ(info->loops[1].extra, -1);

  // With a range only the loops inside it, relative to its start.
  info = TMarkerCompanionFile::BuildSamplerInfo(markers, nullptr, 2500, 4000);
  ASSERT_NE(info, nullptr);
  // A loop outside the range leaves its slot inactive; the second one keeps slot 1 and does not
  // move up.
  EXPECT_FALSE(info->loops[0].IsActive());
  // The range start is subtracted: 3000 - 2500 is 500 and 3500 - 2500 is 1000.
  EXPECT_EQ(info->loops[1].start, 500);
  EXPECT_EQ(info->loops[1].end, 1000);

  // A loop whose end marker is never saved is not carried.
  markers.At(markers.IndexAt(2000, kMarkerLoopEnd))->SetFlag(kMarkerNeverSaved, true);
  info = TMarkerCompanionFile::BuildSamplerInfo(markers, nullptr);
  EXPECT_FALSE(info->loops[0].IsActive());
  EXPECT_TRUE(info->loops[1].IsActive());

  // No loops and no attributes: nothing to carry; attributes alone are.
  TWaveMarkerSequence none;
  EXPECT_EQ(TMarkerCompanionFile::BuildSamplerInfo(none, nullptr), nullptr);
  TSamplerInfo attributes;
  attributes.baseNote = 48;
  attributes.detune = -12;
  info = TMarkerCompanionFile::BuildSamplerInfo(none, &attributes);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->baseNote, 48);
  EXPECT_EQ(info->detune, -12);
  EXPECT_FALSE(info->loops[0].IsActive());
}

TEST_F(MarkerCompanionFileTest, SamplerLoopsBecomeLoopMarkers)
{
  TSamplerInfo info;
  info.loops[0] = {100, 200, 1, 2, "s", "e"};
  info.loops[1] = {300, 400, 1, -1, "s2", "e2"};
  TWaveMarkerSequence markers;
  ASSERT_TRUE(TMarkerCompanionFile::AddSamplerLoopMarkers(info, markers));
  ASSERT_EQ(markers.Count(), 4);
  EXPECT_EQ(markers.At(0)->GetName(), "s");
  EXPECT_EQ(markers.At(1)->GetType(), kMarkerLoopEnd);
  EXPECT_EQ(markers.At(1)->GetPosition(), 200);
  // The 2 given in the first loop arrives as 3 in its end marker, while the -1 of the second loop
  // is kept as it is.
  EXPECT_EQ(markers.At(1)->GetExtra(), 3);
  EXPECT_EQ(markers.At(3)->GetExtra(), -1);
  // Add was not used here, so AddSamplerLoopMarkers has rebuilt the loop lists itself.
  EXPECT_EQ(markers.Loops().size(), 2u);
  EXPECT_TRUE(markers.IsChanged());

  // Loops already marked are kept; a loop that does not go forward adds none.
  EXPECT_FALSE(TMarkerCompanionFile::AddSamplerLoopMarkers(info, markers));
  EXPECT_EQ(markers.Count(), 4);
  TSamplerInfo backwards;
  // Start and end are equal here, which already counts as not going forward.
  backwards.loops[0] = {200, 200, 1, 0, "", ""};
  TWaveMarkerSequence other;
  EXPECT_FALSE(TMarkerCompanionFile::AddSamplerLoopMarkers(backwards, other));
  EXPECT_TRUE(other.IsEmpty());
}

TEST(SamplerInfoTest, ScalingMovesOnlyActiveLoops)
{
  TSamplerInfo info;
  // Half of 1001 is 500.5 and half of 2001 is 1000.5; both lose the fraction and are not rounded
  // up.
  info.loops[0] = {1001, 2001, 1, 0, "", ""};
  TSamplerInfo same = info;
  same.ScalePositions(1.0);
  EXPECT_EQ(same, info);
  info.ScalePositions(0.5);
  EXPECT_EQ(info.loops[0].start, 500);
  EXPECT_EQ(info.loops[0].end, 1000);
  // An unused loop is marked by -1, which scaling by 0.5 could turn into 0, a real position.
  EXPECT_EQ(info.loops[1].start, -1);
  EXPECT_EQ(info.loops[1].end, -1);
}

} // namespace

// Positions at the limits of 64 bits, from a crafted ".mrk" file or made
// directly: reading clamps them, and ranges and sampler loops of markers
// that lie there are computed without overflowing.
TEST_F(MarkerCompanionFileTest, PositionsAtTheLimitsOfSixtyFourBits)
{
  TConfig config(TMarkerCompanionFile::kConfigName, 1);
  ASSERT_TRUE(config.BuildFromTextBlock("[Marker/0]\nPos=9223372036854775807\nType=11\n"
                                        "[Marker/1]\nPos=-9223372036854775808\nType=6\n"
                                        "[Marker/2]\nPos=9223372036854775806\nType=7\n"));
  TWaveMarkerSequence read;
  EXPECT_EQ(TMarkerCompanionFile::ReadConfig(config, read), 3);
  ASSERT_EQ(read.Count(), 3);
  // The marker from section 1 comes first: its negative position is raised to 0. The other two
  // exceed the limit and share the same clamped position.
  EXPECT_EQ(read.At(0)->GetPosition(), 0);
  EXPECT_EQ(read.At(1)->GetPosition(), kMaxReadMarkerPosition);
  EXPECT_EQ(read.At(2)->GetPosition(), kMaxReadMarkerPosition);

  constexpr frame_t kLast = std::numeric_limits<frame_t>::max();
  TWaveMarkerSequence markers;
  // Nothing can follow the highest position, and a search from one frame further would overflow
  // before it found that out.
  Add(markers, kLast, kMarkerRegionStart, "start");
  EXPECT_EQ(markers.FindRangeEnd(markers.At(0)), nullptr);
  Add(markers, 10, kMarkerLoopStart, "in");
  Add(markers, kLast - 1, kMarkerLoopEnd, "out");
  ASSERT_EQ(markers.Loops().size(), 1u);
  // Even a ratio of 1 matters: 2^63 - 2 rounds up to 2^63 in a float or double, which no longer
  // fits in 64 signed bits. The larger ratios leave the range by far.
  for (float ratio : {1.0f, 4.0f, 1e30f}) {
    auto info = TMarkerCompanionFile::BuildSamplerInfo(markers, nullptr, -1, -2, ratio);
    ASSERT_NE(info, nullptr);
    EXPECT_GE(info->loops[0].end, info->loops[0].start) << ratio;
    EXPECT_GT(info->loops[0].end, 0) << ratio;
  }
}
