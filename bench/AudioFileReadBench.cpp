// Reads Wave and AIFF files of every sample format, rate and channel count
// the program stores from the page cache into float channel buffers, through
// the file's sample-region registration and the multi-file buffer, against
// libsndfile's sf_readf_float of the same file in the same run (the aim is
// level with it: a ratio of 1.2 or less). Each file holds two minutes of a
// sine and noise, written through the program's own file layer. Files of
// 32-bit floats are also read as a document, through the sample reader that
// playback, analysis and saves use: every channel, and one channel alone.

#include "bench/LongWaveFile.h"
#include "bench/RatioSpread.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TMultiFileBuffer.h"
#include "model/audio/SampleConversion.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TWave.h"
#include "model/file/EAudioFileType.h"
#include "model/file/IAudioFileFormat.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kSeconds = IsSmokeRun() ? 2 : 120;
constexpr double kAim = 1.2;
// The block size the document's readers register with (their default).
constexpr int64_t kBlockSize = 65536;

struct TFormatCase
{
  const char* name;
  qint32 code;
};

// The whole file into float channel buffers, the way the program's readers
// walk it: a region registration per block, each converted in place (from
// the file's pages where the file hands them out, checked once converted).
double BufferedRead(TAudioFile& file)
{
  const int channels = file.GetChannelCount();
  TMultiFileBuffer buffer(TMultiFileBuffer::kRead, channels, 4, 2, 0, 2000);
  const int64_t frames = file.GetFrameCount();
  const int64_t chunk = kBlockSize / file.GetBytesPerFrame() + 1;
  std::vector<std::vector<float>> channelData(static_cast<size_t>(channels),
                                              std::vector<float>(size_t(chunk)));
  std::vector<float*> pointers;
  for (std::vector<float>& c : channelData)
    pointers.push_back(c.data());
  double sum = 0;
  for (int64_t position = 0; position < frames;) {
    TSampleRegionRequest request;
    request.buffer = &buffer;
    request.options.Init(0x85, kBlockSize, TFileAccessOptions::kNoLimit, 2);
    request.segmentLength = frames;
    request.pieceStart = position;
    request.pieceEnd = frames - 1;
    request.acceptsMappedFrames = true;
    file.RegisterSampleRegion(request, 0, false, 0);
    if (!request.framePointer)
      break;
    const int64_t available = std::min(request.pieceEnd - position + 1, chunk);
    (request.mappedEnd > 0 ? ConvertMappedToFloat : ConvertToFloat)(
        request.framePointer + request.offsetInPiece * file.GetBytesPerFrame(), 0, channels, -1, available,
        pointers.data(), 0, -1, file.GetFormatCode());
    if (!file.ConfirmSampleRegion(request))
      continue;
    sum += channelData[0][size_t(available - 1)];
    position += available;
  }
  return sum;
}

// The whole file of stored floats into an interleaved float buffer, in
// reads of as many frames as libsndfile's, straight from the file.
double StoredFloatRead(TAudioFile& file)
{
  const int channels = file.GetChannelCount();
  TMultiFileBuffer buffer(TMultiFileBuffer::kRead, channels, 4, 2, 0, 2000);
  constexpr int64_t kChunk = 65536;
  std::vector<float> interleaved(size_t(kChunk) * size_t(channels));
  double sum = 0;
  for (int64_t position = 0, n;
       (n = file.ReadStoredFloats(buffer, 0, position, kChunk, interleaved.data(), kBlockSize)) > 0;
       position += n)
    sum += interleaved[size_t(n - 1) * size_t(channels)];
  return sum;
}

// The whole document into float channel buffers through the sample reader
// users read with, in reads of as many frames as libsndfile's: the channels
// of the mask.
double DocumentRead(TWave& wave, quint64 mask)
{
  TWaveSampleSource& document = wave.SampleSource();
  constexpr int kChunk = 65536;
  TFileAccessOptions options;
  options.Init(0x85, kBlockSize, TFileAccessOptions::kNoLimit, TFileAccessOptions::kDefaultCacheMode);
  const TChannelSet channels(-1, mask);
  std::unique_ptr<TReadAgent> reader = document.CreateSampleReader(channels, options);
  std::vector<std::vector<float>> channelData(size_t(channels.GetChannelCount()), std::vector<float>(kChunk));
  std::vector<float*> pointers;
  for (std::vector<float>& c : channelData)
    pointers.push_back(c.data());
  const frame_t frames = document.GetSourceLength();
  double sum = 0;
  TSampleLocker lock(document);
  for (frame_t position = 0; position < frames; position += kChunk) {
    const int n = int(std::min<frame_t>(kChunk, frames - position));
    document.ReadSamples(*reader, pointers.data(), 0, position, n, TSampleReadFlags{true}, options, 0);
    sum += channelData[0][size_t(n - 1)];
  }
  return sum;
}

// libsndfile's read of the same file into interleaved float.
double LibsndfileRead(const QString& path, int64_t* frames)
{
  SF_INFO info{};
  SNDFILE* file = sf_open(path.toUtf8().constData(), SFM_READ, &info);
  if (!file)
    return 0;
  constexpr sf_count_t kChunk = 65536;
  std::vector<float> interleaved(size_t(kChunk) * size_t(info.channels));
  double sum = 0;
  *frames = 0;
  for (sf_count_t n; (n = sf_readf_float(file, interleaved.data(), kChunk)) > 0;) {
    sum += interleaved[size_t(n - 1) * size_t(info.channels)];
    *frames += n;
  }
  sf_close(file);
  return sum;
}

// The document rows of a file: every channel, and for an interleaved file
// its first channel alone.
void MeasureDocumentRows(const QString& path, const std::string& row, int channels)
{
  TAudioFile* file = TAudioFile::OpenOrDecode({.name = TFileName(path)}).ValueOr(nullptr);
  if (!file) {
    std::printf("%s: could not be opened as a document\n", row.c_str());
    return;
  }
  auto document = std::make_unique<TWave>(file, QStringLiteral("take"), true);
  int64_t frames = 0;
  double ours = 0, anchor = 0;
  const quint64 every = channels >= 64 ? ~quint64(0) : (quint64(1) << channels) - 1;
  const TPairedTimes all = TimePaired([&] { ours += DocumentRead(*document, every); },
                                      [&] { anchor += LibsndfileRead(path, &frames); });
  PrintRatioRow(row + " document", all, kAim);
  if (channels > 1) {
    const TPairedTimes one = TimePaired([&] { ours += DocumentRead(*document, 1); },
                                        [&] { anchor += LibsndfileRead(path, &frames); });
    PrintRatioRow(row + " document, one channel", one, kAim);
  }
  document.reset();
  TAudioFile::DeletePendingAudioFiles();
}

// One row; false when the file cannot be written or read.
bool MeasureRow(const QString& folder, const char* container, int type, const TFormatCase& format, int rate,
                int channels, const char* only)
{
  char row[64];
  std::snprintf(row, sizeof row, "%s %s %.1f kHz %s", container, format.name, rate / 1000.0,
                channels == 1   ? "mono"
                : channels == 2 ? "stereo"
                                : (std::to_string(channels) + " ch").c_str());
  if (only && !std::string(row).starts_with(only))
    return true;
  const QString path = WriteAudioFile(folder, type, format.code, channels, rate, int64_t(rate) * kSeconds);
  std::unique_ptr<TAudioFile> file(TAudioFile::OpenOrDecode({.name = TFileName(path)}).ValueOr(nullptr));
  const int64_t expected = int64_t(rate) * kSeconds;
  int64_t sndfileFrames = 0;
  LibsndfileRead(path, &sndfileFrames);
  if (!file || file->GetFrameCount() != expected || sndfileFrames != expected) {
    std::printf("%s %s %d Hz %d ch: could not be read back\n", container, format.name, rate, channels);
    return false;
  }
  double ours = 0, anchor = 0;
  const TPairedTimes times = TimePaired([&] { ours += BufferedRead(*file); },
                                        [&] { anchor += LibsndfileRead(path, &sndfileFrames); });
  PrintRatioRow(row, times, kAim);
  if (format.code == kFormatFloat32LE) {
    const TPairedTimes stored = TimePaired([&] { ours += StoredFloatRead(*file); },
                                           [&] { anchor += LibsndfileRead(path, &sndfileFrames); });
    PrintRatioRow(std::string(row) + " as stored", stored, kAim);
  }
  file.reset();
  if (format.code == kFormatFloat32LE && type == kFileTypeWave)
    MeasureDocumentRows(path, row, channels);
  TFile::Delete(TFileName(path));
  return true;
}

} // namespace

// An argument keeps only the rows whose name starts with it.
int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  const char* only = argc > 1 ? argv[1] : nullptr;
  InstallAudioFormats();
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/sonmira-bench-XXXXXX"));
  std::printf("%d s of audio into float through the multi-file buffer, against sf_readf_float\n", kSeconds);
  PrintRatioHeader("libsndfile");
  const TFormatCase waveFormats[] = {{"8-bit", kFormatUnsigned8},        {"16-bit", kFormatInt16LE},
                                     {"24-bit", kFormatInt24LE},         {"32-bit", kFormatInt32LE},
                                     {"32-bit float", kFormatFloat32LE}, {"64-bit float", kFormatFloat64LE}};
  const TFormatCase aiffFormats[] = {{"8-bit", kFormatSigned8},          {"16-bit", kFormatInt16BE},
                                     {"24-bit", kFormatInt24BE},         {"32-bit", kFormatInt32BE},
                                     {"32-bit float", kFormatFloat32BE}, {"64-bit float", kFormatFloat64BE}};
  bool ok = true;
  for (const TFormatCase& format : waveFormats)
    for (int rate : {44100, 48000, 96000})
      for (int channels : {1, 2})
        ok &= MeasureRow(folder.path(), "Wave", kFileTypeWave, format, rate, channels, only);
  // Wider float files, whose frames the document reads as well.
  for (int channels : {6, 8})
    ok &= MeasureRow(folder.path(), "Wave", kFileTypeWave, waveFormats[4], 48000, channels, only);
  // The big-endian samples of AIFF at one rate: the rate changes nothing
  // but the length, which the Wave rows cover.
  for (const TFormatCase& format : aiffFormats)
    for (int channels : {1, 2})
      ok &= MeasureRow(folder.path(), "AIFF", kFileTypeAiff, format, 48000, channels, only);
  return ok ? 0 : 1;
}
