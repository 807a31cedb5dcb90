#pragma once

#include "audio/core/TSamplePattern.h"
#include "audio/file/FioApi.h"
#include "platform/zodu/TFileName.h"

#include <QByteArray>
#include <functional>

class TFile;

// Writes audio through a registered format's encoder: the host creates the
// file (unless the format writes it by name) and hands the encoder its
// writer; a format that reads its samples in place then gets them as PCM
// from the data offset its initEncoding leaves, any other gets blocks in
// the layout of its sample class, frames it did not take offered again.
// Every failure throws a TException with the format's text, or "An error
// has occurred in the encoder.".
class TFormatEncoding
{
public:
  // Fills the channel buffers with up to frames frames; 0 at the end.
  using TSource = std::function<int64_t(float* const* channels, int64_t frames)>;
  // Told the frames done before each block; false cancels.
  using TProgress = std::function<bool(int64_t done, int64_t total)>;

  // The file is open for writing at the name unless the format encodes by
  // name (then it is null). pattern gives channels, rate and bit depth.
  // Answers false when cancelled (the encoder is closed with -1).
  static bool Write(const FIO_TFormatInfo& format, const TFileName& name, TFile* file,
                    const TSamplePattern& pattern, const QByteArray& encoderSettings, int64_t frames,
                    const TSource& source, const TProgress& progress);

  // The sample format code of the blocks that encode receives (class 64:
  // the float channel buffers themselves, answered as 0).
  static qint32 SampleClassFormat(int sampleClass, int bits);
};
