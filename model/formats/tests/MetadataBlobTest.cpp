/*
 * Checks how metadata chunks are laid out, found and replaced inside one byte array, and how the
 * bext and cart records are stored in them. A chunk is a four-byte id, a little-endian 32-bit size
 * and a payload padded to an even length. Expected blobs are built with the same builder the
 * library offers, and literal bytes and offsets pin that builder down. The bext and cart payloads
 * are a fixed-size record followed by free text. Cut or garbled input has to give empty results or
 * defaults.
 */
#include "model/formats/BextChunk.h"
#include "model/formats/CartChunk.h"
#include "model/formats/RiffMetadata.h"

#include <QDate>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

using namespace RiffMetadata;

namespace {
// Puts the id first, so that joined chunks read in the order of their bytes.
QByteArray Chunk(const char* id, const QByteArray& payload, const char* subId = nullptr)
{
  return BuildChunk(payload, id, subId);
}
} // namespace

TEST(MetadataBlob, ChunkLayoutKeepsOddSizesWithAPadByte)
{
  const QByteArray chunk = Chunk("abcd", "12345");
  // An 8-byte header, 5 bytes of payload and 1 pad byte. The size field leaves the pad out and
  // says 5, so a search has to round up to reach the next chunk.
  ASSERT_EQ(chunk.size(), 14);
  EXPECT_EQ(qFromLittleEndian<quint32>(chunk.constData() + 4), 5u);
  EXPECT_EQ(chunk.at(13), '\0');
  const QByteArray blob = chunk + Chunk("next", "xy");
  EXPECT_EQ(FindChunk(blob, "abcd"), QByteArray("12345"));
  EXPECT_EQ(FindChunk(blob, "next"), QByteArray("xy"));

  const QByteArray info = Chunk("LIST", QByteArray(), "INFO");
  EXPECT_EQ(info.size(), 12);
  // The size of a list chunk counts its four-byte list type, so an empty list says 4 and takes 12
  // bytes.
  EXPECT_EQ(qFromLittleEndian<quint32>(info.constData() + 4), 4u);
  EXPECT_TRUE(FindChunk(info, "LIST", "INFO").isEmpty());
}

TEST(MetadataBlob, UnsearchableBlobsAnswerNothing)
{
  const QByteArray good = Chunk("bext", "payload!");
  // Seven bytes are one short of a chunk header. The bytes 0x1F and 0x80 lie just outside the
  // ASCII range that starts at the space, and one of them at the front of the id is enough to make
  // the whole blob unsearchable.
  const QByteArray cases[] = {
      QByteArray(),
      good.left(7),
      QByteArray("\x1F") + good.mid(1),
      QByteArray("\x80") + good.mid(1),
      Chunk("zero", QByteArray()) + good,             // first size 0 hides the rest
      QByteArray("bext\xFF\xFF\x00\x00", 8) + "tiny", // first size runs past the end
  };
  for (const QByteArray& blob : cases) {
    EXPECT_FALSE(IsSearchable(blob)) << blob.toHex().constData();
    EXPECT_TRUE(FindChunk(blob, "bext").isEmpty()) << blob.toHex().constData();
  }
}

TEST(MetadataBlob, LookupMatchesListTypesAndStopsAtACutChunk)
{
  const QByteArray blob = Chunk("LIST", "labl", "adtl") + Chunk("LIST", "INAM", "INFO");
  EXPECT_EQ(FindChunk(blob, "LIST", "INFO"), QByteArray("INAM"));
  // Without a list type the first LIST matches, and its type stays in front of the content. When
  // the type is given, as above, it is stripped.
  EXPECT_EQ(FindChunk(blob, "LIST"), QByteArray("adtllabl"));

  // A later chunk whose size runs past the end ends the walk without a result.
  QByteArray cut = Chunk("aaaa", "1234") + QByteArray("bbbb\x40\x00\x00\x00xx", 10);
  EXPECT_TRUE(FindChunk(cut, "bbbb").isEmpty());
  EXPECT_EQ(FindChunk(cut, "aaaa"), QByteArray("1234"));

  // Two chunks of one id: only the first is seen.
  const QByteArray twice = Chunk("dupe", "one!") + Chunk("dupe", "two!");
  EXPECT_EQ(FindChunk(twice, "dupe"), QByteArray("one!"));
}

TEST(MetadataBlob, SettingReplacesInPlaceRemovesAndAppends)
{
  QByteArray blob = Chunk("aaaa", "1") + Chunk("bext", "old") + Chunk("cccc", "3");
  // The old chunk takes 8 + 3 + 1 = 12 bytes and the new one 8 + 5 + 1 = 14, so the chunk behind
  // it has to move by two.
  SetChunk("newer", blob, "bext");
  EXPECT_EQ(blob, Chunk("aaaa", "1") + Chunk("bext", "newer") + Chunk("cccc", "3"));
  // An empty payload means removal, and does nothing when the id is absent. A payload for an
  // absent id is appended at the end.
  SetChunk(QByteArray(), blob, "bext");
  EXPECT_EQ(blob, Chunk("aaaa", "1") + Chunk("cccc", "3"));
  const QByteArray before = blob;
  SetChunk(QByteArray(), blob, "none");
  EXPECT_EQ(blob, before);
  SetChunk("odd", blob, "dddd");
  EXPECT_EQ(blob, before + Chunk("dddd", "odd"));
  EXPECT_EQ(FindChunk(blob, "dddd"), QByteArray("odd"));

  // The three ID3v2 ids are one chunk when setting.
  QByteArray tags = Chunk("aaaa", "1") + Chunk("ID32", "old tag") + Chunk("zzzz", "2");
  // The new chunk takes the place of the ID32 one but carries the id given in the call.
  SetChunk("new tag!", tags, "id3 ");
  EXPECT_EQ(tags, Chunk("aaaa", "1") + Chunk("id3 ", "new tag!") + Chunk("zzzz", "2"));
  SetChunk("third", tags, "ID3 ");
  EXPECT_EQ(FindChunk(tags, "ID3 "), QByteArray("third"));

  // A list chunk is matched by its list type.
  QByteArray lists = Chunk("LIST", "x", "adtl") + Chunk("LIST", "old", "INFO");
  SetChunk("new", lists, "LIST", "INFO");
  EXPECT_EQ(lists, Chunk("LIST", "x", "adtl") + Chunk("LIST", "new", "INFO"));
}

TEST(MetadataBlob, SettingOnAGarbledBlobStaysInsideIt)
{
  // The size claims 0x7FFFFFFF bytes where 3 exist, so replacing must stop at the end of the blob.
  // The literal is split because a, b and c are hex digits and would otherwise join the escape
  // before them.
  QByteArray blob("bext\xFF\xFF\xFF\x7F"
                  "abc",
                  11);
  SetChunk("new", blob, "bext");
  EXPECT_EQ(blob, Chunk("bext", "new"));
}

TEST(MetadataBlob, TextChunksFromAMap)
{
  QMap<QByteArray, QByteArray> map;
  map.insert("INAM", "abc");
  map.insert("IART", "ab");
  map.insert("ICMT", QByteArray());
  // QMap iterates in key order, so IART comes before INAM whatever the order of insertion. Sizes
  // count the closing zero: "ab" gives 3 plus a pad byte, "abc" gives 4 without one. The empty
  // ICMT is left out.
  const QByteArray bytes = ChunksFromMap(map);
  const QByteArray expected = QByteArray("IART\x03\x00\x00\x00"
                                         "ab\x00\x00",
                                         12) +
                              QByteArray("INAM\x04\x00\x00\x00"
                                         "abc\x00",
                                         12);
  EXPECT_EQ(bytes, expected);
}

TEST(MetadataBlob, FixedTextFields)
{
  char field[4];
  // Text that fills the field leaves no closing zero, so readers must be given the field size.
  EXPECT_TRUE(CopyText("abcdef", field, 4));
  EXPECT_EQ(QByteArray(field, 4), QByteArray("abcd"));
  QString text;
  AssignText(text, field, 4);
  EXPECT_EQ(text, QStringLiteral("abcd"));
  EXPECT_TRUE(CopyUtf8Text(QStringLiteral("\u00e9"), field, 4));
  // The two unused bytes are zeroed; otherwise the "cd" of the earlier text would remain.
  EXPECT_EQ(QByteArray(field, 4), QByteArray("\xC3\xA9\x00\x00", 4));
  AssignText(text, field, 4);
  EXPECT_EQ(text, QStringLiteral("\u00e9"));
  EXPECT_FALSE(CopyText(QByteArray(), field, 4));
}

TEST(BextChunk, TimeReference)
{
  QByteArray blob;
  // No chunk at all gives -1, while a chunk too short to hold the field gives 0.
  EXPECT_EQ(BextChunk::TimeReference(blob), -1);
  // Returns false when nothing changes: a reference of 0 does not create a chunk, and setting the
  // value already stored, as further down, is no change either.
  EXPECT_FALSE(BextChunk::SetTimeReference(blob, 0));
  EXPECT_TRUE(blob.isEmpty());

  ASSERT_TRUE(BextChunk::SetTimeReference(blob, 0x123456789ull));
  const QByteArray payload = FindChunk(blob, "bext");
  ASSERT_EQ(payload.size(), BextChunk::kSize);
  BextChunk record;
  BextChunk::Read(payload, record);
  EXPECT_EQ(record.version, 2);
  EXPECT_EQ(record.loudnessValue, 0x7fff);
  EXPECT_EQ(record.maxShortTermLoudness, 0x7fff);
  // The 64-bit reference is stored as two halves, the low one first: 0x123456789 splits into
  // 0x23456789 at offset 338 and 1 at offset 342.
  EXPECT_EQ(qFromLittleEndian<quint32>(payload.constData() + 338), 0x23456789u);
  EXPECT_EQ(qFromLittleEndian<quint32>(payload.constData() + 342), 0x1u);
  EXPECT_EQ(BextChunk::TimeReference(blob), 0x123456789ll);
  EXPECT_FALSE(BextChunk::SetTimeReference(blob, 0x123456789ull));

  // A short payload reads as 0; the coding history survives a new reference.
  QByteArray shortBlob = BuildChunk("short", "bext");
  EXPECT_EQ(BextChunk::TimeReference(shortBlob), 0);
  BextChunk::Clear(record);
  QByteArray withHistory = BuildChunk(BextChunk::BuildPayload(record, "A=PCM\r\n"), "bext");
  // The 7 bytes of history take 8 in the payload, and CodingHistory returns them without the extra
  // byte.
  EXPECT_EQ(BextChunk::BuildPayload(record, "A=PCM\r\n").size(), BextChunk::kSize + 8);
  ASSERT_TRUE(BextChunk::SetTimeReference(withHistory, 48000));
  EXPECT_EQ(BextChunk::CodingHistory(FindChunk(withHistory, "bext")), QByteArray("A=PCM\r\n"));
  EXPECT_EQ(BextChunk::TimeReference(withHistory), 48000);
}

TEST(MetadataBlob, InfoTextsRoundTripAndParseDefensively)
{
  QMap<QByteArray, QByteArray> map;
  map.insert("INAM", "Song");
  map.insert("IART", QByteArray());
  const QByteArray content = ChunksFromMap(map);
  EXPECT_EQ(content, QByteArray("INAM\x05\x00\x00\x00Song\x00\x00", 14));
  // The empty IART was never written, so it must leave the map before the two are compared.
  map.remove("IART");
  EXPECT_EQ(ParseInfoPayload(content), map);

  // Takes the size apart from the text, so a header can lie about its content. It adds no pad
  // byte; rows that need one bring their own.
  const auto sub = [](const char* id, const QByteArray& text, quint32 size) {
    QByteArray bytes(id, 4);
    char sizeBytes[4];
    qToLittleEndian<quint32>(size, sizeBytes);
    return bytes + QByteArray(sizeBytes, 4) + text;
  };
  // Sizes near 2^32 catch sums done in 32 bits: 8 + 0xFFFFFFFF would wrap to 7 and look as if it
  // fitted. Texts read before a bad chunk are kept.
  const struct
  {
    const char* what;
    QByteArray content;
    QMap<QByteArray, QByteArray> texts;
  } cases[] = {
      {"text cut at its zero byte", sub("ICMT", QByteArray("AB\0xyz", 6), 6), {{"ICMT", "AB"}}},
      {"text without a zero byte", sub("ICMT", "ABC", 3) + QByteArray(1, '\0'), {{"ICMT", "ABC"}}},
      {"a later id wins",
       sub("INAM", QByteArray("one\0", 4), 4) + sub("INAM", QByteArray("two\0", 4), 4),
       {{"INAM", "two"}}},
      {"size past the content",
       sub("INAM", QByteArray("ok\0\0", 4), 3) + sub("ICMT", "short", 0xFFFFFFF0u),
       {{"INAM", "ok"}}},
      {"size of 2^32 - 1", sub("INAM", "x", 0xFFFFFFFFu), {}},
      {"header cut short", QByteArray("INAM\x01\x00", 6), {}},
      {"empty", QByteArray(), {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseInfoPayload(c.content), c.texts) << c.what;
}

TEST(BextChunk, ShortRecordsAndLoudness)
{
  BextChunk record;
  // The 0x55 filling makes sure that the values checked below were written by Read. At 601 bytes
  // the payload is one short of the fixed part, so none of its x bytes may show up.
  std::memset(&record, 0x55, sizeof record);
  BextChunk::Read(QByteArray(601, 'x'), record);
  EXPECT_EQ(record.version, 2);
  EXPECT_EQ(record.loudnessValue, BextChunk::kLoudnessNotSet);
  EXPECT_EQ(record.description[0], 0);
  EXPECT_FALSE(BextChunk::HasLoudness(record));

  BextChunk::Clear(record);
  EXPECT_EQ(BextChunk::BuildPayload(record, "abc").size(), 606);
  EXPECT_EQ(BextChunk::TimeReference(BuildChunk(QByteArray(100, 'x'), "bext")), 0);

  // Both 0 and 0x7FFF count as not set, alone or mixed. One other value is enough, whether in the
  // first field or the last.
  const struct
  {
    int16_t values[5];
    bool loudness;
  } cases[] = {
      {{0, 0, 0, 0, 0}, false},
      {{0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF}, false},
      {{0, 0x7FFF, 0, 0x7FFF, 0}, false},
      {{-2300, 0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF}, true},
      {{0, 0, 0, 0, 1}, true},
  };
  for (const auto& c : cases) {
    record.loudnessValue = c.values[0];
    record.loudnessRange = c.values[1];
    record.maxTruePeakLevel = c.values[2];
    record.maxMomentaryLoudness = c.values[3];
    record.maxShortTermLoudness = c.values[4];
    EXPECT_EQ(BextChunk::HasLoudness(record), c.loudness) << c.values[0] << " " << c.values[4];
  }
}

TEST(CartChunk, DefaultsPayloadAndEmptiness)
{
  CartChunk record;
  CartChunk::SetDefaults(record);
  QString text;
  AssignText(text, record.startDate, sizeof record.startDate);
  EXPECT_EQ(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid(), true) << text.toStdString();
  AssignText(text, record.endDate, sizeof record.endDate);
  EXPECT_EQ(text, QStringLiteral("2099-12-31"));
  AssignText(text, record.endTime, sizeof record.endTime);
  EXPECT_EQ(text, QStringLiteral("23:59:59"));
  EXPECT_TRUE(CartChunk::IsEmpty(record));

  // Version, dates, times and the level reference do not count.
  CopyText("0101", record.version, 4);
  record.levelReference = 32768;
  EXPECT_TRUE(CartChunk::IsEmpty(record));
  CopyText("Title", record.title, sizeof record.title);
  EXPECT_FALSE(CartChunk::IsEmpty(record));
  CartChunk::Clear(record);
  // Data far into the arrays must count as well. With only url[1023] set, the url read as text
  // would be empty, so looking at first bytes is not enough.
  std::memcpy(record.postTimers[7].usage, "SEGe", 4);
  EXPECT_FALSE(CartChunk::IsEmpty(record));
  CartChunk::Clear(record);
  record.url[1023] = 'x';
  EXPECT_FALSE(CartChunk::IsEmpty(record));

  // The payload round trip, the tag text and a content too short to read.
  CartChunk::Clear(record);
  CopyText("Artist", record.artist, sizeof record.artist);
  record.postTimers[0].value = 48000;
  const QByteArray payload = CartChunk::MakePayload(record, "tag");
  ASSERT_EQ(payload.size(), CartChunk::kSize + 4);
  EXPECT_EQ(CartChunk::TagText(payload), QByteArray("tag"));
  EXPECT_EQ(CartChunk::TagText(payload.left(CartChunk::kSize)), QByteArray());
  // The timers start at offset 684, and the four bytes of usage come before the value.
  EXPECT_EQ(qFromLittleEndian<quint32>(payload.constData() + 684 + 4), 48000u);
  CartChunk read;
  ReadCart(payload, read);
  EXPECT_EQ(std::memcmp(&read, &record, sizeof read), 0);
  // One byte less than the fixed part must reset the record, which still holds the artist and
  // timer from the read above.
  ReadCart(payload.left(CartChunk::kSize - 1), read);
  EXPECT_EQ(read.artist[0], 0);
  EXPECT_EQ(read.postTimers[0].value, 0u);
  EXPECT_TRUE(CartChunk::IsEmpty(read));
}
