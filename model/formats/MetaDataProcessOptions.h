#pragma once
// Storage and helpers of the seven metadata-processing option bytes
// (TMetaDataProcessOptions): R-128 loudness, ReplayGain, MD5, iXML BWF copy,
// CART markers, USID and UMID generation. Each byte is 0 or 1.
//
// Stored form: the tags "128", "RPG", "md5", "ixm", "cmk", "usi", "umi" in
// the current section; stand-alone, a tagged stream "MetaDataProcess" with
// the section "sta" holding the tags.
#include "model/file/TFileTypeInfo.h"

#include <QByteArray>

class TTaggedInputStream;
class TTaggedOutputStream;

// The byte of each option in the record, in its stored order.
enum class EMetaDataOption
{
  writeLoudness = 0,
  replayGain,
  md5,
  ixmlCopy,
  cartTimers,
  usid,
  umid,
};

namespace MetaDataProcess {

inline uint8_t& Option(TMetaDataProcessOptions& options, EMetaDataOption which)
{
  return options[size_t(which)];
}
inline bool IsSet(const TMetaDataProcessOptions& options, EMetaDataOption which)
{
  return options[size_t(which)] != 0;
}

// The default: only the CART markers set.
TMetaDataProcessOptions Defaults();
bool IsDefault(const TMetaDataProcessOptions& options);
// Every byte set in other becomes set.
void Merge(TMetaDataProcessOptions& options, const TMetaDataProcessOptions& other);
inline bool IsEqual(const TMetaDataProcessOptions& a, const TMetaDataProcessOptions& b)
{
  return a == b;
}

// Writes the tags into the section of the name (entered and left).
void WriteState(const TMetaDataProcessOptions& options, TTaggedOutputStream& stream, const char* section);
// A missing tag keeps its byte; a missing section changes nothing and
// answers false.
bool RestoreState(TMetaDataProcessOptions& options, TTaggedInputStream& stream, const char* section);

QByteArray ToByteArray(const TMetaDataProcessOptions& options);
// False, with the bytes untouched, for an empty array, a stream of another
// name or a broken stream.
bool FromByteArray(TMetaDataProcessOptions& options, const QByteArray& bytes);

} // namespace MetaDataProcess
