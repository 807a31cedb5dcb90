// Fuzz entries of the audio side: audio files, peak files, marker files and
// the settings and presets that come with audio files.
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzReaders.h"

#include "foundation/core/TFile.h"
#include "foundation/core/TMultiFileBuffer.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "gui/waveview/TWaveControlSnapshot.h"
#include "gui/waveview/TWaveViewMemento.h"
#include "model/audio/SampleConversion.h"
#include "model/document/TMarkerCompanionFile.h"
#include "model/document/TStoredViewMemento.h"
#include "model/document/TViewSettingsCompanionFile.h"
#include "model/document/TWave.h"
#include "model/document/TWaveMemento.h"
#include "model/document/TWaveMetadataServices.h"
#include "model/document/TWaveTemplate.h"
#include "model/document/WaveMarkerFiles.h"
#include "model/file/HeaderlessAudioFileConfig.h"
#include "model/file/LostRecordingRepair.h"
#include "model/file/PeakFileFormat.h"
#include "model/file/PeakFiles.h"
#include "model/file/TAudioFile.h"
#include "model/file/TAudioFileLog.h"
#include "model/file/TAudioFileNameUnionParser.h"
#include "model/file/TPeakSlot.h"
#include "model/formats/RiffWave.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Reads a stretch of frames to float the way the editor's readers do.
void ReadFrames(TAudioFile& file, int64_t first, int64_t count)
{
  const int channels = file.GetChannelCount();
  const int64_t frames = file.GetFrameCount();
  if (channels <= 0 || frames <= 0 || first >= frames)
    return;
  count = std::min(count, frames - first);
  std::vector<std::vector<float>> samples(static_cast<size_t>(channels),
                                          std::vector<float>(static_cast<size_t>(count)));
  std::vector<float*> pointers;
  for (auto& channel : samples)
    pointers.push_back(channel.data());
  TMultiFileBuffer buffer(TMultiFileBuffer::kRead, channels, 4, 2, 0, 0);
  for (int64_t position = first; position < first + count;) {
    TSampleRegionRequest request;
    request.buffer = &buffer;
    request.options.Init(0x85, 4096, TFileAccessOptions::kNoLimit, 2);
    request.segmentLength = frames;
    request.pieceStart = position;
    request.pieceEnd = first + count - 1;
    file.RegisterSampleRegion(request, 0, false, 0);
    if (!request.framePointer || request.pieceEnd < position)
      return;
    const int64_t available = std::min(request.pieceEnd, first + count - 1) - position + 1;
    const char* at = request.framePointer + request.offsetInPiece * file.GetBytesPerFrame();
    ConvertToFloat(at, 0, channels, -1, available, pointers.data(), position - first, -1,
                   file.GetFormatCode());
    position += available;
  }
}

std::unique_ptr<TAudioFile> OpenAudio(const QString& path, TSpecialAudioFileConfig* settings = nullptr)
{
  try {
    return std::unique_ptr<TAudioFile>(
        TAudioFile::OpenOrDecode({.name = TFileName(path), .rawSettings = settings}).ValueOr(nullptr));
  } catch (...) {
    return nullptr; // refused: the reader's own message says why
  }
}

// The start and the end of the file, so that both edges are read.
void ReadEdges(TAudioFile& file)
{
  try {
    ReadFrames(file, 0, 4096);
    ReadFrames(file, std::max<int64_t>(0, file.GetFrameCount() - 4096), 4096);
  } catch (...) {
  }
}

// Markers as a document reads them from the file: the "pgmk" chunk and the
// sampler record's loops.
void ReadFileMarkers(TAudioFile& file)
{
  if (const std::unique_ptr<Riff::Chunk> chunk =
          Riff::DetachFileChunk(file, TMarkerCompanionFile::kChunkId)) {
    TWaveMarkerSequence markers;
    TMarkerCompanionFile::ReadChunk(*chunk, markers);
  }
  if (const std::shared_ptr<TSamplerInfo> info = file.GetSamplerInfo()) {
    TWaveMarkerSequence markers;
    TMarkerCompanionFile::AddSamplerLoopMarkers(*info, markers);
    TMarkerCompanionFile::BuildSamplerInfo(markers, info.get(), -1, -2, 2.0f);
  }
}

// An ordinary audio file with peaks of three levels, made once, beside
// which the peak-file entry puts its input.
TAudioFile& PeakTestAudio()
{
  static TAudioFile* file = [] {
    constexpr int64_t kFrames = 20000;
    std::vector<std::vector<float>> data(2, std::vector<float>(static_cast<size_t>(kFrames)));
    for (int64_t i = 0; i < kFrames; ++i)
      data[0][size_t(i)] = data[1][size_t(i)] = float(i % 200) / 200.0f - 0.5f;
    const float* pointers[] = {data[0].data(), data[1].data()};
    TAudioFile* made = TAudioFile::CreateFromFloatBuffer(2, kFrames, pointers,
                                                         TSamplePattern(kFormatFloat32LE, 2, true, 44100));
    if (!made)
      FuzzCheckFailed("cannot make the audio file of the peak-file entry");
    made->SetDeleteOnClose(false);
    made->AddUser();
    return made;
  }();
  return *file;
}

void ReadPeakLevels(const TPeakFileTrailer& trailer, const QVector<TPeakLevel>& levels,
                    const QVector<float>& maxima)
{
  // Every byte the painters may read, so that the sanitizer sees each one.
  uint32_t sum = 0;
  for (const TPeakLevel& level : levels) {
    const int64_t bytes = level.recordCount * trailer.channels * kPeakRecordBytesPerChannel;
    for (int64_t i = 0; i < bytes; ++i)
      sum += uint8_t(level.records[i]);
  }
  for (float m : maxima)
    sum += uint32_t(m != m);
  volatile uint32_t sink = sum;
  (void)sink;
}

} // namespace

void FuzzAudioFile(const uint8_t* data, size_t size)
{
  // Containers are known by their content (the probes of the registered
  // formats), except the AU files that the opener knows by extension.
  const bool au = size >= 4 && std::equal(data, data + 4, ".snd");
  const std::unique_ptr<TAudioFile> file =
      OpenAudio(FuzzInputFile(au ? "input.au" : "input.wav", data, size));
  if (!file)
    return;
  ReadEdges(*file);
  ReadFileMarkers(*file);
  // A copy decoded on opening (codec data inside WAVE) is not left behind;
  // the input itself is written anew for each run.
  file->SetDeleteOnClose(true);
}

void FuzzWaveMetadata(const uint8_t* data, size_t size)
{
  // What a document answers about the metadata of a file from outside: the
  // key of its sampler chunks, the sequencer project its iXML names and its
  // ISRC.
  const QString name = FuzzInputFile("metadata.wav", data, size);
  std::unique_ptr<TAudioFile> file = OpenAudio(name);
  if (!file)
    return;
  file->SetDeleteOnClose(true);
  TWave wave(file.release(), name, true);
  wave.SetFileName(TFileName(name));
  ReadOpenedWaveMarkers(wave);
  // The fuzzer looks for crashes, not for the text.
  (void)TWaveMetadataServices::GetMusicKeyText(wave);
  const TRecordedSequencerProject project = TWaveMetadataServices::ReadSequencerProjectInfo(wave);
  if (!project.project)
    FuzzCheckFailed("no project name kept");
  if (!project.project->IsEmpty() && !QFileInfo(project.project->qString()).isFile())
    FuzzCheckFailed("a project that is no existing file was taken from the metadata");
  if (TWaveMetadataServices::ReadSequencerProjectInfo(wave).project != project.project)
    FuzzCheckFailed("the project was read twice");
  const QByteArray isrc = TWaveMetadataServices::GetIsrc(wave);
  if (TWaveMetadataServices::GetIsrc(wave) != isrc)
    FuzzCheckFailed("the ISRC changed between two requests");
}

namespace {
// Files of the formats known by their extension, decoded into a copy of
// their own on opening; none is left behind.
void FuzzFileByExtension(const char* title, const uint8_t* data, size_t size)
{
  const std::unique_ptr<TAudioFile> file = OpenAudio(FuzzInputFile(title, data, size));
  if (!file)
    return;
  ReadEdges(*file);
  file->SetDeleteOnClose(true);
}
} // namespace

void FuzzTextAudioFile(const uint8_t* data, size_t size)
{
  FuzzFileByExtension("input.txt", data, size);
}

void FuzzMpegAudioFile(const uint8_t* data, size_t size)
{
  // MPEG-1 Layer 2: the codecs' stream parser reads the properties.
  FuzzFileByExtension("input.mp2", data, size);
}

void FuzzMp3File(const uint8_t* data, size_t size)
{
  // MPEG-1 Layer 3: the stream analysis, the ID3 tags and the decoder.
  FuzzFileByExtension("input.mp3", data, size);
}

void FuzzAacFile(const uint8_t* data, size_t size)
{
  // AAC: the MP4, ADTS and LATM readers, the MP4 tags and the decoder; the
  // content, not the name, tells the container.
  FuzzFileByExtension("input.m4a", data, size);
}

void FuzzOggVorbisFile(const uint8_t* data, size_t size)
{
  FuzzFileByExtension("input.ogg", data, size);
}

void FuzzFlacFile(const uint8_t* data, size_t size)
{
  FuzzFileByExtension("input.flac", data, size);
}

void FuzzWavPackFile(const uint8_t* data, size_t size)
{
  FuzzFileByExtension("input.wv", data, size);
}

void FuzzVoxFile(const uint8_t* data, size_t size)
{
  FuzzFileByExtension("input.vox", data, size);
}

void FuzzPeakFile(const uint8_t* data, size_t size)
{
  if (size < size_t(kPeakTrailerSize))
    return;
  // The data on its own, as the level table reads it.
  const char* bytes = reinterpret_cast<const char*>(data);
  const char* trailerBytes = bytes + size - kPeakTrailerSize;
  TPeakFileTrailer::IsIntact(trailerBytes);
  const TPeakFileTrailer trailer = TPeakFileTrailer::Parse(trailerBytes);
  QVector<TPeakLevel> levels;
  QVector<float> maxima;
  if (ParsePeakFileLevels(trailer, bytes, int64_t(size) - kPeakTrailerSize, levels, maxima))
    ReadPeakLevels(trailer, levels, maxima);

  // The same bytes as the peak file beside an audio file, with the trailer
  // made to match that file as a crafted one would be.
  TAudioFile& audio = PeakTestAudio();
  QByteArray crafted = FuzzBytes(data, size);
  char* t = crafted.data() + crafted.size() - kPeakTrailerSize;
  qToLittleEndian<uint64_t>(uint64_t(audio.GetModificationTime().toSecsSinceEpoch()),
                            t + TPeakFileTrailer::kTimeOffset);
  qToLittleEndian<int32_t>(audio.GetChannelCount(), t + TPeakFileTrailer::kChannelsOffset);
  qToLittleEndian<int64_t>(audio.GetFrameCount(), t + TPeakFileTrailer::kFramesOffset);
  qToLittleEndian<int32_t>(kPeakFormatVersion, t + TPeakFileTrailer::kVersionOffset);
  SealPeakFileTrailer(t);
  ReleasePeakSlots(audio, false);
  TFile::SaveFile(GetPeakFileName(EPeakFileKind::kAudioFile, audio.GetFileName(), false), crafted);
  if (audio.OpenPeakFile(EPeakFileKind::kAudioFile, false) == 1) {
    const TPeakSlot& slot = audio.GetPeakSlot(0);
    TPeakFileTrailer own;
    own.channels = audio.GetChannelCount();
    ReadPeakLevels(own, slot.GetLevels(), slot.GetMaxima());
  }
  ReleasePeakSlots(audio, false);
}

void FuzzMarkerFile(const uint8_t* data, size_t size)
{
  TConfig config(QString::fromLatin1(TMarkerCompanionFile::kConfigName), 1);
  if (!config.BuildFromTextBlock(FuzzBytes(data, size)))
    return;
  TWaveMarkerSequence markers;
  TMarkerCompanionFile::ReadConfig(config, markers);
  markers.Validate(nullptr, true);
  markers.GetAudioRegions(-1, -1, kMaxReadMarkerPosition, -1);
  TMarkerCompanionFile::BuildSamplerInfo(markers, nullptr, -1, -2, 1.0f);
  TMarkerCompanionFile::BuildSamplerInfo(markers, nullptr, 0, kMaxReadMarkerPosition, 3.0f);
  // What was read writes a chunk that reads again.
  if (const std::unique_ptr<Riff::Chunk> chunk = TMarkerCompanionFile::BuildChunk(markers, 1.0)) {
    TWaveMarkerSequence again;
    if (!TMarkerCompanionFile::ReadChunk(*chunk, again))
      FuzzCheckFailed("a marker chunk written from read markers does not read");
  }
}

QString FuzzViewSettingsAudioFile()
{
  static const QString path = [] {
    const QString name = FuzzInputFile(QStringLiteral("view.wav"), QByteArray(4000, '\x11'));
    QFile file(name);
    if (!file.open(QIODevice::ReadWrite) ||
        !file.setFileTime(QDateTime::fromSecsSinceEpoch(1700000000), QFileDevice::FileModificationTime))
      FuzzCheckFailed("cannot date the audio file of view settings");
    return name;
  }();
  return path;
}

void FuzzViewSettingsFile(const uint8_t* data, size_t size)
{
  const TFileName audio(FuzzViewSettingsAudioFile());
  if (!TTestEnvironment::WriteFile(TViewSettingsCompanionFile::CompanionName(audio, false).qString(),
                                   SealedTaggedStream(data, size)))
    FuzzCheckFailed("cannot write the companion file");
  const std::shared_ptr<TWaveMemento> memento = TViewSettingsCompanionFile::Read(audio, false);
  if (!memento)
    return;
  // What the view reads of it.
  TWaveViewMemento layout;
  if (const auto* stored = dynamic_cast<const TStoredViewMemento*>(memento->SubWindowMemento().get()))
    stored->ReadInto(layout);
  for (const TMementoViewSnapshot& item : memento->m_snapshots) {
    TWaveViewSnapshot snapshot{TWaveControlSnapshot()};
    item.ReadInto(snapshot);
  }
}

void FuzzHeaderlessSettings(const uint8_t* data, size_t size)
{
  static const QString raw = FuzzInputFile("headerless.raw", QByteArray(4000, '\x11'));
  TSpecialAudioFileConfig settings;
  if (!settings.FromBytes(SealedTaggedStream(data, size)))
    return;
  settings.mode = TSpecialAudioFileConfig::kModeAlways;
  if (const std::unique_ptr<TAudioFile> file = OpenAudio(raw, &settings))
    ReadEdges(*file);
}

void FuzzFormatPreset(const uint8_t* data, size_t size)
{
  TAudioFileFormatConfig preset;
  if (!preset.FromBytes(SealedTaggedStream(data, size)))
    return;
  TAudioFileFormatConfig again;
  if (!again.FromBytes(preset.ToBytes()))
    FuzzCheckFailed("a format preset written from a read one does not read");
}

void FuzzTemplate(const uint8_t* data, size_t size)
{
  const QString path = FuzzInputFile("input.aft", SealedTaggedStream(data, size));
  TWaveTemplate read;
  if (!read.ReadTemplateFile(TFileName(path)))
    return;
  const TFileName copy(path + ".copy.aft");
  TWaveTemplate again;
  if (read.WriteTemplateFile(copy) && !again.ReadTemplateFile(copy))
    FuzzCheckFailed("a template written from a read one does not read");
}

void FuzzAudioFileLog(const uint8_t* data, size_t size)
{
  // A log left by a crash: read at start, recordings offered and declined.
  // Deleting is safe here: the program's own folders lie in the sandbox.
  const TFileName log = GetAudioFileLogName();
  TFile::EnsurePath(log);
  TFile::SaveFile(log, SealedTaggedStream(data, size));
  InitAudioFileLog();
  SetLostRecordingHandlers({[](const TFileName&, const QString&) { return kDiscardRecording; },
                            [](const TFileName&, const TSamplePattern&) { return false; }});
  RecoverLostRecordedFiles();
  SetLostRecordingHandlers({});
  ExitAudioFileLog();
}

void FuzzLostRecording(const uint8_t* data, size_t size)
{
  // Put right, the take is put right for good: a second repair changes
  // nothing; then it is read as any audio file.
  const TFileName take(FuzzInputFile("take.wav", data, size));
  if (!RepairRecordedWaveSizes(take))
    return;
  const QByteArray repaired = TFile::LoadFileBA(take);
  if (!RepairRecordedWaveSizes(take) || TFile::LoadFileBA(take) != repaired)
    FuzzCheckFailed("a second repair of a lost recording changed it");
  FuzzAudioFile(reinterpret_cast<const uint8_t*>(repaired.constData()), size_t(repaired.size()));
}

void FuzzFileNameRules(const uint8_t* data, size_t size)
{
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, SealedTaggedStream(data, size));
  if (!stream.IsValid())
    return;
  TAudioFileNameUnionParser parser;
  if (!parser.RestoreState(stream))
    return;
  const TFileNameList names(QList<TFileName>{
      TFileName("/a/Take-L.wav"), TFileName("/a/Take-R.wav"), TFileName("/a/Song_left.aif"),
      TFileName("/a/Song_right.aif"), TFileName("/a/x.1.wav"), TFileName("/a/x.2.wav"), TFileName("/a/.L"),
      TFileName("/a/L"), TFileName("/a/R.wav"), TFileName(QString(300, QLatin1Char('L')) + ".wav")});
  parser.GroupFileNames(names, true);
  parser.UnionOfFileNames(names, false);
}
