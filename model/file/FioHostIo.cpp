/*
 * Answers a format's requests for file bytes, ReplayGain values and resolved texts. File calls
 * cast the opaque handle back to TFile, and failures come back as -1 or 0. The other requests use
 * two process-wide maps keyed by the writer pointer, each guarded by its own mutex. An entry stays
 * until it is cleared for that pointer, so a leftover one would answer for a later writer at the
 * same address.
 */
#include "model/file/FioHostIo.h"

#include "foundation/core/TFile.h"
#include "model/file/TFileProperties.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace {

struct TReplayGainRequest
{
  std::array<float, 6> loudness;
  QByteArray outputName;
};

// Writers are open files: few at once, each on its own writer's thread.
std::mutex g_replayGainLock;
// The map is built on the first call. Callers hold g_replayGainLock for as long as they use the
// reference or an iterator from it.
std::map<void*, TReplayGainRequest>& ReplayGainRequests()
{
  static std::map<void*, TReplayGainRequest> requests;
  return requests;
}

std::mutex g_textResolverLock;
std::map<void*, TFioTextResolver>& TextResolvers()
{
  static std::map<void*, TFioTextResolver> resolvers;
  return resolvers;
}

} // namespace

int32_t FioHostRead(FIO_TSource source, int64_t position, void* buffer, int32_t length)
{
  if (!source || !buffer || length < 0 || position < 0)
    return -1;
  // A short read counts as failure: asking for 100 bytes where 40 remain gives -1.
  const int64_t got = static_cast<TFile*>(source)->ReadAt(position, buffer, length);
  return got == length ? 0 : -1;
}

int32_t FioHostWrite(void* writer, int64_t position, const void* data, int32_t length)
{
  // Tested before the handle, so an empty write succeeds even with a null writer or null data.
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

void FioSetReplayGain(void* writer, const std::array<float, 6>& loudness, const QString& outputName)
{
  const std::lock_guard lock(g_replayGainLock);
  ReplayGainRequests()[writer] = {loudness, outputName.toUtf8()};
}

void FioClearReplayGain(void* writer)
{
  const std::lock_guard lock(g_replayGainLock);
  ReplayGainRequests().erase(writer);
}

int32_t FioHostReplayGain(void* writer, float* loudness, FIO_TBytes* outputName)
{
  if (!writer || !loudness)
    return 0;
  // Held until the copies are done, because found points into the map and a concurrent clear would
  // invalidate it.
  const std::lock_guard lock(g_replayGainLock);
  const auto found = ReplayGainRequests().find(writer);
  if (found == ReplayGainRequests().end())
    return 0;
  // The caller's array must have room for six floats.
  std::copy(found->second.loudness.begin(), found->second.loudness.end(), loudness);
  if (outputName) {
    const QByteArray& name = found->second.outputName;
    // If this allocation fails, the name is reported with size 0 and the call still returns 1,
    // since the loudness values were delivered.
    outputName->data = FioAllocate(int32_t(name.size()), 0);
    outputName->size = outputName->data ? int32_t(name.size()) : 0;
    if (outputName->data)
      std::memcpy(outputName->data, name.constData(), size_t(name.size()));
  }
  return 1;
}

void FioSetTextResolver(void* writer, TFioTextResolver resolver)
{
  const std::lock_guard lock(g_textResolverLock);
  TextResolvers()[writer] = std::move(resolver);
}

void FioClearTextResolver(void* writer)
{
  const std::lock_guard lock(g_textResolverLock);
  TextResolvers().erase(writer);
}

int32_t FioHostResolveText(void* writer, const FIO_TBytes* text, FIO_TBytes* resolved)
{
  if (!writer || !text || !resolved || text->size < 0 || (text->size > 0 && !text->data))
    return 0;
  TFioTextResolver resolver;
  {
    const std::lock_guard lock(g_textResolverLock);
    const auto found = TextResolvers().find(writer);
    if (found == TextResolvers().end())
      return 0;
    // The resolver is copied so that it runs after the lock is released. It may then take long, or
    // set and clear resolvers itself, without blocking on this non-recursive mutex.
    resolver = found->second;
  }
  // A deep copy: the resolver edits these bytes and the caller's text stays as it was.
  QByteArray bytes(static_cast<const char*>(text->data), text->size);
  if (!resolver || !resolver(bytes))
    return 0;
  resolved->data = FioAllocate(int32_t(bytes.size()), 0);
  // A null block is a failure only when there are bytes to hand over; a text resolved to nothing
  // is a valid result of size 0.
  if (!resolved->data && !bytes.isEmpty())
    return 0;
  resolved->size = int32_t(bytes.size());
  if (!bytes.isEmpty())
    std::memcpy(resolved->data, bytes.constData(), size_t(bytes.size()));
  return 1;
}
