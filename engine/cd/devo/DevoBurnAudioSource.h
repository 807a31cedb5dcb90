#pragma once
// A track's audio for libburn, pulled from the image callbacks that the
// kit's user registered: the track is begun at the first read and ended
// after its last sector. libburn reads it one sector a call on its writer
// thread while the kit's caller waits.
#include "engine/cd/devo/TDevoDrive.h"

#include <libburn/libburn.h>

#include <cstdint>
#include <vector>

struct TImageTrackSource
{
  const TDevoWorkContext* context = nullptr;
  int trackNumber = 0;
  uint64_t sectors = 0;
  uint64_t delivered = 0;
  bool begun = false;
  bool failed = false;
  std::vector<uint8_t> chunk;
  size_t chunkFill = 0;
  size_t chunkRead = 0;

  // A sector into `buffer`: its size, 0 after the last, -1 on a failure.
  int Read(unsigned char* buffer, int size);
  int Fail()
  {
    failed = true;
    return -1;
  }
};

// libburn's record reading `source`, which must outlive libburn's use; the
// caller hands its one reference on (burn_source_free).
burn::burn_source* NewImageTrackBurnSource(TImageTrackSource& source);
