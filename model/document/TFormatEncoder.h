#pragma once

#include "foundation/core/TFileName.h"
#include "model/audio/TSamplePattern.h"
#include "model/file/FioApi.h"
#include "model/file/FioHostIo.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class TFile;

// What a file written through a format's encoder holds beside the
// samples, and where their data start.
struct TFormatEncoderOutput
{
  // The blob the format writes as its tags (its own layout).
  QByteArray metadata;
  // The file title the tags may name: that of the file the user chose
  // rather than of the temporary one written (empty: the name's).
  QString title;
  // After the header of a container the host wrote (a Wave file), or at 0
  // in a file of the format's own.
  int64_t dataOffset = 0;
  // The speaker layout of the channels, for formats that store one (0: the
  // standard one of the count).
  quint64 speakerMask = 0;
  // What resolves the text variables of the tags the encoder writes when
  // it opens (the comments of FLAC and Ogg Vorbis); none: as they stand.
  TFioTextResolver textResolver;
};

// Writes audio through a registered format's encoder: the host creates the
// file (unless the format writes it by name) and hands the encoder its
// writer; a format that reads its samples in place then gets them as PCM
// from the data offset its initEncoding leaves, any other gets blocks in
// the layout of its sample class, frames it did not take offered again.
// Samples given in 64-bit floating point reach the encoder exactly (32-bit
// integers too), so that a lossless format keeps every stored sample.
// Every failure throws a TException with the format's text, or "An error
// has occurred in the encoder."; a format without an encoder cannot be
// written at all.
class TFormatEncoder
{
public:
  // The file is open for writing at the name unless the format encodes by
  // name (then it is null). pattern gives channels, rate and bit depth.
  TFormatEncoder(const FIO_TFormatInfo& format, const TFileName& name, TFile* file,
                 const TSamplePattern& pattern, const QByteArray& encoderSettings,
                 const TFormatEncoderOutput& output = {});
  // An encoder that was not ended is closed as failed (frame count -1).
  ~TFormatEncoder();
  TFormatEncoder(const TFormatEncoder&) = delete;
  TFormatEncoder& operator=(const TFormatEncoder&) = delete;

  // Encodes frames of the channel buffers (the pattern's channels).
  void Write(const float* const* channels, int64_t frames);
  void Write(const double* const* channels, int64_t frames);
  // The ReplayGain values the encoder may put into the file when it closes
  // (measured while it was written), and the name the file gets. Before End.
  void SetReplayGain(const std::array<float, 6>& loudness, const TFileName& outputName);
  // What resolves the text variables of the tags the encoder writes when it
  // closes. Before End.
  void SetTextResolver(TFioTextResolver resolver);
  // Hands the encoder what it has not taken yet and closes it.
  void End();
  int64_t FramesWritten() const { return m_frames; }
  // The bytes of encoded data the format reported when it was ended.
  int64_t DataBytes() const { return m_dataBytes; }

  // Fills the channel buffers with up to frames frames; 0 at the end.
  using TSource = std::function<int64_t(float* const* channels, int64_t frames)>;
  // The same in 64-bit floating point, read at a position.
  using TExactSource = std::function<int64_t(double* const* channels, int64_t position, int64_t frames)>;
  // Told the frames done before each block; false cancels.
  using TProgress = std::function<bool(int64_t done, int64_t total)>;
  // Encodes frames of the source in blocks; false when cancelled (the
  // encoder is then closed as failed). dataBytes, when given, receives the
  // bytes of encoded data (see DataBytes). The exact source, when set,
  // serves in place of the float one.
  static bool WriteAll(const FIO_TFormatInfo& format, const TFileName& name, TFile* file,
                       const TSamplePattern& pattern, const QByteArray& encoderSettings, int64_t frames,
                       const TSource& source, const TProgress& progress,
                       const TFormatEncoderOutput& output = {}, int64_t* dataBytes = nullptr,
                       const TExactSource& exact = {});

  // The sample format code of the blocks that encode receives (class 64:
  // the float channel buffers themselves, answered as 0).
  static qint32 SampleClassFormat(int sampleClass, int bits);

private:
  class TPendingFrames;
  int32_t Encode(bool withCount);
  template <typename TSample> void WriteFrames(const TSample* const* channels, int64_t frames);

  const FIO_TFormatInfo& m_format;
  TFileName m_name;
  TFile* m_file;
  FIO_THandle m_handle = nullptr;
  int m_channels;
  bool m_inPlace = false;
  qint32 m_code = 0;
  int m_frameBytes = 0;
  int64_t m_position = 0;
  int64_t m_frames = 0;
  int64_t m_dataBytes = 0;
  QByteArray m_bytes;
  std::unique_ptr<TPendingFrames> m_pending;
};
