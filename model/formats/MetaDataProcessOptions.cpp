/*
 * Stores the seven option bytes as tagged values, either in a section of a larger stream or as a
 * byte array of their own. ToByteArray and FromByteArray wrap WriteState and RestoreState in a
 * named binary stream, so both forms share the same tags. Reading starts from the bytes the caller
 * already has, which stand in for missing tags.
 */
#include "model/formats/MetaDataProcessOptions.h"

#include "foundation/core/TTaggedSectionScope.h"

namespace {
// A tag's position is the index of its byte, in the order of EMetaDataOption; changing a tag or
// its place makes states already stored read differently.
constexpr const char* kTags[7] = {"128", "RPG", "md5", "ixm", "cmk", "usi", "umi"};
const char* const kStreamName = "MetaDataProcess";
const char* const kStandAloneSection = "sta";
} // namespace

namespace MetaDataProcess {

TMetaDataProcessOptions Defaults()
{
  return {0, 0, 0, 0, 1, 0, 0};
}

bool IsDefault(const TMetaDataProcessOptions& options)
{
  return options == Defaults();
}

void Merge(TMetaDataProcessOptions& options, const TMetaDataProcessOptions& other)
{
  // Works as an "or": {0,0,0,0,1,0,0} merged with {1,0,0,0,0,0,0} gives {1,0,0,0,1,0,0}, and a
  // clear byte in other clears nothing.
  for (size_t i = 0; i < options.size(); ++i)
    if (other[i])
      options[i] = 1;
}

void WriteState(const TMetaDataProcessOptions& options, TTaggedOutputStream& stream, const char* section)
{
  TTaggedSectionScope scope(stream, section);
  for (size_t i = 0; i < options.size(); ++i)
    stream.SetValue(options[i] != 0, kTags[i]);
}

bool RestoreState(TMetaDataProcessOptions& options, TTaggedInputStream& stream, const char* section)
{
  TTaggedSectionScope scope(stream, section);
  if (!scope.Exists())
    return false;
  for (size_t i = 0; i < options.size(); ++i)
    options[i] = stream.GetValue(options[i] != 0, kTags[i]) ? 1 : 0;
  return true;
}

QByteArray ToByteArray(const TMetaDataProcessOptions& options)
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, kStreamName);
  WriteState(options, stream, kStandAloneSection);
  return stream.GetAsByteArray();
}

bool FromByteArray(TMetaDataProcessOptions& options, const QByteArray& bytes)
{
  if (bytes.isEmpty())
    return false;
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, bytes);
  if (!stream.IsValid() || stream.GetHeaderText() != kStreamName)
    return false;
  // Restoring goes to a copy, so the caller's bytes change only once the section was found and
  // read.
  TMetaDataProcessOptions read = options;
  if (!RestoreState(read, stream, kStandAloneSection))
    return false;
  options = read;
  return true;
}

} // namespace MetaDataProcess
