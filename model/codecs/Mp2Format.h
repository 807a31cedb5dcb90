#pragma once
// MPEG-1 Layer 2 files (type 7): opened by decoding them into a cached copy
// and written by encoding, both through the "Mp2" codec library. A built-in
// format: its registration callback joins the registry at start. The
// stream properties come from the MPEG audio stream parser beside it; the
// encoder settings are the 144-byte block of Mp2EncoderSettings.h.
#include "model/file/FioApi.h"

#include <QByteArray>

constexpr int kMp2TypeCode = 7;

// The registration callback: fills the record for index 0.
int32_t RegisterMp2Format(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info);
