/*
 * Drives a registered format's encoder from opening to closing, along one of two paths that the
 * constructor chooses. In place, samples are converted and written straight to the file at a
 * running position; otherwise they queue as doubles and are offered through the format's encode
 * call until it takes them. WriteAll pulls blocks from a source through this and then calls End,
 * which flushes the queue and closes the handle. An encoder destroyed with its handle still open
 * is closed as failed, which is how cancelling and exceptions end.
 */
#include "model/document/TFormatEncoder.h"

#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "model/audio/SampleConversion.h"
#include "model/audio/TChannelSet.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/CodecCapacity.h"
#include "model/file/FioHostIo.h"
#include "model/file/TFileProperties.h"
#include "model/formats/FormatRegistry.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <type_traits>
#include <vector>

namespace {

constexpr int64_t kBlockFrames = 2048;
constexpr int kChannelBuffersClass = 64;

[[noreturn]] void ThrowEncoderError(FIO_TBytes& text)
{
  // The text is copied into the message before its bytes are released, since the throw leaves no
  // later chance to release them.
  QString message = QString::fromUtf8(FioBytes(text));
  ReleaseFioBytes(text);
  if (message.isEmpty())
    message = QCoreApplication::translate("QFile", "An error has occurred in the encoder.");
  throw TException(message);
}

} // namespace

// Frames given to the encoder that it has not taken yet, in 64-bit floating
// point, which holds every sample of every stored format exactly.
class TFormatEncoder::TPendingFrames
{
public:
  explicit TPendingFrames(int channels) : m_channels(static_cast<size_t>(channels)) {}
  // The first channel speaks for all: Append and DropFront change every channel by the same number
  // of frames.
  int64_t Count() const { return m_channels.empty() ? 0 : int64_t(m_channels[0].size()); }
  template <typename TSample> void Append(const TSample* const* buffers, int64_t frames)
  {
    for (size_t c = 0; c < m_channels.size(); ++c)
      m_channels[c].insert(m_channels[c].end(), buffers[c], buffers[c] + frames);
  }
  void DropFront(int64_t frames)
  {
    // The minimum keeps the erase inside the queue when more frames are dropped than it holds.
    for (auto& channel : m_channels)
      channel.erase(channel.begin(), channel.begin() + std::min<int64_t>(frames, int64_t(channel.size())));
  }
  // The pointers lead into the queue itself, so the next Append or DropFront can invalidate them.
  std::vector<const double*> Pointers() const
  {
    std::vector<const double*> pointers;
    for (const auto& channel : m_channels)
      pointers.push_back(channel.data());
    return pointers;
  }
  // The frames as the float channel buffers a format of class 64 takes.
  std::vector<const float*> FloatPointers()
  {
    // The converted copies live in the member, so the pointers stay good until the next call;
    // later frames are converted afresh from the doubles.
    m_floats.resize(m_channels.size());
    std::vector<const float*> pointers;
    for (size_t c = 0; c < m_channels.size(); ++c) {
      m_floats[c].assign(m_channels[c].begin(), m_channels[c].end());
      pointers.push_back(m_floats[c].data());
    }
    return pointers;
  }

private:
  std::vector<std::vector<double>> m_channels;
  std::vector<std::vector<float>> m_floats;
};

qint32 TFormatEncoder::SampleClassFormat(int sampleClass, int bits)
{
  switch (sampleClass) {
  case kChannelBuffersClass:
    return 0;
  case 32:
    return kFormatFloat32LE;
  case 16:
    return 0x40105;
  case 8:
    return 0x20505;
  case 1:
    return 0x2105;
  // Class -1 follows the signed bit depth: 24 gives the same code as class 8, and -32 gives 32-bit
  // float where 32 gives an integer code.
  case -1:
    switch (bits) {
    case 8:
      return 0x2105;
    case 24:
      return 0x20505;
    case 32:
      return 0x40105;
    case -32:
      return kFormatFloat32LE;
    default:
      return kFormatInt16LE;
    }
  default:
    return kFormatInt16LE;
  }
}

TFormatEncoder::TFormatEncoder(const FIO_TFormatInfo& format, const TFileName& name, TFile* file,
                               const TSamplePattern& pattern, const QByteArray& encoderSettings,
                               const TFormatEncoderOutput& output)
    : m_format(format), m_name(name), m_file(file), m_channels(pattern.GetChannelCount()),
      m_pending(std::make_unique<TPendingFrames>(m_channels))
{
  if (!format.initEncoding)
    throw TException(QCoreApplication::translate(
        "QFile", "This file has a format that is not currently supported by $APP_NAME$ for writing."));
  // Refused with its reason before the encoder starts: some encoders fail
  // at a rate they do not take without saying why.
  RefuseWhatTheCodecDoesNotHold(format, name.qString(), m_channels, pattern.GetSampleRate());
  FIO_TBytes text{};
  const int bits = pattern.Format().GetSignedBits();
  TFileProperties properties;
  properties.channels = m_channels;
  properties.sampleRate = pattern.GetSampleRate();
  properties.bitsPerSample = bits;
  properties.format = &format;
  properties.dataOffset = output.dataOffset;
  properties.SetEncoderSettings(encoderSettings);
  properties.SetMetadata(output.metadata);
  properties.SetFileTitle(output.title.isEmpty() ? name.GetTitleQ(true) : output.title);
  // The mask is passed on if it names exactly one speaker per channel and fits 32 bits: 0x3 goes
  // with two channels, but is left out for six.
  if (CountBits64(output.speakerMask) == m_channels && output.speakerMask <= 0xFFFFFFFFu)
    properties.formatValues[kFioSpeakerMaskValue] = uint32_t(output.speakerMask);

  // Kept in a local because a format that encodes by name gets a pointer to these bytes as its
  // target, which must hold through the opening and the clearing of the resolver.
  const QByteArray path = QFile::encodeName(name.qString());
  const bool byName = EncodesByName(&format);
  void* target = byName ? static_cast<void*>(const_cast<char*>(path.constData())) : static_cast<void*>(file);
  if (output.textResolver)
    FioSetTextResolver(target, output.textResolver);
  m_handle = format.initEncoding(target, &properties, &text, byName ? nullptr : file);
  // The name's bytes do not outlive the call; a file's resolver is set
  // again for the close (SetTextResolver).
  if (output.textResolver)
    FioClearTextResolver(target);
  if (!m_handle)
    ThrowEncoderError(text);
  ReleaseFioBytes(text);

  // Without a file there is nothing to write into, so a format that opens by name always takes the
  // encode path.
  m_inPlace = CanAccessInPlace(&format, bits) && file;
  if (!m_inPlace && !format.encode) {
    // A constructor that throws runs no destructor, so the opened handle has to be closed here.
    End();
    ThrowEncoderError(text);
  }
  m_code = m_inPlace ? pattern.GetFormatCode() : SampleClassFormat(format.sampleClass, bits);
  m_frameBytes = m_code ? TSampleFormat(m_code).GetBytesPerSample() * m_channels : 0;
  // Read back after initEncoding, which may have moved the offset past a header of its own.
  m_position = properties.dataOffset;
}

TFormatEncoder::~TFormatEncoder()
{
  // A handle still set means End did not get as far as closing. The error text is dropped, as a
  // destructor must not throw.
  if (m_handle && m_format.endEncoding) {
    int64_t bytes = 0;
    FIO_TBytes text{};
    m_format.endEncoding(m_handle, -1, &bytes, &text);
    ReleaseFioBytes(text);
  }
  if (m_file) {
    FioClearReplayGain(m_file);
    FioClearTextResolver(m_file);
  }
}

void TFormatEncoder::SetReplayGain(const std::array<float, 6>& loudness, const TFileName& outputName)
{
  if (m_file)
    FioSetReplayGain(m_file, loudness, outputName.qString());
}

void TFormatEncoder::SetTextResolver(TFioTextResolver resolver)
{
  if (m_file)
    FioSetTextResolver(m_file, std::move(resolver));
}

void TFormatEncoder::Write(const float* const* channels, int64_t frames)
{
  WriteFrames(channels, frames);
}

void TFormatEncoder::Write(const double* const* channels, int64_t frames)
{
  WriteFrames(channels, frames);
}

// In place, 2048 stereo frames of 16 bits become 8192 bytes and move the position on by as much.
// Otherwise the block joins the queue: if 3000 frames are pending and the encoder takes 2304, the
// other 696 lead the next offer.
template <typename TSample> void TFormatEncoder::WriteFrames(const TSample* const* channels, int64_t frames)
{
  if (frames <= 0)
    return;
  // Counts frames handed in, not those the encoder has taken; End reports this total when it
  // closes.
  m_frames += frames;
  if (m_inPlace) {
    m_bytes.resize(int(frames * m_frameBytes));
    if constexpr (std::is_same_v<TSample, double>)
      ConvertFromDouble(channels, m_channels, frames, m_bytes.data(), m_code);
    else
      ConvertFromFloat(channels, m_channels, frames, m_bytes.data(), m_code);
    if (!m_file->WriteAt(m_position, m_bytes.constData(), m_bytes.size()))
      throw TException(QCoreApplication::translate("QFile", "The file \"%1\" could not be written.")
                           .arg(m_name.qString()));
    m_position += m_bytes.size();
    return;
  }
  m_pending->Append(channels, frames);
  m_pending->DropFront(Encode(true));
}

// Offers the pending frames in the format's layout (the float channel
// buffers for code 0); answers how many it took.
int32_t TFormatEncoder::Encode(bool withCount)
{
  const int32_t count = int32_t(m_pending->Count());
  // Declared outside the branch because samples points at this array until encode returns.
  std::vector<const float*> floats;
  const void* samples = nullptr;
  if (m_code) {
    m_bytes.resize(int(count * m_frameBytes));
    ConvertFromDouble(m_pending->Pointers().data(), m_channels, count, m_bytes.data(), m_code);
    samples = m_bytes.constData();
  } else {
    floats = m_pending->FloatPointers();
    samples = floats.data();
  }
  // Stays at the full count when no count is asked for, so the last call is treated as having
  // taken everything.
  int32_t taken = count;
  FIO_TBytes text{};
  if (m_format.encode(m_handle, samples, count, withCount ? &taken : nullptr, nullptr, &text) != 0)
    ThrowEncoderError(text);
  ReleaseFioBytes(text);
  // Keeps an answer outside 0 to count from upsetting the queue.
  return std::clamp<int32_t>(taken, 0, count);
}

void TFormatEncoder::End()
{
  // The last call, without a count, takes what is left.
  if (m_handle && !m_inPlace && m_format.encode)
    Encode(false);
  // The member is cleared before closing, so that a failed close is not repeated by the
  // destructor. If the flush above throws, the handle is still set and the destructor closes it as
  // failed.
  FIO_THandle handle = m_handle;
  m_handle = nullptr;
  int64_t bytes = 0;
  FIO_TBytes text{};
  const int32_t ended =
      handle && m_format.endEncoding ? m_format.endEncoding(handle, m_frames, &bytes, &text) : 0;
  // Cleared before the result is checked, so that a failed close leaves nothing registered for the
  // file.
  if (m_file) {
    FioClearReplayGain(m_file);
    FioClearTextResolver(m_file);
  }
  if (ended != 0)
    ThrowEncoderError(text);
  ReleaseFioBytes(text);
  m_dataBytes = bytes;
}

bool TFormatEncoder::WriteAll(const FIO_TFormatInfo& format, const TFileName& name, TFile* file,
                              const TSamplePattern& pattern, const QByteArray& encoderSettings,
                              int64_t frames, const TSource& source, const TProgress& progress,
                              const TFormatEncoderOutput& output, int64_t* dataBytes,
                              const TExactSource& exact)
{
  TFormatEncoder encoder(format, name, file, pattern, encoderSettings, output);
  // The sample argument serves just for its type: 0.0 makes the buffers double, 0.0f float.
  const auto run = [&](auto sample, const auto& read) {
    using TSample = decltype(sample);
    const int channels = pattern.GetChannelCount();
    std::vector<std::vector<TSample>> buffers(static_cast<size_t>(channels),
                                              std::vector<TSample>(kBlockFrames));
    std::vector<TSample*> pointers;
    for (auto& buffer : buffers)
      pointers.push_back(buffer.data());
    while (encoder.FramesWritten() < frames) {
      if (progress && !progress(encoder.FramesWritten(), frames))
        return false;
      // For 5000 frames the requests are 2048, 2048 and 904. A source that ends early stops the
      // loop without failing, and the file is closed with the frames it did give.
      const int64_t got = read(pointers.data(), std::min(kBlockFrames, frames - encoder.FramesWritten()));
      if (got <= 0)
        break;
      encoder.Write(pointers.data(), got);
    }
    return true;
  };
  // FramesWritten is read before the block is written, so it is the position of the block's first
  // frame: 0, 2048, 4096.
  const bool completed =
      exact ? run(0.0, [&](double* const* channels,
                           int64_t wanted) { return exact(channels, encoder.FramesWritten(), wanted); })
            : run(0.0f, [&](float* const* channels, int64_t wanted) { return source(channels, wanted); });
  // Returning without End leaves the closing to the encoder's destructor, and dataBytes stays
  // untouched.
  if (!completed)
    return false;
  encoder.End();
  if (dataBytes)
    *dataBytes = encoder.DataBytes();
  return true;
}
