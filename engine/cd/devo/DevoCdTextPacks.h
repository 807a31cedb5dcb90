#pragma once
// CD-Text as it lies in the lead-in of a disc: packs of 18 bytes (type,
// track, sequence number, block and character position, 12 bytes of text, a
// CRC), one block in the first language, closed by three size packs. The
// kit makes them from its text form when a disc is written and reads them
// back from a written disc.
#include "engine/cd/devo/DevoKit.h"

#include <QByteArray>

constexpr int kCdTextPackBytes = 18;
constexpr int kCdTextPacksPerBlock = 256;
constexpr int kCdTextMaxField = 160;

struct TDevoCdTextEncoding
{
  QByteArray packs;
  bool tooLong = false; // the texts need more packs than a block holds
};

TDevoCdTextEncoding EncodeCdTextPacks(const TDevoCdText& text);

// Reads the packs of block 0 into text (which the caller zeroed). Packs
// whose CRC does not match are skipped; a text longer than 160 bytes is cut,
// a text without its terminating zero ends with the data. Answers the
// number of packs taken.
int DecodeCdTextPacks(const uint8_t* data, size_t size, TDevoCdText& text);

// CRC-16 of a pack's first 16 bytes as the pack stores it (inverted).
uint16_t CdTextPackCrc(const uint8_t* pack);
