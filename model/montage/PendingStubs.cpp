// Stand-ins until the tracks' and CD texts' stored state is built.
#include "model/montage/TAudioTrack.h"
#include "model/montage/TCdTrackInfo.h"

void TAudioTrack::WriteState(TTaggedOutputStream&, const char*, int) const {}

bool TAudioTrack::RestoreState(TTaggedInputStream&, void*, const char*, int)
{
  return false;
}

void TCdTextInfo::WriteState(TTaggedOutputStream&, const char*, int) const {}

bool TCdTextInfo::RestoreState(TTaggedInputStream&, const char*, int)
{
  return false;
}
