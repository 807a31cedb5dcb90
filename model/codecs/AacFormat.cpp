/*
 * Adapts the AAC codec library to the callback table of the format registry. RegisterAacFormat
 * comes first: it copies the host's record into g_host, through which the callbacks fill blobs and
 * call the codec. State passes between calls in the encoderSettings and metadata blobs of
 * TFIO_FileProperties, and in the opaque handle that an open call returns and the matching close
 * call ends. Tags make a round trip: reading turns MP4 atoms into a metadata chunk, and opening an
 * encoder turns that chunk back into atoms.
 */
#include "model/codecs/AacFormat.h"

#include "framework/appkit/TSettingsRequestType.h"
#include "model/formats/FormatRegistry.h"

#include "framework/appkit/IInteraction.h"
#include "model/audio/TSamplePattern.h"
#include "model/codecs/CodecSettingsRequests.h"
#include "model/codecs/MetaDataChunksEditing.h"
#include "model/file/TFileTypeInfo.h"
#include "model/formats/HostBytes.h"
#include "model/formats/RiffMetadata.h"
#include "model/libraries/aac/AacCodec.h"
#include "model/libraries/aac/TAacEncoderSettings.h"
#include "model/metadata/tags/Mp4Tags.h"

#include <QByteArray>
#include <QtEndian>
#include <cstring>
#include <memory>

// The dialogs this file asks for.
const TSettingsRequestType<TAacSettingsRequest> kAacSettingsRequestType("model/codecs: AAC encoder settings");

namespace {

// All null until RegisterAacFormat copies the host's record here.
FIO_THostInfo g_host{};
// The record as registered, which the capability answer reads; it goes at
// shutdown.
std::unique_ptr<FIO_TFormatInfo> g_formatCopy;

constexpr uint32_t kAacFlags =
    kFioCanRead | kFioCanWrite | kFioMarkersToCompanion | kFioCodec | kFioCompresses;
constexpr const char* kExtensions = "aac|mp4|m4a|m4b|m4r|3gp|latm|adts";
// The metadata slot's modes (the format dialog's editor is mode 0).
constexpr int32_t kMetaDataAskEmpty = 1;

// Empty when FromBlock does not accept the blob; the callers then use defaults or give a neutral
// answer.
std::optional<TAacEncoderSettings> SettingsOf(const FIO_TBytes& blob)
{
  return TAacEncoderSettings::FromBlock(blob.data, blob.size);
}

// Makes a deep copy, so the result stays valid when the blob is replaced; a null pointer or a size
// of zero or less gives an empty array.
QByteArray BytesOf(const FIO_TBytes& blob)
{
  return blob.data && blob.size > 0 ? QByteArray(static_cast<const char*>(blob.data), blob.size)
                                    : QByteArray();
}

// The bit rate is in bits per second and is cut to whole thousands: 128000 ends the text with "CBR
// 128 kbps". A variable rate shows no number.
QByteArray Summary(const TAacEncoderSettings& settings)
{
  QByteArray text =
      QByteArray(AacContainerShortText(settings.container)) + ' ' + AacTypeShortText(settings.type) + ' ';
  if (settings.bitRateMode == EBitRateMode::kVariable)
    return text + "VBR";
  return text + "CBR " + QByteArray::number(settings.bitRate / 1000) + " kbps";
}

int32_t AacConformEncoderFormat(int32_t* sampleRate, int32_t* channels)
{
  return AAC_EncoderCan(sampleRate, channels);
}

// Null properties ask about the format as a whole and get the registered flags alone. Settings
// that are not valid also add nothing, since the container is then unknown.
uint32_t AacQueryCapabilities(const TFIO_FileProperties* properties)
{
  const uint32_t registered = g_formatCopy ? g_formatCopy->flags : kAacFlags;
  if (!properties)
    return registered;
  const std::optional<TAacEncoderSettings> settings = SettingsOf(properties->encoderSettings);
  // The MP4 writer seeks back over what it wrote: it may have the path.
  const bool mp4 = settings && (settings->container == EAacContainer::kMpeg4 ||
                                settings->container == EAacContainer::k3gpp);
  return registered | (mp4 ? kFioEncodesByName : 0);
}

// Decides by the extension alone; the source and the header bytes are ignored. "M4A" is lowered
// and matches the whole item "m4a", while "m4" matches none. A null or empty extension gives 0.
int32_t AacProbeFile(FIO_TSource, const uint8_t*, int32_t, const char* extension)
{
  const QByteArray asked = QByteArray(extension ? extension : "").toLower();
  return !asked.isEmpty() && QByteArray(kExtensions).split('|').contains(asked) ? 1 : 0;
}

// The container record names where AAC data inside a WAVE file lies.
int32_t AacReadFileProperties(FIO_TSource source, TFIO_FileProperties* properties,
                              const TFIO_ContainerInfo* container)
{
  if (!properties)
    return -1;
  TAacTagAtoms atoms;
  if (!AAC_GetFileProperties(&g_host, source, properties, &atoms, container))
    return -1;
  // The tags are stored in the form that AacEditMetaData and AacOpenEncoder look up later, so both
  // work on the blob without the source file.
  return SetHostBytes(properties->metadata, Mp4AtomsToId3Chunk(atoms), g_host) ? 0 : -1;
}

// Mode 1 makes sure the blob holds valid settings, mode 2 writes a summary into text, and any
// other mode opens the dialog. The result is 0 on success and -1 on failure or a cancelled dialog.
int32_t AacEditEncoderSettings(int64_t windowId, TFIO_FileProperties* properties, int32_t mode,
                               FIO_TBytes* text)
{
  if (!properties)
    return -1;
  FIO_TBytes& blob = properties->encoderSettings;
  const std::optional<TAacEncoderSettings> valid = SettingsOf(blob);
  // Valid settings are kept as they are; defaults are written only over a blob that cannot be
  // read.
  if (mode == 1)
    return valid || SetHostBytes(blob, TAacEncoderSettings().ToBlock(), g_host) ? 0 : -1;
  if (mode == 2) {
    // Having nothing to describe is no error: the answer is 0 and text stays untouched.
    if (!valid || !text)
      return 0;
    return SetHostBytes(*text, Summary(*valid), g_host) ? 0 : -1;
  }
  // The dialog edits this local copy, so cancelling leaves the blob as it was. The request holds
  // references to source and settings, so both must outlive it.
  TAacEncoderSettings settings = valid.value_or(TAacEncoderSettings());
  TSamplePattern source;
  TFileTypeInfo::ToSamplePattern(*properties, source, kAacTypeCode);
  TAacSettingsRequest request(windowId, source, settings);
  if (!g_interaction->EditSettings(request))
    return -1;
  return SetHostBytes(blob, settings.ToBlock(), g_host) ? 0 : -1;
}

double AacEstimateSizeRatio(int32_t, const TFIO_FileProperties*)
{
  return 0; // no estimate: the bit rate alone does not tell the size
}

int32_t AacEditMetaData(int64_t windowId, TFIO_FileProperties* properties, int32_t mode, const char*,
                        FIO_TBytes*)
{
  if (!properties)
    return -1;
  // In this mode the result is an answer and not a status: 1 when there is no "id3 " chunk, 0 when
  // there is one.
  if (mode == kMetaDataAskEmpty)
    return RiffMetadata::FindChunk(BytesOf(properties->metadata), "id3 ").isEmpty() ? 1 : 0;
  // No tag access by field name, no summary and no variables of its own.
  if (mode >= 2 && mode <= 5)
    return -1;
  return EditMetaDataChunks(windowId, kAacTypeCode, properties->metadata, g_host);
}

// The codec's handle is passed on unchanged to AacDecodeBlock and must end in AacCloseDecoder.
FIO_THandle AacOpenDecoder(FIO_TSource source, TFIO_FileProperties* properties,
                           const TFIO_ContainerInfo* container)
{
  return AAC_InitDecoding(&g_host, source, properties, container);
}

int32_t AacDecodeBlock(FIO_THandle state, void* buffer, int32_t frames, double* progress, int32_t maximum)
{
  return AAC_Decode(state, buffer, frames, progress, maximum);
}

int32_t AacCloseDecoder(FIO_THandle state)
{
  AAC_EndDecoding(state);
  return 0;
}

FIO_THandle AacOpenEncoder(void* target, TFIO_FileProperties* properties, FIO_TBytes* errorText, void* writer)
{
  if (!properties)
    return nullptr;
  const QByteArray id3 = RiffMetadata::FindChunk(BytesOf(properties->metadata), "id3 ");
  // Without a chunk the atoms stay empty and the converter is not run.
  const TAacTagAtoms atoms = id3.isEmpty() ? TAacTagAtoms() : Id3v2ToMp4Atoms(id3);
  TAacOutput output;
  output.writer = writer;
  // The target is read as a path only when there is no writer, so the codec is never given both.
  output.path = writer ? nullptr : static_cast<const char*>(target);
  return AAC_InitEncoding(&g_host, output, properties, atoms, errorText);
}

// The samples are read as floats, whatever the untyped pointer suggests, so the caller must pass a
// float buffer.
int32_t AacEncodeBlock(FIO_THandle state, const void* samples, int32_t frames, int32_t* consumed,
                       int64_t* position, FIO_TBytes* errorText)
{
  return AAC_Encode(state, static_cast<const float*>(samples), frames, consumed, position, errorText);
}

int32_t AacCloseEncoder(FIO_THandle state, int64_t frames, int64_t* dataLength, FIO_TBytes* errorText)
{
  return AAC_EndEncoding(state, frames, dataLength, errorText);
}

// The published HEAACWAVEFORMAT record: 30 bytes.
void* AacMakeWaveFormat(const TFIO_FileProperties* properties)
{
  if (!properties || !g_host.allocate)
    return nullptr;
  // The memory comes from the host's allocator because the record is handed over to the caller.
  auto* record = static_cast<uchar*>(g_host.allocate(30, 1));
  if (!record)
    return nullptr;
  const std::optional<TAacEncoderSettings> settings = SettingsOf(properties->encoderSettings);
  // Used when the settings cannot be read: 16000 bytes per second is 128 kbps.
  uint32_t bytesPerSecond = 16000;
  uint16_t payload = 0;
  if (settings) {
    // Bits become bytes, so 128000 gives 16000; a variable rate has no fixed figure and is written
    // as 0.
    bytesPerSecond = settings->bitRateMode == EBitRateMode::kVariable ? 0 : uint32_t(settings->bitRate / 8);
    switch (settings->container) {
    case EAacContainer::kAdif:
      payload = 2;
      break;
    case EAacContainer::kAdts:
      payload = 1;
      break;
    case EAacContainer::kLatm:
      payload = 3;
      break;
    // The other containers, MP4 and 3GPP among them, keep payload type 0.
    default:
      break;
    }
  }
  // Fields are written one by one at fixed offsets in little-endian order, so neither struct
  // padding nor the machine's byte order can change the layout.
  qToLittleEndian<quint16>(0x1610, record);
  qToLittleEndian<quint16>(quint16(properties->channels), record + 2);
  qToLittleEndian<quint32>(uint32_t(properties->sampleRate), record + 4);
  qToLittleEndian<quint32>(bytesPerSecond, record + 8);
  qToLittleEndian<quint16>(1, record + 12);
  qToLittleEndian<quint16>(16, record + 14);
  // The count of bytes that follow the 18-byte WAVEFORMATEX part: 30 - 18 = 12.
  qToLittleEndian<quint16>(12, record + 16);
  qToLittleEndian<quint16>(payload, record + 18);
  qToLittleEndian<quint16>(0xFE, record + 20);
  return record;
}

} // namespace

// There is one record to give, so an index other than 0 returns 0 before host or info is touched.
int32_t RegisterAacFormat(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info)
{
  if (index != 0)
    return 0;
  // Copied by value, so the callbacks do not depend on the caller's record staying alive.
  g_host = *host;
  info->flags = kAacFlags;
  info->bitDepths = 0;
  info->sampleClass = 32;
  info->id = kAacTypeCode;
  // qstrncpy cuts a text that is too long for its field and still ends it with a zero byte.
  qstrncpy(info->key, "aac", sizeof info->key);
  qstrncpy(info->name, "AAC (Advanced Audio Coding)", sizeof info->name);
  qstrncpy(info->shortName, "AAC", sizeof info->shortName);
  qstrncpy(info->readExtensions, kExtensions, sizeof info->readExtensions);
  qstrncpy(info->writeExtensions, kExtensions, sizeof info->writeExtensions);
  qstrncpy(info->defaultExtension, "aac", sizeof info->defaultExtension);
  qstrncpy(info->copyright, AacCodecNotice(), sizeof info->copyright);
  qstrncpy(info->description, "AAC (Advanced Audio Coding)", sizeof info->description);
  info->encoderCan = AacConformEncoderFormat;
  info->queryFlags = AacQueryCapabilities;
  info->probe = AacProbeFile;
  info->getProperties = AacReadFileProperties;
  info->editSettings = AacEditEncoderSettings;
  info->queryValue = AacEstimateSizeRatio;
  info->metadata = AacEditMetaData;
  info->initDecoding = AacOpenDecoder;
  info->decode = AacDecodeBlock;
  info->endDecoding = AacCloseDecoder;
  info->initEncoding = AacOpenEncoder;
  info->encode = AacEncodeBlock;
  info->endEncoding = AacCloseEncoder;
  info->waveFormat = AacMakeWaveFormat;
  // Taken last, when every field is set; later changes to the caller's record do not reach the
  // flags that AacQueryCapabilities reports.
  g_formatCopy = std::make_unique<FIO_TFormatInfo>(*info);
  return 1;
}

void DestroyAacFormatCopy()
{
  g_formatCopy.reset();
}

const FIO_TFormatInfo* InitAacFormat()
{
  return RegisterFioFormats(RegisterAacFormat);
}
