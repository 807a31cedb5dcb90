#pragma once
// The MP3 encoder back ends: the "vada" library's encoding half (code 0,
// shown as "Fraunhofer") and LAME (code 1, shown as "Lame", LameBackend.h).
// Both libraries are loaded on first use and kept until shutdown; a failed
// load is not tried again. Both take interleaved 32-bit float samples; the
// LAME back end is fed 16-bit samples, as its stream interface has them.
#include "model/codecs/LameBackend.h"
#include "model/formats/Mp3EncoderSettings.h"

#include <QString>

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <vector>

class IMp3Encoder
{
public:
  virtual ~IMp3Encoder() = default;
  // The largest output of one Encode call, below 1 when the settings cannot
  // be encoded; rate and channels receive what the stream will have.
  virtual int32_t Finalize(int32_t& sampleRate, int32_t& channels) = 0;
  // Encodes values (frames x input channels) into output; consumed receives
  // the values taken. No values flush, until the answer is 0. Negative on an
  // error, else the bytes written.
  virtual int32_t Encode(float* samples, int32_t count, int32_t& consumed, uint8_t* output,
                         int32_t capacity) = 0;
  // The finished first frame (the LAME tag with delay, padding and length)
  // that replaces the placeholder the stream began with; empty without one.
  virtual QByteArray TagFrame() = 0;
};

// True when at least one back end can open an encoder; safe from any thread.
bool EnsureMp3EncoderLoaded();
// Why a back end is missing, naming its library (empty when both loaded).
QString Mp3EncoderLoadError();
// The "vada" library in the application's library folder (which the MP3
// decoder loads too); whether it exists is not asked.
QString Mp3LibraryPath();
// Frees both libraries, at shutdown.
void UnloadMp3EncoderLibraries();
bool IsMp3EncoderAvailable(EMp3Encoder encoder);
// The version text of the back end, empty when it is not available; date
// receives the "vada" library's date text (LAME has none).
QByteArray Mp3EncoderVersion(EMp3Encoder encoder, QByteArray* date = nullptr);
// An encoder for audio of the rate and channels (1, 2 or 6), or none when
// its back end is missing or refuses the settings.
std::unique_ptr<IMp3Encoder> OpenMp3Encoder(const TMp3EncoderSettings& settings, int32_t sampleRate,
                                            int32_t channels);
