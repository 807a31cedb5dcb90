/*
 * Fills file type records from a Wave format block or from a preset, and fetches the "iXML"
 * payload where the type's metadata can hold one. Both fillings replace the previous format and
 * then set the properties that depend on it.
 */
#include "model/formats/FileTypeHelpers.h"

#include "foundation/core/GuardedCall.h"
#include "foundation/core/TFile.h"
#include "model/file/FioHostIo.h"
#include "model/file/TAudioFile.h"
#include "model/file/TFileTypeInfo.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/RiffMetadata.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <cstring>

QByteArray GetIxmlChunk(const TFileTypeInfo& type)
{
  if (!FormatTraitsOf(type.type).metadataHoldsIxml)
    return {};
  return RiffMetadata::FindChunk(type.properties.GetMetadata(), "iXML");
}

bool AssignFromWaveFormat(TFileTypeInfo& type, const TFileName& name, const void* waveFormat)
{
  // The lookup comes before any assignment, so a false return leaves the record unchanged.
  const FIO_TFormatInfo* format = FindFioFormatForWaveFormat(waveFormat);
  if (!format)
    return false;
  type.formatId = format->id;
  // The length is bounded by the array size, so a key that fills its array without a closing zero
  // is still read correctly.
  type.key = QByteArray(format->key, int(strnlen(format->key, sizeof format->key)));
  type.format = format;
  type.properties.SetMetadata({});
  type.properties.SetExtraMetadata({});
  type.properties.format = format;
  if (!format->getProperties)
    return true;
  const TFIO_ContainerInfo container{0, -1, 0, nullptr};
  // The answer of the format is not kept; a file that cannot be read, or a
  // library that throws, keeps the record as assigned.
  (void)GuardedCall("the format library's file properties", [&] {
    if (ProbesByName(format)) {
      // Kept in a named variable because the source is built from a pointer into it, which must
      // stay valid during the call.
      const QByteArray path = name.qString().toUtf8();
      format->getProperties(FIO_TSource(path.constData()), &type.properties, &container);
    } else {
      TFile file(name, TAudioFile::kModeRead);
      format->getProperties(FioSourceOf(&file), &type.properties, &container);
    }
  });
  return true;
}

void AssignFromFormat(TFileTypeInfo& type, const TAudioFileFormatConfig& preset, bool clearMetadata)
{
  // Saved first, because the next assignment replaces the whole record and the modes that follow
  // the input need the old count.
  const int channels = type.properties.channels;
  type = TFileTypeInfo(preset.FileType(), preset.Format());
  type.options = preset.ProcessOptions();
  TFileProperties& properties = type.properties;
  properties.sampleRate = preset.SampleRate();
  properties.bitsPerSample = preset.Bits();
  switch (preset.ChannelMode()) {
  case kChannelModeMatchInput:
  case kChannelModeMultiChannel:
    properties.channels = channels;
    break;
  case kChannelModeLeft:
  case kChannelModeRight:
  case kChannelModeMonoMix:
  case kChannelModeMonoMix3dB:
  case kChannelModeMonoMix6dB:
    properties.channels = 1;
    break;
  // Stereo, dual mono and the multi mono and multi stereo modes end here, as does an unknown
  // number.
  default:
    properties.channels = 2;
    break;
  }
  properties.SetEncoderSettings(preset.EncoderSettings());
  // With clearMetadata set, the blobs stay as the newly constructed record has them.
  if (!clearMetadata) {
    properties.SetMetadata(preset.Metadata());
    properties.SetExtraMetadata(preset.ThirdBlob());
  }
}
