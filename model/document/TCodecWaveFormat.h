#pragma once

#include "foundation/core/TFileName.h"
#include "model/audio/TSamplePattern.h"
#include "model/file/FioApi.h"

#include <QByteArray>

// The format record of a registered codec's data inside a Wave file (MS
// ADPCM, Dialogic ADPCM, MPEG Layer 2 chosen as the format of a Wave
// preset), made by the codec itself before the header is written. A codec
// that cannot describe its data for a Wave file, that writes its own file
// by name, or that does not hold the audio's channel count or sample rate
// cannot be saved so: the construction throws a TException with the
// user's text, before anything is written.
class TCodecWaveFormat
{
public:
  TCodecWaveFormat(const FIO_TFormatInfo& codec, const TFileName& destination, const TSamplePattern& pattern,
                   const QByteArray& encoderSettings);
  ~TCodecWaveFormat();
  TCodecWaveFormat(const TCodecWaveFormat&) = delete;
  TCodecWaveFormat& operator=(const TCodecWaveFormat&) = delete;

  // The record, 18 bytes and its extra bytes, as the 'fmt ' chunk holds it.
  const void* Record() const { return m_record; }

private:
  void* m_record = nullptr;
};
