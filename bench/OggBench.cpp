// Ogg Vorbis speed, printed as ours over the libraries with the median and
// spread of the repetitions. Ten minutes of stereo 44.1 kHz at
// quality 0.6: decoding through the format slots (to 16-bit, in 4096-frame
// requests) against libvorbisfile's float read of the same file, and
// encoding through the slots against libvorbisenc fed the same floats, in
// the same run (aim: within 1.1x).

#include "bench/BenchMemoryHost.h"
#include "bench/RatioReporter.h"
#include "model/codecs/OggFormat.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Times whole-stream Ogg Vorbis encodes and decodes in memory, through the format slots and by
// direct library calls. The benchmarks share the one object behind Data(), which holds the float
// input, the slot table and the encoded file that the decoders read. That file also carries the
// read position, so a library decode rewinds it before opening. main builds the shared data, runs
// the benchmarks into the reporter, then looks the runs up by function name to print the ratios.
const int kSeconds = IsSmokeRun() ? 2 : 600;
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBlock = 4096;
// 26,460,000 frames in a full run and 88,200 in a smoke run. Neither is a multiple of kBlock, so
// both end in a short block: 3,936 frames after 6,459 full ones, or 2,184 after 21.
const int64_t kFrames = int64_t(kSeconds) * kRate;

using TMemory = TBenchMemory;

// The inputs, made before the clocks run: the channels as floats and the
// file our encoder makes of them.
struct TOggData
{
  FIO_TFormatInfo format{};
  std::vector<std::vector<float>> channels;
  TMemory file;
  TOggEncoderSettings settings; // variable bit rate at quality 0.6

  TOggData() : channels(kChannels, std::vector<float>(size_t(kFrames)))
  {
    // The slots and the samples must be in place before EncodeThroughSlots, which reads both.
    format = BenchFormatRecord(RegisterOggFormat);
    // 440 Hz on the first channel and 550 Hz on the second, with a weak 3,331 Hz tone on both. The
    // peak stays within 0.55, so the 16-bit decodes have nothing to clip.
    for (int c = 0; c < kChannels; ++c)
      for (int64_t f = 0; f < kFrames; ++f)
        channels[size_t(c)][size_t(f)] =
            float(0.5 * std::sin(2 * M_PI * (440 + 110 * c) * double(f) / kRate) +
                  0.05 * std::sin(2 * M_PI * 3331 * double(f) / kRate));
    file = EncodeThroughSlots();
  }

  // Encodes the whole input with a new encoder and returns the bytes. It changes no member, so the
  // constructor can use it for the decoders' file and the benchmark can repeat it on equal terms.
  TMemory EncodeThroughSlots()
  {
    TMemory output;
    TFIO_FileProperties properties{};
    properties.channels = kChannels;
    properties.sampleRate = kRate;
    properties.bitsPerSample = 16;
    // Passes the address and size of the member, not a copy; the member outlives the encoder.
    properties.encoderSettings = {&settings, sizeof settings};
    FIO_TBytes error{};
    FIO_THandle encoder = format.initEncoding(&output, &properties, &error, nullptr);
    if (!encoder) {
      std::fprintf(stderr, "the Ogg Vorbis encoder does not open\n");
      std::exit(1);
    }
    const float* pointers[kChannels];
    // Blocks as the file writer sends them, the last without a consumed
    // count: that call ends the stream.
    for (int64_t at = 0; at < kFrames; at += kBlock) {
      for (int c = 0; c < kChannels; ++c)
        pointers[c] = channels[size_t(c)].data() + at;
      int32_t taken = 0;
      // True for exactly one block, even if the length were a multiple of kBlock. In a smoke run
      // it is the one at 86,016, since 86,016 + 4,096 reaches past 88,200.
      const bool last = at + kBlock >= kFrames;
      format.encode(encoder, pointers, int32_t(std::min<int64_t>(kBlock, kFrames - at)),
                    last ? nullptr : &taken, nullptr, &error);
    }
    format.endEncoding(encoder, kFrames, nullptr, &error);
    return output;
  }
};

TOggData& Data()
{
  // Built on the first call and kept until the program ends.
  static TOggData data;
  return data;
}

void BM_OggEncodeSlots(benchmark::State& state)
{
  for (auto _ : state)
    benchmark::DoNotOptimize(Data().EncodeThroughSlots().bytes.size());
}

// libvorbisenc alone: the same floats into the analysis buffer, the same
// quality, pages into memory.
void BM_OggEncodeLibrary(benchmark::State& state)
{
  TOggData& data = Data();
  for (auto _ : state) {
    TMemory output;
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    ogg_page page;
    ogg_packet packet;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, kChannels, kRate, 0.6f);
    vorbis_comment_init(&comment);
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, 1);
    ogg_packet headers[3];
    vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers)
      ogg_stream_packetin(&stream, &header);
    // Moves finished pages to the output. With ogg_stream_pageout it takes only the pages that are
    // due, with ogg_stream_flush also a part-filled one. The page points into the stream's own
    // memory, so its bytes are copied before the next call.
    auto pages = [&](int (*take)(ogg_stream_state*, ogg_page*)) {
      while (take(&stream, &page)) {
        output.bytes.insert(output.bytes.end(), page.header, page.header + page.header_len);
        output.bytes.insert(output.bytes.end(), page.body, page.body + page.body_len);
      }
    };
    // Vorbis audio has to start on a fresh page, so the headers are flushed out first.
    pages(ogg_stream_flush);
    for (int64_t at = 0;; at += kBlock) {
      // Past the end the difference turns negative and clamps to 0: in a smoke run the block at
      // 90,112 gives -1,912, hence 0. That extra round is needed for the end of the stream.
      const int count = int(std::clamp<int64_t>(kFrames - at, 0, kBlock));
      if (count > 0) {
        float** buffer = vorbis_analysis_buffer(&dsp, count);
        for (int c = 0; c < kChannels; ++c)
          std::memcpy(buffer[c], data.channels[size_t(c)].data() + at, size_t(count) * sizeof(float));
      }
      // A count of 0 tells the library that the input has ended; the loop below then drains the
      // blocks it still held back.
      vorbis_analysis_wrote(&dsp, count);
      while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        // With no packet given here, the packets come from the bitrate calls that follow.
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
          ogg_stream_packetin(&stream, &packet);
          pages(ogg_stream_pageout);
        }
      }
      if (count == 0)
        break;
    }
    pages(ogg_stream_flush);
    // Cleared in reverse order of set-up, because the block refers to the dsp state and that to
    // the info, which must go last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    benchmark::DoNotOptimize(output.bytes.size());
  }
}

void BM_OggDecodeSlots(benchmark::State& state)
{
  TOggData& data = Data();
  const TFIO_ContainerInfo container{0, -1, 0, nullptr};
  std::vector<int16_t> block(size_t(kBlock) * kChannels);
  for (auto _ : state) {
    TFIO_FileProperties properties{};
    // Fills the properties that initDecoding takes, so it belongs to the timed work of opening a
    // file.
    data.format.getProperties(&data.file, &properties, &container);
    // The metadata is the caller's to free; otherwise each iteration would leak one copy.
    std::free(properties.metadata.data);
    FIO_THandle decoder = data.format.initDecoding(&data.file, &properties, &container);
    double progress = 0;
    int64_t frames = 0;
    for (int32_t got; (got = data.format.decode(decoder, block.data(), kBlock, &progress, 0x7fffffff)) > 0;)
      frames += got;
    data.format.endDecoding(decoder);
    benchmark::DoNotOptimize(frames);
  }
}

// An fread over the memory file: it copies what is left at most, advances the position and returns
// whole items. At the end it returns 0, which libvorbisfile takes as end of file.
size_t MemoryRead(void* buffer, size_t size, size_t count, void* source)
{
  auto* memory = static_cast<TMemory*>(source);
  const size_t bytes = std::min(size * count, memory->bytes.size() - memory->at);
  std::memcpy(buffer, memory->bytes.data() + memory->at, bytes);
  memory->at += bytes;
  return size ? bytes / size : 0;
}

// libvorbisfile alone: its float read of the same file, from memory.
void BM_OggDecodeLibrary(benchmark::State& state)
{
  TOggData& data = Data();
  // Without a seek callback libvorbisfile reads straight through as from a pipe, and without a
  // close callback ov_clear leaves the memory alone.
  const ov_callbacks callbacks{MemoryRead, nullptr, nullptr, nullptr};
  for (auto _ : state) {
    // The previous pass left the position at the end, where opening would find no data.
    data.file.at = 0;
    OggVorbis_File file;
    if (ov_open_callbacks(&data.file, &file, nullptr, 0, callbacks) != 0) {
      state.SkipWithError("libvorbisfile does not open our file");
      return;
    }
    float** pcm = nullptr;
    int section = 0;
    int64_t frames = 0;
    // A call may return fewer frames than asked, so the loop runs until nothing comes. The samples
    // stay in the library's own buffers, with no copy or conversion to 16-bit.
    for (long got; (got = ov_read_float(&file, &pcm, kBlock, &section)) > 0;)
      frames += got;
    ov_clear(&file);
    benchmark::DoNotOptimize(frames);
  }
}

// libvorbisfile's own 16-bit read, for what the conversion to 16-bit costs.
void BM_OggDecodeLibrary16(benchmark::State& state)
{
  TOggData& data = Data();
  const ov_callbacks callbacks{MemoryRead, nullptr, nullptr, nullptr};
  // 4,096 frames of two channels at two bytes each: 16,384 bytes.
  std::vector<char> block(size_t(kBlock) * kChannels * 2);
  for (auto _ : state) {
    data.file.at = 0;
    OggVorbis_File file;
    if (ov_open_callbacks(&data.file, &file, nullptr, 0, callbacks) != 0) {
      state.SkipWithError("libvorbisfile does not open our file");
      return;
    }
    int section = 0;
    int64_t bytes = 0;
    // The arguments after the size ask for little-endian, two-byte, signed samples.
    for (long got; (got = ov_read(&file, block.data(), int(block.size()), 0, 2, 1, &section)) > 0;)
      bytes += got;
    ov_clear(&file);
    benchmark::DoNotOptimize(bytes);
  }
}

BENCHMARK(BM_OggEncodeSlots)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_OggEncodeLibrary)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_OggDecodeSlots)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_OggDecodeLibrary)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_OggDecodeLibrary16)->Unit(benchmark::kMillisecond)->MinTime(1);

// The full name of a run by its function's name, whatever its arguments.
std::string RunName(const TRatioReporter& reporter, const std::string& name)
{
  // MinTime adds a suffix to the run's name, as in BM_OggEncodeSlots/min_time:3.000, so the part
  // before the slash is compared. It must match in full, or BM_OggDecodeLibrary could pick up
  // BM_OggDecodeLibrary16.
  for (const auto& [run, times] : reporter.repetitions)
    if (run.substr(0, run.find('/')) == name)
      return run;
  return name;
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv); // the libraries are found next to the program
  InitializeWithRepetitions(&argc, argv);
  // Without this call the first benchmark to use the data would build it inside its timed loop.
  Data();
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto paired = [&](const char* ours, const char* anchor) {
    return reporter.Paired(RunName(reporter, ours), RunName(reporter, anchor));
  };
  std::printf("\n");
  PrintRatioHeader("library");
  PrintRatioRow("Ogg Vorbis q0.6 encode / libvorbisenc", paired("BM_OggEncodeSlots", "BM_OggEncodeLibrary"),
                1.1);
  PrintRatioRow("decode to 16-bit / libvorbisfile float read",
                paired("BM_OggDecodeSlots", "BM_OggDecodeLibrary"), 1.1);
  PrintRatioRow("decode to 16-bit / libvorbisfile 16-bit read",
                paired("BM_OggDecodeSlots", "BM_OggDecodeLibrary16"));
  // Seconds of audio over the median seconds of a decode: 600 s decoded in 2 s prints 300x.
  std::printf("decode %.0fx real time, %zu bytes for %d s\n",
              kSeconds / reporter.Median(RunName(reporter, "BM_OggDecodeSlots")), Data().file.bytes.size(),
              kSeconds);
  return BenchExitStatus();
}
