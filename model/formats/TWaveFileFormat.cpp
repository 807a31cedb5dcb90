/*
 * Handles Wave files from recognition to writing, and recognises AVI files without reading their
 * audio. Identify picks the type from the first bytes, ReadHeader opens the file through the RIFF
 * code, and NeedsDecoding tells whether its samples can be used as they are. If not,
 * DecodeToCachedCopy replaces the file by a decoded copy that still reports its original encoding.
 * For writing, CreateFile lays down the header and notes where the length fields are, and
 * FinishHeader passes the final sizes on to the RIFF code.
 */
#include "model/formats/TWaveFileFormat.h"

#include "foundation/core/GuardedCall.h"
#include "foundation/core/TExceptionThrower.h"
#include "foundation/core/TFile.h"
#include "model/file/AudioFileFormatRegistry.h"
#include "model/file/DecodedCopies.h"
#include "model/file/EAudioFileType.h"
#include "model/file/FioHostIo.h"
#include "model/file/RegisteredTypeTraits.h"
#include "model/file/TAudioFile.h"
#include "model/file/TRegisteredAudioFileFormat.h"
#include "model/formats/FormatMessages.h"
#include "model/formats/IxmlPrivateBlock.h"
#include "model/formats/Mp3Decoding.h"
#include "model/formats/RiffWave.h"
#include "model/formats/SavedWaveChunks.h"
#include "model/formats/WaveFormat.h"

#include <QCoreApplication>
#include <QtEndian>
#include <cstring>

bool TWaveFileFormat::HandlesType(int type) const
{
  return type == kFileTypeWave || type == kFileTypeAvi;
}

bool TWaveFileFormat::NamesSequencerProject(const TFileTypeInfo& type) const
{
  return ::NamesSequencerProject(type);
}

TFormatTraits TWaveFileFormat::Traits(int type, const QByteArray&) const
{
  TFormatTraits traits;
  if (type != kFileTypeWave)
    return traits; // the audio track of an AVI file is identified, never written
  // The texts are looked up in the translation context of TAudioFileFormatConfig, so a text
  // changed here needs its entry there changed as well.
  const auto tr = [](const char* text, const char* disambiguation = nullptr) {
    return QCoreApplication::translate("TAudioFileFormatConfig", text, disambiguation);
  };
  traits.name = QCoreApplication::translate("QFile", "Microsoft Wave");
  traits.title = tr("Wav", "file format WAV");
  traits.titleNamesEncoding = true;
  traits.encodingTitle = QStringLiteral("PCM");
  traits.extensions = QStringList{QStringLiteral("wav")};
  traits.extensionsOverrideRecord = true;
  traits.defaultExtension = "wav";
  // Each encoding carries a format id. The compressed ones are the ids that ReadHeader sets for
  // A-law and u-law and that DecoderIdOf returns for the rest, so an opened file can be matched to
  // its entry.
  traits.encodings = {PcmEncoding(kFileTypeWave),
                      {tr("MPEG Layer-2"), kFileTypeMpeg2},
                      {tr("MPEG Layer-3"), kFileTypeMpeg3},
                      {tr("AAC"), kFileTypeAac},
                      {tr("ULaw - US telephony format"), kFileTypeUlaw},
                      {tr("ALaw - EU telephony format"), kFileTypeAlaw},
                      {tr("ADPCM (Microsoft)"), kFileTypeMsAdpcm},
                      {tr("VOX (ADPCM)"), kFileTypeVox}};
  traits.eightBitUnsigned = true;
  traits.bitDepths = {8, 16, 20, 24, -32};
  traits.choosesEncoding = true;
  // TPseudoConfig::IsVoid consults this trait and, for metadata, metadataEditedAsChunks.
  traits.ownEncoderSettings = true;
  traits.storesMarkers = true;
  traits.storesBroadcastInfo = true;
  traits.writesMetadataChunks = true;
  traits.headerTakesRiffChunks = true;
  traits.holdsCodecData = true;
  traits.storesChannelMask = true;
  traits.metadataLayout = EMetadataLayout::kChunks;
  traits.metadataEditedAsChunks = true;
  traits.metadataHoldsIxml = true;
  return traits;
}

// False for the single format code whose samples have to go through ToStoredSamples because their
// stored bytes differ from those in memory.
bool TWaveFileFormat::StoresAsInMemory(int32_t formatCode) const
{
  return formatCode != kFormatInt24In32LE;
}

void TWaveFileFormat::ToStoredSamples(void* bytes, int64_t samples, int32_t formatCode) const
{
  WaveFormat::ToStoredSamples(bytes, samples, formatCode);
}

// Reads bytes 0 to 11 of the head, so at least 12 must be present. "RIFF" with "AVI " at offset 8
// is an AVI file, and any other "RIFF" counts as Wave here, whatever its form type says; the form
// is not checked for "RF64" either.
int TWaveFileFormat::Identify(const TAudioFileHead& head) const
{
  const auto is = [&](int offset, const char* tag) { return std::memcmp(head.bytes + offset, tag, 4) == 0; };
  if (is(0, "RIFF"))
    return is(8, "AVI ") ? kFileTypeAvi : kFileTypeWave;
  if (is(0, "RF64"))
    return kFileTypeWave;
  return 0;
}

// False means the type is not handled here; it is answered before the file is touched.
bool TWaveFileFormat::ReadHeader(TAudioFile& file, const TFileName& name, int type, void** waveFormat,
                                 const TSamplePattern*)
{
  if (type != kFileTypeWave)
    return false; // the audio of video files is not read
  Riff::OpenWaveFile(file, name, false, waveFormat, false, false, nullptr);
  TFileTypeInfo& record = file.GetFileType();
  record.FillPropertiesFromAudioFile(file, false);
  // A-law and u-law samples are readable directly, so such a file may never pass through the
  // decoder; its encoding is therefore recorded here from the format code.
  if (file.GetFormatCode() == kFormatAlaw8)
    record.formatId = kFileTypeAlaw;
  else if (file.GetFormatCode() == kFormatUlaw8)
    record.formatId = kFileTypeUlaw;
  return true;
}

// A file without a Wave format record has nothing to judge by and is taken as needing no decoding.
bool TWaveFileFormat::NeedsDecoding(const TAudioFile& file) const
{
  return file.GetWaveFormat() && !IsDirectlyReadable(file.GetWaveFormat(), nullptr);
}

namespace {

// The format id of the decoder for the encoding of a Wave format record,
// 0 for none.
int DecoderIdOf(const void* record)
{
  switch (WaveFormat::Tag(record)) {
  case WaveFormat::kTagMpeg: {
    // The layer is a 16-bit little-endian field right behind the 18 bytes of the basic format
    // record. Its values are bit flags: 1 and 2 lead to the Layer-2 decoder, 4 to Layer-3, and a
    // combination such as 3 gives 0. The caller must pass a record long enough to hold the field.
    const quint16 layer = qFromLittleEndian<quint16>(static_cast<const uchar*>(record) + 18);
    return layer == 1 || layer == 2 ? kFileTypeMpeg2 : layer == 4 ? kFileTypeMpeg3 : 0;
  }
  case WaveFormat::kTagMpeg3:
    return kFileTypeMpeg3;
  case WaveFormat::kTagAac:
    return kFileTypeAac;
  case WaveFormat::kTagMsAdpcm:
    return kFileTypeMsAdpcm;
  case WaveFormat::kTagOkiAdpcm:
    return kFileTypeVox;
  default:
    return 0;
  }
}

} // namespace

// Takes ownership of the opened file and returns a decoded copy in its place, or throws. The steps
// depend on their order: ask the decoder while the source is open, save what the copy needs, close
// the source, decode, then attach the saved parts.
TAudioFile* TWaveFileFormat::DecodeToCachedCopy(std::unique_ptr<TAudioFile> file, const TFileName& name)
{
  if (file->GetFrameCount() <= 0)
    TExceptionThrower::SetAndThrow(DecodingFailedText());
  const void* waveFormat = file->GetWaveFormat();
  const int decoderId = DecoderIdOf(waveFormat);
  // Layer-3 data goes to the codecs' MP3 decoder, the rest to registered formats.
  const bool mp3 = decoderId == kFileTypeMpeg3;
  const FIO_TFormatInfo* decoder = decoderId ? FindRegisteredFormat(decoderId) : nullptr;
  // Layer-3 passes even without a registered record, so decoder may be null from here on in that
  // case. An MPEG tag with an unusable layer value gets the message about the missing driver,
  // other encodings the one about an unrecognised format.
  if (!mp3 && (!decoder || !decoder->getProperties)) {
    TExceptionThrower::SetAndThrow(WaveFormat::Tag(waveFormat) == WaveFormat::kTagMpeg && decoderId == 0
                                       ? NoMpegDriverText()
                                       : UnrecognisedFormatText(name));
  }
  const bool adpcm = decoderId == kFileTypeMsAdpcm || decoderId == kFileTypeVox;
  TFileTypeInfo type(kFileTypeWave, decoder);
  const TFIO_ContainerInfo container{file->GetDataOffset(), file->GetFrameCount(), file->GetFactFrameCount(),
                                     waveFormat};
  // The value stays at -1 for Layer-3, which is never asked, and whenever the guarded call ends
  // early.
  int32_t answer = -1;
  // A decoder that throws, or a file that cannot be opened for it, leaves the
  // answer "not understood".
  if (!mp3)
    (void)GuardedCall("the decoder's file properties", [&] {
      TFile source(name, TAudioFile::kModeRead);
      answer = decoder->getProperties(FioSourceOf(&source), &type.properties, &container);
    });
  if (answer == kFioVariantNotReadable)
    TExceptionThrower::SetAndThrow(VariantNotReadableText(name));
  // Only for AAC does any failed query end the opening. With the other decoders an answer that is
  // neither 0 nor "variant not readable" still goes on to the decoding.
  if (answer != 0 && decoderId == kFileTypeAac)
    TExceptionThrower::SetAndThrow();
  type.properties.format = decoder;
  type.properties.SetMetadata(file->GetFileType().properties.GetMetadata());

  // What the copy takes over from the source file.
  void* ownWaveFormat = CloneWaveFormat(waveFormat);
  // The decoder sees the record that outlives the source file object.
  TFIO_ContainerInfo decoding = container;
  decoding.waveFormat = ownWaveFormat;
  TMetaDataChunkList chunks;
  std::shared_ptr<TSamplerInfo> samplerInfo;
  // The chunks are moved out of the source, not copied, so this must come before the source is
  // destroyed. For other encodings the list stays empty.
  if (adpcm || mp3)
    chunks.TakeChunks(file->GetChunks());
  if (adpcm)
    samplerInfo = file->GetSamplerInfo();
  // The source object ends here, and with it the record that waveFormat and container point to;
  // the code below uses only the clone and the decoding info.
  file.reset();

  TResult<TAudioFile*> decoded = TError{};
  if (mp3) {
    // The MP3 decoder delivers 16-bit little-endian integers, with channels and rate taken from
    // the Wave record.
    const TSamplePattern pattern(kFormatInt16LE, WaveFormat::Channels(ownWaveFormat), true,
                                 int32_t(WaveFormat::SampleRate(ownWaveFormat)));
    decoded = g_mp3Decoding->DecodeMp3ToCachedFile(name, pattern, decoding);
    if (decoded) {
      // This path starts without the prepared type info, so decoder and metadata are entered
      // afterwards; DecodeToCachedFile gets them through type.
      decoded.Value()->GetFileType().format = decoder;
      decoded.Value()->GetFileType().properties.format = decoder;
      decoded.Value()->GetFileType().properties.SetMetadata(type.properties.GetMetadata());
    }
  } else {
    decoded = DecodeToCachedFile(name, type, TFileName(), &decoding);
  }
  if (!decoded) {
    // No copy exists to take the cloned record, so it has to be freed before the error leaves this
    // method.
    FreeWaveFormat(ownWaveFormat);
    std::move(decoded).Error().Throw(); // the opening's boundary answers it
  }
  TAudioFile* copy = decoded.Value();
  // The samples are decoded, but the copy presents itself as a Wave file with the source's
  // encoding and format record, so the rest of the program sees what the user opened.
  copy->GetFileType().type = kFileTypeWave;
  copy->GetFileType().formatId = decoderId;
  copy->SetWaveFormat(ownWaveFormat);
  copy->GetChunks().TakeChunks(chunks);
  if (samplerInfo)
    copy->SetSamplerInfo(samplerInfo);
  return copy;
}

void TWaveFileFormat::CreateFile(TAudioFile& file, const TFileName& name,
                                 const TAudioFileCreateRequest& request, const TSamplePattern& pattern,
                                 TMetaDataChunkList* sourceChunks, const QByteArray& headerBytes,
                                 int64_t& frames)
{
  // A ready header is written unchanged and the samples follow directly. The data length is taken
  // to be its last four bytes: with a header of 44 bytes the data starts at 44 and the length
  // field is at 40. Metadata, chunks and frame count are not used on this path.
  if (!headerBytes.isEmpty()) {
    TFile::SaveFile(name, headerBytes);
    file.SetDataOffset(headerBytes.size());
    file.SetDataLengthPosition(headerBytes.size() - 4);
    return;
  }
  TMetaDataChunkList chunks;
  if (request.writeMetadata)
    CollectSavedWaveChunks(chunks, sourceChunks, request.metadata, file.GetSamplerInfo().get(),
                           pattern.GetSampleRate());
  int64_t dataSizePosition = -1;
  int64_t factPosition = 0;
  // Every record but plain PCM comes with the frame count in a "fact"
  // chunk, as the published format asks: for encoded data nothing else
  // says how many frames their bytes hold.
  const bool withFact =
      request.waveFormat || (request.writeMetadata && request.formatId != kFileTypeWave) ||
      Riff::NeedsFactChunk(Riff::BuildWaveFormatRecord(pattern, nullptr, request.noExtensible,
                                                       request.speakerMask, request.storedChannelMask));
  // A null pointer in place of the fact position asks for a header without that chunk, and
  // factPosition then keeps its 0.
  Riff::CreateWaveFile(name, request.padFactor, chunks, pattern, frames, &dataSizePosition,
                       withFact ? &factPosition : nullptr, request.waveFormat, request.noExtensible,
                       request.speakerMask, request.lengthUnknown, request.storedChannelMask);
  // The new header is read back through the normal opening, so the file object takes its layout
  // from what was actually written.
  Riff::OpenWaveFile(file, name, false, nullptr, false, false, nullptr);
  // Both positions are set after the opening, so the values from the creation stand whatever the
  // opening stored.
  file.SetDataLengthPosition(dataSizePosition);
  file.SetSampleCountPosition(factPosition);
}

// Byte count and frame count are passed separately because for encoded data one cannot be worked
// out from the other.
bool TWaveFileFormat::FinishHeader(TAudioFile& file, TFile& open, int64_t dataBytes, int64_t factFrames,
                                   const QByteArray& trailingMetadata)
{
  return Riff::FinishWaveHeader(file, open, dataBytes, factFrames, trailingMetadata);
}
