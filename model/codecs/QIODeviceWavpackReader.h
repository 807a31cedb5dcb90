#pragma once
// The WavPack stream-reader table over a QIODevice passed as the stream id.
#include <wavpack/wavpack.h>

WavpackStreamReader* QIODeviceWavpackReader();
