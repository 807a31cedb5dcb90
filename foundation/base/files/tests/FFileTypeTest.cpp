/*
 * Checks how FFileType compares, validates, registers, detects and archives file types. The
 * constructor arguments used throughout are name, Mac type, DOS extension, Unix extension, MIME
 * type and type identifier. The registry and the detector list are process-wide and keep what a
 * test adds, so the objects behind them are static.
 */
#include "foundation/base/files/FFileType.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FSimpleArchive.h"

#include <gtest/gtest.h>

namespace {

TEST(FFileType, EqualityNeedsOneFieldSetOnBothAndEqual)
{
  struct Case
  {
    FFileType a, b;
    bool equal;
  };
  // A shared name is not enough, and letter case does not count. One equal field suffices even if
  // another differs, as with "aif" against "wav" where both have "aiff". Fields are not compared
  // crosswise: a DOS "wav" does not match a Unix "wav".
  const Case cases[] = {
      {FFileType(u"Wave", nullptr, u"WAV"), FFileType(u"Other", nullptr, u"wav"), true},
      {FFileType(u"Same name"), FFileType(u"Same name"), false},
      {FFileType(u"Text", u"TEXT"), FFileType(u"Other", u"TEXT", u"txt", u"text"), true},
      {FFileType(nullptr, nullptr, u"aif", u"aiff"), FFileType(nullptr, nullptr, u"wav", u"aiff"), true},
      {FFileType(nullptr, nullptr, nullptr, nullptr, u"Text/XML"),
       FFileType(nullptr, nullptr, u"x", nullptr, u"text/xml"), true},
      {FFileType(nullptr, nullptr, u"wav"), FFileType(nullptr, nullptr, nullptr, u"wav"), false},
      {FFileType(), FFileType(), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.isEqual(&c.b), c.equal);
    // Asked in both directions, since equality has to be symmetric.
    EXPECT_EQ(c.b.isEqual(&c.a), c.equal);
  }
  CmObject stranger;
  EXPECT_FALSE(FFileType(u"x", nullptr, u"wav").isEqual(&stranger));
}

TEST(FFileType, ValidityAndTypeCodes)
{
  EXPECT_FALSE(FFileType().isValid());
  EXPECT_FALSE(FFileType(u"Only a name").isValid());
  EXPECT_TRUE(FFileType(nullptr, nullptr, nullptr, nullptr, nullptr, u"com.example.x").isValid());
  // The first character goes into the highest byte: T, E, X, T are 0x54, 0x45, 0x58, 0x54.
  // Characters after the fourth are ignored.
  EXPECT_EQ(FFileType::macTypeFromText(u"TEXT"), 0x54455854u);
  EXPECT_EQ(FFileType::macTypeFromText(u"TEXTLONG"), 0x54455854u);
  // A short text is padded with spaces and never read past its end.
  EXPECT_EQ(FFileType::macTypeFromText(u"ab"), 0x61622020u);
  EXPECT_EQ(FFileType::macTypeFromText(u""), 0u);
  FFileType type(u"Name", u"BNDL", u"BUNDLE", nullptr, nullptr, u"Com.Apple.Bundle");
  EXPECT_EQ(type.getDosType().compare(ConstString(u"bundle")), 0);
  EXPECT_EQ(type.getTypeIdentifier().compare(ConstString(u"com.apple.bundle")), 0);
  type.clear();
  EXPECT_FALSE(type.isValid());
  EXPECT_TRUE(type.getName().isEmpty());
}

TEST(FFileType, RegistryFindsByAnyExtension)
{
  // Static because findFileType hands back the registered pointer itself, so the object must
  // outlive this test. It has no DOS extension and is found through its Unix one.
  static FFileType xml(u"XML File", nullptr, nullptr, u"xml", u"text/xml");
  FFileType::registerFileType(&xml);
  EXPECT_EQ(FFileType::findFileType(u"XML"), &xml);
  EXPECT_EQ(FFileType::findFileType(u"nothing-registered"), nullptr);
  EXPECT_EQ(FFileType::findFileType(nullptr), nullptr);
}

TEST(FFileType, DetectorsSeeTheHeadAndTheStreamKeepsItsPosition)
{
  static FFileType riff(u"Riff", nullptr, u"riffish");
  // The length is tested before memcmp, so a stream shorter than four bytes is not read past its
  // end. The lambda can name riff without a capture because riff is static.
  FFileType::registerDetector([](const void* data, std::int32_t length) -> const FFileType* {
    return length >= 4 && std::memcmp(data, "RIFF", 4) == 0 ? &riff : nullptr;
  });
  FMemoryStream stream;
  stream.writeRaw("RIFFdata", 8);
  EXPECT_EQ(FFileType::detectFileType(&stream), &riff);
  // The write left the position at 8; detection looks at the start and then puts the position
  // back.
  EXPECT_EQ(stream.tell(), 8);
  FMemoryStream other;
  other.writeRaw("OggS", 4);
  EXPECT_EQ(FFileType::detectFileType(&other), nullptr);
  FMemoryStream empty;
  EXPECT_EQ(FFileType::detectFileType(&empty), nullptr);
}

TEST(FFileType, ArchiveRecordRoundTripAndTruncation)
{
  FMemoryStream stream;
  {
    FSimpleArchive writer(&stream, 1);
    FFileType type(u"Wave File", u"WAVE", u"wav", u"wave", u"audio/wav", u"com.example.wav");
    ASSERT_TRUE(type.writeArchive(writer));
  }
  const std::int64_t size = stream.getSize();
  stream.rewind();
  FSimpleArchive reader(&stream, 0);
  FFileType read;
  ASSERT_TRUE(read.readArchive(reader));
  EXPECT_EQ(read.getMacType(), FFileType::macTypeFromText(u"WAVE"));
  EXPECT_EQ(read.getDosType().compare(ConstString(u"wav")), 0);
  EXPECT_EQ(read.getUnixType().compare(ConstString(u"wave")), 0);
  EXPECT_EQ(read.getName().compare(ConstString(u"Wave File")), 0);
  // The MIME type and the identifier were set on the written type but are not part of the record,
  // so they come back empty.
  EXPECT_TRUE(read.getMimeType().isEmpty());
  EXPECT_TRUE(read.getTypeIdentifier().isEmpty());

  // A cut record is reported, not taken for a good one.
  FMemoryStream cut(stream.getData(), size - 3);
  FSimpleArchive cutReader(&cut, 0);
  FFileType partial;
  EXPECT_FALSE(partial.readArchive(cutReader));
}

} // namespace
