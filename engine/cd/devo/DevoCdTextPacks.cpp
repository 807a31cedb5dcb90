/*
 * Turns the kit's text form of CD-Text into packs of 18 bytes and back. Encoding walks the field
 * table, feeds the texts of a pack type as one stream to a writer that cuts it every 12 bytes, and
 * makes the size packs last, because they hold the counts of the packs before them. Decoding drops
 * packs that fail the CRC or belong to another block, gathers the rest by type and track, and only
 * then fills the text form. Both directions share the field table, so a change to it alters what
 * is written and what is read.
 */
#include "engine/cd/devo/DevoCdTextPacks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr uint8_t kPackTitle = 0x80;
constexpr uint8_t kPackDiscId = 0x86;
constexpr uint8_t kPackGenre = 0x87;
constexpr uint8_t kPackCode = 0x8E;
constexpr uint8_t kPackSize = 0x8F;
constexpr int kPayload = 12;
constexpr int kSizePacks = 3;

// The album field and the track field of each text pack type that the
// text form holds for every track (-1: album only).
struct TTextField
{
  uint8_t type;
  int albumField;
  int trackField;
};
// Packs come out in the order of this table, so its types rise. Album field 7 is left out: it
// holds the genre text, which the encoder puts in by hand between 0x86 and 0x8E.
constexpr std::array<TTextField, 8> kTextFields{{{0x80, 0, 0},
                                                 {0x81, 1, 1},
                                                 {0x82, 2, 2},
                                                 {0x83, 3, 3},
                                                 {0x84, 4, 4},
                                                 {0x85, 5, 5},
                                                 {kPackDiscId, 6, -1},
                                                 {kPackCode, 8, 6}}};

QByteArray Field(const char* field)
{
  // A field that fills all 160 bytes may lack its zero, so the search for the end stops there.
  return QByteArray(field, int(strnlen(field, kCdTextMaxField)));
}

int LastTrack(const TDevoCdText& text)
{
  return std::clamp<int>(text.trackCount, 0, kDevoMaxTracks);
}

// Packs a stream of texts, each ended by a zero, for the tracks from
// `firstTrack` on.
class TPackWriter
{
public:
  // A pack is labelled with the track and character position of its first byte, though it may run
  // on into later tracks. An album title of 14 letters fills pack one (track 0, position 0); pack
  // two (track 0, position 12) takes the last two letters, the zero and nine bytes of a longer
  // text of track 1, so pack three starts in track 1 at position 9.
  void Texts(uint8_t type, const std::vector<QByteArray>& texts, int firstTrack)
  {
    int track = firstTrack;
    int position = 0;
    for (const QByteArray& text : texts) {
      QByteArray bytes = text;
      bytes.append('\0');
      for (char byte : bytes) {
        if (m_fill == 0) {
          m_trackOfPack = track;
          m_positionOfPack = std::min(position, 15);
        }
        m_payload[size_t(m_fill++)] = uint8_t(byte);
        ++position;
        if (m_fill == kPayload)
          Flush(type);
      }
      ++track;
      position = 0;
    }
    if (m_fill)
      Flush(type);
  }

  void Bytes(uint8_t type, const QByteArray& bytes)
  {
    for (int offset = 0; offset < bytes.size(); offset += kPayload) {
      m_fill = std::min<int>(kPayload, bytes.size() - offset);
      m_trackOfPack = 0;
      m_positionOfPack = std::min(offset, 15);
      std::memcpy(m_payload.data(), bytes.constData() + offset, size_t(m_fill));
      Flush(type);
    }
  }

  void SizePacks(const TDevoCdText& text)
  {
    std::array<uint8_t, kPayload * kSizePacks> info{};
    info[0] = text.characterCode;
    info[1] = 1;
    info[2] = uint8_t(LastTrack(text));
    info[3] = text.copyright;
    // The size packs count themselves, so their three are added before the counts are copied, and
    // Flush is told not to count them again.
    m_counts[kPackSize - kPackTitle] += kSizePacks;
    for (int i = 0; i < 16; ++i)
      info[size_t(4 + i)] = uint8_t(std::min(m_counts[size_t(i)], 255));
    // The number of the last pack with these three included: after ten packs, numbered 0 to 9, it
    // is 10 + 3 - 1 = 12.
    info[20] = uint8_t(std::min(m_sequence + kSizePacks - 1, 255));
    info[28] = text.languageCode;
    for (int i = 0; i < kSizePacks; ++i) {
      m_trackOfPack = i;
      m_positionOfPack = 0;
      m_fill = kPayload;
      std::memcpy(m_payload.data(), info.data() + i * kPayload, kPayload);
      Flush(kPackSize, false);
    }
  }

  int PackCount() const { return m_sequence; }
  const QByteArray& Packs() const { return m_packs; }

private:
  void Flush(uint8_t type, bool count = true)
  {
    std::array<uint8_t, kCdTextPackBytes> pack{};
    pack[0] = type;
    pack[1] = uint8_t(m_trackOfPack & 0x7f);
    pack[2] = uint8_t(m_sequence++);
    // The upper four bits stay clear, which marks single-byte text of block 0, the block
    // DecodeCdTextPacks accepts.
    pack[3] = uint8_t(m_positionOfPack & 0x0f);
    std::memcpy(pack.data() + 4, m_payload.data(), size_t(m_fill));
    const uint16_t crc = CdTextPackCrc(pack.data());
    pack[16] = uint8_t(crc >> 8);
    pack[17] = uint8_t(crc & 0xff);
    m_packs.append(reinterpret_cast<const char*>(pack.data()), kCdTextPackBytes);
    if (count)
      m_counts[size_t(type - kPackTitle)]++;
    m_payload.fill(0);
    m_fill = 0;
  }

  QByteArray m_packs;
  std::array<uint8_t, kPayload> m_payload{};
  std::array<int, 16> m_counts{};
  int m_fill = 0;
  int m_sequence = 0;
  int m_trackOfPack = 0;
  int m_positionOfPack = 0;
};

} // namespace

uint16_t CdTextPackCrc(const uint8_t* pack)
{
  // Bits go in from the top, with a start value of 0. Sixteen zero bytes leave 0, which is
  // inverted to 0xFFFF, so a pack of 18 zeros does not match its CRC field and the decoder skips
  // it.
  uint16_t crc = 0;
  for (int i = 0; i < 16; ++i) {
    crc ^= uint16_t(pack[i] << 8);
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
  }
  return uint16_t(~crc);
}

TDevoCdTextEncoding EncodeCdTextPacks(const TDevoCdText& text)
{
  TPackWriter writer;
  const int lastTrack = LastTrack(text);
  for (const TTextField& field : kTextFields) {
    std::vector<QByteArray> texts{Field(text.album[field.albumField])};
    if (field.trackField >= 0)
      for (int track = 1; track <= lastTrack; ++track)
        texts.push_back(Field(text.tracks[track][field.trackField]));
    const bool any =
        std::any_of(texts.begin(), texts.end(), [](const QByteArray& t) { return !t.isEmpty(); });
    // One filled text brings in the whole type, with a bare zero for each empty text, since the
    // zeros are what counts the tracks. With three tracks and only track 2 titled "AB" the stream
    // is 0, 0, A, B, 0, 0.
    if (any)
      writer.Texts(field.type, texts, 0);
    if (field.type == kPackDiscId) {
      // The genre follows the disc id: its code, then its text.
      const QByteArray genreText = Field(text.album[7]);
      if (text.genreCode || !genreText.isEmpty()) {
        QByteArray genre;
        genre.append(char(text.genreCode >> 8))
            .append(char(text.genreCode & 0xff))
            .append(genreText)
            .append('\0');
        writer.Bytes(kPackGenre, genre);
      }
    }
  }
  TDevoCdTextEncoding result;
  if (writer.PackCount() == 0)
    return result;
  writer.SizePacks(text);
  // The size packs count towards the limit, so at most 253 packs of text and genre fit.
  result.tooLong = writer.PackCount() > kCdTextPacksPerBlock;
  if (!result.tooLong)
    result.packs = writer.Packs();
  return result;
}

namespace {

// The texts of one pack type, gathered track by track.
struct TTypeTexts
{
  std::map<int, QByteArray> texts;
  int track = -1;
  bool ended = true; // the current track's text has its terminating zero
};

// The track in the pack's header is taken over at the start of each pack, which puts the count
// right after a lost pack; inside the pack each terminating zero moves on to the next track.
void Append(TTypeTexts& gathered, const uint8_t* pack)
{
  const int track = pack[1] & 0x7f;
  const bool doubleByte = (pack[3] & 0x80) != 0;
  if (track != gathered.track && gathered.ended) {
    gathered.track = track;
    gathered.ended = false;
  } else if (track != gathered.track) {
    // A pack of the previous track's end went missing: start over here.
    gathered.track = track;
  }
  for (int i = 0; i < kPayload; ++i) {
    const uint8_t byte = pack[4 + i];
    if (byte == 0) {
      // Double-byte text ends in two zeros; taking the second one here keeps the track from moving
      // on twice.
      if (doubleByte && i + 1 < kPayload && pack[5 + i] == 0)
        ++i;
      // Padding zeros after the last text push the count on too, but only a byte other than zero
      // makes an entry in the map, so they add no texts.
      gathered.track++;
      gathered.ended = true;
      continue;
    }
    gathered.ended = false;
    QByteArray& text = gathered.texts[gathered.track];
    // Bytes past the limit are dropped but still walked through, so the text's zero is found and
    // the next track begins in the right place.
    if (text.size() < kCdTextMaxField)
      text.append(char(byte));
  }
}

// The field needs room for 161 bytes: up to 160 of text and the zero.
void Put(char* field, const QByteArray& text)
{
  const int length = std::min<int>(text.size(), kCdTextMaxField);
  std::memcpy(field, text.constData(), size_t(length));
  field[length] = 0;
}

} // namespace

int DecodeCdTextPacks(const uint8_t* data, size_t size, TDevoCdText& text)
{
  std::map<uint8_t, TTypeTexts> byType;
  QByteArray genre;
  std::array<uint8_t, kPayload * kSizePacks> sizeInfo{};
  bool haveSize = false;
  int taken = 0;
  for (size_t offset = 0; offset + kCdTextPackBytes <= size; offset += kCdTextPackBytes) {
    const uint8_t* pack = data + offset;
    if (CdTextPackCrc(pack) != uint16_t((pack[16] << 8) | pack[17]))
      continue;
    if ((pack[3] & 0x70) != 0) // a block of another language
      continue;
    ++taken;
    const uint8_t type = pack[0];
    if (type == kPackSize) {
      // In a size pack this byte is the pack's number, 0 to 2. It picks the place in sizeInfo, so
      // a larger one must not get through.
      if (pack[1] < kSizePacks) {
        std::memcpy(sizeInfo.data() + pack[1] * kPayload, pack + 4, kPayload);
        haveSize = true;
      }
    } else if (type == kPackGenre) {
      if ((pack[1] & 0x7f) == 0 && genre.size() < 2 + kCdTextMaxField + 1)
        genre.append(reinterpret_cast<const char*>(pack + 4), kPayload);
    } else if (type >= kPackTitle && type <= kPackCode) {
      Append(byType[type], pack);
    }
  }
  int lastTrack = 0;
  for (const TTextField& field : kTextFields) {
    const auto found = byType.find(field.type);
    if (found == byType.end())
      continue;
    for (const auto& [track, value] : found->second.texts) {
      if (track == 0)
        Put(text.album[field.albumField], value);
      else if (field.trackField >= 0 && track <= kDevoMaxTracks) {
        Put(text.tracks[track][field.trackField], value);
        lastTrack = std::max(lastTrack, track);
      }
    }
  }
  if (genre.size() >= 2) {
    text.genreCode = uint16_t((uint8_t(genre[0]) << 8) | uint8_t(genre[1]));
    const QByteArray genreText = genre.mid(2);
    Put(text.album[7], genreText.left(int(strnlen(genreText.constData(), size_t(genreText.size())))));
  }
  if (haveSize) {
    text.characterCode = sizeInfo[0];
    text.copyright = sizeInfo[3];
    text.languageCode = sizeInfo[28];
    // The size packs can raise the count above the last track that has a text, as when the final
    // tracks have none. A last track below the first or beyond the array is ignored.
    if (sizeInfo[2] >= sizeInfo[1] && sizeInfo[2] <= kDevoMaxTracks)
      lastTrack = std::max<int>(lastTrack, sizeInfo[2]);
  }
  text.firstTrack = lastTrack ? 1 : 0;
  text.trackCount = uint8_t(lastTrack);
  return taken;
}
