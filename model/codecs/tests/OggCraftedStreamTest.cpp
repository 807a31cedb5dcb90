// Ogg Vorbis streams made by hand from the packets of a real file: header
// packets with one field changed, missing or misordered headers, and
// packets mutated with valid page checksums, so that the damage reaches
// libvorbis instead of being dropped by libogg's page check.
#include "model/codecs/OggFormat.h"
#include "model/codecs/tests/CodecTestSupport.h"

#include <QDir>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Filled once, on first use, and shared by all the tests.
const FIO_TFormatInfo& Ogg()
{
  static const FIO_TFormatInfo record = FilledRecord(RegisterOggFormat);
  return record;
}

// A packet with the granule position of the page it is to be written on. Packets gives -1 to a
// packet that is not the last to end on its page, the Ogg value for no position.
struct TPacket
{
  QByteArray bytes;
  int64_t granule = 0;
};

// The packets of a single-stream file, in order; empty when a page is not
// well formed.
std::vector<TPacket> Packets(const QByteArray& file)
{
  std::vector<TPacket> packets;
  // Lives outside the page loop because a packet may continue on the next page.
  QByteArray pending;
  for (int at = 0; at + 27 <= file.size();) {
    if (file.mid(at, 4) != "OggS")
      return {};
    const auto* page = reinterpret_cast<const uchar*>(file.constData()) + at;
    // Byte 26 holds the number of lacing values, which follow the 27 fixed header bytes; the body
    // comes after them.
    const int segments = page[26];
    int body = at + 27 + segments;
    const int64_t granule = qFromLittleEndian<qint64>(page + 6);
    // Remembers how many packets there were, to tell later whether any ended on this page.
    size_t ended = packets.size();
    for (int s = 0; s < segments; ++s) {
      const int lace = page[27 + s];
      pending += file.mid(body, lace);
      body += lace;
      // A lacing value of 255 means that the packet goes on; a smaller one, 0 included, ends it.
      // 600 bytes are laced as 255, 255, 90.
      if (lace < 255) {
        packets.push_back({pending, -1});
        pending.clear();
      }
    }
    if (packets.size() > ended)
      packets.back().granule = granule; // the page's granule belongs to its last packet
    // body has moved past the last segment and is now at the next page.
    at = body;
  }
  return packets;
}

// The Ogg page checksum: highest bit first, starting from 0 and not inverted at the end, so the
// usual zlib CRC-32 gives other values. The page's checksum field must be zero while it is
// computed.
uint32_t OggCrc(const QByteArray& page)
{
  uint32_t crc = 0;
  for (char c : page) {
    crc ^= uint32_t(uchar(c)) << 24;
    for (int bit = 0; bit < 8; ++bit)
      crc = crc & 0x80000000u ? crc << 1 ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

// One page around one packet, its checksum set.
QByteArray Page(const TPacket& packet, uint32_t sequence, bool first, bool last)
{
  QByteArray lacing;
  int left = packet.bytes.size();
  // The closing value is added even when it is 0. A packet of 255 bytes is laced as 255, 0 and an
  // empty one as a single 0; without it the packet would seem to continue.
  for (; left >= 255; left -= 255)
    lacing += char(255);
  lacing += char(left);
  // The segment count is one byte, so a page takes a packet of at most 254 * 255 + 254 = 65024
  // bytes. A longer one gives an empty result, and Stream then leaves it out while its sequence
  // number stays used.
  if (lacing.size() > 255)
    return {};
  QByteArray page("OggS", 4);
  page += char(0);
  // 2 marks the first page of the stream and 4 the last.
  page += char((first ? 2 : 0) | (last ? 4 : 0));
  uchar numbers[16];
  qToLittleEndian<qint64>(packet.granule, numbers);
  // Any serial number will do as long as it is the same on all pages, which makes them one logical
  // stream.
  qToLittleEndian<quint32>(0x5A5A1234u, numbers + 8);
  qToLittleEndian<quint32>(sequence, numbers + 12);
  page += QByteArray(reinterpret_cast<const char*>(numbers), 16);
  // Placeholder for the checksum at offset 22, zero while the sum is taken and then overwritten in
  // place.
  page += QByteArray(4, '\0');
  page += char(lacing.size());
  page += lacing + packet.bytes;
  uchar crc[4];
  qToLittleEndian<quint32>(OggCrc(page), crc);
  page.replace(22, 4, QByteArray(reinterpret_cast<const char*>(crc), 4));
  return page;
}

QByteArray Stream(const std::vector<TPacket>& packets)
{
  QByteArray stream;
  // Each packet gets a page of its own, numbered by its index, so a granule edited in a test ends
  // up on exactly that packet's page.
  for (size_t i = 0; i < packets.size(); ++i)
    stream += Page(packets[i], uint32_t(i), i == 0, i + 1 == packets.size());
  return stream;
}

struct TOutcome
{
  bool propertiesRead = false;
  bool decoderOpened = false;
  int64_t frames = 0;
};

// Reads the properties and decodes what the stream holds; never fails the
// test itself.
TOutcome Read(const QByteArray& bytes)
{
  TOutcome outcome;
  TMemoryFile file{bytes};
  TFIO_FileProperties properties{};
  outcome.propertiesRead = Ogg().getProperties(&file, &properties, nullptr) == 0;
  // The metadata block belongs to the caller and goes back to the host, whatever getProperties
  // returned.
  MemoryHost().release(properties.metadata.data);
  // Tried even after getProperties failed, so that a test can see that both ways in refuse the
  // stream.
  FIO_THandle decoder = Ogg().initDecoding(&file, &properties, nullptr);
  outcome.decoderOpened = decoder != nullptr;
  if (decoder) {
    // At least one channel is assumed, so the buffer is not empty when the properties were not
    // read.
    std::vector<int16_t> block(size_t(std::max(1, properties.channels)) * 256 * 2);
    // Stops at the end of the stream and at an error alike; just the frames before it are counted.
    for (int32_t got; (got = Ogg().decode(decoder, block.data(), 256, nullptr, 1 << 20)) > 0;)
      outcome.frames += got;
    Ogg().endDecoding(decoder);
  }
  return outcome;
}

const std::vector<TPacket>& SourcePackets()
{
  // The tool runs once, on first use. The tests copy the vector before they edit it, so one test's
  // damage does not reach another.
  static const std::vector<TPacket> packets = [] {
    const QString path = CodecTestPath(QStringLiteral("crafted-source.ogg"));
    EXPECT_TRUE(RunTool(QStringLiteral("sox"), {"-V1", "-n", "--comment", "TITLE=x", "-r", "22050", "-c", "2",
                                                path, "synth", "0.3", "sine", "440"}));
    return Packets(TTestEnvironment::ReadFile(path));
  }();
  return packets;
}

// Overwrites four bytes in little-endian order, leaving the packet's length as it was.
void Put32(QByteArray& bytes, int at, quint32 value)
{
  uchar le[4];
  qToLittleEndian<quint32>(value, le);
  bytes.replace(at, 4, QByteArray(reinterpret_cast<const char*>(le), 4));
}

} // namespace

TEST(OggCraftedStream, RebuiltStreamReadsAsTheOriginal)
{
  const std::vector<TPacket>& packets = SourcePackets();
  ASSERT_GT(packets.size(), 4u);
  // The edits in the later tests rely on this order: identification at 0, comment (type 3) at 1,
  // setup (type 5) at 2 and audio from 3 on. The fixed offsets they use need the 30-byte
  // identification packet.
  ASSERT_EQ(packets[0].bytes.size(), 30);
  ASSERT_EQ(packets[1].bytes.at(0), 3);
  ASSERT_EQ(packets[2].bytes.at(0), 5);
  const TOutcome outcome = Read(Stream(packets));
  EXPECT_TRUE(outcome.propertiesRead);
  EXPECT_TRUE(outcome.decoderOpened);
  EXPECT_EQ(outcome.frames, 6615); // 0.3 s at 22050 Hz
  EXPECT_EQ(Read(TTestEnvironment::ReadFile(CodecTestPath(QStringLiteral("crafted-source.ogg")))).frames,
            6615);
}

TEST(OggCraftedStream, BadHeaderPacketsAreRefused)
{
  using TEdit = std::function<void(std::vector<TPacket>&)>;
  // In the identification packet the version is at 7, the channels at 11, the rate at 12, the
  // block sizes at 28 and the framing bit at 29. Byte 28 holds two exponents, the short block in
  // the low half and the long one in the high half: 0x8B asks for a short block of 2048 and a long
  // one of 256, 0xE8 for a long one of 16384.
  const std::pair<const char*, TEdit> cases[] = {
      {"no channels", [](auto& p) { p[0].bytes[11] = 0; }},
      {"rate 0", [](auto& p) { Put32(p[0].bytes, 12, 0); }},
      {"short block longer than the long one", [](auto& p) { p[0].bytes[28] = char(0x8B); }},
      {"block exponent below 6", [](auto& p) { p[0].bytes[28] = char(0x55); }},
      {"block exponent above 13", [](auto& p) { p[0].bytes[28] = char(0xE8); }},
      {"identification without framing bit", [](auto& p) { p[0].bytes[29] = 0; }},
      {"version 1", [](auto& p) { Put32(p[0].bytes, 7, 1); }},
      {"identification cut short", [](auto& p) { p[0].bytes.truncate(20); }},
      {"not a Vorbis stream", [](auto& p) { p[0].bytes.replace(1, 6, "vorbiz"); }},
      {"vendor longer than the packet", [](auto& p) { Put32(p[1].bytes, 7, 0xFFFFFFF0u); }},
      {"comment count beyond the packet",
       [](auto& p) {
         // The count follows the vendor string: 7 bytes of type and name, 4 of length, then the
         // string itself.
         const int count = 11 + int(qFromLittleEndian<quint32>(p[1].bytes.constData() + 7));
         Put32(p[1].bytes, count, 0x7FFFFFFFu);
       }},
      {"comment without framing bit", [](auto& p) { p[1].bytes.chop(1); }},
      {"setup cut in half", [](auto& p) { p[2].bytes.truncate(p[2].bytes.size() / 2); }},
      {"setup of noise", [](auto& p) { p[2].bytes = QByteArray(1, 5) + "vorbis" + NoiseBytes(3000, 7); }},
      {"no setup", [](auto& p) { p.erase(p.begin() + 2, p.end()); }},
      {"setup before comment", [](auto& p) { std::swap(p[1], p[2]); }},
      {"identification twice", [](auto& p) { p[1] = p[0]; }},
      {"audio first", [](auto& p) { p.erase(p.begin(), p.begin() + 3); }},
  };
  for (const auto& [name, edit] : cases) {
    std::vector<TPacket> packets = SourcePackets();
    edit(packets);
    // The pages are built after the edit, so checksums, numbering and the end mark fit the changed
    // packets and the fault lies in the packets alone.
    const TOutcome outcome = Read(Stream(packets));
    EXPECT_FALSE(outcome.propertiesRead) << name;
    EXPECT_FALSE(outcome.decoderOpened) << name;
  }
}

TEST(OggCraftedStream, OddButValidStreamsDecodeSafely)
{
  using TEdit = std::function<void(std::vector<TPacket>&)>;
  const std::pair<const char*, TEdit> cases[] = {
      {"255 channels declared", [](auto& p) { p[0].bytes[11] = char(255); }},
      {"audio packets of noise",
       [](auto& p) {
         // Starting at 3 leaves the three headers intact. Length and seed are fixed for each
         // packet, so every run sees the same noise.
         for (size_t i = 3; i < p.size(); ++i)
           p[i].bytes = NoiseBytes(p[i].bytes.size(), uint32_t(i));
       }},
      {"empty audio packets",
       [](auto& p) {
         for (size_t i = 3; i < p.size(); ++i)
           p[i].bytes.clear();
       }},
      {"granules going backwards",
       [](auto& p) {
         // The positions fall by 100 from packet to packet, down to 100 on the last one.
         for (size_t i = 3; i < p.size(); ++i)
           p[i].granule = int64_t(p.size() - i) * 100;
       }},
      {"granule -1 everywhere",
       [](auto& p) {
         for (TPacket& packet : p)
           packet.granule = -1;
       }},
      {"headers only", [](auto& p) { p.resize(3); }},
  };
  for (const auto& [name, edit] : cases) {
    SCOPED_TRACE(name);
    std::vector<TPacket> packets = SourcePackets();
    edit(packets);
    const TOutcome outcome = Read(Stream(packets)); // under the sanitizers: no overrun, no leak
    // Whether such a stream opens is left free, but reading the properties and opening the decoder
    // must agree.
    EXPECT_EQ(outcome.propertiesRead, outcome.decoderOpened);
  }
}

TEST(OggCraftedStream, MutatedPacketsWithValidChecksumsAreSafe)
{
  const std::vector<TPacket>& source = SourcePackets();
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    std::vector<TPacket> packets = source;
    const QByteArray noise = NoiseBytes(16, seed);
    // Mostly the setup and the first audio packets, where the decoder's
    // tables are built and first used.
    const size_t target = seed % 3 == 0 ? size_t(uchar(noise[0])) % packets.size() : 2 + seed % 4;
    // Two seeds in three aim at packets 2 to 5, seed 1 at packet 3, for example. The clamp keeps
    // the index valid should the source have fewer packets.
    QByteArray& bytes = packets[std::min(target, packets.size() - 1)].bytes;
    // Noise byte 0 may already have chosen the packet, so the positions come from the pairs after
    // it, seven in all. An emptied packet is skipped, as the remainder below would divide by zero.
    for (int i = 1; i + 1 < noise.size() && !bytes.isEmpty(); i += 2) {
      const int at = int((uchar(noise[i]) << 8 | uchar(noise[i + 1])) % bytes.size());
      // Flips a single bit, the same one throughout a round; hitting the same byte twice restores
      // it.
      bytes[at] = char(bytes[at] ^ (1 << (seed % 8)));
    }
    // Every fifth seed also shortens the packet, to seed % 7 sevenths: seed 5 keeps five sevenths
    // and seed 35 leaves nothing.
    if (seed % 5 == 0)
      bytes.truncate(int(bytes.size() * (seed % 7) / 7));
    // The outcome is not checked, since a mutated stream may open or not; the test passes by
    // getting through every seed.
    Read(Stream(packets));
  }
}
