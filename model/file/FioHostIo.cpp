#include "model/file/FioHostIo.h"

#include "foundation/core/TFile.h"
#include "model/file/TFileProperties.h"

int32_t FioHostRead(FIO_TSource source, int64_t position, void* buffer, int32_t length)
{
  if (!source || !buffer || length < 0 || position < 0)
    return -1;
  const int64_t got = static_cast<TFile*>(source)->ReadAt(position, buffer, length);
  return got == length ? 0 : -1;
}

int32_t FioHostWrite(void* writer, int64_t position, const void* data, int32_t length)
{
  if (length == 0)
    return 0;
  if (!writer || !data || length < 0 || position < 0)
    return -1;
  return static_cast<TFile*>(writer)->WriteAt(position, data, length) ? 0 : -1;
}

int64_t FioHostGetSize(FIO_TSource source)
{
  return source ? static_cast<TFile*>(source)->GetSize() : -1;
}

void FioHostGetText(FIO_TBytes* text, FIO_TSource, int32_t, int32_t, int32_t, int32_t)
{
  if (text)
    ReleaseFioBytes(*text);
}
