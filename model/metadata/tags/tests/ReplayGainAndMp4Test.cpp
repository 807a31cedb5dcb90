/*
 * Checks two conversions of tags on bytes built in memory. The ReplayGain tests write a tag with
 * fixed-width placeholder texts, let PatchReplayGainTags overwrite them in the finished bytes, and
 * look at the result both as raw bytes and through TId3Tag. The Mp4Tags tests turn atoms into a
 * RIFF "id3 " chunk and ID3 frames into atoms, with values that are dropped, cut or converted on
 * the way. Maps with several values per key run through both, so the tests sort lists where the
 * order does not matter.
 */
#include "model/formats/RiffMetadata.h"
#include "model/metadata/tags/Id3FramePayloads.h"
#include "model/metadata/tags/Id3FrameTexts.h"
#include "model/metadata/tags/Id3v2Writing.h"
#include "model/metadata/tags/Mp4Tags.h"
#include "model/metadata/tags/ReplayGainTags.h"
#include "model/metadata/tags/tests/TagTestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The title frame shows that the placeholders are added beside other frames; the tests patch the
// bytes returned here.
QByteArray PlaceholderTag()
{
  TId3Tag tag;
  tag.knownFrames.insert("TIT2", BuildId3FramePayload("TIT2", "", "t"));
  AddReplayGainPlaceholders(tag);
  return tag.ToBytes();
}

// Just the third and the sixth value matter to the tests: the gain is worked out from the third
// and the peak from the sixth. The others stay unmeasured.
std::array<float, 6> Loudness(float third, float sixth)
{
  return {kLoudnessNotMeasured, kLoudnessNotMeasured, third,
          kLoudnessNotMeasured, kLoudnessNotMeasured, sixth};
}

// Finds the description with its closing zero byte and returns the 10 bytes behind it, the width
// of a placeholder. Zero padding is thus part of the result. A missing name gives an empty array.
QByteArray Value(const QByteArray& bytes, const char* name)
{
  const int at = bytes.indexOf(QByteArray(name) + '\0');
  return at < 0 ? QByteArray() : bytes.mid(at + int(strlen(name)) + 1, 10);
}

} // namespace

TEST(ReplayGain, PlaceholdersArePatchedInPlace)
{
  const QByteArray original = PlaceholderTag();
  EXPECT_EQ(Value(original, "REPLAYGAIN_TRACK_GAIN"), "+000.00 dB");
  EXPECT_EQ(Value(original, "REPLAYGAIN_TRACK_PEAK"), "000.000000");
  QByteArray twice = original + original; // two tags joined
  // The gain is -16.41 minus the third value: -16.41 + 23 = 6.59. The peak is 10^(sixth / 20), and
  // 0 gives 1.
  const auto loudness = Loudness(-23.0f, 0.0f);
  PatchReplayGainTags(twice, loudness);
  // The patch may not move a byte, since the sizes in the frame and tag headers are not written
  // anew.
  ASSERT_EQ(twice.size(), 2 * original.size());
  for (const QByteArray& patched : {twice.left(original.size()), twice.mid(original.size())}) {
    // "+6.59 dB" has 8 characters, so two zero bytes fill the 10 of the placeholder.
    EXPECT_EQ(Value(patched, "REPLAYGAIN_TRACK_GAIN"), QByteArray("+6.59 dB\0\0", 10));
    EXPECT_EQ(Value(patched, "REPLAYGAIN_TRACK_PEAK"), QByteArray("1.000000\0\0", 10));
    // Frame sizes still hold: the frames read back with the new texts.
    const TId3Tag tag(patched);
    // Equal keys lie next to each other in the map, so the loop starts at the first TXXX and stops
    // at the next other key.
    QStringList values;
    for (auto it = tag.knownFrames.constFind("TXXX"); it != tag.knownFrames.cend() && it.key() == "TXXX";
         ++it)
      values.append(DecodeId3FrameText("TXXX", it.value(), nullptr));
    // Three TXXX frames are read back: the two values and one with an empty text. The padding
    // zeros do not show up in the texts.
    EXPECT_EQ(values, (QStringList{"", "+6.59 dB", "1.000000"}));
  }
}

TEST(ReplayGain, Values)
{
  struct Case
  {
    float third, sixth;
    QByteArray gain, peak;
  };
  // The explicit length of 10 keeps the trailing zeros, which a plain C string would lose. A gain
  // of zero has no sign, -30 gives -16.41 + 30 = +13.59, and a peak of -6.0206 gives 10^(-0.30103)
  // = 0.5. A value that was not measured turns its placeholder into ten zero bytes.
  const Case cases[] = {
      {-16.41f, -6.0206f, QByteArray("0.00 dB\0\0\0", 10), QByteArray("0.500000\0\0", 10)},
      {-30.0f, -1.0f, QByteArray("+13.59 dB\0", 10), QByteArray("0.891251\0\0", 10)},
      {10.0f, 6.0206f, QByteArray("-26.41 dB\0", 10), QByteArray("2.000000\0\0", 10)},
      {-1000.16f, 40.0f, "+983.75 dB", "100.000000"}, // a text of 11 characters keeps its first 10
      {kLoudnessNotMeasured, kLoudnessNotMeasured, QByteArray(10, '\0'), QByteArray(10, '\0')},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh tag, because patched bytes no longer hold the placeholder that the
    // patch looks for.
    QByteArray bytes = PlaceholderTag();
    PatchReplayGainTags(bytes, Loudness(c.third, c.sixth));
    EXPECT_EQ(Value(bytes, "REPLAYGAIN_TRACK_GAIN"), c.gain) << c.third;
    EXPECT_EQ(Value(bytes, "REPLAYGAIN_TRACK_PEAK"), c.peak) << c.sixth;
  }
}

TEST(ReplayGain, OnlyExactPlaceholdersMatch)
{
  // UTF-16 placeholders and tags without them stay as they are.
  TId3Tag tag;
  // The same name and value as the placeholder, but with encoding byte 1 each character takes two
  // bytes, so the byte pattern differs.
  tag.knownFrames.insert("TXXX", Hex("01") + EncodeId3Text("REPLAYGAIN_TRACK_GAIN", 1) +
                                     EncodeId3Text("+000.00 dB", 1));
  tag.knownFrames.insert("TIT2", BuildId3FramePayload("TIT2", "", "t"));
  const QByteArray original = tag.ToBytes();
  QByteArray bytes = original;
  PatchReplayGainTags(bytes, Loudness(-23.0f, 0.0f));
  EXPECT_EQ(bytes, original);
  // The helper replaces earlier ReplayGain frames by the placeholders.
  TId3Tag old(original);
  // The lower-case name checks that earlier frames are recognised whatever their case: it is gone
  // from the list below, while "Mood" stays.
  old.knownFrames.insert("TXXX", BuildId3FramePayload("TXXX", "replaygain_track_peak", "0.9"));
  old.knownFrames.insert("TXXX", BuildId3FramePayload("TXXX", "Mood", "calm"));
  AddReplayGainPlaceholders(old);
  QStringList descriptions;
  for (auto it = old.knownFrames.constFind("TXXX"); it != old.knownFrames.cend() && it.key() == "TXXX";
       ++it) {
    QString description;
    DecodeId3FrameText("TXXX", it.value(), &description);
    descriptions.append(description);
  }
  EXPECT_EQ(descriptions, (QStringList{"REPLAYGAIN_TRACK_GAIN", "REPLAYGAIN_TRACK_PEAK", "Mood", ""}));
  const QByteArray payload = BuildId3FramePayload("TXXX", "REPLAYGAIN_TRACK_GAIN", "+000.00 dB");
  // One encoding byte, then 21 for the name, 1 for its terminator and 10 for the value (32
  // together), then a closing zero.
  EXPECT_EQ(payload.size(), 1 + 32 + 1);
  EXPECT_EQ(payload[0], 0);
}

TEST(Mp4Tags, AtomsToChunk)
{
  TMp4Atoms atoms;
  // Big-endian 16-bit fields: the second is the number and the third the total, here 3 and 0x0C =
  // 12, which gives "3/12". The disk below has a total of 0, so its text is "1" alone. The tempo
  // 0x78 is 120.
  atoms.insert("trkn", Hex("00 00 00 03 00 0C 00 00"));
  atoms.insert("disk", Hex("00 00 00 01 00 00"));
  atoms.insert("tmpo", Hex("00 78"));
  atoms.insert("\xA9lyr", "a\rb");
  // The literal is split because a hex escape takes in every hex digit that follows: "\xA9cmt"
  // would read the c as part of the escape.
  atoms.insert("\xA9"
               "cmt",
               "note");
  // The 12 bytes include a zero after the 7 bytes of the title; the text ends there and "junk" is
  // dropped.
  atoms.insert("\xA9nam", QByteArray("T\xC3\xADtulo\0junk", 12));
  // The picture's type is told from its first bytes: this one begins with the PNG signature, the
  // next with the JPEG marker.
  atoms.insert("covr", Hex("89 50 4E 47 0D 0A"));
  atoms.insert("covr", Hex("FF D8 FF E0"));
  atoms.insert("covr", Hex("47 49")); // too short to be any picture
  atoms.insert("xxxx", "ignored");
  atoms.insert("\xA9"
               "ART",
               "");
  const QByteArray blob = Mp4AtomsToId3Chunk(atoms);
  const QByteArray id3 = RiffMetadata::FindChunk(blob, "id3 ");
  ASSERT_FALSE(id3.isEmpty());
  // Building the chunk again from its content gives the same bytes, so the blob is exactly one
  // chunk with nothing before or after it.
  EXPECT_EQ(RiffMetadata::BuildChunk(id3, "id3 "), blob);
  const TId3Tag tag(id3);
  const auto text = [&](const char* id) {
    return DecodeId3FrameText(id, tag.knownFrames.value(id), nullptr);
  };
  EXPECT_EQ(text("TRCK"), "3/12");
  EXPECT_EQ(text("TPOS"), "1");
  EXPECT_EQ(text("TBPM"), "120");
  EXPECT_EQ(text("TIT2"), QString::fromUtf8("Título"));
  EXPECT_EQ(text("TPE1"), "");
  EXPECT_EQ(DecodeId3FrameText("USLT", tag.specialFrames.value("USLT"), nullptr), "a\nb");
  EXPECT_EQ(DecodeId3FrameText("COMM", tag.specialFrames.value("COMM"), nullptr), "note");
  QList<QByteArray> mimes;
  // Byte 0 of the payload is the encoding and the MIME type runs from byte 1 to the next zero. For
  // "image/png" the zero is at 10, so 9 bytes are taken.
  for (const QByteArray& picture : tag.pictures)
    mimes.append(picture.mid(1, picture.indexOf('\0', 1) - 1));
  std::sort(mimes.begin(), mimes.end());
  EXPECT_EQ(mimes, (QList<QByteArray>{"image/jpeg", "image/png"}));

  // Values of the wrong length are dropped; nothing mapped: an empty blob.
  TMp4Atoms wrong;
  wrong.insert("disk", Hex("00 00 00 01"));
  wrong.insert("tmpo", Hex("78"));
  // Read as a 32-bit number this would be 120 too, but a tempo is accepted in its two-byte form
  // alone.
  wrong.insert("tmpo", Hex("00 00 00 78"));
  wrong.insert("xxxx", "y");
  EXPECT_TRUE(Mp4AtomsToId3Chunk(wrong).isEmpty());
  EXPECT_TRUE(Mp4AtomsToId3Chunk({}).isEmpty());
  TMp4Atoms lyrics;
  // A CR LF pair becomes one line feed, not two.
  lyrics.insert("\xA9lyr", "a\r\nb");
  EXPECT_EQ(
      DecodeId3FrameText(
          "USLT",
          TId3Tag(RiffMetadata::FindChunk(Mp4AtomsToId3Chunk(lyrics), "id3 ")).specialFrames.value("USLT"),
          nullptr),
      "a\nb");
}

TEST(Mp4Tags, TagToAtoms)
{
  EXPECT_EQ(Mp4AtomForId3Frame("TIT2"), "\xA9nam");
  EXPECT_EQ(Mp4AtomForId3Frame("TPE2"), "aART");
  // TXXX has no fixed atom, since its name depends on the description of the frame.
  EXPECT_TRUE(Mp4AtomForId3Frame("TXXX").isEmpty());
  EXPECT_EQ(Id3ToMp4AtomNames().size(), 16);
  EXPECT_EQ(Mp4ToId3FrameIds().value("\xA9"
                                     "day"),
            "TYER");

  TId3FrameMap frames;
  const QByteArray body = Frame("TIT2", BuildId3FramePayload("TIT2", "", QString::fromUtf8("Tête"))) +
                          Frame("COMM", BuildId3CommentPayload("", "main")) +
                          Frame("COMM", BuildId3CommentPayload("desc", "second")) +
                          Frame("TXXX", BuildId3FramePayload("TXXX", "a", "b")) + Frame("PRIV", "p") +
                          Frame("TRCK", BuildId3FramePayload("TRCK", "", "3/12")) +
                          Frame("APIC", BuildId3PicturePayload("image/png", 3, "", "PIC"));
  // The tag is found behind other bytes; it need not start the blob.
  const TMp4Atoms atoms = Id3v2ToMp4Atoms(QByteArray("blob before ") + Tag(3, body));
  EXPECT_EQ(atoms.values("\xA9nam"), QList<QByteArray>{"T\xC3\xAAte"});
  QList<QByteArray> comments = atoms.values("\xA9"
                                            "cmt");
  std::sort(comments.begin(), comments.end());
  EXPECT_EQ(comments, (QList<QByteArray>{"main", "second"}));
  EXPECT_EQ(atoms.values("covr"), QList<QByteArray>{"PIC"});
  // In this direction the track stays the text "3/12" and is not packed into the binary fields
  // that the atom has in a file.
  EXPECT_EQ(atoms.values("trkn"), QList<QByteArray>{"3/12"});
  // A user-defined text becomes the freeform item of its name.
  EXPECT_EQ(atoms.values("----:com.apple.iTunes:a"), QList<QByteArray>{"b"});
  // One title, two comments, one cover, one track and one freeform item; PRIV has no atom and adds
  // nothing.
  EXPECT_EQ(atoms.size(), 6);
  // The year of an ID3v2.4 tag is its recording time; an ID3v2.3 year wins.
  const QByteArray recorded = Frame("TDRC", BuildId3FramePayload("TDRC", "", "2021-05-06"), 0, true);
  EXPECT_EQ(Id3v2ToMp4Atoms(Tag(4, recorded))
                .values("\xA9"
                        "day"),
            QList<QByteArray>{"2021-05-06"});
  // TYER wins although TDRC stands before it, so the choice does not depend on the order of the
  // frames.
  EXPECT_EQ(
      Id3v2ToMp4Atoms(Tag(4, recorded + Frame("TYER", BuildId3FramePayload("TYER", "", "1999"), 0, true)))
          .values("\xA9"
                  "day"),
      QList<QByteArray>{"1999"});

  // A picture and a title written and read back.
  TMp4Atoms back;
  back.insert("\xA9nam", "T");
  back.insert("covr", Hex("89 50 4E 47 01 02"));
  const TId3Tag tag(RiffMetadata::FindChunk(Mp4AtomsToId3Chunk(back), "id3 "));
  // Encoding byte 0, the letter T and a closing zero.
  EXPECT_EQ(tag.knownFrames.value("TIT2"), Hex("00 54 00"));
  ASSERT_EQ(tag.pictures.size(), 1);
  // An atom carries neither a picture type nor a description, so the frame gets type 0 and an
  // empty text.
  EXPECT_EQ(tag.pictures[0], BuildId3PicturePayload("image/png", 0, "", Hex("89 50 4E 47 01 02")));
}
