/*
 * Turns text files of numbers into sample frames and planar float samples back into text, through
 * callbacks that registration puts into the host's format record. Registration also copies the
 * host's function table into g_host, which the reading and writing callbacks share, so it has to
 * run before them. For reading, the key lines yield the depth and channel count, from which the
 * decoder state is built; DecodeText then pulls single values from the scanner and packs them into
 * interleaved frames. For writing, the encoder stores the key lines when it opens and appends one
 * block of text per call. Decoder and encoder states are heap objects that their closing callbacks
 * delete.
 */
#include "model/formats/TextExcelFormat.h"

#include <QList>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

FIO_THostInfo g_host{};

// The header is looked for in the first bytes only.
constexpr int32_t kHeaderBytes = 1024;
constexpr int kBufferSize = 4096;
// Longer runs of number characters are cut: no value needs them.
constexpr size_t kMaxNumberLength = 64;
// More channels than a frame of this many values is not a text file of
// ours: the decoder's buffers are sized by it.
constexpr int kMaxChannels = 64;

// Negative depths stand for floating point: -32 is a float, -64 a double. The same sign convention
// selects the number parser in TTextDecoder.
bool IsKnownDepth(int bits)
{
  return bits == 8 || bits == 16 || bits == 24 || bits == -32 || bits == -64;
}

// Expects a depth that IsKnownDepth accepted, since whatever is not listed counts as 8 bytes.
int BytesOf(int bits)
{
  return bits == 8 ? 1 : bits == 16 ? 2 : bits == 24 ? 3 : bits == -32 ? 4 : 8;
}

// Decides by the extension alone, in either case, and does not look at the content. A null
// extension is no match.
int32_t ProbeText(FIO_TSource, const uint8_t*, int32_t, const char* extension)
{
  return extension && qstricmp(extension, "txt") == 0 ? 1 : 0;
}

int32_t ReadTextProperties(FIO_TSource source, TFIO_FileProperties* properties, const TFIO_ContainerInfo*)
{
  // Defaults for a text without key lines: plain columns of numbers open as mono, 44100 Hz, 16
  // bits.
  properties->channels = 1;
  properties->sampleRate = 44100;
  properties->bitsPerSample = 16;
  const int64_t size = g_host.getSize ? g_host.getSize(source) : -1;
  if (size < 0)
    return -1;
  QByteArray head(int(std::min<int64_t>(size, kHeaderBytes)), '\0');
  if (!head.isEmpty() && g_host.read(source, 0, head.data(), int32_t(head.size())) != 0)
    return -1;
  // Keys must match exactly from the start of the line, and a repeated key overrides the earlier
  // one. "CHANNELS:\t2\r" splits into two parts, and atoi skips the tab and stops at the carriage
  // return, giving 2. A line with a second colon is ignored.
  for (const QByteArray& line : head.split('\n')) {
    const QList<QByteArray> parts = line.split(':');
    if (parts.size() != 2)
      continue;
    const int value = std::atoi(parts[1].constData()); // skips blanks and tabs
    if (parts[0] == "BITSPERSAMPLE")
      properties->bitsPerSample = value;
    else if (parts[0] == "CHANNELS")
      properties->channels = value;
    else if (parts[0] == "SAMPLERATE")
      properties->sampleRate = value;
  }
  // A depth or channel count the decoder cannot deliver refuses the file.
  if (!IsKnownDepth(properties->bitsPerSample) || properties->channels < 1 ||
      properties->channels > kMaxChannels)
    return -1;
  // 8-bit samples are flagged unsigned because Store shifts them by 128.
  properties->sampleFlags = properties->bitsPerSample == 8 ? kFioSampleUnsigned8 : 0;
  properties->dataLength = size;
  // The number of frames is not known before the text has been decoded, so it is left at 0. The
  // data length above counts the bytes of text, key lines included.
  properties->frameCount = properties->estimatedFrames = 0;
  return 0;
}

// Reads the values of the text one after the other; header lines, comments
// and everything after a letter on a line are skipped.
class TTextScanner
{
public:
  enum EResult
  {
    kValue,
    kEnd,
    kError
  };

  TTextScanner(FIO_TSource source, int64_t size, bool floats)
      : m_source(source), m_size(size), m_floats(floats)
  {
  }

  int64_t Position() const { return m_position; }

  // Returns the next number, or the end or error state, leaving value alone in those two cases. A
  // colon, a letter or another ASCII character from ':' up stops collecting until the line ends,
  // so "CHANNELS:\t2" yields nothing. Other characters merely separate: "1,5" gives 1 and then 5.
  // "1e5" gives 1, and the rest of its line is skipped.
  EResult Next(double& value)
  {
    std::string number;
    for (;;) {
      int c = Peek();
      if (c == kErrorChar)
        return kError;
      if (c == kEndChar) {
        // A number at the very end of the data, without a separator.
        if (number.empty())
          return kEnd;
        value = Convert(number);
        return kValue;
      }
      const bool numeric = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
      if (numeric && m_collecting) {
        // Digits beyond the limit are still consumed, so an overlong run stays one value instead
        // of breaking into several.
        if (number.size() < kMaxNumberLength)
          number += char(c);
        ++m_index;
        continue;
      }
      if (!number.empty()) {
        value = Convert(number); // the separator is looked at again by the next call
        return kValue;
      }
      ++m_index;
      // A line end lifts the skipping that a letter started, so the next line is read for values
      // again.
      if (c == '\r' || c == '\n') {
        m_headerLine = false;
        m_collecting = true;
      } else if (c == '\t') {
        if (!m_headerLine)
          m_collecting = true;
      } else if (c >= ':' && c <= 127) {
        m_headerLine = true;
        m_collecting = false;
      }
    }
  }

private:
  static constexpr int kEndChar = -1;
  static constexpr int kErrorChar = -2;

  // The next byte, refilling the buffer whenever it runs out, so that a
  // frame of any length is read whole.
  int Peek()
  {
    // The position moves on only after a successful read, and at the end of the data the same end
    // code comes back on every further call.
    if (m_index >= m_fill) {
      if (m_position >= m_size)
        return kEndChar;
      const int32_t count = int32_t(std::min<int64_t>(kBufferSize, m_size - m_position));
      if (g_host.read(m_source, m_position, m_buffer, count) != 0)
        return kErrorChar;
      m_position += count;
      m_fill = count;
      m_index = 0;
    }
    // The cast keeps bytes from 128 up positive; as a signed char, 0xFF would equal kEndChar and
    // end the text early.
    return uint8_t(m_buffer[m_index]);
  }

  // Gets a nonempty run of digits, signs and points. Parsing stops at the first character that
  // does not fit, so "12-3" gives 12.
  double Convert(const std::string& number) const
  {
    if (m_floats)
      return std::strtod(number.c_str(), nullptr);
    // Integers stop at a decimal point: 12.7 reads as 12.
    return double(std::strtoll(number.c_str(), nullptr, 10));
  }

  FIO_TSource m_source;
  int64_t m_size;
  bool m_floats;
  char m_buffer[kBufferSize];
  int m_fill = 0;
  int m_index = 0;
  // Counts the bytes fetched into the buffer, not those consumed, so progress derived from it
  // advances in steps of up to 4096 bytes.
  int64_t m_position = 0;
  bool m_headerLine = false;
  bool m_collecting = true;
};

struct TTextDecoder
{
  // In the initialisers, size means the parameter and not the member, so the scanner may be built
  // before the member is set.
  TTextDecoder(FIO_TSource source, int64_t size, int bitsPerSample, int channelCount)
      : scanner(source, size, bitsPerSample < 0), size(size), bits(bitsPerSample), channels(channelCount)
  {
  }
  TTextScanner scanner;
  int64_t size;
  int bits;
  int channels;
};

// Checks depth and channels again because Store and the frame arithmetic depend on them. The
// scanner starts at byte 0 and passes over the key lines by itself.
FIO_THandle OpenTextDecoder(FIO_TSource source, TFIO_FileProperties* properties, const TFIO_ContainerInfo*)
{
  if (!IsKnownDepth(properties->bitsPerSample) || properties->channels < 1 ||
      properties->channels > kMaxChannels)
    return nullptr;
  const int64_t size = g_host.getSize ? g_host.getSize(source) : -1;
  if (size < 0)
    return nullptr;
  return new (std::nothrow) TTextDecoder(source, size, properties->bitsPerSample, properties->channels);
}

// Stores one value in the sample format of the bit count; integers out of
// range are clamped, not wrapped.
void Store(uint8_t* at, int bits, double value)
{
  switch (bits) {
  // Moves the signed value to unsigned storage: -128 becomes 0, 0 becomes 128 and 127 becomes 255.
  case 8:
    *at = uint8_t(std::clamp(value, -128.0, 127.0) + 128);
    break;
  case 16:
    qToLittleEndian<qint16>(qint16(std::clamp(value, -32768.0, 32767.0)), at);
    break;
  case 24: {
    const int32_t sample = int32_t(std::clamp(value, -8388608.0, 8388607.0));
    at[0] = uint8_t(sample);
    at[1] = uint8_t(sample >> 8);
    at[2] = uint8_t(sample >> 16);
    break;
  }
  // Floating-point values are not clamped, so peaks beyond full scale survive.
  case -32: {
    const float sample = float(value);
    std::memcpy(at, &sample, 4);
    break;
  }
  default:
    std::memcpy(at, &value, 8);
    break;
  }
}

// Returns the number of whole frames stored, 0 once the text is used up, or -1 when a read fails.
// Frames are filled by counting values, not lines: with two channels, four values on one line make
// two frames.
int32_t DecodeText(FIO_THandle handle, void* buffer, int32_t frames, double* progress, int32_t)
{
  auto* state = static_cast<TTextDecoder*>(handle);
  auto* out = static_cast<uint8_t*>(buffer);
  const int bytes = BytesOf(state->bits);
  int32_t done = 0;
  bool ended = false;
  while (done < frames && !ended) {
    for (int c = 0; c < state->channels && !ended; ++c) {
      double value = 0;
      const TTextScanner::EResult result = state->scanner.Next(value);
      if (result == TTextScanner::kError)
        return -1;
      ended = result == TTextScanner::kEnd; // a partly read frame is not counted
      // Samples are interleaved: frame 3, channel 1 of 16-bit stereo goes to byte (3 * 2 + 1) * 2
      // = 14.
      if (!ended)
        Store(out + (size_t(done) * state->channels + c) * bytes, state->bits, value);
    }
    if (!ended)
      ++done;
  }
  // An empty file counts as finished, which also avoids dividing by zero.
  if (progress)
    *progress = state->size > 0 ? double(state->scanner.Position()) / double(state->size) : 1.0;
  return done;
}

int32_t CloseTextDecoder(FIO_THandle handle)
{
  delete static_cast<TTextDecoder*>(handle);
  return 0;
}

// State of one encoding run. The text buffer is a member so that it is reused from block to block;
// written adds up the bytes stored, key lines included.
struct TTextEncoder
{
  void* writer = nullptr;
  int64_t position = 0;
  int64_t written = 0;
  int channels = 0;
  int bits = 0;
  QByteArray text;
};

FIO_THandle OpenTextEncoder(void*, TFIO_FileProperties* properties, FIO_TBytes*, void* writer)
{
  if (properties->channels < 1)
    return nullptr;
  auto* state = new (std::nothrow) TTextEncoder;
  if (!state)
    return nullptr;
  state->writer = writer;
  state->channels = properties->channels;
  state->bits = properties->bitsPerSample;
  const QByteArray header = "BITSPERSAMPLE:\t" + QByteArray::number(properties->bitsPerSample) +
                            "\r\nCHANNELS:\t" + QByteArray::number(properties->channels) +
                            "\r\nSAMPLERATE:\t" + QByteArray::number(properties->sampleRate) + "\r\n";
  // On failure the state is deleted here, because the caller gets no handle to close.
  if (g_host.write(writer, 0, header.constData(), int32_t(header.size())) != 0) {
    delete state;
    return nullptr;
  }
  state->position = properties->dataOffset + header.size();
  state->written = header.size();
  return state;
}

int32_t EncodeText(FIO_THandle handle, const void* samples, int32_t frames, int32_t* taken, int64_t*,
                   FIO_TBytes*)
{
  auto* state = static_cast<TTextEncoder*>(handle);
  // The samples arrive planar, one float array per channel, and are interleaved into lines here.
  const auto* channels = static_cast<const float* const*>(samples);
  state->text.clear();
  for (int32_t i = 0; i < frames; ++i) {
    for (int c = 0; c < state->channels; ++c) {
      if (c > 0)
        state->text += '\t';
      state->text += TextExcelValue(channels[c][i], state->bits);
    }
    state->text += "\r\n";
  }
  if (taken)
    *taken = frames;
  if (state->text.isEmpty())
    return 0;
  if (g_host.write(state->writer, state->position, state->text.constData(), int32_t(state->text.size())) != 0)
    return -1;
  // Advanced only after a successful write, so both counters cover stored text only.
  state->position += state->text.size();
  state->written += state->text.size();
  return 0;
}

int32_t CloseTextEncoder(FIO_THandle handle, int64_t frames, int64_t* byteCount, FIO_TBytes*)
{
  auto* state = static_cast<TTextEncoder*>(handle);
  // Without frames the byte count is reported as 0, although the key lines were written.
  if (byteCount)
    *byteCount = frames > 0 ? state->written : 0;
  delete state;
  return 0;
}

int32_t AcceptEverything(int32_t*, int32_t*)
{
  return 1;
}

} // namespace

QByteArray TextExcelValue(float sample, int bits)
{
  // Scales full range to the integer range and clamps the positive end: at 16 bits, 0.5 gives
  // 16384, while 1.0 gives 32768 and is stored as 32767.
  const auto integer = [&](double scale, double low, double high) {
    // Truncated toward zero, as the conversion to an integer does.
    return QByteArray::number(qint64(std::clamp(std::trunc(double(sample) * scale), low, high)));
  };
  switch (bits) {
  case 8:
    return integer(128, -128, 127);
  case 16:
    return integer(32768, -32768, 32767);
  case 20:
  case 24:
    return integer(8388608, -8388608, 8388607);
  default: {
    // Infinities and NaN have no numeric text that the scanner could read back, so they become 0.
    if (!std::isfinite(sample))
      return "0";
    return QByteArray::number(double(sample), 'f', 9);
  }
  }
}

int32_t RegisterTextExcelFormat(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info)
{
  // Index 0 is the only format here; another index returns 0 and leaves the record and g_host
  // untouched.
  if (index != 0)
    return 0;
  g_host = *host;
  info->flags = kFioCanRead | kFioCanWrite;
  info->bitDepths = 0x2B;
  info->sampleClass = 64;
  info->id = kTextExcelTypeCode;
  qstrncpy(info->key, "ascii", sizeof info->key);
  qstrncpy(info->name, "Text/Excel (ASCII)", sizeof info->name);
  qstrncpy(info->shortName, "ASCII", sizeof info->shortName);
  qstrncpy(info->readExtensions, "txt", sizeof info->readExtensions);
  qstrncpy(info->writeExtensions, "txt", sizeof info->writeExtensions);
  qstrncpy(info->defaultExtension, "txt", sizeof info->defaultExtension);
  qstrncpy(info->description, "Text/Excel (ASCII)", sizeof info->description);
  info->encoderCan = AcceptEverything;
  info->probe = ProbeText;
  info->getProperties = ReadTextProperties;
  info->initDecoding = OpenTextDecoder;
  info->decode = DecodeText;
  info->endDecoding = CloseTextDecoder;
  info->initEncoding = OpenTextEncoder;
  info->encode = EncodeText;
  info->endEncoding = CloseTextEncoder;
  info->editSettings = nullptr;
  return 1;
}
