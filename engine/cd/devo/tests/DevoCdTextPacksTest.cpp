/*
 * Packs an album's texts into CD-Text packs and decodes them again, comparing the result with what
 * went in. Album builds the texts, and Decode unpacks into a cleared structure, so whatever the
 * packs fail to deliver shows up as an empty or shortened field. Some tests alter the packs
 * between the two steps, by breaking a checksum or cutting the data off. The last one makes the
 * texts too long for a block and expects the encoder and the kit's exported call both to refuse
 * them.
 */
#include "engine/cd/devo/DevoCdTextPacks.h"
#include "engine/cd/devo/tests/DevoKitFixture.h"

#include <QByteArray>

#include <memory>

using namespace DevoTest;

namespace {

// Clears the whole field and copies at most its size less one, so the text always ends in a zero
// and a longer one is cut.
void Put(char* field, const QByteArray& text)
{
  std::memset(field, 0, kDevoCdTextField);
  std::memcpy(field, text.constData(), size_t(std::min<int>(text.size(), kDevoCdTextField - 1)));
}

std::unique_ptr<TDevoCdText> Album(int tracks)
{
  auto text = std::make_unique<TDevoCdText>();
  std::memset(text.get(), 0, sizeof *text);
  Put(text->album[0], "Fixture Album");
  Put(text->album[1], "Fixture Band");
  Put(text->album[5], "A message");
  Put(text->album[6], "DISC-1");
  Put(text->album[7], "Ambient");
  Put(text->album[8], "0123456789012");
  // Track texts are indexed by track number from 1. Even tracks get no performer, so empty texts
  // among filled ones are packed too.
  for (int track = 1; track <= tracks; ++track) {
    Put(text->tracks[track][0], "Track title number " + QByteArray::number(track));
    if (track % 2)
      Put(text->tracks[track][1], "Odd performer");
    // One final digit keeps the code at 12 characters; track 12 therefore ends in 2, like track 2.
    Put(text->tracks[track][6], "DEA12990000" + QByteArray::number(track % 10));
  }
  text->trackCount = uint8_t(tracks);
  text->firstTrack = 1;
  // The two bytes differ, so a swapped byte order would show after decoding.
  text->genreCode = 0x0105;
  text->languageCode = 9;
  text->copyright = 1;
  return text;
}

std::unique_ptr<TDevoCdText> Decode(const QByteArray& packs)
{
  auto text = std::make_unique<TDevoCdText>();
  std::memset(text.get(), 0, sizeof *text);
  DecodeCdTextPacks(reinterpret_cast<const uint8_t*>(packs.constData()), size_t(packs.size()), *text);
  return text;
}

} // namespace

TEST(CdTextPacks, ReadBackWhatWasPacked)
{
  const auto album = Album(12);
  const TDevoCdTextEncoding encoded = EncodeCdTextPacks(*album);
  ASSERT_FALSE(encoded.tooLong);
  ASSERT_EQ(encoded.packs.size() % kCdTextPackBytes, 0);
  // Sequence numbers run from 0 and the last three packs give the sizes.
  const auto* bytes = reinterpret_cast<const uint8_t*>(encoded.packs.constData());
  const int packs = encoded.packs.size() / kCdTextPackBytes;
  for (int i = 0; i < packs; ++i)
    EXPECT_EQ(bytes[i * kCdTextPackBytes + 2], i);
  EXPECT_EQ(bytes[(packs - 1) * kCdTextPackBytes], 0x8F);

  const auto decoded = Decode(encoded.packs);
  // Fields that were left empty are compared too, so a text decoded into the wrong field is
  // noticed.
  for (int field = 0; field < kDevoAlbumFields; ++field)
    EXPECT_STREQ(decoded->album[field], album->album[field]) << field;
  for (int track = 1; track <= 12; ++track)
    for (int field = 0; field < kDevoTrackFields; ++field)
      EXPECT_STREQ(decoded->tracks[track][field], album->tracks[track][field]) << track << "/" << field;
  EXPECT_EQ(decoded->trackCount, 12);
  EXPECT_EQ(decoded->genreCode, 0x0105);
  EXPECT_EQ(decoded->languageCode, 9);
  EXPECT_EQ(decoded->copyright, 1);
}

TEST(CdTextPacks, LongTextsAreCutAndDamagedPacksSkipped)
{
  auto album = Album(2);
  // The last byte keeps the zero from Album, so the text is as long as the field allows.
  std::memset(album->album[0], 'L', kDevoCdTextField - 1);
  QByteArray packs = EncodeCdTextPacks(*album).packs;
  EXPECT_EQ(QByteArray(Decode(packs)->album[0]).size(), kCdTextMaxField);

  // A pack of track 2's title with a wrong CRC loses only what it held.
  auto plain = Album(2);
  packs = EncodeCdTextPacks(*plain).packs;
  int damaged = -1;
  // Byte 0 of a pack is the kind of text, 0x80 for titles, and byte 1 the track its first
  // character belongs to. The album title takes 14 bytes with its zero and track 1's takes 21, so
  // track 2 starts on the last of the third pack's 12 text bytes and the fourth pack is the first
  // marked 2.
  for (int i = 0; i < packs.size() / kCdTextPackBytes && damaged < 0; ++i)
    if (uint8_t(packs.at(i * kCdTextPackBytes)) == 0x80 && packs.at(i * kCdTextPackBytes + 1) == 2)
      damaged = i;
  ASSERT_GE(damaged, 0);
  // Byte 17 belongs to the checksum, so the text itself stays intact and only the failed check can
  // make the decoder drop the pack.
  packs[damaged * kCdTextPackBytes + 17] = char(packs[damaged * kCdTextPackBytes + 17] ^ 0x5a);
  const auto decoded = Decode(packs);
  EXPECT_STREQ(decoded->tracks[1][0], "Track title number 1");
  EXPECT_STREQ(decoded->tracks[1][6], "DEA129900001");
  EXPECT_STRNE(decoded->tracks[2][0], "Track title number 2");

  // A text that the packs end inside, without its zero, keeps what came.
  const QByteArray cut = EncodeCdTextPacks(*plain).packs.left(kCdTextPackBytes);
  EXPECT_EQ(QByteArray(Decode(cut)->album[0]), QByteArray("Fixture Albu"));
}

TEST(CdTextPacks, TextsBeyondOneBlockAreRefused)
{
  auto album = Album(99);
  // 99 texts of 100 bytes need at least 825 packs of 12, while the one-byte sequence number can
  // tell only 256 apart.
  for (int track = 1; track <= 99; ++track)
    std::memset(album->tracks[track][2], 'S', 100);
  EXPECT_TRUE(EncodeCdTextPacks(*album).tooLong);

  TKit kit;
  kit.Start();
  auto raw = std::make_unique<TDevoDiscDescription>();
  TDevoStatus status{};
  EXPECT_FALSE(tk_cdtexttorawbufferW(kit.word, &status, album.get(), raw->rawCdText, &raw->rawCdTextSize));
  EXPECT_EQ(status.errorCode, uint32_t(EDevoError::kCdTextTooLong));
  // The same buffer and status are used again, so a refusal must not spoil the next call.
  EXPECT_TRUE(tk_cdtexttorawbufferW(kit.word, &status, Album(3).get(), raw->rawCdText, &raw->rawCdTextSize));
  EXPECT_GT(raw->rawCdTextSize, 0u);
}
