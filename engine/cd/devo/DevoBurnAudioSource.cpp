/*
 * Feeds a track's samples to libburn one sector per call, from a buffer refilled up to 27 sectors
 * at a time. NewImageTrackBurnSource ties a callback record to a TImageTrackSource, and libburn's
 * calls pass through the small functions into Read, which begins the track, refills, copies and
 * ends it. A failure sticks: after the first -1, later reads answer -1 too.
 */
#include "engine/cd/devo/DevoBurnAudioSource.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace burn;

namespace {

constexpr int kSourceChunkSectors = 27;

int ReadImageTrack(burn::burn_source* source, unsigned char* buffer, int size)
{
  return static_cast<TImageTrackSource*>(source->data)->Read(buffer, size);
}

off_t ImageTrackSize(burn::burn_source* source)
{
  return off_t(static_cast<TImageTrackSource*>(source->data)->sectors) * kDevoSectorBytes;
}

int KeepImageTrackSize(burn::burn_source*, off_t)
{
  return 1; // the description fixes the size
}

void ForgetImageTrack(burn::burn_source*)
{
  // The writing call owns its track sources and outlives libburn's use.
}

} // namespace

int TImageTrackSource::Read(unsigned char* buffer, int size)
{
  if (failed)
    return -1;
  if (delivered == sectors || size != kDevoSectorBytes)
    return 0;
  if (!begun) {
    begun = true;
    if (!context->beginTrack(trackNumber))
      return Fail();
  }
  if (chunkRead == chunkFill) {
    // The last chunk is cut to what is left: a track of 60 sectors is filled as 27, 27 and 6, so
    // readSectors is not asked past the track's end.
    const int count = int(std::min<uint64_t>(kSourceChunkSectors, sectors - delivered));
    chunk.assign(size_t(count) * kDevoSectorBytes, 0);
    if (!context->readSectors(chunk.data(), count))
      return Fail();
    chunkFill = chunk.size();
    chunkRead = 0;
  }
  std::memcpy(buffer, chunk.data() + chunkRead, kDevoSectorBytes);
  chunkRead += kDevoSectorBytes;
  if (++delivered == sectors)
    context->endTrack();
  return kDevoSectorBytes;
}

burn_source* NewImageTrackBurnSource(TImageTrackSource& track)
{
  // libburn frees the record itself with its last reference; the reading
  // state stays with the caller.
  auto* source = static_cast<burn_source*>(calloc(1, sizeof(burn_source)));
  source->refcount = 1;
  source->read = ReadImageTrack;
  source->get_size = ImageTrackSize;
  source->set_size = KeepImageTrackSize;
  source->free_data = ForgetImageTrack;
  source->data = &track;
  return source;
}
