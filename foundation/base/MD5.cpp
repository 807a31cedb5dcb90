/*
 * Computes MD5 digests over raw bytes or a string's 8-bit text. Whole 64-byte blocks are mixed
 * straight from the input into four running state words; the remainder is copied into a padded
 * tail of one or two blocks. The state is then written out as the digest. The string form only
 * prepares the bytes and hands them to the raw form.
 */
#include "foundation/base/MD5.h"

#include "foundation/base/String.h"

#include <cstring>

namespace {

constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr uint32_t kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// n must stay within 1..31, since a shift by 32 is undefined; kShift holds 4 to 23.
uint32_t rotate(uint32_t x, uint32_t n)
{
  return x << n | x >> (32 - n);
}

void block(uint32_t state[4], const uint8_t* bytes)
{
  uint32_t m[16];
  // Words are assembled byte by byte as little-endian, so the result does not depend on the
  // machine's byte order or on alignment.
  for (int i = 0; i < 16; ++i)
    m[i] = uint32_t(bytes[i * 4]) | uint32_t(bytes[i * 4 + 1]) << 8 | uint32_t(bytes[i * 4 + 2]) << 16 |
           uint32_t(bytes[i * 4 + 3]) << 24;
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  // Four rounds of 16 steps, each with its own mixing function f and its own order g of reading
  // the message words: step 16 reads word 1, step 32 word 5, step 48 word 0.
  for (uint32_t i = 0; i < 64; ++i) {
    uint32_t f, g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    // d is saved before the four words shift along, because it becomes the next a.
    const uint32_t next = d;
    d = c;
    c = b;
    b = b + rotate(a + f + kSine[i] + m[g], kShift[i]);
    a = next;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

} // namespace

void MD5Digest(const void* data, uint64_t size, uint8_t digest[16])
{
  uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  uint64_t done = 0;
  for (; size - done >= 64; done += 64)
    block(state, bytes + done);
  // Padding: a one bit, zeros, and the length in bits, little-endian.
  uint8_t tail[128] = {};
  const size_t rest = static_cast<size_t>(size - done);
  // Skipping the copy when nothing is left also allows null data with size 0.
  if (rest)
    std::memcpy(tail, bytes + done, rest);
  tail[rest] = 0x80;
  // The 0x80 byte and the 8 length bytes must fit behind the rest: 55 bytes just fill one block,
  // 56 need a second.
  const size_t tailSize = rest < 56 ? 64 : 128;
  const uint64_t bits = size * 8;
  for (int i = 0; i < 8; ++i)
    tail[tailSize - 8 + i] = static_cast<uint8_t>(bits >> (8 * i));
  block(state, tail);
  if (tailSize == 128)
    block(state, tail + 64);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      digest[i * 4 + j] = static_cast<uint8_t>(state[i] >> (8 * j));
}

void MD5Digest(String& string, uint8_t digest[16])
{
  // text8() must run first, as it converts wide text in place and leaves the string 8-bit. A
  // string still wide afterwards was empty or not convertible, and is digested as zero bytes.
  const char* text = string.text8();
  const int32_t length = string.isWide() ? 0 : string.length();
  MD5Digest(text, length > 0 ? static_cast<uint64_t>(length) : 0, digest);
}
