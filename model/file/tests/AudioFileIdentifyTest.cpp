#include "foundation/core/TFileName.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "model/file/AudioFileFormatRegistry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A header format that knows its files by a mark at some place of the head,
// near the start or far into it, and keeps the head it was shown.
class TMarkedFormat : public IAudioFileFormat
{
public:
  static constexpr int kType = 7301;
  static constexpr char kMark[] = "MARKED";

  TMarkedFormat(int32_t markAt, int32_t looksAt) : m_markAt(markAt), m_looksAt(looksAt) {}

  ERank Rank() const override { return kByHeader; }
  bool HandlesType(int type) const override { return type == kType; }
  int Identify(const TAudioFileHead& head) const override
  {
    m_seen.assign(head.bytes, head.bytes + head.size);
    return head.size >= m_markAt + 6 && std::memcmp(head.bytes + m_markAt, kMark, 6) == 0 ? kType : 0;
  }
  int32_t IdentifyHeadBytes() const override { return m_looksAt; }
  bool ReadHeader(TAudioFile&, const TFileName&, int, void**, const TSamplePattern*) override
  {
    return false;
  }
  void CreateFile(TAudioFile&, const TFileName&, const TAudioFileCreateRequest&, const TSamplePattern&,
                  TMetaDataChunkList*, const QByteArray&, int64_t&) override
  {
  }

  mutable std::vector<uint8_t> m_seen;

private:
  int32_t m_markAt, m_looksAt;
};

// The file's bytes, with a mark at the place.
QByteArray MarkedBytes(int size, int markAt)
{
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i)
    bytes[i] = char('a' + i % 23);
  if (markAt >= 0)
    std::memcpy(bytes.data() + markAt, TMarkedFormat::kMark, 6);
  return bytes;
}

// Identification may read the head in parts, but each format sees the head
// as the one fixed read would show it: every byte up to where the format
// looks, and the same answer, wherever the mark lies against the first
// read and the fixed head (32 KiB, 64 KiB for "mp3").
TEST(AudioFileIdentify, EachFormatSeesTheHeadAsFarAsItLooks)
{
  struct TCase
  {
    const char* name;
    const char* extension;
    int size, markAt, looksAt;
    bool identified;
  };
  const TCase cases[] = {
      {"mark at the start, looking there", "dat", 40000, 0, 16, true},
      {"mark at the start, looking all through", "dat", 40000, 0, INT32_MAX, true},
      {"mark past the first read", "dat", 40000, 20000, INT32_MAX, true},
      {"mark across the end of the first read", "dat", 40000, 4093, INT32_MAX, true},
      {"mark past the fixed head", "dat", 40000, 33000, INT32_MAX, false},
      {"mark past the fixed head, in the longer one", "mp3", 70000, 40000, INT32_MAX, true},
      {"a file shorter than the first read", "dat", 3000, 2000, INT32_MAX, true},
      {"a file shorter than the fixed head", "dat", 9000, 8990, INT32_MAX, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* format = static_cast<TMarkedFormat*>(
        RegisterAudioFileFormat(std::make_unique<TMarkedFormat>(c.markAt, c.looksAt)));
    const QByteArray bytes = MarkedBytes(c.size, c.markAt);
    const QString path = TTestEnvironment::NewFolder("identify") + "/file." + c.extension;
    ASSERT_TRUE(TTestEnvironment::WriteFile(path, bytes));

    const TAudioFileIdentity identity = IdentifyAudioFile(TFileName(path), nullptr);
    EXPECT_EQ(identity.type, c.identified ? TMarkedFormat::kType : 0);
    // What the format saw is the file's start, at least as far as it looks
    // or the fixed head reaches.
    const int fixedHead = std::min(c.size, QByteArray(c.extension) == "mp3" ? 65536 : 32768);
    const int wanted = std::min<int64_t>(c.looksAt, fixedHead);
    ASSERT_GE(int(format->m_seen.size()), wanted);
    EXPECT_LE(int(format->m_seen.size()), fixedHead);
    // A format that looks at the start only is answered from a shorter read.
    if (c.looksAt < 4096 && c.size > 4096) {
      EXPECT_LT(int(format->m_seen.size()), fixedHead);
    }
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(format->m_seen.data()), int(format->m_seen.size())),
              bytes.left(int(format->m_seen.size())));
    if (c.identified) {
      EXPECT_EQ(identity.headSize, int(format->m_seen.size()));
      EXPECT_EQ(identity.fileSize, c.size);
    }
    UnregisterAudioFileFormat(format);
  }
}

} // namespace

namespace {
// A format whose traits say how it stores samples, and count the asking.
class TStoredSamplesFormat : public TMarkedFormat
{
public:
  TStoredSamplesFormat() : TMarkedFormat(0, 16) {}
  TFormatTraits Traits(int type, const QByteArray&) const override
  {
    ++asked;
    TFormatTraits traits;
    traits.bigEndian = type == kType;
    traits.eightBitUnsigned = true;
    traits.sampleFormat = 0x1234;
    return traits;
  }
  mutable int asked = 0;
};
} // namespace

// The sample traits are kept per type once asked, and forgotten when the
// formats change: a format registered later answers for its type, and once
// it is gone the type is neutral again.
TEST(AudioFileIdentify, SampleTraitsFollowTheRegisteredFormats)
{
  const int type = TMarkedFormat::kType;
  EXPECT_FALSE(AudioFileSampleTraits(type).bigEndian);
  auto* format =
      static_cast<TStoredSamplesFormat*>(RegisterAudioFileFormat(std::make_unique<TStoredSamplesFormat>()));
  for (int i = 0; i < 3; ++i) {
    const TSampleTraits traits = AudioFileSampleTraits(type);
    EXPECT_TRUE(traits.bigEndian);
    EXPECT_TRUE(traits.eightBitUnsigned);
    EXPECT_EQ(traits.sampleFormat, 0x1234);
  }
  EXPECT_EQ(format->asked, 1);
  UnregisterAudioFileFormat(format);
  const TSampleTraits neutral = AudioFileSampleTraits(type);
  EXPECT_FALSE(neutral.bigEndian);
  EXPECT_EQ(neutral.sampleFormat, 0);
}
