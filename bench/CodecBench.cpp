// Codec speed, printed as ours over an anchor with the median and spread of
// the repetitions. VOX and Microsoft ADPCM decode ten minutes
// in 2048-frame requests through the format slots, against a plain read of
// the same bytes and a bare decoding loop (aim: within 1.2x of the loop, at
// least 1000x real time). FLAC decodes and encodes ten minutes of stereo
// 16-bit 44.1 kHz through the slots and the wrapper, against libFLAC alone
// on the same file at the same level (aim: within 1.1x); each FLAC run takes
// a few iterations, so that one slow start does not make a figure.

#include "bench/BenchMemoryHost.h"
#include "bench/RatioReporter.h"
#include "model/codecs/DialogicAdpcm.h"
#include "model/codecs/FlacFormat.h"
#include "model/codecs/MsAdpcm.h"
#include "model/codecs/MsAdpcmFormat.h"
#include "model/codecs/VoxFormat.h"

#include <FLAC/stream_decoder.h>
#include <FLAC/stream_encoder.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Makes sine waves, encodes them once for VOX and ADPCM, and times each codec's slots against
// simpler work on the same data. The inputs sit in function statics, which main builds before the
// benchmarks run. VOX and ADPCM stay in memory blocks behind the bench host, while FLAC works on
// two files in a temporary folder, because libFLAC is run on files as well. Registration order
// matters for FLAC: the library encoder leaves the file that both decoders read. Afterwards main
// pairs the results by benchmark name and prints one ratio per row. This length is fixed during
// static initialisation, before main sees its arguments.
const int kSeconds = IsSmokeRun() ? 2 : 600;
// Frames asked for in one decode call. The plain VOX read asks for half as many bytes, since a VOX
// byte holds two samples.
constexpr int kRequest = 2048;

using TMemory = TBenchMemory;

// Interleaved samples with a tone of its own for each channel: 440 Hz in the first, 550 Hz in the
// second. The peak of 16000 stays well inside 16 bits, so nothing clips.
std::vector<int16_t> Sine(int channels, int64_t frames, int rate)
{
  std::vector<int16_t> samples(size_t(frames) * size_t(channels));
  for (int64_t f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      samples[size_t(f) * channels + c] =
          int16_t(std::lround(16000 * std::sin(2 * M_PI * (440 + 110 * c) * double(f) / rate)));
  return samples;
}

// Hands all frames to the encoder in one call, so the frame count must fit 32 bits: ten minutes at
// 44.1 kHz are 26,460,000. The encoder is given the address of the local output, so endEncoding
// has to come before the return.
TMemory Encode(const FIO_TFormatInfo& format, TFIO_FileProperties& properties,
               const std::vector<int16_t>& samples)
{
  TMemory output;
  FIO_TBytes error{};
  FIO_THandle encoder = format.initEncoding(&output, &properties, &error, nullptr);
  const int64_t frames = int64_t(samples.size()) / properties.channels;
  format.encode(encoder, samples.data(), int32_t(frames), nullptr, nullptr, &error);
  format.endEncoding(encoder, frames, nullptr, &error);
  return output;
}

// Decodes every frame through the slots; answers the frames.
int64_t DecodeAll(const FIO_TFormatInfo& format, TMemory& file, const TFIO_ContainerInfo& container)
{
  TFIO_FileProperties properties{};
  format.getProperties(&file, &properties, &container);
  FIO_THandle decoder = format.initDecoding(&file, &properties, &container);
  // Sized by the channel count that getProperties filled in, so that call must come first; a
  // request of 2048 stereo frames needs 4096 samples.
  std::vector<int16_t> block(size_t(kRequest) * size_t(properties.channels));
  double progress = 0;
  int64_t frames = 0;
  // Adds up what each call really delivered, as the last one may be short. Zero or a negative
  // answer ends the loop.
  for (int32_t got; (got = format.decode(decoder, block.data(), kRequest, &progress, 0x7fffffff)) > 0;)
    frames += got;
  format.endDecoding(decoder);
  return frames;
}

// The floor for a decoder: fetching the file's bytes in steps as large as a decode request uses
// up.
void PlainRead(benchmark::State& state, TMemory& file, int bytesPerRequest)
{
  std::vector<unsigned char> block(static_cast<size_t>(bytesPerRequest));
  for (auto _ : state) {
    for (int64_t at = 0; at < int64_t(file.bytes.size()); at += bytesPerRequest) {
      // The last step is cut to what is left, because BenchRead refuses a range that passes the
      // end. A file of 2,400,000 bytes in steps of 1024 takes 2344 reads, the last of 768 bytes.
      const int32_t count = int32_t(std::min<int64_t>(bytesPerRequest, int64_t(file.bytes.size()) - at));
      BenchRead(&file, at, block.data(), count);
      benchmark::DoNotOptimize(block.data());
    }
  }
}

// VOX: ten minutes of 8 kHz mono.
struct TVoxData
{
  // Initialised before the constructor body runs, which already encodes through it.
  FIO_TFormatInfo format = BenchFormatRecord(FillVoxFormatInfo);
  TMemory file;
  TVoxData()
  {
    TFIO_FileProperties properties{};
    properties.channels = 1;
    properties.sampleRate = 8000;
    properties.bitsPerSample = 16;
    file = Encode(format, properties, Sine(1, int64_t(kSeconds) * 8000, 8000));
  }
};
// Built on the first call. Without main's early call, the first benchmark to ask would have the
// making of the sine and its encoding in its time.
TVoxData& Vox()
{
  static TVoxData data;
  return data;
}
// Describes data without a container: -1 stands where TAdpcmData gives the byte length, and null
// where it gives the format record.
const TFIO_ContainerInfo kPlain{0, -1, 0, nullptr};

// Times the whole path of a reader: properties, opening, all requests and closing, with the
// request buffer allocated anew in each iteration.
void BM_VoxSlots(benchmark::State& state)
{
  for (auto _ : state)
    benchmark::DoNotOptimize(DecodeAll(Vox().format, Vox().file, kPlain));
}
void BM_VoxLoop(benchmark::State& state)
{
  // Two samples for each byte, allocated outside the loop so that the loop's time is decoding
  // alone.
  std::vector<int16_t> out(Vox().file.bytes.size() * 2);
  for (auto _ : state) {
    // Starts afresh in each iteration, since the state carries over from code to code. The high
    // four bits of a byte are the earlier sample.
    TDialogicAdpcmState adpcm;
    int16_t* o = out.data();
    for (unsigned char byte : Vox().file.bytes) {
      *o++ = DecodeDialogicCode(adpcm, byte >> 4);
      *o++ = DecodeDialogicCode(adpcm, byte & 0xF);
    }
    benchmark::DoNotOptimize(out.data());
  }
}
void BM_VoxRead(benchmark::State& state)
{
  PlainRead(state, Vox().file, kRequest / 2);
}

// Microsoft ADPCM: ten minutes of 44.1 kHz stereo in a WAVE container.
struct TAdpcmData
{
  FIO_TFormatInfo format = BenchFormatRecord(FillAdpcmFormatInfo);
  TMemory file;
  std::vector<unsigned char> record;
  TFIO_ContainerInfo container{};
  TAdpcmData()
  {
    TFIO_FileProperties properties{};
    properties.channels = 2;
    properties.sampleRate = 44100;
    properties.bitsPerSample = 16;
    const auto samples = Sine(2, int64_t(kSeconds) * 44100, 44100);
    file = Encode(format, properties, samples);
    void* made = format.waveFormat(&properties);
    // Copies the record so that the block can be freed at once. std::free fits because the bench
    // host allocates with malloc and calloc.
    record.assign(static_cast<unsigned char*>(made), static_cast<unsigned char*>(made) + 50);
    std::free(made);
    // Points into this object's own record, so the record must not be resized afterwards, and a
    // copy of the struct would still point at the first one's bytes. Half the sample count is the
    // frame count, as the sound is stereo.
    container = {0, int64_t(file.bytes.size()), int64_t(samples.size() / 2), record.data()};
  }
};
TAdpcmData& Adpcm()
{
  static TAdpcmData data;
  return data;
}

void BM_AdpcmSlots(benchmark::State& state)
{
  for (auto _ : state)
    benchmark::DoNotOptimize(DecodeAll(Adpcm().format, Adpcm().file, Adpcm().container));
}
void BM_AdpcmLoop(benchmark::State& state)
{
  // Room for one block, overwritten by the next. In 1024 stereo bytes two 7-byte headers leave
  // 1010 bytes, each with one code per channel; the two frames kept in the headers make it 1012.
  std::vector<int16_t> out(1012 * 2);
  for (auto _ : state) {
    // Goes from block to block and decodes 1024 bytes each time, so it counts on the file being a
    // whole number of blocks.
    for (size_t at = 0; at < Adpcm().file.bytes.size(); at += 1024)
      DecodeMsAdpcmBlock(Adpcm().file.bytes.data() + at, 1024, 2, 1012, out.data());
    benchmark::DoNotOptimize(out.data());
  }
}
void BM_AdpcmRead(benchmark::State& state)
{
  PlainRead(state, Adpcm().file, 1024);
}

// FLAC: ten minutes of stereo 16-bit 44.1 kHz at level 5, in files.
constexpr int kFlacIterations = 3;
// Holds the same sound twice: as 16-bit samples for libFLAC and as wider words for the slots. The
// two paths are kept as encoded bytes because both the slots and libFLAC take a plain char
// pointer.
struct TFlacData
{
  FIO_TFormatInfo format = BenchFormatRecord(RegisterFlacFormat);
  QString folder = QDir::tempPath() + QStringLiteral("/sonmira-codec-bench");
  std::vector<int16_t> samples = Sine(2, int64_t(kSeconds) * 44100, 44100);
  std::vector<int32_t> words;
  QByteArray ours, plain;
  TFlacData()
  {
    QDir().mkpath(folder);
    ours = QFile::encodeName(folder + QStringLiteral("/ours.flac"));
    plain = QFile::encodeName(folder + QStringLiteral("/plain.flac"));
    words.resize(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
      words[i] = int32_t(samples[i]) * 256; // the class's 24-bit words
  }
};
TFlacData& Flac()
{
  static TFlacData data;
  return data;
}

// Encodes through the slots, with a file path where the other codecs pass a memory block. No level
// is set here, so the "level 5" of the printed row rests on the defaults of TFlacEncoderSettings.
void BM_FlacEncodeSlots(benchmark::State& state)
{
  TFlacData& data = Flac();
  TFlacEncoderSettings settings;
  for (auto _ : state) {
    TFIO_FileProperties properties{};
    properties.channels = 2;
    properties.sampleRate = 44100;
    properties.bitsPerSample = 16;
    properties.encoderSettings = {&settings, sizeof settings};
    FIO_TBytes error{};
    FIO_THandle encoder = data.format.initEncoding(data.ours.data(), &properties, &error, nullptr);
    const int64_t frames = int64_t(data.words.size()) / 2;
    // Pieces of 4096 frames, the same as in the library run, so that both make equally many calls:
    // 26,460,000 frames take 6460, the last with 3936. The words are interleaved, hence the offset
    // of two per frame.
    for (int64_t at = 0; at < frames; at += 4096) {
      int32_t taken = 0;
      int64_t position = 0;
      data.format.encode(encoder, data.words.data() + at * 2, int32_t(std::min<int64_t>(4096, frames - at)),
                         &taken, &position, &error);
    }
    data.format.endEncoding(encoder, frames, nullptr, &error);
  }
}
void BM_FlacEncodeLibrary(benchmark::State& state)
{
  TFlacData& data = Flac();
  std::vector<FLAC__int32> block(4096 * 2);
  for (auto _ : state) {
    // libFLAC accepts settings only before the encoder is initialised, so the init call comes
    // after all of them.
    FLAC__StreamEncoder* encoder = FLAC__stream_encoder_new();
    FLAC__stream_encoder_set_channels(encoder, 2);
    FLAC__stream_encoder_set_bits_per_sample(encoder, 16);
    FLAC__stream_encoder_set_sample_rate(encoder, 44100);
    FLAC__stream_encoder_set_compression_level(encoder, 5);
    FLAC__stream_encoder_init_file(encoder, data.plain.constData(), nullptr, nullptr);
    const size_t total = data.samples.size();
    for (size_t at = 0; at < total; at += block.size()) {
      // Counts samples, not frames, while libFLAC wants frames per channel: a full block of 8192
      // samples is passed as 4096. The samples go in unscaled, since the encoder is set to 16
      // bits.
      const size_t count = std::min(block.size(), total - at);
      for (size_t i = 0; i < count; ++i)
        block[i] = data.samples[at + i];
      FLAC__stream_encoder_process_interleaved(encoder, block.data(), unsigned(count / 2));
    }
    FLAC__stream_encoder_finish(encoder);
    FLAC__stream_encoder_delete(encoder);
  }
}
// Reads the library's file and not the one from the slots, so that both decoders work on identical
// bytes.
void BM_FlacDecodeSlots(benchmark::State& state)
{
  TFlacData& data = Flac();
  for (auto _ : state) {
    TFIO_FileProperties properties{};
    const TFIO_ContainerInfo container{0, -1, 0, nullptr};
    data.format.getProperties(data.plain.data(), &properties, &container);
    // The metadata block comes from getProperties in each iteration and is released here, or the
    // iterations would pile them up.
    std::free(properties.metadata.data);
    FIO_THandle decoder = data.format.initDecoding(data.plain.data(), &properties, &container);
    std::vector<int16_t> block(size_t(kRequest) * 2);
    double progress = 0;
    while (data.format.decode(decoder, block.data(), kRequest, &progress, 0x7fffffff) > 0) {
    }
    data.format.endDecoding(decoder);
  }
}
// Called by libFLAC for each decoded frame. It weaves the separate channel buffers into 16-bit
// stereo, the form the slots deliver, so that both sides do this work; it relies on the stream
// having two channels.
FLAC__StreamDecoderWriteStatus Consume(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                       const FLAC__int32* const buffer[], void* out)
{
  auto* block = static_cast<std::vector<int16_t>*>(out);
  block->resize(frame->header.blocksize * 2);
  for (unsigned i = 0; i < frame->header.blocksize; ++i) {
    (*block)[2 * i] = int16_t(buffer[0][i]);
    (*block)[2 * i + 1] = int16_t(buffer[1][i]);
  }
  return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}
// libFLAC refuses to initialise a decoder without an error callback, so an empty one is passed.
// The metadata callback may be null.
void Ignore(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}
void BM_FlacDecodeLibrary(benchmark::State& state)
{
  TFlacData& data = Flac();
  std::vector<int16_t> block;
  for (auto _ : state) {
    FLAC__StreamDecoder* decoder = FLAC__stream_decoder_new();
    FLAC__stream_decoder_init_file(decoder, data.plain.constData(), Consume, nullptr, Ignore, &block);
    FLAC__stream_decoder_process_until_end_of_stream(decoder);
    FLAC__stream_decoder_finish(decoder);
    FLAC__stream_decoder_delete(decoder);
  }
}

} // namespace

// The library run writes the file both decoders read, so it comes first.
BENCHMARK(BM_VoxSlots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VoxLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VoxRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdpcmSlots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdpcmLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdpcmRead)->Unit(benchmark::kMillisecond);
// A fixed iteration count becomes part of the benchmark's name, which the lookups in main have to
// allow for.
BENCHMARK(BM_FlacEncodeLibrary)->Unit(benchmark::kMillisecond)->Iterations(kFlacIterations);
BENCHMARK(BM_FlacEncodeSlots)->Unit(benchmark::kMillisecond)->Iterations(kFlacIterations);
BENCHMARK(BM_FlacDecodeSlots)->Unit(benchmark::kMillisecond)->Iterations(kFlacIterations);
BENCHMARK(BM_FlacDecodeLibrary)->Unit(benchmark::kMillisecond)->Iterations(kFlacIterations);

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv); // the wrapper is found next to the program
  InitializeWithRepetitions(&argc, argv);
  // The inputs are made before the clocks run.
  Vox();
  Adpcm();
  Flac();
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Rebuilds the name the library reports, such as "BM_FlacDecodeSlots/iterations:3"; without the
  // suffix the FLAC results would not be found.
  const auto name = [](const char* benchmark, bool flac) {
    return std::string(benchmark) + (flac ? "/iterations:" + std::to_string(kFlacIterations) : std::string());
  };
  std::printf("\n");
  PrintRatioHeader("");
  PrintRatioRow("VOX decode / bare loop", reporter.Paired("BM_VoxSlots", "BM_VoxLoop"), 1.2);
  // Rows without a last argument carry no aim and are printed for information.
  PrintRatioRow("VOX decode / plain read", reporter.Paired("BM_VoxSlots", "BM_VoxRead"));
  PrintRatioRow("ADPCM decode / bare loop", reporter.Paired("BM_AdpcmSlots", "BM_AdpcmLoop"), 1.2);
  PrintRatioRow("ADPCM decode / plain read", reporter.Paired("BM_AdpcmSlots", "BM_AdpcmRead"));
  PrintRatioRow("FLAC encode level 5 / libFLAC",
                reporter.Paired(name("BM_FlacEncodeSlots", true), name("BM_FlacEncodeLibrary", true)), 1.1);
  PrintRatioRow("FLAC decode / libFLAC",
                reporter.Paired(name("BM_FlacDecodeSlots", true), name("BM_FlacDecodeLibrary", true)), 1.1);
  // A second of audio decoded in a thousandth of it or less: 1000 times real time.
  PrintRatioRow("VOX decode / the audio's length", AgainstBudget(reporter.RealTime("BM_VoxSlots"), kSeconds),
                0.001);
  // For 600 s of sound the limit of 0.001 allows 0.6 s of decoding, and for the 2 s of a smoke run
  // 2 ms.
  PrintRatioRow("ADPCM decode / the audio's length",
                AgainstBudget(reporter.RealTime("BM_AdpcmSlots"), kSeconds), 0.001);
  // The folder has a fixed name and is no QTemporaryDir, so it has to be removed by hand, once the
  // runs are over.
  QDir(Flac().folder).removeRecursively();
  return BenchExitStatus();
}
