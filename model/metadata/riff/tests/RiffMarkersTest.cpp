#include "model/metadata/riff/RiffMarkers.h"
#include "model/audio/EMarkerType.h"
#include "model/metadata/riff/tests/MarkerChunkSupport.h"

#include <gtest/gtest.h>

using namespace RiffMarkers;

namespace {

QByteArray SubChunk(const char* id, quint32 cueId, const QByteArray& rest)
{
  QByteArray content = U32(cueId) + rest;
  if (content.size() & 1)
    content += '\0';
  return QByteArray(id, 4) + U32(quint32(content.size())) + content;
}

QByteArray CuePoint(quint32 id, quint32 position)
{
  return U32(id) + U32(position) + "data" + U32(0) + U32(0) + U32(position);
}

QByteArray RegionLength(quint32 id, quint32 length)
{
  return SubChunk("ltxt", id, U32(length) + "rgn " + QByteArray(8, '\0'));
}

// Reads the chunks into a fresh sequence; the list keeps what was not used.
std::vector<TMarkerRow> ReadBack(const QList<QByteArray>& chunks, TMetaDataChunkList* rest = nullptr)
{
  TMetaDataChunkList list;
  AppendChunks(list, chunks);
  TMarkerSequence markers;
  ReadMarkerChunks(list, markers);
  if (rest)
    rest->TakeChunks(list);
  return RowsOf(markers);
}

} // namespace

TEST(RiffCueChunks, RegionWithItsEndGivesOnePointWithLabelNoteAndLength)
{
  const TMarkerSequence markers =
      SequenceOf({{1000, kMarkerRegionStart, "Intro", ""}, {5000, kMarkerRegionEnd, "End", ""}});
  const QList<QByteArray> chunks = BuildCueChunks(markers);
  ASSERT_EQ(chunks.size(), 2);
  EXPECT_EQ(chunks[0], RawChunk("cue ", U32(1) + CuePoint(1, 1000)));
  const QByteArray adtl = QByteArray("adtl") + SubChunk("labl", 1, QByteArray("Intro", 6)) +
                          SubChunk("note", 1, QByteArray("type=11|name2=End|type2=12", 27)) +
                          RegionLength(1, 4000);
  EXPECT_EQ(chunks[1], RawChunk("LIST", adtl));
  // Written sizes count the pad: the 27-byte note text makes a size of 32.
  EXPECT_EQ(qFromLittleEndian<quint32>(adtl.constData() + 4 + 18 + 4), 32u);

  TMetaDataChunkList rest;
  EXPECT_EQ(ReadBack(chunks, &rest), (std::vector<TMarkerRow>{{1000, kMarkerRegionStart, "Intro", ""},
                                                              {5000, kMarkerRegionEnd, "End", ""}}));
  EXPECT_TRUE(rest.IsEmpty()) << "every sub-chunk was used, so the list goes too";
}

TEST(RiffCueChunks, WhichMarkersBecomeCuePoints)
{
  // Temporary and never-saved markers, and ends without their start, are
  // not written; nothing at all gives no chunks.
  EXPECT_TRUE(BuildCueChunks(SequenceOf({{10, kMarkerTemporary, "t", ""}})).isEmpty());
  EXPECT_TRUE(BuildCueChunks(SequenceOf({{10, kMarkerGeneric, "n", "", kMarkerNeverSaved}})).isEmpty());
  EXPECT_TRUE(BuildCueChunks(SequenceOf({{10, kMarkerRegionEnd, "orphan", ""}})).isEmpty());
  EXPECT_TRUE(BuildR64mChunk(SequenceOf({{10, kMarkerTemporary, "t", ""}})).isEmpty());
  EXPECT_EQ(BuildR64mChunk(SequenceOf({{10, kMarkerRegionEnd, "orphan", ""}})).size(), 1);

  // Error markers are persistent only while they are saved; then the end
  // also stands as a point of its own, and reads back once.
  const TMarkerSequence errors =
      SequenceOf({{100, kMarkerErrorStart, "click", ""}, {140, kMarkerErrorEnd, "", ""}});
  EXPECT_TRUE(BuildCueChunks(errors).isEmpty());
  TSavedErrorMarkers saved;
  const QList<QByteArray> chunks = BuildCueChunks(errors);
  ASSERT_EQ(chunks.size(), 2);
  EXPECT_EQ(qFromLittleEndian<quint32>(chunks[0].constData() + 8), 2u);
  EXPECT_EQ(ReadBack(chunks),
            (std::vector<TMarkerRow>{{100, kMarkerErrorStart, "click", ""}, {140, kMarkerErrorEnd, "", ""}}));
}

TEST(RiffCueChunks, NoteFieldsRoundTrip)
{
  // Negative numbers come back through the unsigned reading; the transient
  // flag is not written, so flags of exactly 0x80 read as 0.
  const std::vector<TMarkerRow> rows = {
      {10, kMarkerGeneric, "plain", "", 0, 0},
      {20, kMarkerGeneric, "noted", "a comment", kMarkerLocked, -7},
      {30, kMarkerCdTrackIndex, "idx", "", kMarkerAddedLast, 0},
      {40, kMarkerLoopStart, "loop", "", 0, 3},
      {90, kMarkerLoopEnd, "loop end", "end comment", kMarkerLocked | kMarkerAddedLast, -1},
  };
  const QList<QByteArray> chunks = BuildCueChunks(SequenceOf(rows));
  ASSERT_EQ(chunks.size(), 2);
  EXPECT_TRUE(chunks[1].contains(QByteArray("type=5|flags=0\0", 15))) << chunks[1].toStdString();
  EXPECT_TRUE(
      chunks[1].contains("type=6|extra=3|name2=loop end|type2=7|extra2=-1|comment2=end comment|flags2=2"));
  std::vector<TMarkerRow> expected = rows;
  expected[2].flags = 0;
  expected[4].flags = kMarkerLocked;
  EXPECT_EQ(ReadBack(chunks), expected);
  // The r64m records keep the flags as they are.
  EXPECT_EQ(ReadBack(BuildR64mChunk(SequenceOf(rows))), rows);
}

TEST(RiffCueChunks, ReadingLeavesWhatItDidNotUse)
{
  // A note without a type (a generic marker's) is applied and stays; so do
  // sub-chunks of unknown points and an "ltxt" of another purpose.
  const QByteArray adtl = QByteArray("adtl") + SubChunk("labl", 1, QByteArray("Name", 5)) +
                          SubChunk("note", 1, QByteArray("comment=kept", 13)) +
                          SubChunk("ltxt", 1, U32(5) + "text" + QByteArray(8, '\0')) +
                          SubChunk("labl", 9, QByteArray("other", 6));
  TMetaDataChunkList rest;
  EXPECT_EQ(ReadBack({RawChunk("cue ", U32(1) + CuePoint(1, 77)), RawChunk("LIST", adtl)}, &rest),
            (std::vector<TMarkerRow>{{77, kMarkerGeneric, "Name", "kept"}}));
  ASSERT_EQ(ChunkIds(rest), QList<QByteArray>{"LIST/adtl"});
  const Riff::Chunk& list = *rest.Entries().front();
  const QByteArray left = QByteArray("adtl") + SubChunk("note", 1, QByteArray("comment=kept", 13)) +
                          SubChunk("ltxt", 1, U32(5) + "text" + QByteArray(8, '\0')) +
                          SubChunk("labl", 9, QByteArray("other", 6));
  EXPECT_EQ(list.size, quint32(left.size()));
  EXPECT_EQ(list.payload.left(int(list.size)), left);
}

TEST(RiffCueChunks, NoteTextsWithSeparators)
{
  // Notes are not escaped: a "|" cuts a comment; an "=" inside a value
  // stays, since only a field's first "=" separates.
  const std::vector<TMarkerRow> rows = {{10, kMarkerGeneric, "a", "x|y"}, {20, kMarkerGeneric, "b", "k=v"}};
  EXPECT_EQ(ReadBack(BuildCueChunks(SequenceOf(rows))),
            (std::vector<TMarkerRow>{{10, kMarkerGeneric, "a", "x"}, {20, kMarkerGeneric, "b", "k=v"}}));

  // With the r64m records beside them, those win: they are read first and
  // keep the comment whole.
  const TMarkerSequence markers = SequenceOf(rows);
  EXPECT_EQ(ReadBack(BuildCueChunks(markers) + BuildR64mChunk(markers)), rows);
}

TEST(RiffCueChunks, LabelsOfOtherPrograms)
{
  const struct
  {
    const char* what;
    QByteArray label;
    TMarkerRow marker;
  } cases[] = {
      {"CD index tag", "[t-index]Chorus", {500, kMarkerCdTrackIndex, "Chorus", ""}},
      {"tag inside the text", "Side [t-start]A", {500, kMarkerCdTrackStart, "Side A", ""}},
      {"UTF-8", "caf\xC3\xA9", {500, kMarkerGeneric, QString::fromUtf8("caf\xC3\xA9"), ""}},
      // Not UTF-8: Windows-1252, where 0x80 is the euro sign (Latin-1 has
      // no character there).
      {"Windows-1252",
       "\x80 caf\xE9",
       {500, kMarkerGeneric, QString::fromUtf8("\xE2\x82\xAC caf\xC3\xA9"), ""}},
      {"empty", "", {500, kMarkerGeneric, "", ""}},
  };
  for (const auto& c : cases) {
    const QByteArray adtl = QByteArray("adtl") + SubChunk("labl", 4, c.label + '\0');
    EXPECT_EQ(ReadBack({RawChunk("cue ", U32(1) + CuePoint(4, 500)), RawChunk("LIST", adtl)}),
              std::vector<TMarkerRow>{c.marker})
        << c.what;
  }
  // A label written without the pad in its size (as most programs do), an
  // odd size and a point that gives its position only in the position field.
  const QByteArray odd = QByteArray("adtl") + "labl" + U32(8) + U32(2) + "Odd" + '\0' + '\0';
  const QByteArray point = U32(2) + U32(321) + "data" + U32(0) + U32(0) + U32(0);
  EXPECT_EQ(ReadBack({RawChunk("cue ", U32(1) + point), RawChunk("LIST", odd)}),
            (std::vector<TMarkerRow>{{321, kMarkerGeneric, "Odd", ""}}));
}

TEST(RiffCueChunks, TypeTags)
{
  const struct
  {
    QString label;
    bool found;
    qint32 type;
    QString rest;
  } cases[] = {
      {"[t-start]", true, 2, ""},           {"a[t-end]b", true, 3, "ab"},
      {"[t-splice] x", true, 4, " x"},      {"[t-index][t-start]", true, 2, "[t-index]"},
      {"[T-START]", false, 9, "[T-START]"}, {"plain", false, 9, "plain"},
  };
  for (const auto& c : cases) {
    QString label = c.label;
    qint32 type = 9;
    EXPECT_EQ(TakeTypeTag(label, type), c.found) << c.label.toStdString();
    EXPECT_EQ(type, c.type) << c.label.toStdString();
    EXPECT_EQ(label, c.rest) << c.label.toStdString();
  }
}

TEST(RiffMarkerChunks, PositionsBeyond32Bits)
{
  const frame_t far = (frame_t(3) << 32) + 17;
  const TMarkerSequence markers = SequenceOf({{far, kMarkerGeneric, "far", ""}});
  EXPECT_EQ(ReadBack(BuildCueChunks(markers)), (std::vector<TMarkerRow>{{17, kMarkerGeneric, "far", ""}}));
  EXPECT_EQ(ReadBack(BuildR64mChunk(markers)), (std::vector<TMarkerRow>{{far, kMarkerGeneric, "far", ""}}));
}

TEST(RiffR64mChunk, RecordLayoutAndRoundTrip)
{
  const std::vector<TMarkerRow> rows = {{7, kMarkerRegionStart, "start", "note", kMarkerLocked, -3},
                                        {9, kMarkerRegionEnd, "", "", 0, 0}};
  const QList<QByteArray> chunks = BuildR64mChunk(SequenceOf(rows));
  ASSERT_EQ(chunks.size(), 1);
  const QByteArray& chunk = chunks[0];
  ASSERT_EQ(chunk.size(), 8 + 2 * 320);
  EXPECT_EQ(chunk.left(8), QByteArray("r64m") + U32(640));
  const QByteArray record = chunk.mid(8, 320);
  EXPECT_EQ(record.left(12), U32(0x11) + U32(7) + U32(0));
  EXPECT_EQ(record.mid(12, 16), QByteArray(16, '\0'));
  EXPECT_EQ(record.mid(28, 12), QByteArray("start\0note\0\0", 12));
  EXPECT_EQ(record.mid(288, 16).toHex(), QByteArray("4b846adbc6914fdb86c6fe31ad6b44f8"));
  EXPECT_EQ(record.mid(304, 16), U32(11) + U32(kMarkerLocked) + U32(quint32(-3)) + U32(0));
  EXPECT_EQ(ReadBack(chunks), rows);
}

TEST(RiffR64mChunk, NameLengthsLeaveRoomForTheComment)
{
  const struct
  {
    int nameBytes;
    QString comment;
  } cases[] = {{300, ""}, {255, ""}, {254, ""}, {253, "c"}, {200, "comment"}};
  for (const auto& c : cases) {
    const QString name(c.nameBytes, QLatin1Char('n'));
    const TMarkerSequence markers = SequenceOf({{1, kMarkerGeneric, name, "comment"}});
    const std::vector<TMarkerRow> rows = ReadBack(BuildR64mChunk(markers));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, name.left(255)) << c.nameBytes;
    EXPECT_EQ(rows[0].comment, c.comment) << c.nameBytes;
  }
  // A multi-byte character is never split at the limit.
  const QString wide = QString(254, QLatin1Char('n')) + QChar(0xE9);
  const std::vector<TMarkerRow> rows = ReadBack(BuildR64mChunk(SequenceOf({{1, kMarkerGeneric, wide, ""}})));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, wide.left(254));
}

TEST(RiffR64mChunk, RecordsOfOtherPrograms)
{
  // Without the extension id: a generic marker, no comment; without the
  // UTF-8 flag the name is Latin-1; a record not in use is skipped.
  QByteArray plain(320, '\0');
  plain.replace(0, 4, U32(0x1));
  plain.replace(4, 8, U32(44100) + U32(0));
  plain.replace(28, 10, QByteArray("Caf\xE9\0hid\0", 10));
  plain.replace(304, 4, U32(11));
  QByteArray unused = plain;
  unused.replace(0, 4, U32(0x10));
  EXPECT_EQ(ReadBack({RawChunk("r64m", plain + unused)}),
            (std::vector<TMarkerRow>{{44100, kMarkerGeneric, QString::fromUtf8("Caf\xC3\xA9"), ""}}));
}

TEST(RiffCartTimers, UsageCodesBecomeNamesAndTypes)
{
  QByteArray record(2048, '\0');
  const struct
  {
    const char* code;
    quint32 value;
  } timers[] = {{"SEGs", 100}, {"SEGe", 900}, {"MRK ", 400}, {"INT1", 50}, {"EODe", 1000}};
  int at = 684;
  for (const auto& t : timers) {
    record.replace(at, 8, QByteArray(t.code, 4) + U32(t.value));
    at += 8;
  }
  TMetaDataChunkList rest;
  EXPECT_EQ(ReadBack({RawChunk("cart", record + "tags")}, &rest),
            (std::vector<TMarkerRow>{{50, kMarkerGeneric, "INT1", ""},
                                     {100, kMarkerRegionStart, "SEGs", ""},
                                     {400, kMarkerGeneric, "MRK", ""},
                                     {900, kMarkerRegionEnd, "SEGe", ""},
                                     {1000, kMarkerGeneric, "EODe", ""}}));
  EXPECT_TRUE(rest.IsEmpty());
  // A record too short to hold the timers adds nothing, and still goes.
  EXPECT_TRUE(ReadBack({RawChunk("cart", record.left(2047))}, &rest).empty());
  EXPECT_TRUE(rest.IsEmpty());
}

TEST(RiffMarkerChunks, EachMarkerOnceWhateverCarriesIt)
{
  // The same markers in r64m, the cue list and cart timers, and one already
  // in the document: each stands once, the r64m copy first.
  TMarkerSequence source = SequenceOf({{100, kMarkerRegionStart, "SEGs", "from r64m"},
                                       {300, kMarkerGeneric, "mark", ""},
                                       {900, kMarkerRegionEnd, "SEGe", ""}});
  QByteArray cart(2048, '\0');
  cart.replace(684, 16, QByteArray("SEGs") + U32(100) + "SEGe" + U32(900));
  TMetaDataChunkList list;
  AppendChunks(list,
               BuildCueChunks(source) + BuildR64mChunk(source) + QList<QByteArray>{RawChunk("cart", cart)});
  TMarkerSequence markers = SequenceOf({{300, kMarkerGeneric, "from the .mrk file", ""}});
  EXPECT_TRUE(ReadMarkerChunks(list, markers));
  EXPECT_EQ(RowsOf(markers), (std::vector<TMarkerRow>{{100, kMarkerRegionStart, "SEGs", "from r64m"},
                                                      {300, kMarkerGeneric, "from the .mrk file", ""},
                                                      {900, kMarkerRegionEnd, "SEGe", ""}}));
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_FALSE(ReadMarkerChunks(list, markers));
}

TEST(RiffCueChunks, SubChunksOfOnePointAcrossSeveralLists)
{
  // The walk goes on into later lists until the point has used three
  // sub-chunks; a list with nothing left goes, the others keep the rest.
  const QByteArray full = QByteArray("adtl") + SubChunk("labl", 1, QByteArray("one", 4)) +
                          SubChunk("note", 1, QByteArray("type=11|name2=two|type2=12", 27)) +
                          RegionLength(1, 50);
  const QByteArray later = QByteArray("adtl") + SubChunk("labl", 1, QByteArray("late", 5)) +
                           SubChunk("labl", 2, QByteArray("second", 7));
  TMetaDataChunkList rest;
  EXPECT_EQ(ReadBack({RawChunk("cue ", U32(2) + CuePoint(1, 10) + CuePoint(2, 20)), RawChunk("LIST", full),
                      RawChunk("LIST", later)},
                     &rest),
            (std::vector<TMarkerRow>{{10, kMarkerRegionStart, "one", ""},
                                     {20, kMarkerGeneric, "second", ""},
                                     {60, kMarkerRegionEnd, "two", ""}}));
  ASSERT_EQ(ChunkIds(rest), QList<QByteArray>{"LIST/adtl"});
  EXPECT_EQ(rest.Entries().front()->payload.left(int(rest.Entries().front()->size)),
            QByteArray("adtl") + SubChunk("labl", 1, QByteArray("late", 5)));

  // A label in one list and the note in the next both belong to the point.
  const QByteArray labelOnly = QByteArray("adtl") + SubChunk("labl", 1, QByteArray("split", 6));
  const QByteArray noteOnly = QByteArray("adtl") + SubChunk("note", 1, QByteArray("type=6", 7));
  EXPECT_EQ(ReadBack({RawChunk("cue ", U32(1) + CuePoint(1, 10)), RawChunk("LIST", labelOnly),
                      RawChunk("LIST", noteOnly)},
                     &rest),
            (std::vector<TMarkerRow>{{10, kMarkerLoopStart, "split", ""}}));
}

TEST(RiffCueChunks, ThousandsOfMarkersRoundTrip)
{
  std::vector<TMarkerRow> rows;
  for (int i = 0; i < 5000; ++i)
    rows.push_back({frame_t(i) * 10, i % 2 ? kMarkerGeneric : kMarkerCdTrackIndex, QString::number(i), ""});
  TMetaDataChunkList rest;
  EXPECT_EQ(ReadBack(BuildCueChunks(SequenceOf(rows)), &rest), rows);
  EXPECT_TRUE(rest.IsEmpty());
}
