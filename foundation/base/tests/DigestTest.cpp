/*
 * Encodes short texts as Base64 and hashes them with MD5, then compares the results with known
 * answers. Each row is loaded into a fresh String because the encoder replaces the text in the
 * object it is given, while the hash fills a caller's 16-byte array that is turned into hex for
 * comparing. Empty input is tested apart for Base64, where the encoder answers false.
 */
#include "foundation/base/Base64.h"
#include "foundation/base/MD5.h"
#include "foundation/base/String.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string Hex(const uint8_t digest[16])
{
  std::string hex;
  // Two hex digits and the terminator; the zero padding turns a byte of 10 into "0a", so 16 bytes
  // always give 32 characters.
  char pair[3];
  for (int i = 0; i < 16; ++i) {
    snprintf(pair, sizeof pair, "%02x", digest[i]);
    hex += pair;
  }
  return hex;
}

} // namespace

TEST(Base64Test, EncodesWithPaddingInPlace)
{
  // Lengths 1 to 6 cover two, one and no padding characters; the bytes FF FE FD split into the
  // 6-bit values 63, 63, 59, 61, which print as "//79".
  const struct
  {
    const char* in;
    const char* out;
  } cases[] = {{"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},         {"foob", "Zm9vYg=="},
               {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xFF\xFE\xFD", "//79"}};
  for (const auto& c : cases) {
    String s(c.in);
    ASSERT_TRUE(Base64Encode(s));
    EXPECT_STREQ(s.text8(), c.out);
    EXPECT_FALSE(s.isWide());
  }
  String empty;
  EXPECT_FALSE(Base64Encode(empty));
  EXPECT_EQ(empty.length(), 0);
}

TEST(MD5Test, MatchesTheReferenceVectors)
{
  const struct
  {
    const char* in;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) {
    String s(c.in);
    uint8_t digest[16];
    MD5Digest(s, digest);
    EXPECT_EQ(Hex(digest), c.digest) << c.in;
  }
  String empty;
  uint8_t digest[16];
  MD5Digest(empty, digest);
  EXPECT_EQ(Hex(digest), "d41d8cd98f00b204e9800998ecf8427e");
}
