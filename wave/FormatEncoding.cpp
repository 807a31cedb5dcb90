/*
 * Feeds float samples from a source callback to a format's encoder, block by block. Write opens
 * the encoder, then either converts each block and writes it into the file itself, or queues it in
 * TPendingFrames and lets Encode offer the queue. TEncoderHandle closes the encoder on each way
 * out, normally through End and otherwise in its destructor. An encoder error becomes an exception
 * through ThrowEncoderError.
 */
#include "wave/FormatEncoding.h"

#include "audio/core/SampleConversion.h"
#include "audio/core/TSampleFormat.h"
#include "audio/file/TFileProperties.h"
#include "audio/formats/FormatRegistry.h"
#include "platform/zodu/TException.h"
#include "platform/zodu/TFile.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <vector>

namespace {

constexpr int64_t kBlockFrames = 2048;
constexpr int kChannelBuffersClass = 64;

// Copies the text before releasing it, because nothing after the throw could release it. An empty
// text gives the general message.
[[noreturn]] void ThrowEncoderError(FIO_TBytes& text)
{
  QString message = QString::fromUtf8(FioBytes(text));
  ReleaseFioBytes(text);
  if (message.isEmpty())
    message = QCoreApplication::translate("QFile", "An error has occurred in the encoder.");
  throw TException(message);
}

// The encoder's handle, closed once whatever happens; a job that did not
// end normally is closed with -1.
class TEncoderHandle
{
public:
  TEncoderHandle(const FIO_TFormatInfo& format, FIO_THandle handle) : m_format(format), m_handle(handle) {}
  ~TEncoderHandle()
  {
    // Does nothing once End has run. The text is dropped because this may run while another
    // exception is unwinding, when a throw would end the program.
    if (m_handle && m_format.endEncoding) {
      int64_t bytes = 0;
      FIO_TBytes text{};
      m_format.endEncoding(m_handle, -1, &bytes, &text);
      ReleaseFioBytes(text);
    }
  }
  FIO_THandle Get() const { return m_handle; }
  void End(int64_t frames)
  {
    FIO_THandle handle = m_handle;
    // Cleared before the call, so that when endEncoding fails and this throws, the destructor does
    // not close the same handle again.
    m_handle = nullptr;
    int64_t bytes = 0;
    FIO_TBytes text{};
    if (m_format.endEncoding && m_format.endEncoding(handle, frames, &bytes, &text) != 0)
      ThrowEncoderError(text);
    ReleaseFioBytes(text);
  }

private:
  const FIO_TFormatInfo& m_format;
  FIO_THandle m_handle;
};

// Frames read from the source that the encoder has not taken yet.
class TPendingFrames
{
public:
  explicit TPendingFrames(int channels) : m_channels(size_t(channels)) {}
  // Append and DropFront treat all channels alike, so the first one speaks for all.
  int64_t Count() const { return m_channels.empty() ? 0 : int64_t(m_channels[0].size()); }
  void Append(float* const* buffers, int64_t frames)
  {
    for (size_t c = 0; c < m_channels.size(); ++c)
      m_channels[c].insert(m_channels[c].end(), buffers[c], buffers[c] + frames);
  }
  void DropFront(int64_t frames)
  {
    for (auto& channel : m_channels)
      channel.erase(channel.begin(), channel.begin() + std::min<int64_t>(frames, int64_t(channel.size())));
  }
  // The pointers hold only until the next Append or DropFront, which may move the samples.
  std::vector<const float*> Pointers() const
  {
    std::vector<const float*> pointers;
    for (const auto& channel : m_channels)
      pointers.push_back(channel.data());
    return pointers;
  }

private:
  std::vector<std::vector<float>> m_channels;
};

// Offers the pending frames in the format's layout (the channel buffers
// themselves for code 0); answers how many it took.
int32_t Encode(const FIO_TFormatInfo& format, FIO_THandle handle, const TPendingFrames& pending, qint32 code,
               int frameBytes, QByteArray& bytes, bool withCount)
{
  // Must live until encode returns, since for code 0 samples points at this very array.
  const std::vector<const float*> from = pending.Pointers();
  const int32_t count = int32_t(pending.Count());
  const void* samples = from.data();
  if (code) {
    bytes.resize(int(count * frameBytes));
    ConvertFromFloat(from.data(), int(from.size()), count, bytes.data(), code);
    samples = bytes.constData();
  }
  // Starts at the full count, so an encoder that gets no count pointer, or leaves the value alone,
  // counts as having taken everything.
  int32_t taken = count;
  FIO_TBytes text{};
  if (format.encode(handle, samples, count, withCount ? &taken : nullptr, nullptr, &text) != 0)
    ThrowEncoderError(text);
  ReleaseFioBytes(text);
  // Keeps the answer within what was offered, as the caller drops this many frames from the queue.
  return std::clamp<int32_t>(taken, 0, count);
}

} // namespace

// Only class -1 looks at bits; the other classes fix the code alone. Class -1 with 24 bits gives
// the same code as class 8, and with -32 bits the same as class 32. Unlisted values fall back to
// 16-bit integers.
qint32 TFormatEncoding::SampleClassFormat(int sampleClass, int bits)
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

bool TFormatEncoding::Write(const FIO_TFormatInfo& format, const TFileName& name, TFile* file,
                            const TSamplePattern& pattern, const QByteArray& encoderSettings, int64_t frames,
                            const TSource& source, const TProgress& progress)
{
  FIO_TBytes text{};
  if (!format.initEncoding)
    ThrowEncoderError(text);
  const int channels = pattern.GetChannelCount();
  const int bits = pattern.Format().GetSignedBits();
  TFileProperties properties;
  properties.channels = channels;
  properties.sampleRate = pattern.GetSampleRate();
  properties.bitsPerSample = bits;
  properties.format = &format;
  properties.SetEncoderSettings(encoderSettings);
  properties.SetFileTitle(name.GetTitleQ(true));

  // A named local, because target may point into it and the encoder must not be left with a freed
  // path.
  const QByteArray path = QFile::encodeName(name.qString());
  const bool byName = EncodesByName(&format);
  void* target = byName ? static_cast<void*>(const_cast<char*>(path.constData())) : static_cast<void*>(file);
  TEncoderHandle encoder(format, format.initEncoding(target, &properties, &text, byName ? nullptr : file));
  if (!encoder.Get())
    ThrowEncoderError(text);
  ReleaseFioBytes(text);

  const bool inPlace = CanAccessInPlace(&format, bits) && file;
  if (!inPlace && !format.encode)
    ThrowEncoderError(text);
  const qint32 code = inPlace ? pattern.GetFormatCode() : SampleClassFormat(format.sampleClass, bits);
  // Bytes for one frame over all channels: 16-bit stereo gives 4. It stays 0 for code 0, where
  // Encode does no conversion.
  const int frameBytes = code ? TSampleFormat(code).GetBytesPerSample() * channels : 0;

  std::vector<std::vector<float>> buffers(static_cast<size_t>(channels), std::vector<float>(kBlockFrames));
  std::vector<float*> pointers;
  for (auto& buffer : buffers)
    pointers.push_back(buffer.data());
  TPendingFrames pending(channels);
  QByteArray bytes;
  int64_t done = 0;
  int64_t position = properties.dataOffset;
  while (done < frames) {
    // Returning here skips End, which leaves the closing to the destructor of encoder.
    if (progress && !progress(done, frames))
      return false;
    // Asks for at most one block: 5000 frames are read as 2048, 2048 and 904.
    const int64_t got = source(pointers.data(), std::min(kBlockFrames, frames - done));
    // The source may run out early, which is why End gets done and not frames.
    if (got <= 0)
      break;
    done += got;
    if (inPlace) {
      bytes.resize(int(got * frameBytes));
      ConvertFromFloat(pointers.data(), channels, got, bytes.data(), code);
      if (!file->WriteAt(position, bytes.constData(), bytes.size()))
        throw TException(QCoreApplication::translate("QFile", "The file \"%1\" could not be written.")
                             .arg(name.qString()));
      position += bytes.size();
      continue;
    }
    pending.Append(pointers.data(), got);
    // If the encoder takes 1152 of 2048 frames, 896 stay queued and the next round offers 2944.
    const int32_t taken = Encode(format, encoder.Get(), pending, code, frameBytes, bytes, true);
    pending.DropFront(taken);
  }
  // The last call, without a count, takes what is left.
  if (!inPlace)
    Encode(format, encoder.Get(), pending, code, frameBytes, bytes, false);
  encoder.End(done);
  return true;
}
