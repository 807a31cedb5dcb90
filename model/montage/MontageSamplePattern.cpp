/*
 * Checks a file's header, then reads only the "sp" entry of its "am" section.
 */
#include "model/montage/MontageSamplePattern.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "model/audio/TSamplePattern.h"
#include "model/montage/TMontageFile.h"

namespace {

constexpr qint32 kFloat32Code = 0x40111;

} // namespace

bool ReadSamplePatternFromFile(const TFileName& file, TSamplePattern& pattern)
{
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, file, TTaggedStream::kNoAutoDelete,
                            TTaggedInputStream::kNoThrow);
  if (!stream.IsValid() || stream.GetHeaderText() != QLatin1String(kMontageHeader))
    return false;
  TTaggedSectionScope body(stream, "am");
  // Read into a local first, so the caller's pattern stays untouched on every failure, including a
  // rate of zero or less.
  TSamplePattern read;
  if (!body.Exists() || !read.Read(stream, "sp") || read.GetSampleRate() <= 0)
    return false;
  read.SetFormatCode(kFloat32Code);
  pattern = read;
  return true;
}
