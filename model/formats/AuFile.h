#pragma once
// The Sun/NeXT AU format: a 24-byte big-endian header (magic ".snd", data
// offset, data size, encoding, rate, channels) before interleaved frames.
// Encodings 1 (8-bit u-law), 3 (16-bit linear) and 4 (24-bit linear).
#include <cstdint>

class TAudioFile;
class TFile;
class TFileName;
class TSamplePattern;

// Fills the audio file from the header; throws with the user's text. With
// checkSize the data must fit in the file.
void ReadAuFile(TAudioFile& file, const TFileName& name, bool checkSize);
// Creates a file holding only its 32-byte header. frames: in, the frames
// expected; out, the expected file size. Throws for a pattern that AU
// cannot store (8-bit linear and anything but 1-, 2- and 3-byte samples).
void WriteAuHeader(const TFileName& name, const TSamplePattern& pattern, int64_t& frames);
// Stores the final data size in the header.
bool UpdateAuDataSize(TAudioFile& file, TFile& open, int64_t dataBytes);
