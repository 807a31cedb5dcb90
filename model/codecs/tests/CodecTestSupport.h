#pragma once
// Helpers of the codec tests: a host table over memory, so the slots run
// without files; files in the run's folder; generated audio; the outside
// tools that judge our files; and a WAVE wrapper for codec data.
#include "foundation/testkit/TTestEnvironment.h"
#include "model/file/FioApi.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

// A readable and writable block of memory behind a host handle. failReads
// makes every read fail, as a broken disk would.
struct TMemoryFile
{
  QByteArray bytes;
  bool failReads = false;
  bool failWrites = false;
  // What the host answers an encoder that asks for ReplayGain values when
  // it closes: the values and the output's name, or no request when empty.
  std::optional<std::array<float, 6>> replayGain;
  QByteArray outputName;
  // What the host's text variables make of a text an encoder hands it when
  // it closes: true with the text replaced when it changed. None: no change.
  std::function<bool(QByteArray&)> resolveText;
};

// The host table with read, write and size over TMemoryFile handles.
const FIO_THostInfo& MemoryHost();

// Interleaved 16-bit sines, a different frequency per channel.
std::vector<int16_t> SineInt16(int channels, int frames, int rate, double level = 0.5, double hz = 440);
// Deterministic noise bytes.
QByteArray NoiseBytes(int count, uint32_t seed = 1);
// A copy of a whole file damaged by the seed: odd seeds also cut it short,
// and four bytes are overwritten at places the seed chooses.
QByteArray DamagedCopy(const QByteArray& whole, uint32_t seed);

// The codec tests' folder, made fresh once a run, and the full name of a file
// in it; WriteCodecTestFile writes the file and answers that name.
QString CodecTestFolder();
QString CodecTestPath(const QString& fileName);
QString WriteCodecTestFile(const QString& fileName, const QByteArray& bytes);

// True when the program is on the search path.
bool ToolInstalled(const QString& program);
// Little-endian 16-bit samples of raw bytes, as the tools print them.
std::vector<int16_t> SamplesOfRaw(const QByteArray& raw);
// Runs a tool; true when it ended with 0. Its output goes into *output.
bool RunTool(const QString& program, const QStringList& arguments, QByteArray* output = nullptr);
// The 16-bit samples sox decodes from a file (extra arguments go before it).
std::vector<int16_t> SoxDecodeInt16(const QString& path, const QStringList& inputOptions = {});

// The 16-bit samples ffmpeg decodes from a file.
std::vector<int16_t> FfmpegDecodeInt16(const QString& path);
// The 16-bit samples oggdec decodes from an Ogg Vorbis file.
std::vector<int16_t> OggdecDecodeInt16(const QString& path);
// The same tone on every channel: frequency within 1 % and level within
// levelDb. The first and last `edge` frames, where lossy coding leaves its
// delay, are not compared.
void ExpectSameToneInside(const std::vector<int16_t>& decoded, const std::vector<int16_t>& reference,
                          int channels, int rate, int edge, double levelDb);

// A WAVE file around a codec's format record and data, with a fact chunk.
QByteArray WaveFileOf(const void* formatRecord, int recordSize, const QByteArray& data, uint32_t frames);
// The "fmt " payload and the data chunk of a WAVE file; false when missing.
bool SplitWaveFile(const QByteArray& file, QByteArray* format, int64_t* dataOffset, int64_t* dataLength,
                   uint32_t* factFrames);

// Frequency by zero crossings and RMS level (of full scale) of one channel.
double ZeroCrossingHz(const std::vector<int16_t>& samples, int channels, int channel, int rate);
double RmsLevel(const std::vector<int16_t>& samples, int channels, int channel);

// A record filled by a registration callback with the memory host.
FIO_TFormatInfo FilledRecord(FIO_TInitPlugin callback);
// Reads the properties and decodes every frame through the slots, asking for
// `request` frames a call. Empty (with a test failure) when a slot fails.
std::vector<int16_t> DecodeThroughSlots(const FIO_TFormatInfo& format, TMemoryFile& file,
                                        const TFIO_ContainerInfo& container, int request,
                                        TFIO_FileProperties* properties = nullptr);
// Encodes the interleaved samples in calls of `request` frames and a final
// call without a consumed count, as the file writer does.
QByteArray EncodeThroughSlots(const FIO_TFormatInfo& format, TFIO_FileProperties& properties,
                              const std::vector<int16_t>& samples, int request);

// Equal sample streams; a failure names the sizes and the first difference.
::testing::AssertionResult SameSamples(const std::vector<int16_t>& actual,
                                       const std::vector<int16_t>& expected);

// File properties that own their blobs (malloc'ed, as the memory host's).
struct TOwnedProperties : TFIO_FileProperties
{
  TOwnedProperties(int channelCount = 0, int rate = 0, const QByteArray& block = {},
                   const QByteArray& metadataBlob = {});
  ~TOwnedProperties();
  static void Set(FIO_TBytes& bytes, const QByteArray& value);
  TOwnedProperties(const TOwnedProperties&) = delete;
  TOwnedProperties& operator=(const TOwnedProperties&) = delete;
};

// Interleaved float sines (SineInt16 at half scale) and floats as 16-bit.
std::vector<float> FloatTone(int channels, int frames, int rate, double level = 0.5);
std::vector<int16_t> ToInt16(const std::vector<float>& samples);
// What ffprobe prints for the entries ("stream=sample_rate,channels"), one
// "key=value" a line.
QString Ffprobe(const QString& path, const char* entries);
