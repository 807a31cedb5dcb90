#pragma once

#include <cstdint>

class String;

// The 16-byte MD5 digest (RFC 1321) of the string's 8-bit text.
void MD5Digest(String& string, uint8_t digest[16]);
// The digest of raw bytes.
void MD5Digest(const void* data, uint64_t size, uint8_t digest[16]);
