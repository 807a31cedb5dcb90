// Hostile marker chunks: whatever their sizes, counts and texts claim, the
// readers stay inside the bytes the chunks hold (the sanitizers watch), the
// file keeps its samples, and nothing broken turns into a marker.
#include "model/audio/EMarkerType.h"
#include "model/formats/BextChunk.h"
#include "model/formats/CartChunk.h"
#include "model/formats/RiffMetadata.h"
#include "model/metadata/riff/RiffMarkers.h"
#include "model/metadata/riff/tests/WaveFileSupport.h"

#include <gtest/gtest.h>
#include <random>

using namespace RiffMarkers;

namespace {

// The declared size is written as given and never compared with the content, which lets a case lie
// about it. The pad follows the real length: Sub("labl", 7, U32(1) + "abc") is 8 + 7 = 15 bytes,
// gets one zero to reach 16, and still declares 7.
QByteArray Sub(const char* id, quint32 size, const QByteArray& content)
{
  QByteArray bytes = QByteArray(id, 4) + U32(size) + content;
  if (bytes.size() & 1)
    bytes += '\0';
  return bytes;
}

// One 24-byte cue point. The position stands twice, in the second field and again in the last, so
// the reader finds the same place in either.
QByteArray Point(quint32 id, quint32 position)
{
  return U32(id) + U32(position) + "data" + U32(0) + U32(0) + U32(position);
}

QByteArray Adtl(const QByteArray& subChunks, qint64 declared = -1)
{
  return RawChunk("LIST", "adtl" + subChunks, declared);
}

// AppendChunks copies the size field as declared while the payload keeps the real bytes, so the
// reader meets chunks that claim more than they hold.
std::vector<TMarkerRow> Read(const QList<QByteArray>& chunks)
{
  TMetaDataChunkList list;
  AppendChunks(list, chunks);
  TMarkerSequence markers;
  ReadMarkerChunks(list, markers);
  return RowsOf(markers);
}

// Every marker kind at once, as a file of another program might hold them.
QByteArray AllMarkerChunks()
{
  TMarkerSequence markers = SequenceOf({{10, kMarkerRegionStart, "region", "comment"},
                                        {60, kMarkerRegionEnd, "end", ""},
                                        {30, kMarkerCdTrackIndex, "idx", ""}});
  QByteArray chunks;
  for (const QByteArray& chunk : BuildCueChunks(markers) + BuildR64mChunk(markers))
    chunks += chunk;
  QByteArray cart(2048, '\0');
  // The timers start at byte 684, each a four-byte usage code and a four-byte value. A record
  // needs its full 2048 bytes; the case with 2047 expects no markers.
  cart.replace(684, 8, QByteArray("SEGs") + U32(40));
  QMap<QByteArray, QByteArray> info;
  info.insert("INAM", "title");
  BextChunk bext;
  BextChunk::Clear(bext);
  return chunks + RawChunk("cart", cart) + RawChunk("LIST", "INFO" + RiffMetadata::ChunksFromMap(info)) +
         RawChunk("bext", BextChunk::BuildPayload(bext, "A=PCM"));
}

} // namespace

TEST(MalformedMarkerChunks, SizesAndCountsPastTheirBytes)
{
  // A well-formed label: 4 id bytes and "abc" with its zero make 8. Placed behind a broken
  // sub-chunk, it shows that the walk ended there, because its name must then not appear.
  const QByteArray label = Sub("labl", 8, U32(1) + "abc" + '\0');
  // In "label without a zero byte" size 7 less the 4 id bytes leaves "abc", whose last byte is
  // taken as the terminator, hence "ab". An r64m record is 320 bytes, so 318 give nothing, and a
  // high word of 0x80000000 makes the signed 64-bit position negative, which drops the marker. The
  // record filled with 'n' has neither a zero nor the extension id: 256 characters of name, type
  // 0, no comment.
  const struct
  {
    const char* what;
    QList<QByteArray> chunks;
    std::vector<TMarkerRow> markers;
  } cases[] = {
      {"cue count of 2^31 over one point",
       {RawChunk("cue ", U32(0x80000000u) + Point(1, 5))},
       {{5, 0, "", ""}}},
      {"cue count over a cut point",
       {RawChunk("cue ", U32(2) + Point(1, 5) + Point(2, 9).left(20))},
       {{5, 0, "", ""}}},
      {"two points at one place", {RawChunk("cue ", U32(2) + Point(1, 5) + Point(2, 5))}, {{5, 0, "", ""}}},
      {"cue chunk of 3 bytes", {RawChunk("cue ", "\x01\x00\x00")}, {}},
      {"cue count 0", {RawChunk("cue ", U32(0) + Point(1, 5))}, {}},
      {"point of another data chunk",
       {RawChunk("cue ", U32(1) + U32(1) + U32(5) + "slnt" + QByteArray(12, 0))},
       {}},
      {"label size past the list",
       {RawChunk("cue ", U32(1) + Point(1, 5)), Adtl(Sub("labl", 0xFFFFFFF0u, U32(1) + "x"))},
       {{5, 0, "", ""}}},
      {"label size 2^32 - 1",
       {RawChunk("cue ", U32(1) + Point(1, 5)), Adtl(Sub("labl", 0xFFFFFFFFu, U32(1)))},
       {{5, 0, "", ""}}},
      {"sub-chunk under 5 bytes ends the walk",
       {RawChunk("cue ", U32(1) + Point(1, 5)), Adtl(Sub("labl", 4, U32(1)) + label)},
       {{5, 0, "", ""}}},
      {"sub-chunk of size 0",
       {RawChunk("cue ", U32(1) + Point(1, 5)), Adtl(Sub("note", 0, QByteArray()) + label)},
       {{5, 0, "", ""}}},
      {"label without a zero byte",
       {RawChunk("cue ", U32(1) + Point(1, 5)), Adtl(Sub("labl", 7, U32(1) + "abc"))},
       {{5, 0, "ab", ""}}},
      {"list size beyond its payload",
       {RawChunk("cue ", U32(1) + Point(1, 5)), Adtl(label, 4000)},
       {{5, 0, "abc", ""}}},
      {"a LIST inside the list",
       {RawChunk("cue ", U32(1) + Point(1, 5)), Adtl(Sub("LIST", 12, "adtl" + label.left(8)) + label)},
       {{5, 0, "abc", ""}}},
      {"region length too short",
       {RawChunk("cue ", U32(1) + Point(1, 5)), Adtl(Sub("ltxt", 8, U32(1) + "rgn "))},
       {{5, 0, "", ""}}},
      {"note fields without values",
       {RawChunk("cue ", U32(1) + Point(1, 5)), Adtl(Sub("note", 21, U32(1) + "type|=|flags=|x=" + '\0'))},
       {{5, 0, "", ""}}},
      {"note type out of range",
       {RawChunk("cue ", U32(1) + Point(1, 5)), Adtl(Sub("note", 12, U32(1) + "type=99" + '\0'))},
       {{5, 0, "", ""}}},
      {"r64m of 318 bytes", {RawChunk("r64m", QByteArray(318, '\x01'))}, {}},
      {"r64m position past 2^63",
       {RawChunk("r64m", U32(1) + U32(0) + U32(0x80000000u) + QByteArray(308, 0))},
       {}},
      {"r64m name area without a zero byte",
       {RawChunk("r64m", U32(0x11) + U32(3) + U32(0) + QByteArray(16, 0) + QByteArray(292, 'n'))},
       {{3, 0, QString(256, QLatin1Char('n')), ""}}},
      {"cart of 2047 bytes", {RawChunk("cart", QByteArray(2047, 'S'))}, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Read(c.chunks), c.markers) << c.what;
}

TEST(MalformedMarkerChunks, HostileFilesKeepTheirSamples)
{
  // Each hostile chunk sits behind the audio of a file; the reader opens it
  // with the same samples that sox reads, and reading its markers and
  // records stays inside their bytes.
  const QByteArray pcm = RampPcm(200, 3);
  // Only the cue chunk holds a complete marker. The r64m bytes fall short of one 320-byte record,
  // the cart bytes of 2048, and the bext is one byte below its fixed 602.
  const QByteArray hostile[] = {
      RawChunk("cue ", U32(0x7FFFFFFF) + Point(1, 5)),
      Adtl(Sub("labl", 0xFFFFFFFFu, U32(1) + "x")),
      RawChunk("r64m", QByteArray(100, '\xFF')),
      RawChunk("cart", QByteArray(10, 'c')),
      RawChunk("LIST", "INFO" + Sub("INAM", 0x7FFFFFFF, "x")),
      RawChunk("bext", QByteArray(601, 'b')),
  };
  int index = 0;
  for (const QByteArray& chunk : hostile) {
    const QString path = WriteTestFile(QStringLiteral("hostile%1.wav").arg(index++), WaveWith(pcm, 3, chunk));
    TOpenedWave wave = OpenTestWave(path);
    ASSERT_TRUE(wave.opened) << wave.error.toStdString();
    EXPECT_EQ(wave.samples, pcm);
    TMarkerSequence markers;
    ReadMarkerChunks(wave.chunks, markers);
    // The chunk claims 0x7FFFFFFF points but has the bytes of a single one.
    EXPECT_LE(markers.Count(), 1);
    RiffMetadata::ParseInfoPayload(RiffMetadata::FindChunk(wave.metadata, "LIST", "INFO"));
    QByteArray sox;
    if (RunProgram(QStringLiteral("sox"),
                   {path, QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-")}, &sox)) {
      // The index was advanced when the file was named, so a mismatch in hostile0.wav is reported
      // as 1.
      EXPECT_EQ(sox, pcm) << index;
    }
  }
}

TEST(MalformedMarkerChunks, SeededMutations)
{
  // Bytes of the metadata behind the audio are overwritten, and size fields
  // set to the values that break walks: 0, odd, one past the end, 2^32 - 1.
  const QByteArray pcm = RampPcm(64, 1);
  const QByteArray clean = WaveWith(pcm, 1, AllMarkerChunks());
  // The first "data" is the audio chunk; the cue points behind it contain the same four letters.
  // Edits start past its 8-byte header and the samples, which is why the audio must come back
  // unchanged.
  const int metadataStart = clean.indexOf("data") + 8 + pcm.size();
  const quint32 breakers[] = {0, 1, 3, 5, 319, 0x7FFFFFFF, 0xFFFFFFFF, 0xFFFFFFF0};
  // The fixed seed repeats the same edits on each run with the same standard library. One more or
  // one fewer draw in the loop changes all later rounds.
  std::mt19937 random(20261227);
  int opened = 0;
  for (int round = 0; round < 300; ++round) {
    QByteArray bytes = clean;
    // The upper bound is inclusive: at size - 4 a four-byte replacement still ends exactly at the
    // end, so no edit changes the file's length.
    std::uniform_int_distribution<int> place(metadataStart, bytes.size() - 4);
    const int edits = 1 + round % 4;
    for (int e = 0; e < edits; ++e) {
      const int at = place(random);
      if (random() % 2)
        bytes[at] = char(random());
      else
        bytes.replace(at, 4, U32(breakers[random() % std::size(breakers)]));
    }
    const QString path = WriteTestFile(QStringLiteral("mutated.wav"), bytes);
    TOpenedWave wave = OpenTestWave(path);
    if (!wave.opened)
      continue; // the reader's refusal is a fine answer
    ++opened;
    ASSERT_EQ(wave.samples, pcm) << "round " << round;
    TMarkerSequence markers;
    ReadMarkerChunks(wave.chunks, markers);
    for (int i = 0; i < markers.Count(); ++i)
      EXPECT_TRUE(IsValidMarkerType(markers.At(i)->GetType()) && markers.At(i)->GetPosition() >= 0) << round;
    // The results of this and the two record reads below are not compared; the calls only have to
    // stay inside their bytes.
    RiffMetadata::ParseInfoPayload(RiffMetadata::FindChunk(wave.metadata, "LIST", "INFO"));
    BextChunk bext;
    BextChunk::Read(RiffMetadata::FindChunk(wave.metadata, "bext"), bext);
    CartChunk cart;
    RiffMetadata::ReadCart(RiffMetadata::FindChunk(wave.metadata, "cart"), cart);
  }
  // Refused files skip the checks above, so without this bound a reader that refused every file
  // would pass.
  EXPECT_GT(opened, 100) << "most mutations leave a file that opens";
}
