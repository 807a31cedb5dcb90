#pragma once
// Examines MPEG audio data in a file: the ID3 tags around it, the first frame
// header, the true stream parameters from the decoder library, and a Wave
// format record that describes the stream.
#include "model/codecs/MpegAudioStream.h"

#include <QByteArray>
#include <QList>
#include <cstdint>

class TAudioFile;
class TFile;

struct TMpegAudioAnalysis
{
  void** waveFormat =
      nullptr; // receives the record (freed with std::free), or none; without a place it is freed
  QList<QByteArray>* tags = nullptr;
  int32_t* bitRate = nullptr;  // bit/s
  bool* flag = nullptr;        // always false
  uint8_t* flagByte = nullptr; // the decoder library's, 0 when it was not asked
  int64_t* firstFrame = nullptr;
};

// Examines count bytes from offset on (the rest of the file when 0 or less)
// and describes the stream on scratch: data offset 0, the examined byte
// count as its frame count, channels, rate, 32-bit float samples, and type
// and format 7 (Layer I and II) or 8 (Layer III). everyLayer asks the
// decoder library for every layer, else only for Layer III. True when a
// stream was described; without a usable frame scratch stays untouched.
// A failed read throws.
bool AnalyzeMpegAudio(TAudioFile& scratch, const TMpegByteSource& source, bool everyLayer, int64_t offset,
                      int64_t count, const TMpegAudioAnalysis& out);
bool AnalyzeMpegAudio(TAudioFile& scratch, TFile& file, bool everyLayer, int64_t offset, int64_t count,
                      const TMpegAudioAnalysis& out);
