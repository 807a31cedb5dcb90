#pragma once
// The MP3 decoder library "vada", loaded from the system-library folder on
// first use and kept until the program ends. Its entry points as called:
//   GetMp3DecoderVersion(version, date): two texts of at most 32 bytes each;
//   CreateMp3Decoder() -> instance, null on failure;
//   InitMp3Info(instance, bytes, count) -> true when the stream parameters
//     were found in the bytes (which are not consumed);
//   GetMp3Info(instance, &channels, &rate, &bit rate in bit/s of the first
//     frame, &flags), flag bit 0 set when the stream announces a variable
//     bit rate (a Xing or Info frame in front counts as such);
//   DecodeMp3Frame(instance, in, count, &consumed, out floats, capacity,
//     &produced samples over all channels);
//   SignalMp3Eof(instance); EndMp3Decoder(instance).
// EndMp3Decoder is called for an instance exactly when InitMp3Info succeeded
// on it; the library itself frees instances that never got that far.
#include <cstdint>

extern "C" {
using TGetMp3DecoderVersion = void (*)(char* version, char* date);
using TCreateMp3Decoder = void* (*)();
using TInitMp3Info = bool (*)(void* decoder, const uint8_t* bytes, int32_t count);
using TGetMp3Info = void (*)(void* decoder, int32_t* channels, int32_t* sampleRate, int32_t* bitRate,
                             uint8_t* flags);
using TDecodeMp3Frame = int32_t (*)(void* decoder, const uint8_t* input, int32_t count, int32_t* consumed,
                                    float* output, int32_t capacity, int32_t* produced);
using TSignalMp3Eof = void (*)(void* decoder);
using TEndMp3Decoder = void (*)(void* decoder);
}

struct TMp3DecoderEntries
{
  TGetMp3DecoderVersion getVersion = nullptr;
  TCreateMp3Decoder create = nullptr;
  TInitMp3Info initInfo = nullptr;
  TGetMp3Info getInfo = nullptr;
  TDecodeMp3Frame decodeFrame = nullptr;
  TSignalMp3Eof signalEof = nullptr;
  TEndMp3Decoder end = nullptr;
};

// True when the library is loaded with every entry point; safe from any
// thread. A failed load is tried again on the next call.
bool LoadMp3DecoderLibrary();
// The bound entry points; only meaningful after LoadMp3DecoderLibrary.
const TMp3DecoderEntries& Mp3Decoder();
void UnloadMp3DecoderLibrary();
