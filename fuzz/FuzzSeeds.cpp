/*
 * Builds the starting inputs for the fuzzed readers by driving the program's own writers, the sox
 * tool and hand-written bytes. MakeFuzzSeeds points a file-wide pointer at its local list and runs
 * the seed functions one after another; these hand a reader name, a title and bytes to Put, which
 * appends them. Many writers produce files, so their output goes through a scratch folder under a
 * few fixed names and is read back before the next writer reuses the name. Several steps also fill
 * program-wide state, such as settings, plug-in tables and preset banks, and some of them empty it
 * again afterwards. Most helpers answer a failure with an empty array and a line on stderr instead
 * of stopping the run.
 */
#include "fuzz/FuzzSeeds.h"
#include "engine/analysis/TAutoSplitConfig.h"
#include "engine/analysis/TGlobalAnalysisConfig.h"
#include "engine/analysis/TMontageMetaNormalizerConfig.h"
#include "engine/cd/devo/DevoCdTextPacks.h"
#include "engine/cd/devo/DevoDdpImage.h"
#include "engine/cd/devo/tests/CdImageFixture.h"
#include "engine/cd/freedb/CddbProtocol.h"
#include "engine/offline/TGainConfig.h"
#include "engine/offline/TLevelEnvelopeConfig.h"
#include "engine/offline/TNormalizerConfig.h"
#include "engine/offline/TPitchBendConfig.h"
#include "engine/offline/TPitchCorrectionConfig.h"
#include "engine/offline/TSilenceConfig.h"
#include "engine/offline/TTimeStretchConfig.h"
#include "engine/recording/TRecordConfig.h"
#include "engine/remote/DeviceMapFile.h"
#include "engine/remote/MidiDeviceEntries.h"
#include "engine/render/TNamingSchemeConfig.h"
#include "foundation/core/Identifiers.h"
#include "foundation/core/TTaggedStream.h"
#include "foundation/variables/TVariablesAndSnippets.h"
#include "model/libraries/flac/FlacPictures.h"
#include "model/montage/MontageMarkers.h"
#include "model/montage/MontageViewSnapshotList.h"
#include "model/montage/TMontage.h"
#include "model/podcast/PodcastFile.h"
#include "model/podcast/TPodcast.h"

#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzReaders.h"

#include "engine/devices/QuiloDeviceCache.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/loops/LoopToolPresets.h"
#include "engine/master/TAudioQueuePreset.h"
#include "engine/master/TMasterSectionPresetBank.h"
#include "engine/master/TPluginPreset.h"
#include "engine/meters/TOscilloscopeConfig.h"
#include "engine/plugins/host/PluginStateConfig.h"
#include "engine/plugins/host/TQbxOpcodes.h"
#include "engine/plugins/organize/PluginSettings.h"
#include "engine/plugins/organize/TPluginHistorian.h"
#include "engine/plugins/presets/FxFiles.h"
#include "engine/plugins/presets/PluginRemappingHistory.h"
#include "engine/plugins/qbx3/PresetFile.h"
#include "engine/plugins/scan/PluginCache.h"
#include "engine/processors/builtin/TLimiterOpcodes.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/files/FAttributes.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FSimpleArchive.h"
#include "foundation/base/files/FXmlArchive.h"
#include "foundation/base/host/FDefaultPool.h"
#include "foundation/base/host/FMessage.h"
#include "foundation/base/objects/CmLinkedList.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TConfig.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/network/NMessenger.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "framework/appkit/TFileHistorian.h"
#include "framework/appkit/TWindowLayoutConfig.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/appkit/TMainWindow.h"
#include "gui/filebrowser/TFileInfoCache.h"
#include "gui/render/RememberedFieldSettings.h"
#include "gui/render/RenderControlHelpers.h"
#include "gui/ribbon/TRibbonControl.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/variables/TTextVariableConfig.h"
#include "gui/viewbase/TMontageViewOptions.h"
#include "gui/waveview/AudioRangeMimeData.h"
#include "gui/waveview/StyleFiles.h"
#include "gui/waveview/TWaveControlSnapshot.h"
#include "gui/waveview/TWaveStyle.h"
#include "gui/waveview/TWaveViewMemento.h"
#include "model/audio/SampleConversion.h"
#include "model/audio/TAudioClipEnvelopeConfig.h"
#include "model/audio/TAudioRegion.h"
#include "model/audio/TPluginState.h"
#include "model/cd/CueSheetWriting.h"
#include "model/cd/TDataCdProject.h"
#include "model/codecs/AacFormat.h"
#include "model/codecs/FlacFormat.h"
#include "model/codecs/Mp2Format.h"
#include "model/codecs/Mp3Format.h"
#include "model/codecs/MsAdpcmFormat.h"
#include "model/codecs/OggFormat.h"
#include "model/codecs/VoxFormat.h"
#include "model/codecs/WavPackFormat.h"
#include "model/document/TMarkerCompanionFile.h"
#include "model/document/TSafeAudioFileWriter.h"
#include "model/document/TSamplePatternConfig.h"
#include "model/document/TViewSettingsCompanionFile.h"
#include "model/document/TWaveMemento.h"
#include "model/document/TWaveTemplate.h"
#include "model/file/EAudioFileType.h"
#include "model/file/HeaderlessAudioFileConfig.h"
#include "model/file/IAudioFileFormat.h"
#include "model/file/PeakFileFormat.h"
#include "model/file/TAudioFile.h"
#include "model/file/TAudioFileLog.h"
#include "model/file/TAudioFileNameUnionParser.h"
#include "model/file/TFileProperties.h"
#include "model/file/TPeakFileBuilder.h"
#include "model/formats/BextChunk.h"
#include "model/formats/CartChunk.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/Mp2EncoderSettings.h"
#include "model/formats/Mp3EncoderSettings.h"
#include "model/formats/ParisFormat.h"
#include "model/formats/RecentAudioFileFormats.h"
#include "model/formats/RiffMetadata.h"
#include "model/formats/Sd2Format.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/formats/TMultiAudioFileFormatConfig.h"
#include "model/formats/TPseudoConfig.h"
#include "model/formats/TextExcelFormat.h"
#include "model/libraries/aac/TAacEncoderSettings.h"
#include "model/metadata/riff/RiffMarkers.h"
#include "model/metadata/tags/Mp4Tags.h"
#include "model/metadata/tags/TId3Tag.h"
#include "model/metadata/tags/TId3v1Tag.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TClip.h"
#include "model/montage/TPluginSlot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Points at the list inside MakeFuzzSeeds while that function runs and is null otherwise. Put uses
// it without a test, so a seed function may run only when called, directly or through another seed
// function, from MakeFuzzSeeds.
std::vector<TFuzzSeed>* s_seeds = nullptr;

// An empty seed is kept: the seed test names it as a writer that failed.
void Put(const char* reader, const QString& title, const QByteArray& bytes)
{
  // Nothing is filtered or sorted here: the order of the calls is the order of the result. Some
  // callers test a writer's success before they call Put; there a failure leaves no seed at all,
  // not an empty one.
  s_seeds->push_back({reader, title, bytes});
}

// Gives a path in the shared scratch folder and creates the folder, but not the file. Nothing here
// empties the folder, so a name used before still refers to the old file. Callers that reuse a
// name therefore overwrite or remove it first and read their result back before the next use.
QString Scratch(const QString& title)
{
  // The folder's path is worked out once, at the first call, and stays the same for the whole
  // process.
  static const QString folder = QDir::tempPath() + QStringLiteral("/seeds");
  QDir().mkpath(folder);
  return folder + QLatin1Char('/') + title;
}

// One plain marker, a region from 20 to 60 and a loop from 30 to 50 nested inside it. All
// positions lie at 60 or below, so they fit the 200-frame files that are saved with these markers.
// The sequence is built anew at each call and returned by value, so a caller cannot disturb
// another's copy.
TWaveMarkerSequence SomeMarkers()
{
  // The markers are not inserted in order of position: the region's end at 60 comes before the
  // loop's start at 30, and InsertSorted finds the place. It takes over the marker it is given.
  TWaveMarkerSequence markers;
  markers.InsertSorted(std::make_unique<TMarker>("Intro", "first", 10));
  markers.InsertSorted(std::make_unique<TMarker>("r", "", 20, kMarkerRegionStart));
  markers.InsertSorted(std::make_unique<TMarker>("r", "", 60, kMarkerRegionEnd));
  markers.InsertSorted(std::make_unique<TMarker>("in", "", 30, kMarkerLoopStart));
  markers.InsertSorted(std::make_unique<TMarker>("out", "", 50, kMarkerLoopEnd, 0, 3));
  // This runs after the last insert, when both ends of the region and of the loop are present; a
  // call between the inserts would see a start without its end.
  markers.RebuildRanges();
  return markers;
}

// A short file of the pattern in the type, with markers and a sampler
// record where the format keeps them.
QByteArray AudioFile(int type, const TSamplePattern& pattern, int frames)
{
  // Types other than Au and Aiff share the name seed.wav, the Paris files among them; the type in
  // the request decides the format, not this ending. The next call with the same ending overwrites
  // the file, which is why its bytes are returned and not its path.
  const QString path = Scratch(QStringLiteral("seed.%1").arg(type == kFileTypeAu     ? "au"
                                                             : type == kFileTypeAiff ? "aif"
                                                                                     : "wav"));
  // The markers reach the writer in two forms, as a chunk in this list and as the sampler record
  // below. Both are local objects passed by address, so they have to outlive the call of
  // CreateForWriting.
  TMetaDataChunkList chunks;
  chunks.Append(TMarkerCompanionFile::BuildChunk(SomeMarkers(), 1.0));
  auto sampler = TMarkerCompanionFile::BuildSamplerInfo(SomeMarkers(), nullptr);
  TAudioFileCreateRequest request;
  request.type = request.formatId = type;
  request.writeMetadata = true;
  int64_t written = 0;
  try {
    // The steps depend on their order: the file is created with its header, opened again, filled
    // at the data offset the header left, and finished when the number of bytes is known. An
    // exception in one of them ends in the handler below, which turns it into an empty result.
    std::unique_ptr<TAudioFile> file(
        TAudioFile::CreateForWriting(TFileName(path), request, pattern, &chunks, {}, written, &sampler));
    file->OpenFile(EAudioFileKind::kUnset, TFileName(path), 0x8);
    const int channels = pattern.GetChannelCount();
    // The samples are planar, one vector for each channel. The vectors get their full size here
    // and do not grow later, so the addresses collected in the loop below stay valid until the
    // conversion. Channel c runs at c + 1 times the base step, so swapped channels show: at frame
    // 10 channel 0 holds 0.7 * sin(0.5), about 0.34, and channel 1 holds 0.7 * sin(1.0), about
    // 0.59.
    std::vector<std::vector<float>> samples(static_cast<size_t>(channels),
                                            std::vector<float>(static_cast<size_t>(frames)));
    std::vector<const float*> pointers;
    for (int c = 0; c < channels; ++c) {
      for (int i = 0; i < frames; ++i)
        samples[size_t(c)][size_t(i)] = float(0.7 * std::sin(0.05 * (c + 1) * i));
      pointers.push_back(samples[size_t(c)].data());
    }
    // The interleaved buffer has exactly the size the conversion fills: 40 frames of 24-bit
    // stereo, at 3 bytes a sample, take 40 * 6 = 240 bytes. The same size goes to FinishHeader, so
    // the header and the data agree.
    QByteArray bytes(frames * pattern.GetBytesPerFrame(), '\0');
    ConvertFromFloat(pointers.data(), -1, 0, channels, frames, bytes.data(), 0, pattern.GetFormatCode());
    file->GetFile()->WriteAt(file->GetDataOffset(), bytes.constData(), bytes.size());
    // The header is completed last, with the length in bytes and in frames, because the data
    // before it was written straight into the file and not through a call that counts frames.
    file->FinishHeader(bytes.size(), frames);
  } catch (...) {
    // The empty result still passes through the caller's Put, so the failed type stays visible by
    // its title in the list of seeds.
    std::fprintf(stderr, "cannot write an audio seed of type %d\n", type);
    return {};
  }
  // The file object belongs to the try block and is destroyed at its end, so it has let go of the
  // file before the bytes are read back here.
  return TTestEnvironment::ReadFile(path);
}

// A sine of the pattern's channels, as a save's source reads it.
TSafeAudioFileWriter::TSource Sine(int channels, int frames)
{
  // The position lives behind a shared pointer, so copies of the returned callable go on from one
  // common place instead of each starting at 0. It also lets the lambda advance the position
  // without being mutable.
  auto position = std::make_shared<int64_t>(0);
  return [position, channels, frames](float* const* buffers, int64_t count) -> int64_t {
    // The last block is cut to what is left, and then the count becomes 0, which tells the reader
    // that the source has ended. With 300 frames asked for in blocks of 256, the calls return 256,
    // 44 and 0.
    count = std::min<int64_t>(count, frames - *position);
    // The phase is taken from the position in the whole signal, not in the block, so the wave has
    // no jump where two blocks meet. The position moves on after the loop over the channels; moved
    // inside it, the second channel would start one block late.
    for (int c = 0; c < channels; ++c)
      for (int64_t i = 0; i < count; ++i)
        buffers[c][i] = float(0.6 * std::sin(double(*position + i) * (0.05 + 0.01 * c)));
    *position += count;
    return count;
  };
}

// A file as the program saves it: through the safe writer, in the type and
// pattern, with the metadata blob and the markers where the type keeps them.
// The settings of the encoders that need them, as their dialogs make them.
QByteArray EncoderSettings(int type)
{
  // FLAC and Ogg settings are stored as the raw bytes of the default-constructed struct, so the
  // block follows the struct's layout in this build. The MP2, MP3 and AAC settings have a ToBlock
  // of their own and must go through it.
  if (type == kFlacTypeCode) {
    const TFlacEncoderSettings settings;
    return QByteArray(reinterpret_cast<const char*>(&settings), sizeof settings);
  }
  if (type == kOggTypeCode) {
    const TOggEncoderSettings settings;
    return QByteArray(reinterpret_cast<const char*>(&settings), sizeof settings);
  }
  if (type == kMp2TypeCode)
    return TMp2EncoderSettings().ToBlock();
  if (type == kMp3TypeCode)
    return TMp3EncoderSettings().ToBlock();
  if (type == kAacTypeCode)
    return TAacEncoderSettings().ToBlock();
  // The remaining types need no settings block; SavedFile then passes an empty one on.
  return {};
}

// Fills one write request, lets the safe writer pull the samples from Sine, and reads the finished
// file back. The type decides the format; the extension merely names the file, so calls with the
// same extension share one path. An empty metadata blob, null markers and empty encoder settings
// each stand for "not given". A refused write gives an empty array.
QByteArray SavedFile(int type, const char* extension, const TSamplePattern& pattern, int frames,
                     const QByteArray& metadata = {}, const TWaveMarkerSequence* markers = nullptr,
                     const QByteArray& encoderSettings = {})
{
  const QString path = Scratch(QStringLiteral("saved.%1").arg(QLatin1String(extension)));
  // The file of the previous call with this extension is removed, so that the save starts without
  // an existing destination and nothing of the earlier seed can be read back.
  QFile::remove(path);
  TAudioWriteRequest request;
  request.destination = TFileName(path);
  request.format.type = request.format.formatId = type;
  // A block passed by the caller wins over the default one for the type. The AAC seeds for other
  // containers depend on this, as the container is part of that block.
  request.format.encoderSettings = encoderSettings.isEmpty() ? EncoderSettings(type) : encoderSettings;
  // The blob alone switches the metadata on: the flag, the blob and the mode below have to agree,
  // so the three are derived from the same test.
  request.format.writeMetadata = !metadata.isEmpty();
  request.format.metadata = metadata;
  request.metadataMode = metadata.isEmpty() ? 0 : 3;
  request.pattern = pattern;
  request.frames = frames;
  // The request gets its own copy of the markers, so the caller's sequence need not outlive this
  // call. The sampler record is built from the same markers, so that the loop in it matches the
  // one in the marker list.
  if (markers) {
    request.markers = std::make_shared<TWaveMarkerSequence>(*markers);
    request.samplerInfo = TMarkerCompanionFile::BuildSamplerInfo(*markers, nullptr);
  }
  if (const auto saved = TSafeAudioFileWriter::Write(request, Sine(pattern.GetChannelCount(), frames));
      !saved) {
    std::fprintf(stderr, "cannot save an audio seed of type %d: %s\n", type, qPrintable(saved.Error().text));
    return {};
  }
  return TTestEnvironment::ReadFile(path);
}

// A frame is a ten-byte header and the payload: four letters, the size, two flag bytes of 0. The
// size counts the payload alone and is plain big-endian, as version 2.3 has it, not the seven-bit
// form of the tag's own header. The title frame with 6 payload bytes has the size 00 00 00 06 and
// is 16 bytes long. The id must have at least four characters, as four are copied without a look
// at its end.
QByteArray Id3v2Frame(const char* id, const QByteArray& payload)
{
  char size[4];
  qToBigEndian<quint32>(quint32(payload.size()), size);
  return QByteArray(id, 4) + QByteArray(size, 4) + QByteArray(2, '\0') + payload;
}

// An ID3v2.3 tag with text, comment, user text, ISRC and picture frames.
QByteArray OwnId3v2Tag()
{
  // The payloads hold zero bytes, as the encoding mark at the front and as separators, so each
  // literal is given with its length; without it the array would end at the first zero. A changed
  // text needs a changed length. TIT3 is the one text frame in UTF-16 with a byte order mark,
  // where the others start with encoding 0.
  QByteArray frames = Id3v2Frame("TIT2", QByteArray("\0Title", 6)) +
                      Id3v2Frame("TPE1", QByteArray("\0Artist", 7)) +
                      Id3v2Frame("TSRC", QByteArray("\0DEA123456789", 13)) +
                      Id3v2Frame("TXXX", QByteArray("\0key\0value", 10)) +
                      Id3v2Frame("COMM", QByteArray("\0engshort\0a comment", 20)) +
                      Id3v2Frame("TIT3", QByteArray("\1\xFF\xFEs\0u\0b\0", 9)) +
                      Id3v2Frame("APIC", QByteArray("\0image/png\0\3\0\x89PNG", 17));
  QByteArray header("ID3\3\0\0", 6);
  // The tag's size leaves out the ten header bytes and is stored in four bytes of seven bits each,
  // so that no size byte has its top bit set and looks like the start of an MPEG frame. The frames
  // here come to 152 bytes: 152 >> 7 is 1 and 152 & 0x7F is 24, which gives 00 00 01 18.
  const quint32 size = quint32(frames.size());
  for (int shift : {21, 14, 7, 0})
    header += char((size >> shift) & 0x7F);
  return header + frames;
}

// Clear comes first because it resets the whole tag; the fields not set below, such as the album,
// keep that cleared state. The widths passed to SetFieldText are those of the ID3v1 fields, 30
// characters for title and artist and 4 for the year.
QByteArray OwnId3v1Tag()
{
  TId3v1Tag tag;
  tag.Clear();
  TId3v1Tag::SetFieldText(QStringLiteral("Title"), tag.title, 30);
  TId3v1Tag::SetFieldText(QStringLiteral("Artist"), tag.artist, 30);
  TId3v1Tag::SetFieldText(QStringLiteral("1999"), tag.year, 4);
  tag.genre = 17;
  return tag.ToBytes();
}

// A WAVE file around a codec's format record and data, as other programs
// write codec data inside WAVE.
QByteArray WaveAround(const QByteArray& format, const QByteArray& data, quint32 frames)
{
  // The fact chunk carries the number of frames, which cannot be worked out from the size of
  // compressed data as it can for PCM.
  return TWaveFileBuilder().FormatRecord(format).Fact(frames).Data(data).Bytes();
}

// The data of a codec's own writer inside a WAVE file with the codec's
// format record, as other programs store that codec.
QByteArray CodecInsideWave(int type, const TSamplePattern& pattern, int frames)
{
  // The codec's table entry supplies the function that makes the format record. A type that is not
  // in the table, or has no such function, gives an empty seed.
  const FIO_TFormatInfo* format = FindFioFormat(type);
  if (!format || !format->waveFormat)
    return {};
  TFileProperties properties;
  properties.channels = pattern.GetChannelCount();
  properties.sampleRate = pattern.GetSampleRate();
  properties.bitsPerSample = 16;
  // The record comes back as raw memory that this function has to hand to FioRelease. It may be
  // null, which also ends in an empty seed.
  void* record = format->waveFormat(&properties);
  if (!record)
    return {};
  // The length is read from the record itself: 18 fixed bytes, plus the count of extra bytes
  // stored at offset 16. A codec with 32 extra bytes gives a record of 50 bytes. The array makes a
  // copy, so the record can be released right after.
  const QByteArray fmt(static_cast<const char*>(record),
                       18 + qFromLittleEndian<quint16>(static_cast<const uchar*>(record) + 16));
  FioRelease(record);
  return WaveAround(fmt, SavedFile(type, "adpcm", pattern, frames), quint32(frames));
}

// Lays out the extended WAVE format record: tag at 0, channels at 2, rate at 4, bytes per second
// at 8, block size at 12, bits at 14, the number of extra bytes at 16, and then those bytes. The
// writes are little-endian on any machine. With the 12 extra bytes of the MP3 seed the record is
// 30 bytes long.
QByteArray FormatRecord(quint16 tag, quint16 channels, quint32 rate, quint32 bytesPerSecond, quint16 align,
                        quint16 bits, const QByteArray& extra)
{
  QByteArray record(18, '\0');
  char* at = record.data();
  qToLittleEndian<quint16>(tag, at);
  qToLittleEndian<quint16>(channels, at + 2);
  qToLittleEndian<quint32>(rate, at + 4);
  qToLittleEndian<quint32>(bytesPerSecond, at + 8);
  qToLittleEndian<quint16>(align, at + 12);
  qToLittleEndian<quint16>(bits, at + 14);
  qToLittleEndian<quint16>(quint16(extra.size()), at + 16);
  return record + extra;
}

// MPEG-1 frames of layer 2 or 3 at 44.1 kHz, 128 kbit/s, silent.
QByteArray MpegFrames(int layer, int count)
{
  // A layer other than 3 gets the layer 2 header, so callers must pass 2 or 3.
  const QByteArray header =
      layer == 3 ? QByteArray("\xFF\xFB\x90\x64", 4) : QByteArray("\xFF\xFD\x80\x04", 4);
  // A frame holds 1152 samples, so its length is 144 * 128000 / 44100 = 417.96, cut to 417 without
  // a padding byte. The same length serves both layers, and the four header bytes are part of it.
  const int length = 417;
  QByteArray frames;
  for (int i = 0; i < count; ++i)
    frames += header + QByteArray(length - 4, '\0');
  return frames;
}

// Collects plain audio files from four sources: the program's own writer, damaged recordings,
// bytes put together by hand, and sox. The sox part stands last because the function returns early
// when the tool is missing; a seed added behind that point would be lost on such a machine.
void AudioFiles()
{
  const int32_t codes[] = {kFormatInt16LE,   kFormatInt24LE, kFormatInt32LE, kFormatFloat32LE,
                           kFormatUnsigned8, kFormatUlaw8,   kFormatAlaw8,   kFormatInt20LE};
  // The counter runs on through the Wave, Aiff and Paris loops and so keeps their titles distinct:
  // 8 codes by 4 channel counts give own-0 to own-31 as .wav, the .aif files follow as 32 to 39
  // and the .paf files as 40 and 41.
  int n = 0;
  for (int32_t code : codes)
    for (int channels : {1, 2, 3, 6}) {
      const TSamplePattern pattern(code, channels, true, channels == 6 ? 48000 : 44100);
      Put("audio_file", QStringLiteral("own-%1.wav").arg(n++), AudioFile(kFileTypeWave, pattern, 40));
    }
  // Takes cut off by a crash: sizes of 0, or sizes of an earlier moment,
  // with part of a frame at the end.
  for (int channels : {1, 2, 8}) {
    const TSamplePattern pattern(kFormatInt24LE, channels, true, 96000);
    QByteArray take = AudioFile(kFileTypeWave, pattern, 40);
    // The offset of the data chunk's id. The chunk's size lies 4 bytes further on and its samples
    // 8 bytes further on. An empty array from a failed write has no such id and is skipped by the
    // test below.
    const int data = take.indexOf("data");
    if (data < 0)
      continue;
    // The copy is taken before the sizes are changed, so that each variant starts from the whole
    // file.
    QByteArray earlier = take;
    qToLittleEndian(quint32(0), take.data() + 4);
    qToLittleEndian(quint32(0), take.data() + data + 4);
    // The sizes claim 10 frames although 40 were written: for stereo 10 * 3 * 2 = 60 bytes. The
    // RIFF size below counts the file without its first 8 bytes, so it is the data offset plus 8
    // plus 60, less 8. Both headers must tell the same earlier moment.
    qToLittleEndian(quint32(10 * 3 * channels), earlier.data() + data + 4);
    qToLittleEndian(quint32(data + 8 + 10 * 3 * channels - 8), earlier.data() + 4);
    // A 24-bit frame takes 3 bytes a channel, so one added byte a channel is a third of a frame.
    // The second variant adds 2 bytes, which is less than a frame even in mono.
    Put("lost_recording", QStringLiteral("cut-%1.wav").arg(channels), take + QByteArray(channels, '\x7f'));
    Put("lost_recording", QStringLiteral("kept-%1.wav").arg(channels), earlier + QByteArray(2, '\x01'));
  }
  for (int channels : {1, 2})
    Put("audio_file", QStringLiteral("own-%1.au").arg(channels),
        AudioFile(kFileTypeAu, TSamplePattern(kFormatInt16BE, channels, true, 8000), 40));
  for (int32_t code : {kFormatInt16BE, kFormatInt24BE, kFormatFloat32BE, kFormatSigned8})
    for (int channels : {1, 2})
      Put("audio_file", QStringLiteral("own-%1.aif").arg(n++),
          AudioFile(kFileTypeAiff, TSamplePattern(code, channels, true, 44100), 40));
  for (int32_t code : {kFormatInt16LE, kFormatInt16BE})
    Put("audio_file", QStringLiteral("own-%1.paf").arg(n++),
        AudioFile(kParisTypeCode, TSamplePattern(code, 2, true, 44100), 40));
  {
    // Packed 24-bit stereo: one run and a partial one.
    QByteArray paris(2048, '\0');
    // The header is a block of 2048 bytes with a few fields set and the rest 0; the sample bytes
    // begin right behind it. The replacement has the length it replaces, so the fields keep their
    // offsets.
    paris.replace(0, 4, "fap ");
    paris[8] = 1;
    paris[12] = char(0x44);
    paris[13] = char(0xAC);
    paris[16] = 1;
    paris[20] = 2;
    Put("audio_file", QStringLiteral("packed.paf"), paris + QByteArray(102, '\x21'));
  }

  Put("text_audio_file", QStringLiteral("odd-stereo.txt"), "CHANNELS:\t2\r\n1\t-1\r\n2\t-2\r\n");
  Put("text_audio_file", QStringLiteral("float.txt"),
      "BITSPERSAMPLE:\t-32\r\nCHANNELS:\t1\r\nSAMPLERATE:\t8000\r\n0.5\r\n-0.25;x\r\n1.5e3\r\n");
  // The two ends of the 8-bit range, a line with several fields of which one runs into a letter,
  // and a last line without a line end.
  Put("text_audio_file", QStringLiteral("8-bit.txt"), "BITSPERSAMPLE:\t8\r\n-128\r\n127 12x 3\r\n4");

  // Layer II frames (192 kbit/s, 44.1 kHz), behind an ID3v2 tag and before an
  // ID3v1 tag, and a Layer III header where a Layer II one is expected.
  const QByteArray frame = QByteArray("\xFF\xFD\xA0\x00", 4) + QByteArray(622, '\x5A');
  // The last header byte, 0x0A, gives the size of the tag's body and has to match the 10 letters
  // that follow, or a reader would skip to the wrong place. The audio frame above is 4 + 622 = 626
  // bytes, from 144 * 192000 / 44100 = 626.9 cut down. The closing tag is "TAG" and 125 bytes, the
  // fixed 128 of ID3v1.
  const QByteArray id3 = QByteArray("ID3\x03\x00\x00\x00\x00\x00\x0A", 10) + QByteArray(10, 't');
  Put("mpeg_audio_file", QStringLiteral("frames.mp2"), frame + frame + frame);
  Put("mpeg_audio_file", QStringLiteral("tagged.mp2"), id3 + frame + frame + "TAG" + QByteArray(125, 'v'));
  Put("mpeg_audio_file", QStringLiteral("odd-layer3.mp2"), QByteArray("\xFF\xFB\x90\x00", 4) + frame);
  // Layer III (128 kbit/s, 44.1 kHz) the same ways, and only tags.
  const QByteArray frame3 = QByteArray("\xFF\xFB\x90\x00", 4) + QByteArray(413, '\x5A');
  // Two ID3v2 tags stand one behind the other, so a reader that skips just one of them finds a
  // second tag where it expects a frame.
  Put("mp3_file", QStringLiteral("odd-tagged.mp3"),
      id3 + id3 + frame3 + frame3 + "TAG" + QByteArray(125, 'v'));
  Put("mp3_file", QStringLiteral("odd-only-tags.mp3"), id3 + "TAG" + QByteArray(125, 'v'));
  // The filler is made of 0xFF, the byte a frame header begins with, so a search for the next
  // frame meets 300 false starts before the real one.
  Put("mp3_file", QStringLiteral("odd-garbage-between.mp3"), frame3 + QByteArray(300, '\xFF') + frame3);

  // sox writes what other programs write: other header layouts and codecs.
  const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
  // A missing tool is no error: the run goes on with fewer seeds, and the list differs from one
  // machine to another.
  if (sox.isEmpty()) {
    std::fprintf(stderr, "sox is not installed: no sox seeds\n");
    return;
  }
  // The last entry of a form is the output name, whose extension tells sox the container; the
  // entries before it are the options for the encoding.
  const QStringList forms[] = {
      {"-b", "16", "-e", "signed-integer", "x.wav"},
      {"-b", "24", "-e", "signed-integer", "x.wav"},
      {"-b", "32", "-e", "floating-point", "x.wav"},
      {"-b", "64", "-e", "floating-point", "x.wav"},
      {"-b", "8", "-e", "u-law", "x.wav"},
      {"-b", "8", "-e", "a-law", "x.wav"},
      {"-b", "4", "-e", "ms-adpcm", "x.wav"},
      {"-b", "16", "-e", "signed-integer", "x.au"},
      {"-b", "8", "-e", "u-law", "x.au"},
      {"-b", "32", "-e", "floating-point", "x.au"},
      {"-b", "16", "-e", "signed-integer", "x.w64"},
      {"-b", "16", "-e", "signed-integer", "x.aif"},
      {"-b", "32", "-e", "floating-point", "x.aifc"},
  };
  int i = 0;
  for (const QStringList& form : forms) {
    const QString out = Scratch(form.last());
    // Several forms share a name, x.wav for example, so the previous output is removed before sox
    // runs.
    QFile::remove(out);
    // Even forms are mono and odd ones stereo. The option -n stands for an empty input, as the
    // sound comes from the synth effect.
    QStringList arguments = {"-n", "-r", "22050", "-c", i % 2 ? "2" : "1"};
    arguments += form.mid(0, form.size() - 1);
    // The position matters to sox: options in front of the output name describe that file, and the
    // words after it are the effect. 0.002 seconds at 22050 Hz are about 44 frames, which keeps
    // the seeds small.
    arguments << out << "synth"
              << "0.002"
              << "sine"
              << "440";
    QProcess process;
    process.start(sox, arguments);
    // A run that does not start, takes more than ten seconds or ends with an error adds no seed,
    // as a sox built without a codec is to be expected. The counter below moves on regardless, so
    // a title keeps its number whichever forms fail.
    if (process.waitForFinished(10000) && process.exitCode() == 0)
      Put("audio_file", QStringLiteral("sox-%1-%2").arg(i).arg(form.last()), TTestEnvironment::ReadFile(out));
    ++i;
  }
  // Ogg Vorbis at one, two and six channels, with a comment.
  for (const char* channels : {"1", "2", "6"}) {
    // One name serves the three runs; each result is read before the next run removes it. 0.05
    // seconds at 8000 Hz are 400 frames.
    const QString out = Scratch(QStringLiteral("x.ogg"));
    QFile::remove(out);
    QProcess process;
    process.start(sox, {"-n", "--comment", "TITLE=seed", "-r", "8000", "-c", channels, out, "synth", "0.05",
                        "sine", "440"});
    if (process.waitForFinished(10000) && process.exitCode() == 0)
      Put("ogg_vorbis_file", QStringLiteral("sox-%1.ogg").arg(channels), TTestEnvironment::ReadFile(out));
  }
}

// The formats known by their extension, each written by the program's own
// encoder, and codec data inside WAVE files.
void CodedFiles()
{
  // Big-endian patterns are used for this format, unlike the little-endian ones of the codecs
  // below.
  for (int channels : {1, 2}) {
    const TSamplePattern pattern(kFormatInt16BE, channels, true, 44100);
    Put("audio_file", QStringLiteral("own-%1.sd2").arg(channels),
        SavedFile(kSd2TypeCode, "sd2", pattern, 300));
    Put("audio_file", QStringLiteral("own-24-%1.sd2").arg(channels),
        SavedFile(kSd2TypeCode, "sd2", TSamplePattern(kFormatInt24BE, channels, true, 48000), 300));
  }
  // Both formats hold at most two channels here.
  for (int channels : {1, 2}) {
    const TSamplePattern pattern(kFormatInt16LE, channels, true, 44100);
    Put("flac_file", QStringLiteral("own-%1.flac").arg(channels),
        SavedFile(kFlacTypeCode, "flac", pattern, 2000));
    Put("wavpack_file", QStringLiteral("own-%1.wv").arg(channels),
        SavedFile(kWavPackTypeCode, "wv", pattern, 2000));
  }
  for (int channels : {1, 2})
    Put("ogg_vorbis_file", QStringLiteral("own-%1.ogg").arg(channels),
        SavedFile(kOggTypeCode, "ogg", TSamplePattern(kFormatInt16LE, channels, true, 44100), 2000));
  Put("flac_file", QStringLiteral("own-24.flac"),
      SavedFile(kFlacTypeCode, "flac", TSamplePattern(kFormatInt24LE, 2, true, 96000), 2000));
  Put("wavpack_file", QStringLiteral("own-float.wv"),
      SavedFile(kWavPackTypeCode, "wv", TSamplePattern(kFormatFloat32LE, 2, true, 48000), 2000));
  for (int channels : {1, 2}) {
    // This pattern is for the ADPCM and the text seeds, 8000 Hz in mono and 22050 Hz in stereo.
    // The two MPEG seeds build their own pattern and stay at 44.1 kHz.
    const TSamplePattern pattern(kFormatInt16LE, channels, true, channels == 1 ? 8000 : 22050);
    // An MPEG frame of these layers holds 1152 samples here, so 3000 frames of sound fill two of
    // them (2304) and start a third that is not full.
    Put("mpeg_audio_file", QStringLiteral("own-%1.mp2").arg(channels),
        SavedFile(kMp2TypeCode, "mp2", TSamplePattern(kFormatInt16LE, channels, true, 44100), 3000));
    Put("mp3_file", QStringLiteral("own-%1.mp3").arg(channels),
        SavedFile(kMp3TypeCode, "mp3", TSamplePattern(kFormatInt16LE, channels, true, 44100), 3000));
    Put("audio_file", QStringLiteral("ms-adpcm-%1.wav").arg(channels),
        CodecInsideWave(kMsAdpcmTypeCode, pattern, 3000));
    Put("text_audio_file", QStringLiteral("own-%1.txt").arg(channels),
        SavedFile(kTextExcelTypeCode, "txt", pattern, 50));
  }
  // AAC in each container we write, MP4 with tags, and cut or tag-only files.
  for (int channels : {1, 2, 6})
    Put("aac_file", QStringLiteral("own-%1.m4a").arg(channels),
        SavedFile(kAacTypeCode, "m4a", TSamplePattern(kFormatInt16LE, channels, true, 44100), 3000,
                  RiffMetadata::BuildChunk(OwnId3v2Tag(), "id3 ")));
  for (const auto& [container, extension] :
       {std::pair{EAacContainer::k3gpp, "3gp"}, std::pair{EAacContainer::kAdts, "aac"},
        std::pair{EAacContainer::kLatm, "latm"}}) {
    // The container is the one setting changed; the block is passed to SavedFile explicitly,
    // because its fallback would bring the default container back. The empty metadata and the null
    // markers are there to reach that last parameter.
    TAacEncoderSettings settings;
    settings.container = container;
    Put("aac_file", QStringLiteral("own.%1").arg(QLatin1String(extension)),
        SavedFile(kAacTypeCode, extension, TSamplePattern(kFormatInt16LE, 2, true, 22050), 3000, {}, nullptr,
                  settings.ToBlock()));
  }
  // One saved file is kept for the cut seed below. Its first half keeps its start, so an MP4 box
  // that spans the cut still states a length beyond the end of the data.
  const QByteArray m4a = SavedFile(kAacTypeCode, "m4a", TSamplePattern(kFormatInt16LE, 2, true, 48000), 3000);
  Put("aac_file", QStringLiteral("odd-cut.m4a"), m4a.left(m4a.size() / 2));
  Put("aac_file", QStringLiteral("odd-only-tags.aac"), OwnId3v2Tag());
  Put("vox_file", QStringLiteral("own.vox"),
      SavedFile(kVoxTypeCode, "vox", TSamplePattern(kFormatInt16LE, 1, true, 8000), 3000));

  // Codec data inside WAVE: MPEG Layer III and Layer II, Dialogic ADPCM.
  const QByteArray mp3Extra("\1\0\2\0\0\0\xA1\1\1\0\x71\x05", 12);
  // The rate in the record is in bytes: 128000 bits a second are 16000 bytes. The six frames of
  // 1152 samples make 6912, the number that goes into the fact chunk.
  Put("audio_file", QStringLiteral("mp3-inside.wav"),
      WaveAround(FormatRecord(0x55, 2, 44100, 16000, 1, 0, mp3Extra), MpegFrames(3, 6), 6 * 1152));
  QByteArray mpegExtra(22, '\0');
  qToLittleEndian<quint16>(2, mpegExtra.data()); // layer II
  // This field of the extra bytes counts bits a second, whereas the general part of the record
  // counts bytes: 128000 here and 16000 there describe the same stream. The block size of 417 is
  // the length of one frame from MpegFrames.
  qToLittleEndian<quint32>(128000, mpegExtra.data() + 2);
  Put("audio_file", QStringLiteral("mp2-inside.wav"),
      WaveAround(FormatRecord(0x50, 2, 44100, 16000, 417, 0, mpegExtra), MpegFrames(2, 6), 6 * 1152));
  Put("audio_file", QStringLiteral("dialogic-inside.wav"),
      CodecInsideWave(kVoxTypeCode, TSamplePattern(kFormatInt16LE, 1, true, 8000), 3000));
}

// The metadata chunks on their own and inside saved WAVE files; the tags.
void Metadata()
{
  // The blob exists with and without the marker chunks. The full one is given to two readers, as
  // they take the same bytes along different ways.
  Put("riff_metadata", QStringLiteral("own.blob"), OwnMetadataBlob(true));
  Put("riff_metadata", QStringLiteral("no-markers.blob"), OwnMetadataBlob(false));
  Put("metadata_dialog", QStringLiteral("own.blob"), OwnMetadataBlob(true));
  Put("metadata_dialog", QStringLiteral("umid.txt"), QByteArray("0x060A2B340101010101010201"));
  {
    // A metadata preset as the metadata dialog stores it, with every chunk.
    TAudioFileFormatConfig wave;
    // The preset holds the address of the format, so the format is declared before it and outlives
    // it.
    TPseudoConfig preset(&wave, TPseudoConfig::EKind::kAttributes);
    preset.SetBlob(OwnMetadataBlob(true));
    Put("metadata_preset", QStringLiteral("own.dat"), preset.ToBytes());
    // The same preset is stored once more without its blob, so that the reader also meets a preset
    // that carries no metadata at all.
    preset.SetBlob(QByteArray());
    Put("metadata_preset", QStringLiteral("empty.dat"), preset.ToBytes());
  }
  {
    // A take the sequencer recorded, with its key data and ISRC.
    const QByteArray ixml = "<?xml version=\"1.0\"?><BWFXML><VANTORELL><ATTR_LIST>"
                            "<ATTR><NAME>GACProjectPath</NAME><VALUE>/tmp/song.prj</VALUE></ATTR>"
                            "<ATTR><NAME>GACAssetLength</NAME><VALUE>12.5</VALUE></ATTR>"
                            "<ATTR><NAME>GACAssetStartTime</NAME><VALUE>3.25</VALUE></ATTR>"
                            "</ATTR_LIST></VANTORELL></BWFXML>";
    const QByteArray axml = "<ebucore><dc:identifier>ISRC:USRC17607839</dc:identifier></ebucore>";
    // The 36 bytes are the fixed part of a sampler chunk. The root key stands at offset 12, and
    // the zeros around it mean, among other things, that no loops follow.
    QByteArray smpl(36, '\0');
    qToLittleEndian<quint32>(69, smpl.data() + 12);
    const QByteArray inst("\x45\xF6\x00\x10\x60\x05\x70", 7);
    Put("wave_metadata", QStringLiteral("linked.wav"),
        TWaveFileBuilder()
            .ChunksBeforeData(RawChunk("iXML", ixml) + RawChunk("axml", axml) + RawChunk("smpl", smpl) +
                              RawChunk("inst", inst))
            .Data(QByteArray(400, '\0'))
            .Bytes());
    Put("wave_metadata", QStringLiteral("plain.wav"), FuzzSmallWaveFile());
  }
  // The markers go into the nine files below through the save request. The blob is therefore made
  // without its marker chunks; with them the same markers would be handed to the writer twice.
  const TWaveMarkerSequence markers = SomeMarkers();
  for (int channels : {1, 2, 6}) {
    for (int32_t code : {kFormatInt16LE, kFormatInt24LE, kFormatFloat32LE}) {
      const TSamplePattern pattern(code, channels, true, 48000);
      Put("audio_file", QStringLiteral("metadata-%1-%2.wav").arg(code, 0, 16).arg(channels),
          SavedFile(kFileTypeWave, "wav", pattern, 200, OwnMetadataBlob(false), &markers));
    }
  }
  Put("id3_tags", QStringLiteral("v2.tag"), OwnId3v2Tag());
  Put("id3_tags", QStringLiteral("v1.tag"), OwnId3v1Tag());
  // Twenty bytes of filler separate the tags, so the second one has to be found from the end of
  // the data and not right behind the first.
  Put("id3_tags", QStringLiteral("both.tag"), OwnId3v2Tag() + QByteArray(20, 'x') + OwnId3v1Tag());
  // The tag is read and written again by the program, so this seed has the layout of its own
  // writer, not the hand-made one.
  Put("id3_tags", QStringLiteral("written.tag"), TId3Tag(OwnId3v2Tag()).ToBytes());
  // The tables are set up before the first conversion to atoms in this function.
  InitMp4AtomTables();
  Put("mp4_tags", QStringLiteral("own.atoms"), Mp4AtomBytes(Id3v2ToMp4Atoms(OwnId3v2Tag())));
  // A picture block with a description beyond ASCII, as a save writes it.
  FLAC__StreamMetadata_Picture picture{};
  // The struct borrows its memory: the type, the description and the image point into a literal
  // and into local arrays. Those arrays have to live until the comment is built, and the picture
  // must not be freed through libFLAC. The fields not set stay 0 from the empty braces.
  picture.type = FLAC__STREAM_METADATA_PICTURE_TYPE_FRONT_COVER;
  picture.mime_type = const_cast<char*>("image/png");
  QByteArray description = QString::fromUtf8("Vorderseite – ☃").toUtf8();
  picture.description = reinterpret_cast<FLAC__byte*>(description.data());
  picture.width = picture.height = 16;
  picture.depth = 24;
  QByteArray image = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'p');
  // The length is taken from the array, 8 signature bytes and 40 of filler, 48 in all. The
  // description needs no length, since a byte array ends with a zero as a C string does.
  picture.data_length = FLAC__uint32(image.size());
  picture.data = reinterpret_cast<FLAC__byte*>(image.data());
  // The comment has the form name=base64. The first "=" is the separator, as padding signs can
  // occur only at the end of the base64 text; what follows is decoded, so the seed holds the plain
  // picture block.
  const std::string comment = PictureCommentOf(picture);
  Put("flac_picture_comment", QStringLiteral("front.block"),
      QByteArray::fromBase64(QByteArray::fromStdString(comment.substr(comment.find('=') + 1))));
}

// Writes the peaks of a generated sine for one and for two channels, and reads the file back under
// the same scratch name both times.
void PeakFiles()
{
  for (int channels : {1, 2}) {
    const TFileName name(Scratch(QStringLiteral("seed.gpk")));
    {
      // The inner block ends the life of the builder and of the file before the result is read.
      // The builder is declared after the file it writes to and so is destroyed first.
      TFile file(name, TFile::kCreate);
      TPeakFileBuilder builder(nullptr);
      builder.SetChannelCount(channels);
      builder.SetOutputFile(&file);
      std::vector<float> samples(20000);
      for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(std::sin(0.01 * double(i)));
      // The round brackets ask for as many pointers as there are channels, all to the same
      // samples, so both channels of the stereo file show the same peaks.
      std::vector<const float*> pointers(size_t(channels), samples.data());
      builder.AddSamples(pointers.data(), 0, 20000);
      // A fixed time stands in for the audio file's date, so the seed does not change with the
      // moment of the run. The frame count has to be the number added above, 20000.
      builder.Finish(QDateTime::fromSecsSinceEpoch(1700000000), 20000);
    }
    Put("peak_file", QStringLiteral("own-%1.gpk").arg(channels), TTestEnvironment::ReadFile(name.qString()));
  }
}

// Saves the view of an audio file the harness names, then reads the companion file beside it. A
// refused write is reported through FuzzCheckFailed, unlike the writers that just print a line.
void ViewSettingsFiles()
{
  const TFileName audio(FuzzViewSettingsAudioFile());
  TWaveMemento memento;
  memento.m_selectionStart = 100;
  memento.m_selectionEnd = 900;
  memento.m_cursor = 700;
  auto layout = std::make_shared<TWaveViewMemento>();
  layout->m_mainHeight = 300;
  memento.AssignSubWindowMemento(layout);
  TWaveControlSnapshot shown;
  // The visible range encloses the selection from 100 to 900 and the cursor at 700, so the stored
  // positions are consistent with one another.
  shown.m_visibleRange = {50, 950};
  shown.m_verticalZoom = 2.0;
  memento.m_snapshots.emplace_back(std::make_unique<TWaveViewSnapshot>(shown));
  if (!TViewSettingsCompanionFile::Write(memento, audio, false))
    FuzzCheckFailed("cannot write the view settings seed");
  // The companion's name is derived from the audio file with the same false as in the write; a
  // different value in one of the calls could make them mean different files.
  Put("view_settings_file", "own.wvs",
      TTestEnvironment::ReadFile(TViewSettingsCompanionFile::CompanionName(audio, false).qString()));
}

void MarkerFiles()
{
  TConfig config(QString::fromLatin1(TMarkerCompanionFile::kConfigName), 1);
  TMarkerCompanionFile::WriteConfig(SomeMarkers(), config);
  // The same text serves two readers: one that expects markers and one that takes the
  // configuration format in general.
  Put("marker_file", "own.mrk", config.GetAsBlock());
  Put("config_text", "markers.mrk", config.GetAsBlock());
  TConfig other("Other");
  // The value holds a letter beyond ASCII, an equals sign, square brackets and a line end,
  // characters a line-based text format may use for its own structure. The key below does the same
  // with a dot, a slash and an equals sign.
  other.Root().SetString("Text", QString::fromUtf8("caf\xc3\xa9 = [x]\n"));
  other["lru"].Get("AnyContext").SetString8("id", "key.with/odd=chars", 0);
  // This node has a child from the line above and now gets a value of its own, so the reader meets
  // a key that is both.
  other["lru"].SetRawValue("value");
  // The length is given because the bytes begin with a zero. The next line adds a key with an
  // empty name and an index.
  other.Root().SetBytes("Blob", QByteArray("\0\1\2", 3));
  other.Root().Get("", 2).SetInt("k", 1);
  Put("config_text", "keys.txt", other.GetAsBlock());
}

// One preset of each offline tool, with values away from the defaults.
void OfflineToolPresets()
{
  // The presets share one reader name and are told apart by their titles. A config object appears
  // twice where it matters, with everyday values and in a second object with extreme ones.
  TGainConfig gain;
  gain.m_gain = 0.5f;
  Put("offline_tool_preset", "gain.dat", gain.ToBytes());
  TNormalizerConfig normalizer;
  normalizer.m_peakType = 1;
  normalizer.m_toLoudness = true;
  normalizer.m_loudness = -16.0f;
  Put("offline_tool_preset", "normalizer.dat", normalizer.ToBytes());
  TSilenceConfig silence;
  silence.m_length = 48000;
  silence.m_destination = 2;
  Put("offline_tool_preset", "silence.dat", silence.ToBytes());
  TTimeStretchConfig stretch;
  stretch.m_ratio = 1.25;
  // The envelope is reached through the first entry of the list, so a default preset must already
  // have one; the same holds for the level envelope below.
  stretch.m_envelopes.front().InsertPoint(500, 0, 1.5f);
  Put("offline_tool_preset", "stretch.dat", stretch.ToBytes());
  TLevelEnvelopeConfig level;
  level.m_envelopes.front().InsertPoint(100, 0, 0.5f);
  Put("offline_tool_preset", "level.dat", level.ToBytes());
  Put("offline_tool_preset", "bend.dat", TPitchBendConfig().ToBytes());
  Put("offline_tool_preset", "pitch.dat", TPitchCorrectionConfig().ToBytes());
  TGlobalAnalysisConfig analysis;
  analysis.PeaksGranD = 0.5;
  analysis.ErrDoGlitch = true;
  analysis.RmsThreshold = 0.01f;
  Put("offline_tool_preset", "global_analysis.dat", analysis.ToBytes());
  TMontageMetaNormalizerConfig metaNormalizer;
  metaNormalizer.masterSection.active = true;
  metaNormalizer.showLog = true;
  Put("offline_tool_preset", "meta_normalizer.dat", metaNormalizer.ToBytes());
  TAutoSplitConfig autoSplit;
  autoSplit.names = QStringList{QStringLiteral("one"), QStringLiteral("two")};
  autoSplit.location.position = 44100;
  Put("offline_tool_preset", "auto_split.dat", autoSplit.ToBytes());
  // Presets beyond what the dialogs offer, as a hand-edited file holds them:
  // a shift the stretcher cannot take, and a ratio that is no number.
  TPitchCorrectionConfig far;
  far.m_semitones = 227;
  far.m_lengthPreservation = 0;
  Put("offline_tool_preset", "pitch-227-semitones.dat", far.ToBytes());
  TTimeStretchConfig notANumber;
  notANumber.m_ratio = std::nan("");
  Put("offline_tool_preset", "stretch-not-a-number.dat", notANumber.ToBytes());
  // Analysis presets at the ends of what their values can hold.
  TGlobalAnalysisConfig extremes;
  // The counts are at the top of their type, so adding 1 to them or multiplying them overflows.
  extremes.PeaksMaxPoints = std::numeric_limits<qint32>::max();
  extremes.RmsMaxPoints = std::numeric_limits<qint32>::max();
  extremes.ErrMaxPoints = std::numeric_limits<qint32>::max();
  // The step is positive, so it passes a test against 0, yet a length divided by it is far beyond
  // any integer. The two steps below cover the other ends, 0 and infinity.
  extremes.PeaksGranD = 1e-300;
  extremes.RmsGran = 0;
  extremes.ErrGran = std::numeric_limits<float>::infinity();
  extremes.ErrClipThresh = 0;
  extremes.ErrGlitchThresh = std::numeric_limits<qint32>::min();
  extremes.ErrDoGlitch = extremes.PitchOn = true;
  extremes.RmsThreshold = std::nanf("");
  Put("offline_tool_preset", "global_analysis-extremes.dat", extremes.ToBytes());
  TAutoSplitConfig splitExtremes;
  splitExtremes.autoLevel = false;
  splitExtremes.minSilenceMs = 0;
  // The smallest 32-bit value has no positive counterpart, so negating it overflows, which a plain
  // -1 would not bring out.
  splitExtremes.minRegionMs = std::numeric_limits<qint32>::min();
  splitExtremes.silenceLevel = std::numeric_limits<float>::infinity();
  Put("offline_tool_preset", "auto_split-extremes.dat", splitExtremes.ToBytes());
  TMontageMetaNormalizerConfig normalizerExtremes;
  for (TMetaNormalizeStage* stage :
       {&normalizerExtremes.clips, &normalizerExtremes.montageOutput, &normalizerExtremes.masterSection}) {
    // The loop goes over addresses, so the changes land in the config's three stages and not in
    // copies of them.
    stage->active = true;
    stage->mode = TMetaNormalizeStage::kMatchReference;
    stage->peakHandling = TMetaNormalizeStage::kTruePeaks;
    // A comparison with NaN is false whichever way it is written, except for "not equal", so a
    // range check made of two comparisons can let it through.
    stage->referenceLoudness = std::nanf("");
    stage->maxPeak = 0;
  }
  Put("offline_tool_preset", "meta_normalizer-extremes.dat", normalizerExtremes.ToBytes());
  // The loop tools' presets, as their dialogs keep them and at the ends.
  TXFadeLooperConfig tweaker;
  tweaker.m_crossfades.postLoopCrossfade = true;
  Put("offline_tool_preset", "loop_tweaker.dat", tweaker.ToBytes());
  TXFadeLooperConfig tweakerExtremes;
  // The two search values sit at opposite ends of int. In the crossfades the lengths are huge and
  // not a number, and the shapes lie below 0 and at the largest int.
  tweakerExtremes.m_desiredMatch = std::numeric_limits<int>::min();
  tweakerExtremes.m_searchAccuracy = std::numeric_limits<int>::max();
  tweakerExtremes.m_crossfades.postLoopCrossfade = true;
  tweakerExtremes.m_crossfades.loopLength = 1e300;
  tweakerExtremes.m_crossfades.postLoopLength = std::nan("");
  tweakerExtremes.m_crossfades.loopShape = -5;
  tweakerExtremes.m_crossfades.postLoopShape = std::numeric_limits<int>::max();
  Put("offline_tool_preset", "loop_tweaker-extremes.dat", tweakerExtremes.ToBytes());
  Put("offline_tool_preset", "loop_uniformizer.dat", TLooperUniformizerConfig().ToBytes());
  TLooperUniformizerConfig uniformizerExtremes;
  // Integer settings are taken to the ends of their type, while the length is a huge negative
  // number that does not fit an integer.
  uniformizerExtremes.m_settings.slices = std::numeric_limits<int>::max();
  uniformizerExtremes.m_settings.chorusSmoothing = uniformizerExtremes.m_settings.warmth = true;
  uniformizerExtremes.m_settings.timbre = std::numeric_limits<int>::min();
  uniformizerExtremes.m_settings.chorusing = 1000;
  uniformizerExtremes.m_settings.length = -1e300;
  uniformizerExtremes.m_settings.shape = 101;
  Put("offline_tool_preset", "loop_uniformizer-extremes.dat", uniformizerExtremes.ToBytes());
}

// Stores one or more presets for each of the dialogs and panels, often a default one and then one
// with changed values. ToBytes is taken at the moment of each Put, so a config can be altered and
// stored again.
void Presets()
{
  TSpecialAudioFileConfig headerless;
  headerless.channelCount = 2;
  headerless.headerSize = 44;
  headerless.sampleFormat = 6;
  Put("headerless_settings", "own.dat", headerless.ToBytes());
  Put("headerless_settings", "default.dat", TSpecialAudioFileConfig().ToBytes());
  TAudioFileFormatConfig format;
  Put("format_preset", "default.dat", format.ToBytes());
  Put("oscilloscope_preset", "default.dat", TOscilloscopeConfig().ToBytes());
  TOscilloscopeConfig scope;
  scope.background = QColor(0x10, 0x20, 0x30, 0x80);
  scope.autoZoom = scope.difference = true;
  Put("oscilloscope_preset", "zoomed-difference.dat", scope.ToBytes());
  // The recent formats as the program writes them at its exit: two places,
  // a Wave and a FLAC preset.
  ResetRecentFormats();
  // The reset before this line clears what was remembered earlier in the process, so that the
  // saved list holds exactly the two formats added here.
  AddRecentFormat(QByteArrayLiteral("Record"), format);
  TAudioFileFormatConfig flac;
  flac.ResetToType(kFileTypeFlac);
  AddRecentFormat(QByteArrayLiteral("BatchConvert"), flac);
  const QString recents = Scratch("Recents.dat");
  // The old file is removed before the save, so the bytes read back can only be those of this run.
  QFile::remove(recents);
  SaveRecentFormats(recents);
  Put("recent_formats", "two.dat", TTestEnvironment::ReadFile(recents));
  // The render fields' remembered texts, as a render host saves them.
  QLineEdit title;
  title.setObjectName(QStringLiteral("FileTitle"));
  // The first text contains a placeholder between dollar signs and the second a dash and a letter
  // beyond ASCII, so the stored strings are not plain words.
  SetRememberedTexts(title, {QStringLiteral("Take $n$"), QString::fromUtf8("Mischung – Ö")});
  QLineEdit folder;
  folder.setObjectName(QStringLiteral("FolderControl"));
  SetRememberedTexts(folder, {QStringLiteral("/music/out")});
  TTaggedOutputStream fields(TTaggedStream::kBinaryMode, QStringLiteral("DialogConfig"));
  WriteControlSettings({&title, &folder}, fields);
  fields.CloseWriting();
  Put("remembered_fields", "two-fields.dat", fields.GetAsByteArray());
  // The ribbon's state as it saves it, with the marker names typed.
  {
    // The ribbon refers to the window, so the window is declared first and destroyed last. The
    // block ends both before the next presets are made.
    TMainWindow window(nullptr, "Main", "FuzzSeedRibbonRegistry", 0, {});
    TRibbonControl ribbon(nullptr, &window);
    ribbon.MarkerNameField()->setText(QStringLiteral("Verse"));
    ribbon.EndMarkerNameField()->setText(QStringLiteral("Verse end"));
    ribbon._SetQuickAccessBarPos(TRibbon::kQuickAccessBottomLeft);
    Put("ribbon_state", "marker-names.dat", ribbon.StateToBytes());
  }
  TWaveTemplate waveTemplate;
  const TFileName templateFile(Scratch("seed.aft"));
  // The seed depends on the file being written; a failure leaves the seed out without a message.
  if (waveTemplate.WriteTemplateFile(templateFile))
    Put("template", "own.aft", TTestEnvironment::ReadFile(templateFile.qString()));
  TSamplePatternConfig patternPreset;
  Put("sample_pattern_preset", "default.dat", patternPreset.ToBytes());
  patternPreset.pattern = TSamplePattern(kFormatFloat32LE, 6, true, 96000);
  patternPreset.SetTitle(QStringLiteral("Surround"));
  Put("sample_pattern_preset", "surround.dat", patternPreset.ToBytes());
  {
    TVariablesAndSnippets store;
    // The second variable's text names the variable itself, so a reader that replaces names by
    // their texts has to stop by its own rule. The first one contains an automatic variable
    // between "@" signs.
    store.userVariables.SetVariables({UserVariable("%Artist%", "Artist", "The Band @Date12@"),
                                      UserVariable("%Loop%", "Loop", "%Loop%%Artist%")});
    store.snippets.setStringList({"Recorded live", "@SrceName@"});
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("TextVariableSet"));
    store.WriteState(out);
    Put("variables_settings", "own.dat", out.GetAsByteArray());
    // The variables of the store are saved a second time as a preset, without the snippets.
    TTextVariableConfig variables;
    variables.variables = store.userVariables.Variables();
    Put("text_variable_preset", "own.dat", variables.ToBytes());
    for (const TNamingSchemeConfig& scheme : TNamingSchemeConfig::FactoryPresets())
      Put("naming_scheme_preset", scheme.GetTitle(true) + ".dat", scheme.ToBytes());
  }
  TRecordConfig recording;
  Put("recording_preset", "default.dat", recording.ToBytes());
  recording.outputType = TRecordConfig::kNamedFile;
  recording.fileName = QStringLiteral("/takes/concert.wav");
  // The format for the named file is built from its own pattern, 8 channels of float at 96 kHz, so
  // the preset carries a complete format inside it.
  recording.namedFormat = TAudioFileFormatConfig(TSamplePattern(kFormatFloat32LE, 8, true, 96000), false);
  recording.autoStartOnSound = true;
  recording.markerOffsetMs = 5000;
  recording.SetTitle(QStringLiteral("Concert"));
  Put("recording_preset", "concert.dat", recording.ToBytes());
  TAudioStreamingConfig streaming;
  Put("audio_streaming_preset", "default.dat", streaming.ToBytes());
  TMultiAudioFileFormatConfig multi;
  for (const char* name : {"mp3/128.dat", "wav/24 bit.dat"}) {
    // The entry is moved into the list and must not be used after that, so its fields are filled
    // in first.
    auto entry = std::make_unique<TMultiFormatEntry>();
    entry->presetName = QString::fromLatin1(name);
    entry->subfolder = QStringLiteral("out");
    entry->suffix = QStringLiteral("-x");
    multi.entries.push_back(std::move(entry));
  }
  Put("multi_format_preset", "two.dat", multi.ToBytes());
  TAudioClipEnvelopeConfig envelope;
  // The added point lies at 24000, halfway through the 48000 frames, between the fades of 1000 and
  // 2000 frames at the ends.
  envelope.envelope.InitVolumePoints(48000, 1000, 2000);
  envelope.envelope.InsertPoint(24000, 0, 0.5f);
  Put("clip_envelope_preset", "fades.dat", envelope.ToBytes());
  Put("clip_envelope_preset", "default.dat", TAudioClipEnvelopeConfig().ToBytes());
  TWindowLayoutConfig layout;
  layout.m_geometry = QByteArray("\1\xd9\xd0\xcb\0\3\0\0", 8) + QByteArray(40, '\0');
  layout.m_site = QByteArray("site", 4);
  layout.m_center = QByteArray("centre", 6);
  Put("window_layout", "own.dat", layout.ToBytes());
  TTransportConfig transport;
  Put("transport_preset", "default.dat", transport.ToBytes());
  OfflineToolPresets();
  // The styles are default ones except for numbers 1 and 2, which carry a condition in their first
  // scheme.
  std::vector<TWaveStyle> styles(15);
  styles[1].name = QStringLiteral("Mid/Side Editing");
  styles[1].schemes[0].condition.midSide = true;
  styles[2].schemes[0].condition.testExtensions = true;
  styles[2].schemes[0].condition.extensionText = QStringLiteral("wav;aif");
  // The word lists are derived from the extension text, so they are rebuilt after the text is set
  // and before the style is written.
  styles[2].schemes[0].condition.UpdateWordLists();
  Put("style_file", "AudioFile.dat", WaveStyleFileBytes(styles));
  Put("style_file", "AudioMontage.dat", MontageStyleFileBytes(TMontageViewOptions()));
}

// Writes the same values in the binary and in the XML form, so that both readers of the stream get
// every kind of value used here: a truth value, numbers, text, raw bytes and a list in a section
// one level down.
void TaggedStreams()
{
  for (TTaggedStream::EStreamMode mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    TTaggedOutputStream out(mode, QStringLiteral("Header"));
    out.SetValue(true, "b");
    out.SetValue(-7, "i");
    out.SetValue(2.5, "d");
    out.SetValue(QStringLiteral("text"), "t");
    // The array starts with a zero byte and needs its length of 7. In the XML form such bytes
    // cannot stand as plain text.
    out.SetValue(QByteArray("\0\1bytes", 7), "y");
    out.MoveDown("sec", 3);
    out.SetValue(QStringList{"a", "b"}, "l");
    out.CloseWriting();
    Put("tagged_stream", mode == TTaggedStream::kBinaryMode ? "own.bin" : "own.xml", out.GetAsByteArray());
  }
  TAudioFileNameUnionParser parser;
  TTaggedOutputStream rules(TTaggedStream::kBinaryMode, QStringLiteral("Rules"));
  // A parser with nothing changed writes its default rules, so this seed follows the program's own
  // list.
  parser.WriteState(rules);
  rules.CloseWriting();
  Put("file_name_rules", "default.dat", rules.GetAsByteArray());

  InitAudioFileLog();
  LogRecordedFile(TFileName(Scratch("take.wav")), TSamplePattern(kFormatInt24LE, 2, true, 48000), false);
  LogFileForDeletion(TFileName(Scratch("temp.wav")), true);
  // The log is read while both files are still entered in it. The entry for the take is removed
  // afterwards and the log closed last, so the order of these lines decides what the seed
  // contains.
  Put("audio_file_log", "own.dat", TTestEnvironment::ReadFile(GetAudioFileLogName().qString()));
  UnlogFile(TFileName(Scratch("take.wav")), false);
  ExitAudioFileLog();
}

// The general settings file as the program's groups write it, and the other
// stored files of the settings folder.
void Settings()
{
  const QString general = TAutoSetting::GetSettingsRoot() + QLatin1Char('/') + TAutoSetting::kGeneralFile;
  // An old settings file is removed before the objects are created, so that values left by an
  // earlier run do not find their way into the seed.
  QFile::remove(general);
  RegisterFuzzProgramSettingGroups();
  // Writing is allowed before the objects exist, as the settings file has to come into being
  // during this function.
  TAutoSetting::SetCanWriteSettings(true);
  TAutoSetting::CreateGlobalObjects();
  TFileHistorian& historian = TFileHistorian::Instance();
  const QDateTime when = QDateTime::fromSecsSinceEpoch(1700000000);
  historian.AddRecentFile(TFileName(Scratch("one.wav")), "Wave", when, when, 0);
  // The first date is left invalid, as for a file whose date is not known; the second lies 60
  // seconds after that of the other entry.
  historian.AddRecentFile(TFileName(Scratch("two.aif")), "Wave", QDateTime(), when.addSecs(60), 2);
  historian.SetFavourite(TFileName(Scratch("one.wav")), true);
  {
    TTaggedOutputStream recent(TTaggedStream::kBinaryMode, QStringLiteral("FileHistory"));
    historian.WriteState(recent);
    recent.CloseWriting();
    Put("recent_files", "two.dat", recent.GetAsByteArray());
  }
  // The recent files were written to their own seed above, before the global objects go. The
  // general file is read after this call and after the formats are started again, so it shows what
  // a whole round of creating and deleting the groups leaves on disk.
  TAutoSetting::DeleteGlobalObjects();
  RestartFuzzFormats();
  Put("general_settings", "General.dat", TTestEnvironment::ReadFile(general));
  // The historian is a single object for the process; it is emptied so that the two entries do not
  // stay in it after the seeds are taken.
  historian.Clear();

  // The wrapper takes over the reference that comes with new and releases it at the end, so no
  // release is called by hand. The pool then gets one value of each kind, spread over two groups.
  IPtr<FPlugDefaults> pool = owned(new FPlugDefaults);
  pool->setInt("Group", "i", 7);
  pool->setFloat("Group", "f", 0.5);
  pool->setString8("Other", "s", "text");
  pool->setString16("Other", "u", u"caf\u00e9");
  {
    FMemoryStream stream;
    if (FXmlArchive::writeDefaults(stream, "Defaults", *pool))
      Put("defaults_file", "pool.xml", QByteArray(stream.getData(), int(stream.getSize())));
  }

  {
    const QString folder = TTestEnvironment::NewFolder(QStringLiteral("browsed-seed"));
    if (!TTestEnvironment::WriteFile(folder + QStringLiteral("/a.wav"), FuzzSmallWaveFile()) ||
        !TTestEnvironment::WriteFile(folder + QStringLiteral("/b.txt"), "not audio"))
      std::fprintf(stderr, "cannot write the browsed folder\n");
    TFileInfoCache cache([] { return int64_t(0); });
    // Asking for a file's information is what puts it into the cache. One file is audio and the
    // other is not, so the cache holds an entry of either sort.
    cache.GetFileAudioInfo(QFileInfo(folder + QStringLiteral("/a.wav")));
    cache.GetFileAudioInfo(QFileInfo(folder + QStringLiteral("/b.txt")));
    // The folder's key ends with its separator, as the browser names folders.
    const QString cacheName =
        TFileInfoCache::GetFileInfoCacheName(TFileName(folder + QLatin1Char('/'))).qString();
    // The folder for the cache file is made before the save, since it need not exist in a fresh
    // settings folder.
    QDir().mkpath(QFileInfo(cacheName).absolutePath());
    cache.SaveFileInfoCaches(true);
    Put("file_info_cache", "two.dat", TTestEnvironment::ReadFile(cacheName));
  }

  TQuiloDeviceList devices;
  for (int i = 0; i < 2; ++i) {
    TQuiloDevice device;
    device.name = QStringLiteral("Device %1").arg(i);
    device.id = QByteArray("id-") + QByteArray::number(i);
    // Two inputs and three outputs: with unequal counts a reader that mixes up the two lists gives
    // a different result.
    device.inputPortNames = QStringList{"In 1", "In 2"};
    device.outputPortNames = QStringList{"Out 1", "Out 2", "Out 3"};
    devices.push_back(device);
  }
  const QString cache = Scratch(QStringLiteral("QuiloDevices.dat"));
  if (SaveQuiloDeviceCache(devices, cache))
    Put("device_cache", "two.dat", TTestEnvironment::ReadFile(cache));

  {
    // The tables filled here belong to the whole program and not to this function, so the block
    // puts them back at its end. The two plug-ins have ids of different form, and the second has
    // settings that were left at their defaults.
    TPluginUserSettings favourite;
    favourite.favourite = true;
    favourite.category = QStringLiteral("Space|Hall");
    PluginUserSettingsTable().insert("{AB-12}", favourite);
    PluginUserSettingsTable().insert("[eq/7]", TPluginUserSettings());
    PluginMenuOptions().originalCategories = QStringList{QStringLiteral("Reverb")};
    PluginMenuOptions().modifiedCategories = QStringList{QStringLiteral("Space")};
    TTaggedOutputStream settings(TTaggedStream::kBinaryMode, QStringLiteral("PluginSettings"));
    WritePluginSettings(settings);
    Put("plugin_settings", "two.dat", settings.GetAsByteArray());
    // Without this and the next line the made-up plug-ins and categories would remain set for the
    // code that runs later in the process.
    PluginUserSettingsTable().clear();
    PluginMenuOptions() = TPluginMenuOptions();
    const QString history = Scratch(QStringLiteral("lru_plugins.txt"));
    {
      // The historian lives in a block of its own, so it is destroyed before its file is read.
      TPluginHistorian historian(history);
      historian.AddPlugin("{AB-12}", EPluginContext::kMasterSection);
      historian.AddPlugin("[eq/7]", EPluginContext::kMontageClip);
    }
    Put("plugin_history", "two.txt", TTestEnvironment::ReadFile(history));
  }

  // One region is written in two forms, as the block of the clipboard data and as plain XML text.
  // The file it names is written first, so that it exists while the seeds are made.
  const TAudioRegion region(QStringLiteral("range"), TFrameRange(100, 999), false, kMarkerRegionStart, 3);
  const TFileName rangeFile(Scratch(QStringLiteral("range.wav")));
  if (!TTestEnvironment::WriteFile(rangeFile.qString(), FuzzSmallWaveFile()))
    std::fprintf(stderr, "cannot write the range's file\n");
  Put("audio_range", "block.xml", WriteAudioRangeBlock(region, rangeFile));
  Put("audio_range", "text.xml", AudioRangeToXml(rangeFile, region).toUtf8());
}

// A tree with a number, a fraction, a text, a nested tree and raw bytes; the archive seeds write
// this one tree in their different formats. The caller receives the one reference it has to keep.
IPtr<FAttributes> SomeTree()
{
  IPtr<FAttributes> tree = owned(new FAttributes);
  tree->setInt("i", -5);
  tree->setFloat("f", 0.25);
  tree->setText16("t", u"text");
  auto* sub = new FAttributes;
  sub->setInt("n", 1);
  tree->setAttributes("sub", sub, true); // the tree takes the reference
  // The bytes begin with a zero, so their number is passed and the zero is part of the value.
  tree->setBinary("blob", "\0\1\2", 3);
  return tree;
}

// Copies the stream's content, so the result stays valid when the stream, often local to a block,
// is gone.
QByteArray Bytes(const FMemoryStream& stream)
{
  return QByteArray(stream.getData(), int(stream.getSize()));
}

// Writes one attribute tree through three archive formats and adds XML texts made by hand. Each
// archive gets a fresh stream in its own block, as a stream used twice would hold both documents.
void Archives()
{
  IPtr<FAttributes> tree = SomeTree();
  {
    FMemoryStream stream;
    FXmlArchive(stream).writeDocument("Doc", *tree);
    Put("attribute_archive", "own.xml", Bytes(stream));
    Put("xml", "archive.xml", Bytes(stream));
  }
  {
    FMemoryStream stream;
    FSimpleArchive archive(&stream, 1);
    tree->writeArchive(archive);
    Put("bin_archive", "own.bin", Bytes(stream));
  }
  {
    FMemoryStream stream;
    FSimpleArchive archive(&stream, 1);
    IPtr<CmLinkedList> list = IPtr<CmLinkedList>::adopt(new CmLinkedList);
    // The same object is written twice in a row, so the reader meets an object it has already
    // read. An empty list follows as an object of another class.
    archive.writeObject(tree.get());
    archive.writeObject(tree.get());
    archive.writeObject(list.get());
    Put("simple_archive", "own.bin", Bytes(stream));
  }
  // A small document with the parts a parser treats apart: a declaration, escaped characters in an
  // attribute and in text, a comment and an empty element.
  Put("xml", "plain.xml",
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<a x=\"1 &amp; 2\"><!--c--><b/>t&lt;u</a>");
  // The text starts with a UTF-8 byte order mark. The double backslashes put a backslash and a
  // letter into the file, so the key contains the two characters of an escape and not a line end.
  Put("translation", "new.xml",
      "\xEF\xBB\xBF<Translation><LanguageTable><language key=\"de\">Deutsch</language></LanguageTable>"
      "<StringTable><String Key=\"Line\\none\"><de>Zeile\\tEins</de><us>Row</us></String></StringTable>"
      "</Translation>");
  // The other layout of the same data: no byte order mark, line ends between the elements, and the
  // translated text on a line of its own inside its element.
  Put("translation", "old.txt",
      "<Translation>\n<LanguageTable><language key=\"de\">Deutsch</language></LanguageTable>\n"
      "<StringTable>\n<String Key=\"a\">\n<de>a\\nb</de>\n</String></StringTable></Translation>\n");
}

} // namespace

// Every metadata chunk the program writes into a WAVE file: INFO, bext,
// cart, iXML with the private block, aXML, both ID3 tags and the marker
// chunks ("cue " with "adtl", "r64m").
QByteArray OwnMetadataBlob(bool withMarkers)
{
  // The map sorts its keys, so the order is IART, ICMT, ICRD, INAM whatever the order of the
  // inserts, and the blob is the same at each call.
  QMap<QByteArray, QByteArray> info;
  info.insert("INAM", "Title");
  info.insert("IART", "Artist");
  info.insert("ICMT", "Comment");
  info.insert("ICRD", "2026-01-02");
  QByteArray blob = RiffMetadata::BuildChunk(RiffMetadata::ChunksFromMap(info), "LIST", "INFO");
  BextChunk bext;
  // The record is cleared before the copies, because memcpy brings only the letters and no closing
  // zero. The rest of a field is then the cleared state. The date fills its 10 characters
  // completely and has no closing zero at all.
  BextChunk::Clear(bext);
  std::memcpy(bext.description, "Description", 11);
  std::memcpy(bext.originator, "Sonmira", 7);
  std::memcpy(bext.originationDate, "2026-01-02", 10);
  // The time stamp counts samples, so 48000 is one second at the rate of 48000 named in the coding
  // history below. The loudness is kept in hundredths: -2300 means -23.00 LUFS.
  bext.timeReferenceLow = 48000;
  bext.loudnessValue = -2300;
  blob += RiffMetadata::BuildChunk(BextChunk::BuildPayload(bext, "A=PCM,F=48000,W=24,M=stereo\r\n"), "bext");
  CartChunk cart;
  CartChunk::SetDefaults(cart);
  blob += RiffMetadata::BuildChunk(CartChunk::MakePayload(cart, "cart tag text"), "cart");
  blob += RiffMetadata::BuildChunk(
      "<BWFXML><NOTE>n</NOTE><VANTORELL><ATTR_LIST><ATTR><NAME>GACProjectPath</NAME>"
      "<VALUE>/p/song.prj</VALUE></ATTR><ATTR><NAME>AssetLength</NAME><VALUE>2.5</VALUE>"
      "</ATTR></ATTR_LIST></VANTORELL></BWFXML>",
      "iXML");
  blob += RiffMetadata::BuildChunk("<ebucore:ebuCoreMain/>", "axml");
  // Chunk ids have four characters, so the blank at the end of this id belongs to it. The two
  // versions of the tag lie in chunks of their own, each with the same title and artist.
  blob += RiffMetadata::BuildChunk(OwnId3v2Tag(), "id3 ");
  blob += RiffMetadata::BuildChunk(OwnId3v1Tag(), "id31");
  if (withMarkers) {
    // The marker chunks come last, so the blob without markers is the beginning of the one with
    // them. Callers whose writer gets the markers separately pass false.
    const TWaveMarkerSequence markers = SomeMarkers();
    for (const QByteArray& chunk :
         RiffMarkers::BuildCueChunks(markers) + RiffMarkers::BuildR64mChunk(markers))
      blob += chunk;
  }
  return blob;
}

// Folder trees as a disk holds them: moved and renamed takes, same names in
// several folders and cases, links back up the tree and to another folder.
void ScannedTrees()
{
  // A line of kind w or f takes its whole rest as the path, so "Take 1.wav" may contain a blank. A
  // line of kind b is split at the first blank: the file is Session/voice.wav and its content is
  // "not audio at all".
  Put("scanned_tree", QStringLiteral("moved.txt"),
      "d Session\nw Session/Take 1.wav\nw Archive/2019/take 1.WAV\nf Archive/notes.txt\n"
      "b Session/voice.wav not audio at all\nw Mix/master.aif\nf noext\n");
  // The link a/b/c/up leads to a, two folders above its own, so following links goes round in a
  // circle. The link a/top.wav is made before the file it points to, and dangling.wav points to
  // nothing. The last two lines leave the tree: from the root, ../.. lies above it, so the link is
  // refused, and a folder with ".." in its path is dropped.
  Put("scanned_tree", QStringLiteral("links.txt"),
      "w a/b/c/deep.wav\nl a/b/c/up ../..\nl again a\nl a/top.wav ../top.wav\nw top.wav\n"
      "l dangling.wav nowhere.wav\nl out ../..\nd ../escape\n");
}

// The plug-in cache as the scan writes it (a shell, a single plug-in, a
// rejected file, an internal pseudo-file) and the checker's answer bodies.
// A clip with an effect chain of two slots (one of them free), a track and
// the output, as a montage stores them.
QByteArray MontageChainsSeed(TTaggedStream::EStreamMode mode)
{
  // The slot is not built through its members: its stored form is written into a stream of its
  // own, and RestoreState reads it back. The keys and the order of this section therefore have to
  // be those RestoreState expects.
  TTaggedOutputStream slotSection(mode, QStringLiteral("Fuzz"));
  slotSection.MoveDown("E");
  slotSection.SetValue(QStringLiteral("[delay/7/1234]"), "uid");
  slotSection.SetValue(QStringLiteral("Delay"), "tit");
  slotSection.SetValue(7, "typ");
  slotSection.SetValue(QStringLiteral("1234"), "id3");
  TPluginState state;
  // The plug-in's state is an opaque chunk that starts with a zero byte, hence the length of 7.
  state.name = QStringLiteral("Long");
  state.data = QByteArray("\x00\x02chunk", 7);
  state.chunk = true;
  state.valid = true;
  state.Write(slotSection, "pre", 0);
  slotSection.SetValue(0.5f, "per");
  slotSection.SetValue(2, "bus");
  auto slot = std::make_unique<TPluginSlot>();
  // The section has to be read in the mode in which it was written, so the mode is passed on to
  // both streams.
  TTaggedInputStream slotIn(mode, slotSection.GetAsByteArray());
  (void)slot->RestoreState(slotIn, nullptr, "E", 0);

  TTaggedOutputStream out(mode, QStringLiteral("Fuzz"));
  TClip clip(nullptr);
  // The place in the montage and the part of the source have the same length, 5999 - 1000 = 5199 -
  // 200 = 4999 from first to last frame, so the clip is neither stretched nor cut.
  clip.SetPosition(TFrameRange(1000, 5999));
  clip.SetSourceRange(TFrameRange(200, 5199));
  clip.SetName(QStringLiteral("Intro"));
  clip.SetChannelSet(TChannelSet(2, 0));
  // The slot is moved into the clip and the pointer is empty afterwards. The track below takes its
  // chain from the clip, so the chain has to be complete by then.
  clip.Slots().Append(std::move(slot));
  clip.Slots().Append(std::make_unique<TPluginSlot>());
  clip.CdTrackInfo().isrc = QStringLiteral("DEABC1234567");
  clip.ResetVolumeEnvelope(false, true);
  clip.WriteState(out, nullptr, "clip", 0);
  TAudioTrack track(nullptr, 0, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch);
  track.SetName(QStringLiteral("Drums"));
  track.Slots().Assign(clip.Slots());
  track.WriteState(out, "track", 0);
  TAudioTrack(nullptr, TDspUnit::kOutputChain).WriteState(out, "output", 0);
  return out.GetAsByteArray();
}

// Covers the plug-in side: the scan's cache and the answers of the checker, saved states and
// preset files, and the master section with its presets. The parts are independent except that
// later records are often copies of earlier ones with a few fields changed.
void PluginScanFiles()
{
  TDllInFolder shell;
  shell.file = TFileName(QString::fromUtf8("/home/user/.qbx/Fabrik Ü/Shell.qbx"));
  shell.vendor = QString::fromUtf8("Fabrik Ü");
  shell.dateTime = 1700000000;
  shell.className = "AE";
  shell.check = false;
  shell.realTime = true;
  shell.shell = 2;
  shell.sdkVersion = 2400;
  // One sub-plug-in has a number as its id and a category, the other an id in braces and no
  // category.
  shell.subPlugins = {{QStringLiteral("One"), QStringLiteral("Fx|Delay"), "2001"},
                      {QStringLiteral("Two"), QString(), "{00112233-4455-6677-8899-AABBCCDDEEFF}"}};
  TDllInFolder single;
  single.file = TFileName(QStringLiteral("/usr/lib/qbx/Echo.qbx"));
  single.className = "AE";
  single.uniqueId = "1234";
  single.check = false;
  single.realTime = true;
  single.category = QStringLiteral("Delay");
  TDllInFolder rejected;
  rejected.file = TFileName(QStringLiteral("/usr/lib/qbx/Broken.qbx"));
  rejected.isPlugin = false;
  rejected.check = false;
  TDllInFolder pseudo;
  // Just the name is set here, and it is no absolute path; the other fields keep their defaults.
  pseudo.file = TFileName(QStringLiteral("Qbx2InternalPlugin/Zizuzi"));
  TConfig config(QStringLiteral("PlugIns"));
  PluginCache::EntriesToConfig({shell, single, rejected, pseudo}, config);
  Put("plugin_cache", QStringLiteral("plugin-cache.txt"), config.GetAsBlock());
  // The number stands between a blank and a line end, so the reader has to trim it. The text
  // answer below ends in a zero byte, which its length of 10 includes.
  Put("checker_answer", QStringLiteral("integer"), " 2400\n");
  Put("checker_answer", QStringLiteral("text"), QByteArray("Fabrik \xc3\x9c\0", 10));
  Put("checker_answer", QStringLiteral("sub-plugin"), "1\nShell Member A\n2001\nFx|Delay");
  Put("checker_answer", QStringLiteral("error"), "__error__");
  // The list mixes both kinds of line end and has an indented entry, an empty line, a letter
  // beyond ASCII, a star before a name and a star alone on a last line without a line end.
  Put("plugin_ignore_list", QStringLiteral("Plugins to ignore.txt"),
      QByteArray("Broken Reverb\n*DEMO\r\n  Spaced Out  \n\n\xc3\x9c Fabrik\n*"));
  for (auto mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    TTaggedOutputStream out(mode, QStringLiteral("Fuzz"));
    TPluginState state;
    state.name = QStringLiteral("Warm");
    state.data = QByteArray("\x00\x01chunk", 7);
    state.chunk = true;
    state.valid = true;
    state.bankCode = 2;
    state.Write(out, "plugin", 0);
    Put("plugin_state", mode == TTaggedStream::kBinaryMode ? QStringLiteral("binary") : QStringLiteral("xml"),
        out.GetAsByteArray());
  }
  Put("montage_chains", QStringLiteral("binary"), MontageChainsSeed(TTaggedStream::kBinaryMode));
  Put("montage_chains", QStringLiteral("xml"), MontageChainsSeed(TTaggedStream::kXmlMode));
  const FUID gain{0x56A7C0E1, 0x47414E31, 0x9A3B0001, 0x50524F43};
  const double minus6 = 0.5;
  QByteArray gainState("\x01\0\0\0", 4);
  // The factor 0.5, about -6 dB, is appended in the machine's own byte order behind the four
  // leading bytes, so the state is 12 bytes long.
  gainState.append(reinterpret_cast<const char*>(&minus6), sizeof minus6);
  Put("qbx3_preset", QStringLiteral("gain.qbx3preset"),
      Vantorell::Qbx::PresetFile::Make(gain, gainState, "ctl"));
  // The same plug-in with neither of its two states, so the reader has a preset with a valid frame
  // and no content.
  Put("qbx3_preset", QStringLiteral("empty.qbx3preset"), Vantorell::Qbx::PresetFile::Make(gain, {}, {}));

  FxFiles::TFxProgram values;
  values.uniqueId = 1;
  values.pluginVersion = 1000;
  // The count has to match the number of values given below, three in both places.
  values.parameterCount = 3;
  values.name = "Warm";
  values.values = {0.0f, 0.5f, 1.0f};
  Put("qbx2_program_file", QStringLiteral("values.fxp"), FxFiles::ProgramToBytes(values));
  // The copy keeps the id and the version and swaps the values for a chunk. Its name of 28 letters
  // fills the whole name field of the format, so no closing zero is left in it.
  FxFiles::TFxProgram chunk = values;
  chunk.isChunk = true;
  chunk.values.clear();
  chunk.name = QByteArray(28, 'n');
  chunk.chunk = "opaque state";
  Put("qbx2_program_file", QStringLiteral("chunk.fxp"), FxFiles::ProgramToBytes(chunk));
  FxFiles::TFxBank bank;
  bank.uniqueId = 1;
  bank.pluginVersion = 1000;
  bank.programCount = 2;
  // The program list and the list of marks beside it are parallel and must have as many entries as
  // the count says, two here.
  bank.programs = {values, values};
  bank.foreign = {false, false};
  Put("qbx2_program_file", QStringLiteral("programs.fxb"), FxFiles::BankToBytes(bank));
  FxFiles::TFxBank chunkBank = bank;
  // With a chunk the bank has no programs of its own, so both lists are emptied together while the
  // count stays 2.
  chunkBank.isChunk = true;
  chunkBank.programs.clear();
  chunkBank.foreign.clear();
  chunkBank.chunk = "whole bank";
  Put("qbx2_program_file", QStringLiteral("chunk.fxb"), FxFiles::BankToBytes(chunkBank));
  Put("plugin_remapping_history", QStringLiteral("two.dat"),
      PluginRemappingHistory::ToBytes(
          {{"[old verb/7/1]", "[room verb/7/11]"}, {"old-gate", "{C27B8C22-A943-4DE0-BEFF-F3FFB2BA68F1}"}}));
  TAudioQueuePreset master("Broadcast");
  TConfig opcodes(QStringLiteral("Opcodes"), 0);
  opcodes.Root().SetDouble("gain", 0.5);
  master.elements.push_back(std::make_unique<TAudioQueuePresetElement>(
      TPluginRef::Create(QStringLiteral("Limiter"), 2, "1234"), QStringLiteral("Limiter"), 0, &opcodes,
      QByteArray("geometry"), 1, 0, true, true, false, false, false));
  master.sampleRate = 48000;
  master.channelCount = 2;
  Put("master_section_preset", QStringLiteral("broadcast.dat"), master.ToBytes());
  // The preset config below takes no argument: it stores what this program-wide bank contains at
  // that moment. The bank is therefore filled before and cleared after, so the two presets do not
  // outlive the seed.
  TMasterSectionPresetBank& masterBank = TMasterSectionPresetBank::Instance();
  masterBank.title = "Bank";
  masterBank.presets.push_back(std::make_unique<TAudioQueuePreset>(master));
  masterBank.presets.push_back(std::make_unique<TAudioQueuePreset>(QStringLiteral("Empty one")));
  Put("master_section_preset_bank", QStringLiteral("two.dat"), TMasterSectionPresetConfig().ToBytes());
  masterBank.Clear();
  // Slot plug-in presets as the preset menu saves them: a built-in
  // limiter's values, a hosted plug-in's chunk, and a version 3 plug-in's
  // preset, which keeps no parameter record.
  const auto slotPreset = [](TOpcodes* set) {
    const QString kind = QStringLiteral("Vivu Dedozi");
    MasterSection::TPluginPreset preset(kind, QStringLiteral("Presets/Plugins"));
    preset.SetTitle(QStringLiteral("Soft"));
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, kind);
    preset.WriteState(out);
    TConfig record(QStringLiteral("Opcodes"), 0);
    // A null set leaves out the block with the parameters, so the third seed ends after the
    // preset's own state.
    if (set) {
      SavePluginStateToConfig(*set, record.Root());
      WriteOpcodesBlock(out, &record);
    }
    return out.GetAsByteArray();
  };
  TLimiterOpcodes limiter;
  limiter.SetValue(TLimiterOpcodes::kCeiling, -0.3);
  limiter.SetValue(TLimiterOpcodes::kSoftness, 2);
  Put("slot_plugin_preset", QStringLiteral("limiter.dat"), slotPreset(&limiter));
  TQbxOpcodes hosted(TPluginRef::Create(QStringLiteral("Vivu Dedozi"), 7, "1"), nullptr);
  // The chunk contains a zero byte before its last one, so its 14 bytes are counted out: 12
  // letters and blanks and 2 more.
  hosted.SetChunk(QByteArray("hosted state\0\1", 14), 3);
  hosted.SetControllerState("controller");
  Put("slot_plugin_preset", QStringLiteral("hosted-chunk.dat"), slotPreset(&hosted));
  Put("slot_plugin_preset", QStringLiteral("version-3.qbxpreset"), slotPreset(nullptr));
}

// A montage of two tracks with clips on the small audio file the entry puts
// beside its input, and one whose file is missing.
// Raw CD-Text blocks as a disc reader delivers them: texts in their
// 160-byte fields (one filling its field), then the codes.
void CdTextBlocks()
{
  // Text number n begins at n * 160. The replacements have to be as long as what they replace; a
  // longer or shorter one would shift the fields behind it. The text at 6 * 160 = 960 has 159
  // letters, so the last byte of its field stays 0 and closes it.
  QByteArray block(TCdTextInfo::kRawBlockSize, '\0');
  block.replace(0, 5, "Album");
  block.replace(160, 9, "Performer");
  block.replace(6 * 160, 159, QByteArray(159, 'I'));
  // Nine fields of 160 bytes end at 1440, where the codes begin.
  block[1440] = 3;
  block[1442] = char(0x80);
  block[1443] = 9;
  Put("cd_text_block", "album.cdt", block);
  // The short text is filled up with zeros to the size of a whole block, as the reader of these
  // seeds is given blocks of fixed size.
  Put("cd_text_block", "utf8.cdt", QByteArray("caf\xc3\xa9").leftJustified(TCdTextInfo::kRawBlockSize, '\0'));
}

// Builds a montage in memory, with clips, markers, a snapshot and CD data, and stores it in two
// ways: saved as a file for two readers, and written as XML. All changes to the montage have to
// come before the save, or the two forms would differ.
void MontageFiles()
{
  const QString folder = Scratch(QStringLiteral("montage"));
  QDir().mkpath(folder);
  const QString audio = folder + QStringLiteral("/clip.wav");
  QFile wave(audio);
  if (wave.open(QIODevice::WriteOnly))
    wave.write(FuzzSmallWaveFile());
  // The file is closed before the montage refers to it, so that its content is on disk by then.
  wave.close();
  TMontage montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QStringLiteral("Seed"));
  montage.CreateTrack(1, 1, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
  montage.Properties().notes = QStringLiteral("two tracks");
  TMediaReference present;
  present.SetFileDescription(TFileName(audio), TSamplePattern(0x8105, 2, true, 44100));
  TMediaReference missing;
  // No file of this name is written here, so the reader also gets a clip whose audio cannot be
  // found.
  missing.SetFileDescription(TFileName(folder + QStringLiteral("/gone.wav")),
                             TSamplePattern(0x8105, 1, true, 44100));
  montage.CreateClip(0, present, QStringLiteral("one"), TChannelSet(2, 0), TFrameRange(0, 999), 0, false,
                     false);
  // The montage owns the clip. The pointer may be null, so the code that binds a marker or sets CD
  // data tests it first.
  TClip* two = montage.CreateClip(2000, present, QStringLiteral("two"), TChannelSet(2, 0),
                                  TFrameRange(100, 899), 1, true, false);
  montage.CreateClip(4000, missing, QStringLiteral("gone"), TChannelSet(1, 0), TFrameRange(0, 499), 1, false,
                     false);
  // A CD track and a marker bound to the end of a clip, so that reading
  // binds markers to the clips it read.
  TMarkerSequence& markers = *montage.GetMarkerSequence();
  markers.InsertSorted(std::make_unique<TMarker>(QStringLiteral("track"), QString(), 0, kMarkerCdTrackStart));
  // The clip starts at 2000 and takes frames 100 to 899 of its source, 800 frames, so it ends
  // about 2800. The marker at 2810 stands shortly behind that end, to which it is bound below.
  auto bound = std::make_unique<TMarker>(QStringLiteral("after two"), QString(), 2810);
  if (two)
    UpdateClipMarkerReference(montage, *bound, *two, kAnchorClipEnd, true);
  // The binding is done before the move, because afterwards the pointer is empty and the marker
  // belongs to the sequence.
  markers.InsertSorted(std::move(bound));
  // A named view snapshot with selected clips, so that reading walks the
  // list of snapshots and their clip blocks.
  TMontageSnapshot view;
  view.name = QStringLiteral("chorus");
  view.cursor = 2000;
  view.selectedClips = {1, 2};
  view.content = TMontageSnapshot::kWholeState;
  SetViewSnapshots(montage, {view});
  // The CD data: the wizard's settings with a UPC/EAN code, the album's
  // and a track's CD-Text, a clip's CD track information and the write
  // targets.
  TCdWizardSettings& wizard = montage.CdData().wizardSettings;
  wizard.namingMode = TCdWizardSettings::kNamingByRenamingPreset;
  wizard.pauseMode = TCdWizardSettings::kRoundedPauses;
  // The code has a valid check digit: the first twelve digits, weighted 1 and 3 in turn, add up to
  // 20 + 69 = 89, and 1 is missing to 90.
  wizard.ean = "4006381333931";
  wizard.isrc = "DEA120000001";
  montage.CdData().album.texts[kCdTextTitle] = QStringLiteral("Album");
  montage.CdData().album.texts[kCdTextGenre] = QStringLiteral("Jazz");
  montage.CdData().album.genreCode = 3;
  if (two) {
    TCdTrackInfo& info = two->CdTrackInfo();
    info.comment = QStringLiteral("take 2");
    info.copyProtected = false;
    info.emphasis = true;
    info.isrc = QStringLiteral("DEA120000002");
    info.cdText.texts[kCdTextTitle] = QStringLiteral("Two");
    info.cdText.characterCode = TCdTextInfo::kShiftJis;
  }
  wizard.pauseMs = 3000;
  montage.CdData().exportEntries = {{QStringLiteral("disc"), 1, 2, QStringLiteral("ddp")}};
  CdTextBlocks();
  const TFileName name(folder + QStringLiteral("/seed.mon"));
  // The file's seeds exist only if the save worked and the file could be opened again. The XML
  // seed below does not depend on it, as it is written straight from memory.
  if (montage.Save(name, 1, false).IsOk()) {
    QFile file(name.qString());
    if (file.open(QIODevice::ReadOnly)) {
      const QByteArray bytes = file.readAll();
      Put("montage_file", QStringLiteral("two-tracks.mon"), bytes);
      Put("montage_in_use", QStringLiteral("two-tracks.mon"), bytes);
    }
  }
  TTaggedOutputStream xml(TTaggedStream::kXmlMode, QStringLiteral("SonmiraAudioMontage7"));
  montage.WriteState(xml, "am", 0);
  montage.WriteViewZoom(xml, "ui");
  xml.CloseWriting();
  Put("montage_xml_file", QStringLiteral("two-tracks.xml"), xml.GetAsByteArray());
}

// The messages of a sequencer: each that the link handles, as the sequencer
// sends them, and a path with ";".
void LinkMessageSeeds()
{
  Put("link_message", QStringLiteral("open.txt"), "2;openFile;/home/ann/take.wav;");
  Put("link_message", QStringLiteral("cancel.txt"), "2;cancelFileEdit;/home/ann/take.wav;");
  // This message lacks the ";" at its end that the others have, so the last field is closed by the
  // end of the text.
  Put("link_message", QStringLiteral("rendered.txt"), "2;renderedFile;/home/ann/mix.wav");
  Put("link_message", QStringLiteral("connection.txt"), "2;sendConnectionInfo;Hexmor Pro;12.0.5;true;");
  Put("link_message", QStringLiteral("driver.txt"), "2;suspendKeduDriver;");
  // Split at each ";", the path falls into two pieces, "/home/ann/a" and "b.wav".
  Put("link_message", QStringLiteral("semicolon.txt"), "2;openFile;/home/ann/a;b.wav;");
}

// The network messenger's frames: a hello and a message with attributes of
// each kind, as the messenger writes them.
void NetMessageFrameSeeds()
{
  // Each message gets a stream of its own, and the frame is copied out before that stream ends
  // with the lambda.
  const auto frame = [](FMessage& message) {
    FMemoryStream stream;
    WriteNetMessageFrame(stream, NetMessages::kMessengerName, message);
    return QByteArray(stream.getData(), static_cast<int>(stream.getSize()));
  };
  FMessage hallo(NetMessages::kHallo);
  hallo.setIntAttribute(NetMessages::kHalloPort, 6991);
  hallo.setString8(NetMessages::kRemoteAddress, "127.0.0.1");
  Put("net_message_frame", QStringLiteral("hallo.bin"), frame(hallo));
  FMessage news("kSomeNews");
  // A number and a text, so the frame holds attributes of two types.
  news.setIntAttribute("answer", 42);
  news.setString8("text", "news");
  Put("net_message_frame", QStringLiteral("news.bin"), frame(news));
}

// The answers of a FreeDB server: each status of a query, and an entry as
// this program writes it and as a server sends it with its status line.
void PodcastFiles()
{
  // The insert at -1 comes first and the two at 0 follow; Item(1) and Item(2) used below exist
  // only after them.
  TPodcast podcast;
  InsertPodcastItem(podcast.items, -1);
  InsertPodcastItem(podcast.items, 0);
  InsertPodcastItem(podcast.items, 0);
  // The title has characters that XML must escape, a control byte and a byte that is not valid
  // UTF-8. The description contains "]]>", which would end a CDATA section early if it were
  // written as it is.
  podcast.Feed().title = "Show & <Tell> \x01 \xff";
  podcast.Feed().description = "<p><img src=\"cover.png\"> ]]> the feed</p>";
  podcast.Feed().feedData->itunesCategories = {"Arts/Design", "News"};
  podcast.Feed().feedData->skipDays[0] = true;
  podcast.Item(1).media = "/fuzz/episode 1.mp3";
  // The duration is in seconds: 3725 is 1 hour, 2 minutes and 5 seconds.
  podcast.Item(1).episodeData->duration = 3725;
  podcast.Item(2).flags |= kPodcastDisabled | kPodcastHtmlFile;
  // The path leads out of the podcast's folder, so the reader has to deal with a file named from
  // outside it.
  podcast.Item(2).htmlFile = "../outside.html";
  podcast.ftp.host = "ftp.example.org";
  podcast.ftp.feedFileName = "feeds/show.xml";
  podcast.itunes = true;
  Put("podcast_file", QStringLiteral("three-items.pdc"), PodcastFileBytes(podcast));
}

// Gives the reader server replies written by hand and an entry from the program's own writer. The
// entry is used twice, on its own and inside a reply.
void CddbSeeds()
{
  Put("cddb_reply", QStringLiteral("exact.txt"), "200 rock 7a0b6c09 Band / Album\r\n");
  // A line with a single word lacks the id and the title that the lines above it have. The "." on
  // its own line ends the list.
  Put("cddb_reply", QStringLiteral("inexact.txt"),
      "211 close matches\r\nrock 7a0b6c09 Band / Album\r\njazz 7a0b6c0a Other / Record\r\nonly\r\n.\r\n");
  Put("cddb_reply", QStringLiteral("statuses.txt"), "202 No match\r\n403 corrupt\r\n409 no handshake\r\n");
  Cddb::DiscInfo disc;
  disc.discId = 0x02019003;
  disc.trackCount = 3;
  disc.discLength = 802;
  // The second title has 300 letters, more than the 256 characters a line of such an entry may
  // have, so the writer has to spread it over several lines. The third has a letter beyond ASCII.
  disc.tracks = {{150, QStringLiteral("One")},
                 {18791, QString(300, QLatin1Char('t'))},
                 {34817, QStringLiteral("Caf\u00e9")}};
  disc.artist = QStringLiteral("Band");
  disc.title = QStringLiteral("Album");
  disc.year = 1999;
  disc.category = QStringLiteral("Rock");
  const QByteArray entry = Cddb::WriteXmcd(disc, QStringLiteral("Sonmira+1.0")).toUtf8();
  Put("cddb_reply", QStringLiteral("written.xmcd"), entry);
  // Two lines are put in after the first 40 characters of the entry, wherever that falls in a
  // line. The second TTITLE0 line continues the text of the first, the year is empty, and the "."
  // ends the reply.
  Put("cddb_reply", QStringLiteral("read.txt"),
      "210 rock 02019003 CD database entry follows\r\n" + entry.left(40) + "#   18791\r\n# Revision: 3\r\n" +
          entry.mid(40) + "TTITLE0= continued\r\nDYEAR=\r\n.\r\n");
  // Texts with control characters and line ends that would add lines.
  Put("cddb_reply", QStringLiteral("controls.txt"),
      "210 rock 02019003 entry\r\n#\t150\r\nDTITLE=Band\x1b / Al\rbum\r\nTTITLE0=One\x01\x7f\tTTITLE1=x\r\n"
      "DGENRE=Ro\x0b"
      "ck\r\n.\r\n");
}

// A cue sheet with every text, code and flag the image drives read, and
// CD-Text packs of an album of four tracks.
void CdSeeds()
{
  Put("cd_image_drive", QStringLiteral("album.cue"), CdImageFixture::CueSheet(QStringLiteral("disc.bin")));
  // Times are minutes, seconds and frames, with 75 frames to the second: the pregap is 150 frames,
  // and the index points of the second track lie 5 and 10 frames into the file.
  Put("cd_image_drive", QStringLiteral("pregaps.cue"),
      "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    PREGAP 00:02:00\n    INDEX 01 00:00:00\n"
      "  TRACK 02 MODE1/2352\n    INDEX 00 00:00:05\n    INDEX 01 00:00:10\n    POSTGAP 00:00:02\n");
  // A data track before the audio, and texts that begin with a control byte
  // or do not fit a disc's field.
  Put("cd_image_drive", QStringLiteral("data-first.cue"),
      "FILE \"disc.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"
      "  TRACK 02 AUDIO\n    TITLE \"\x01\x82\xa0\x82\xa2\"\n    INDEX 01 00:00:08\n"
      "  TRACK 03 AUDIO\n    TITLE \"" +
          QByteArray(200, 'x') + "\"\n    INDEX 01 00:00:12\n");
  // The whole record is set to 0 before the texts are copied in, so a field without a text is
  // empty and each text is followed by zeros.
  auto text = std::make_unique<TDevoCdText>();
  std::memset(text.get(), 0, sizeof *text);
  std::strcpy(text->album[0], "Seed Album");
  std::strcpy(text->album[1], "Seed Band");
  std::strcpy(text->album[6], "SEED-1");
  std::strcpy(text->album[7], "Ambient");
  std::strcpy(text->album[8], "0123456789012");
  for (int track = 1; track <= 4; ++track) {
    // The field's size limits the copy, so a longer text would be cut and still closed. The code
    // below has 11 fixed characters and one digit, the 12 of an ISRC, which works for tracks up to
    // 9.
    std::snprintf(text->tracks[track][0], kDevoCdTextField, "Seed track %d with a longer title", track);
    std::snprintf(text->tracks[track][6], kDevoCdTextField, "DEA12990000%d", track);
  }
  // The count has to match the loop above, four tracks.
  text->trackCount = 4;
  text->genreCode = 3;
  text->languageCode = 9;
  Put("cd_text_packs", QStringLiteral("album.packs"), EncodeCdTextPacks(*text).packs);
  CddbSeeds();
  LinkMessageSeeds();
  NetMessageFrameSeeds();

  // DDP images as the DDP drive lays them down: tracks with and without a
  // pause, codes and flags.
  TDdpImage image;
  image.upc = "0123456789012";
  image.audioSectors = kFuzzDdpAudioSectors;
  // Each row is the start of the pause, the start of the track and its length in sectors. The rows
  // join up: track 1 runs from 150 to 160, track 2 has a pause of 75 sectors, one second, and ends
  // at 235 + 20 = 255, where track 3 starts without a pause.
  const int64_t layout[][3] = {{0, 150, 10}, {160, 235, 20}, {255, 255, 5}};
  for (int t = 0; t < 3; ++t) {
    TDdpTrack track;
    track.number = t + 1;
    track.pauseStart = layout[t][0];
    track.start = layout[t][1];
    track.length = layout[t][2];
    track.control = t == 1 ? 0x10 : 0x20;
    track.isrc = "DEA12990000" + QByteArray::number(t + 1);
    image.tracks.push_back(track);
  }
  Put("ddp_image", QStringLiteral("album.ddp"),
      FramedDdpDescriptors(DdpIdentifier(image), DdpMap(image), DdpPqDescriptors(image)));
  image.tracks.resize(1);
  // The one track left starts at 150, so this length makes it end exactly with the audio of the
  // image. Left at 10 sectors, it would cover just a small part.
  image.tracks[0].length = kFuzzDdpAudioSectors - 150;
  Put("ddp_image", QStringLiteral("one-track.ddp"),
      FramedDdpDescriptors(DdpIdentifier(image), DdpMap(image), DdpPqDescriptors(image)));
  // The image stays as it was and only the level changes, so the two seeds differ in nothing else.
  image.level = EDdpLevel::k100;
  Put("ddp_image", QStringLiteral("level-one.ddp"),
      FramedDdpDescriptors(DdpIdentifier(image), DdpMap(image), DdpPqDescriptors(image)));

  // The checksum files the DDP drive writes beside such an image: CRC-32
  // sums, MD5 sums (after the 'M' that chooses them), and one sum wrong.
  QByteArray crcs, md5s;
  // Both lists are built in one pass over the same files, so they name the same files in the same
  // order.
  for (const auto& [name, bytes] : FuzzDdpImageFiles()) {
    crcs += DdpChecksumLine(DdpCrcText(ComputeCrc32(bytes)), name.toLatin1().constData());
    md5s += DdpChecksumLine(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex(),
                            name.toLatin1().constData());
  }
  Put("ddp_checksums", QStringLiteral("crc32.chk"), crcs);
  Put("ddp_checksums", QStringLiteral("md5.md5"), "M" + md5s);
  // A CRC-32 sum is eight hex digits, so the replacement has the same length and the line keeps
  // its form. The change is made on a copy; the right list was stored above.
  Put("ddp_checksums", QStringLiteral("wrong.chk"), QByteArray(crcs).replace(0, 8, "0badf00d"));
}

// Sheets as the program writes them for a rendered CD image: every text,
// the catalogue, flags and pauses; and one with several files and the
// lines of other writers.
void CueSheets()
{
  TCueSheetDisc disc;
  disc.audioFile = TFileName(QStringLiteral("/fuzz/disc.wav"));
  disc.catalog = "0123456789012";
  // The loop gives each kind of text its own number, so a text written under the wrong command can
  // be recognised.
  for (int i = 0; i < TCdTextInfo::kTextCount; ++i)
    disc.album.texts[size_t(i)] = QStringLiteral("Album text %1").arg(i);
  disc.tracks.resize(3);
  disc.tracks[0].cdText.texts[0] = QStringLiteral("First");
  disc.tracks[0].isrc = "DEA120000001";
  disc.tracks[0].preEmphasis = true;
  // Starts count samples, pauses count CD frames: 3 * 44100 samples are three seconds, and 150
  // frames at 75 a second are two.
  disc.tracks[1].start = 3 * 44100;
  disc.tracks[1].pauseFrames = 150;
  disc.tracks[1].copyProtected = false;
  disc.tracks[2].start = 9 * 44100;
  // The join sets line ends between the lines but none after the last, so that one is added.
  Put("cue_sheet", QStringLiteral("rendered.cue"), CueSheetLines(disc).join('\n').toUtf8() + '\n');
  // Quoted and unquoted names, a second file in the middle of the sheet, an index number above 1,
  // a track that is not audio and several flags on one line, with CRLF as the line end.
  Put("cue_sheet", QStringLiteral("several-files.cue"),
      QByteArray("REM GENRE Jazz\r\nPERFORMER Unquoted Band\r\nFILE \"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n"
                 "    PREGAP 00:02:00\r\n    INDEX 01 00:00:00\r\n    INDEX 02 00:01:10\r\n"
                 "  TRACK 02 MODE1/2352\r\n    INDEX 01 00:05:00\r\nFILE b.bin BINARY\r\n  TRACK 03 AUDIO\r\n"
                 "    FLAGS DCP 4CH PRE\r\n    POSTGAP 00:00:30\r\n    INDEX 00 00:00:00\r\n"
                 "    INDEX 01 00:01:00\r\n    REM LEAD-OUT 00:09:00\r\n"));
  // As cdrdao's toc2cue and cuetools' cueconvert write them, and sheets
  // whose files lie outside their folder by name or by path.
  Put("cue_sheet", QStringLiteral("toc2cue.cue"),
      QByteArray("FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n"
                 "    FLAGS DCP\n    INDEX 00 00:03:00\n    INDEX 01 00:05:00\n"));
  // The commands are not indented and empty lines stand between the tracks, so the structure
  // follows from the order of the commands alone.
  Put("cue_sheet", QStringLiteral("cueconvert.cue"),
      QByteArray(
          "CATALOG 0123456789012\n\nFILE \"disc.bin\" WAVE\nTRACK 01 AUDIO\nISRC DEA120000001\n"
          "INDEX 01 00:00:00\n\nTRACK 02 AUDIO\nFLAGS PRE DCP\nINDEX 00 00:03:00\nINDEX 01 00:05:00\n"));
  Put("cue_sheet", QStringLiteral("outside.cue"),
      QByteArray("FILE \"sub/../disc.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n"
                 "FILE ../disc.wav WAVE\nFILE \"/etc/passwd\" BINARY\nFILE \"/fuzz/../x.bin\" BINARY\n"));
  // Sheets over the files the montage entry puts beside them: tracks that
  // fit, one whose index goes back, one past its file's end, an image, and
  // the files of the wrong rate and kind.
  Put("cue_sheet_montage", QStringLiteral("fitting.cue"),
      QByteArray("TITLE \"Album\"\nCATALOG 0123456789012\nFILE \"disc.wav\" WAVE\n  TRACK 01 AUDIO\n"
                 "    TITLE \"One\"\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    ISRC DEA120000002\n"
                 "    INDEX 00 00:00:01\n    INDEX 01 00:00:01\n"));
  Put("cue_sheet_montage", QStringLiteral("unfit.cue"),
      QByteArray("FILE disc.wav WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nINDEX 01 00:00:01\n"
                 "TRACK 03 AUDIO\nINDEX 01 00:00:00\nTRACK 04 AUDIO\nINDEX 01 00:09:00\n"));
  Put("cue_sheet_montage", QStringLiteral("image.cue"),
      QByteArray("FILE \"image.bin\" BINARY\n  TRACK 01 AUDIO\n    PREGAP 00:00:02\n    INDEX 01 00:00:00\n"
                 "  TRACK 02 AUDIO\n    INDEX 01 00:00:02\n    POSTGAP 00:00:01\nFILE disc.wav WAVE\n"
                 "  TRACK 03 AUDIO\n    INDEX 01 00:00:00\n"));
  // These pieces continue an opened quote: the loop writes FILE and the first quotation mark, and
  // the piece brings the name, the closing mark and the type. The first one becomes FILE
  // "fast.wav" WAVE.
  const char* const named[] = {"fast.wav\" WAVE", "odd.bin\" BINARY", "folder.wav\" WAVE",
                               "folder.wav\" BINARY"};
  // The bound is the number of pieces above and has to change with it.
  for (int i = 0; i < 4; ++i)
    Put("cue_sheet_montage", QStringLiteral("refused-%1.cue").arg(i),
        QByteArray("FILE \"") + named[i] + "\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n");
  // A comment, a code with dashes, a code with a number before and a text after it, a lone ";", an
  // empty line and a bare code, with mixed line ends.
  Put("isrc_list", QStringLiteral("codes.txt"),
      QByteArray("# codes\nDE-A12-00-00001\n2 DEA120000002 Second\r\n;\n\nDEA120000003\n"));
}

// Data disc trees: one of folders and files as the project writes it, and
// one it refuses (a name that climbs out of its folder).
void DataDiscProjects()
{
  TDataCdProject project;
  // The empty index stands for the root of the tree. The project owns the folder, and the pointer
  // is used further on to rename it.
  TDataCdItem* folder = project.NewFolder({});
  folder->SetTitle(QStringLiteral("Sóngs"));
  project.NewFolder(project.IndexOf(folder));
  // The file gets the folder as its parent in the constructor and is then inserted into that same
  // folder; the two have to agree.
  folder->InsertSorted(std::make_unique<TDataCdItem>(folder, TFileName("/fuzz/data.txt"), 4, QDateTime()));
  Put("data_disc_project", QStringLiteral("tree.dcd"), project.TreeBytes());
  // The same folder is renamed after the good tree was stored, so the second seed differs from the
  // first by this name alone.
  folder->SetTitle(QStringLiteral(".."));
  Put("data_disc_project", QStringLiteral("climbing.dcd"), project.TreeBytes());
}

// A device map with a control of each address layout, the messages of a
// controller, and the MIDI device entries.
void RemoteSeeds()
{
  TDeviceMap map{QStringLiteral("Desk"), {}};
  const std::uint8_t layouts[] = {Remote::kPlainAddress, Remote::kNrpn, Remote::kHuiSwitch,
                                  Remote::kJlCooperSwitch};
  // One control is made for each layout; the layout stands in the MIDI record and in the control's
  // name. The NRPN control is also the one that carries a condition.
  for (std::uint8_t layout : layouts) {
    TMidiControlGerm germ;
    germ.name = QStringLiteral("Control %1").arg(layout);
    germ.isSender = germ.isReceiver = true;
    germ.conditions = layout == Remote::kNrpn ? 1u : 0u;
    // The long term packs three values into one number, a byte for each: 5 * 65536 + 7 * 256 + 39
    // is 329511, or 0x050727. The value 16383 is the largest that 14 bits hold.
    germ.midi = {0xB0, 1, layout, 2, 5 * 65536 + 7 * 256 + 39, 0, 64, 16383, 64};
    germ.parameters = {{QStringLiteral("Global"), QStringLiteral("MasterSectionFader"), 0},
                       {QStringLiteral("AudioMontage"), QStringLiteral("TrackGain"), 1}};
    map.controls.append(germ);
  }
  Put("remote_device_map", QStringLiteral("desk.xml"), DeviceMapFile::DeviceMapBytes(map));
  Put("remote_midi_input", QStringLiteral("every-kind.midi"),
      QByteArray::fromHex(
          "903c7f803c00a03c40b0070ab02714b06300b06205b00664b06000b00f03b02f45b0510cc00500e00040"
          "b01043904040"));
  Put("remote_midi_input", QStringLiteral("odd-system.midi"), QByteArray::fromHex("f8f0010203f73c64"));
  // The entries are a program-wide list, so it is emptied first; the seed then has exactly three,
  // numbered from 1.
  MidiDeviceEntries::Entries().clear();
  for (int n = 1; n <= 3; ++n)
    MidiDeviceEntries::Entries().push_back(TMidiDeviceEntry::Default(n));
  // The first entry alone gets a port and is switched on, so the stored list has an active device
  // beside untouched ones.
  MidiDeviceEntries::Entries()[0].inputPort = QStringLiteral("Fuzz In");
  MidiDeviceEntries::Entries()[0].active = true;
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("MidiDevices"));
  MidiDeviceEntries::WriteMidiDevicesSetting(out);
  Put("midi_devices_setting", QStringLiteral("three.dat"), out.GetAsByteArray());
}

// Runs the seed functions one after the other and returns what they added. As they share one
// pointer and the scratch files, they must run in a single thread, and this function must not be
// called from within itself.
std::vector<TFuzzSeed> MakeFuzzSeeds()
{
  std::vector<TFuzzSeed> seeds;
  s_seeds = &seeds;
  // Some groups are not in this list because another one calls them: Presets runs the offline
  // tools, MontageFiles the CD-Text blocks, and CdSeeds the replies, link messages and network
  // frames. A new group needs a call here or in one of these, or its seeds are never made.
  AudioFiles();
  DataDiscProjects();
  CodedFiles();
  PeakFiles();
  MarkerFiles();
  ViewSettingsFiles();
  MontageFiles();
  PodcastFiles();
  CueSheets();
  Metadata();
  Presets();
  TaggedStreams();
  Settings();
  Archives();
  ScannedTrees();
  PluginScanFiles();
  CdSeeds();
  RemoteSeeds();
  // The list is about to leave the function, so the pointer is cleared and does not go on
  // referring to a local object.
  s_seeds = nullptr;
  return seeds;
}
