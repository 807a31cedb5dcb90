/*
 * Answers what a format can do, from its record or, where the format supplies queryFlags, from its
 * answer for particular file properties. The six flag questions differ only in the bit they pass
 * to FlagsFor, which picks between the two sources. CanAccessInPlace chooses for itself, and
 * SupportsBitDepth reads the record's bitDepths alone. A null format can do nothing.
 */
#include "model/file/FioCapabilities.h"

#include "model/file/TFileProperties.h"

namespace {

uint32_t FlagsFor(const FIO_TFormatInfo* format, const TFIO_FileProperties* properties, uint32_t bit)
{
  if (!format)
    return 0;
  // With a bit depth of 0 the record's flags answer, except for kFioEncodesByName, which is asked
  // of queryFlags whenever properties are given.
  bool ask = false;
  if (format->queryFlags && properties) {
    if (bit == kFioEncodesByName)
      ask = true;
    else if (bit == kFioCanRead || bit == kFioCanWrite || bit == kFioDecodesByName ||
             bit == kFioProbesByName || bit == kFioRestrictedBitDepths)
      ask = properties->bitsPerSample != 0;
  }
  return (ask ? format->queryFlags(properties) : format->flags) & bit;
}

} // namespace

bool CanRead(const FIO_TFormatInfo* format, const TFIO_FileProperties* properties)
{
  return FlagsFor(format, properties, kFioCanRead) != 0;
}

bool CanWrite(const FIO_TFormatInfo* format, const TFIO_FileProperties* properties)
{
  return FlagsFor(format, properties, kFioCanWrite) != 0;
}

bool DecodesByName(const FIO_TFormatInfo* format, const TFIO_FileProperties* properties)
{
  return FlagsFor(format, properties, kFioDecodesByName) != 0;
}

bool EncodesByName(const FIO_TFormatInfo* format, const TFIO_FileProperties* properties)
{
  return FlagsFor(format, properties, kFioEncodesByName) != 0;
}

bool ProbesByName(const FIO_TFormatInfo* format, const TFIO_FileProperties* properties)
{
  return FlagsFor(format, properties, kFioProbesByName) != 0;
}

bool HasRestrictedBitDepths(const FIO_TFormatInfo* format, const TFIO_FileProperties* properties)
{
  return FlagsFor(format, properties, kFioRestrictedBitDepths) != 0;
}

bool CanAccessInPlace(const FIO_TFormatInfo* format, int bitDepth)
{
  if (!format)
    return false;
  if (format->queryFlags) {
    // The query is given only the bit depth; unlike in FlagsFor, a depth of 0 is asked about too.
    TFileProperties properties;
    properties.bitsPerSample = bitDepth;
    return (format->queryFlags(&properties) & kFioInPlace) != 0;
  }
  return (format->flags & kFioInPlace) != 0;
}

bool SupportsBitDepth(const FIO_TFormatInfo* format, int bits)
{
  if (!format)
    return false;
  switch (bits) {
  case 8:
    return format->bitDepths & 0x1;
  case 16:
    return format->bitDepths & 0x2;
  case 20:
    return format->bitDepths & 0x4;
  case 24:
    return format->bitDepths & 0x8;
  case 32:
    return format->bitDepths & kFioBitDepthInt32;
  // Float depths are negative. Either bit is enough; with 0x40 the decoding in DecodedCopies.cpp
  // reads the samples channel after channel.
  case -32:
    return format->bitDepths & (0x20 | 0x40);
  default:
    return false;
  }
}
