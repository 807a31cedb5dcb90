#pragma once
// Plays a file that a registered format cannot read in place straight
// through its decoder, block by block, without writing a decoded copy: the
// playback engine holds one reader while the file plays.
#include "foundation/core/TFileName.h"
#include "model/audio/TSamplePattern.h"
#include "model/file/FioApi.h"
#include "model/file/TFileTypeInfo.h"

#include <cstdint>
#include <memory>

class TFile;

class TDecoderReader
{
public:
  // The most frames one Read asks the decoder for.
  static constexpr int kMaxBlockFrames = 2048;

  // Starts the decoder of the type record's registered format; throws
  // TException when there is none or it does not start.
  TDecoderReader(const TFileName& name, const TFileTypeInfo& type);
  ~TDecoderReader();
  TDecoderReader(const TDecoderReader&) = delete;
  TDecoderReader& operator=(const TDecoderReader&) = delete;

  // What the reader delivers: the file's channels and rate.
  const TSamplePattern& GetPattern() const { return m_pattern; }
  // Decodes up to frames (at most kMaxBlockFrames) into the float channel
  // buffers: the frames delivered, 0 or less when nothing more comes (also
  // when no conversion buffer could be had). Playback thread, under the
  // engine's source lock; allocates nothing.
  int Read(float* const* channels, int frames);

private:
  TFileName m_name;
  TFileTypeInfo m_type;
  FIO_THandle m_handle = nullptr;
  std::unique_ptr<TFile> m_file;
  TSamplePattern m_pattern;
  bool m_convert = true;
  qint32 m_deliveredCode = 0;
  std::unique_ptr<char[]> m_buffer; // room for kMaxBlockFrames decoded frames
};

// The frame count of the file when its sample rate is the pattern's, else
// -1 with the mismatch flag set; -1 on any failure. Raw CD audio (cue
// sheets of the kind "BINARY") counts the 16-bit stereo frames of its size.
int64_t GetFrameCountIfRateMatches(const TFileName& name, const TSamplePattern& pattern, bool rawCdAudio,
                                   bool* rateMismatch = nullptr);
