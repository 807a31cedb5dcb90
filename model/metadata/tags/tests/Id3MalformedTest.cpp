/*
 * Feeds damaged ID3v2 tags to the reader and checks what survives. Payloads and tags are built in
 * memory and, through one shared helper, parsed, decoded, written, parsed again and mapped to MP4
 * atoms. Hand-made damage has exact expectations, while the random edits and the odd UTF-16
 * payloads assert no decoded values and show a fault only by a crash, a hang or a memory checker's
 * report. The random rounds start from three well-formed tags, one for each of the versions 2.2,
 * 2.3 and 2.4.
 */
#include "model/metadata/tags/Id3FramePayloads.h"
#include "model/metadata/tags/Id3FrameTexts.h"
#include "model/metadata/tags/Id3Pictures.h"
#include "model/metadata/tags/Id3v2Reading.h"
#include "model/metadata/tags/Mp4Tags.h"
#include "model/metadata/tags/TId3Tag.h"
#include "model/metadata/tags/tests/TagTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {

const QByteArray kTitle = Hex("00 41 42");
const QByteArray kArtist = Hex("00 43");

// Everything a reader of a tag does with it: the model, every text, every
// picture, the writer and the MP4 mapping.
void UseEverything(const QByteArray& bytes)
{
  // Results are not compared here, because damaged input has no expected values; getting to the
  // end is the test.
  const TId3Tag tag(bytes);
  for (const TId3FrameMap* frames : {&tag.knownFrames, &tag.specialFrames, &tag.otherFrames})
    for (auto it = frames->cbegin(); it != frames->cend(); ++it) {
      QString description;
      DecodeId3FrameText(it.key(), it.value(), &description);
    }
  for (const QByteArray& picture : tag.pictures) {
    quint32 type;
    QString description;
    QByteArray mime, raw;
    DecodeId3Picture(picture, type, description, mime, &raw);
  }
  const QByteArray written = tag.ToBytes();
  // What the writer makes from damaged input has to be readable again, so its output goes through
  // the parser too.
  TId3Tag again(written);
  Id3TagToMp4Atoms(tag);
}

QByteArray RichTags()
{
  // The é makes the builder choose UTF-16, so the picture description carries a byte order mark
  // and a two-byte terminator for the mutations to hit.
  const QByteArray picture = BuildId3PicturePayload("image/png", 3, QString::fromUtf8("é"), "DATA");
  const QByteArray v22 =
      Tag(2, Frame22("TT2", kTitle) + Frame22("PIC", Hex("01") + "PNG" + Hex("03 FF FE 00 00") + "x") +
                 Frame22("COM", Hex("00") + "eng" + QByteArray("\0c", 2)));
  // Flag 0x80 announces unsynchronisation. These payloads hold no FF 00 pair, so undoing it
  // changes nothing until a mutation creates one.
  QByteArray v23 =
      Tag(3,
          Frame("TIT2", kTitle) + Frame("APIC", picture) + Frame("POPM", Hex("61 00 80")) +
              Frame("WXXX", Hex("01 FF FE 41 00 00 00") + "url") + Frame("TPE1", Hex("01 FF FE 41 00 42")),
          0x80);
  // Flag 0x40 announces the extended header in front: its synchsafe size 6 counts its own 4 bytes
  // plus the 2 that follow.
  const QByteArray v24 =
      Tag(4,
          Synchsafe(6) + Hex("01 00") + Frame("TIT2", Hex("03") + QByteArray("a\0b", 3), 0x40, true) +
              Frame("TALB", Synchsafe(2) + kArtist, 0x01, true) +
              Frame("COMM", Hex("02") + "eng" + Hex("00 00 00 41"), 0, true),
          0x40);
  return v22 + v23 + v24;
}

} // namespace

TEST(Id3Malformed, DamageKeepsEarlierFramesAndLaterTags)
{
  const QByteArray good = Frame("TIT2", kTitle);
  const QByteArray later = Tag(3, Frame("TPE1", kArtist));
  struct Case
  {
    const char* what;
    QByteArray tag;
  };
  // The intact TIT2 stands before the damage, so each case shows that reading stops or skips
  // without losing it. In "size of the bytes left" the frame header is complete and claims 1 byte,
  // but none follows. In "extras missing" the flags 0x45 call for a group byte, an encryption
  // method and a 4-byte length, 6 bytes where the payload has 1.
  const Case cases[] = {
      {"invalid id", Tag(3, good + "ti t" + BigEndian32(2) + Hex("00 00 00 41"))},
      {"size past the tag", Tag(3, good + "TALB" + BigEndian32(1000) + Hex("00 00 00 41"))},
      {"negative size", Tag(3, good + "TALB" + Hex("80 00 00 01 00 00 00"))},
      {"size of the bytes left", Tag(3, good + "TALB" + BigEndian32(1) + Hex("00 00"))},
      {"2.4 size past the tag", Tag(4, good + "TALB" + Synchsafe(500) + Hex("00 00 00 41"))},
      {"2.2 size past the tag", Tag(2, Frame22("TT2", kTitle) + "TAL" + Hex("7F FF FF 00"))},
      {"2.2 short picture", Tag(2, Frame22("TT2", kTitle) + Frame22("PIC", "ab"))},
      {"huge decompressed size", Tag(3, good + Frame("TALB", Hex("FF FF FF FF 78 9C 03 00"), 0x80))},
      {"length indicator missing", Tag(4, good + Frame("TALB", Hex("00 01"), 0x01, true))},
      {"extras missing", Tag(4, good + Frame("TALB", Hex("00"), 0x45, true))},
  };
  for (const Case& c : cases) {
    TWarningCatcher catcher;
    const TId3FrameMap frames = ReadId3v2Frames(c.tag + later);
    EXPECT_EQ(frames.value("TIT2"), kTitle) << c.what;
    EXPECT_EQ(frames.value("TPE1"), kArtist) << c.what;
    EXPECT_FALSE(frames.contains("TALB")) << c.what;
    UseEverything(c.tag + later);
  }
  // A tag whose size runs past the bytes: ignored, the later tag is read.
  QByteArray overlong = Tag(3, good);
  // Bytes 6 to 9 of the header hold the tag size; 5000 is 39 × 128 + 8, stored as 00 00 27 08. The
  // scan must not jump ahead by this size, or it would miss the later tag.
  overlong.replace(6, 4, Synchsafe(5000));
  EXPECT_EQ(ReadId3v2Frames(overlong + later).value("TPE1"), kArtist);
}

TEST(Id3Malformed, SeededMutations)
{
  const QByteArray original = RichTags();
  // Guards the starting point: if the unedited bytes were not three whole tags, the mutations
  // would exercise much less.
  ASSERT_EQ(FindId3v2Tags(original).size(), 3);
  // The generator's sequence is fixed by the standard, so a failing round comes back with the same
  // seed. Plain remainders keep that, whereas the results of the standard distributions vary
  // between libraries.
  std::mt19937 random(20241227);
  for (int round = 0; round < 3000; ++round) {
    QByteArray bytes = original;
    const int edits = 1 + int(random() % 6);
    for (int e = 0; e < edits; ++e) {
      // The size is never 0 here, since truncation below leaves at least one byte; otherwise this
      // remainder would divide by zero.
      const int at = int(random() % uint(bytes.size()));
      switch (random() % 4) {
      case 0:
        bytes[at] = char(random());
        break;
      case 1:
        bytes[at] = char(0x80 | random());
        break; // synchsafe bytes with bit 7
      case 2:
        bytes[at] = char(0xFF);
        break; // sync patterns and versions
      case 3:
        bytes.truncate(std::max(1, at));
        break; // cut short
      }
    }
    UseEverything(bytes);
  }
}

TEST(Id3Malformed, OddUtf16Texts)
{
  // Odd lengths, missing terminators, marks alone: no read outside the payload.
  const char* const payloads[] = {"01",    "01 FF", "01 FF FE",          "01 FE FF 00",
                                  "01 41", "02 00", "01 FF FE 41 00 42", "01 00 00 00"};
  for (const char* hex : payloads)
    for (const char* id : {"TIT2", "TXXX", "COMM", "USLT", "WXXX", "APIC"}) {
      QString description;
      DecodeId3FrameText(id, Hex(hex), &description);
      // The same bytes also go through a whole tag, where sorting into the model, writing and the
      // MP4 mapping see them.
      UseEverything(Tag(3, Frame(id, Hex(hex))));
    }
}
