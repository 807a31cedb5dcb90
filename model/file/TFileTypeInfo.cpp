/*
 * Builds and converts the file type record, which ties a container type and format id to a
 * registered format or, when that is null, to a built-in one. Both constructors go through Init,
 * which leaves type, key, properties and options consistent with each other. The sample traits of
 * a format then decide how bits and byte order pass between an audio file, the properties and a
 * sample pattern.
 */
#include "model/file/TFileTypeInfo.h"

#include "model/audio/TSampleFormat.h"
#include "model/audio/TSamplePattern.h"
#include "model/file/AudioFileFormatRegistry.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"

#include <cstring>

TFileTypeInfo::TFileTypeInfo(int type, int formatId)
{
  Init(type, formatId, FindRegisteredFormat(formatId));
}

TFileTypeInfo::TFileTypeInfo(int type, const FIO_TFormatInfo* format)
{
  // Without a format the type doubles as the format id, so type 3 with null gives format id 3.
  Init(type, format ? format->id : type, format);
}

void TFileTypeInfo::Init(int newType, int newFormatId, const FIO_TFormatInfo* newFormat)
{
  type = newType;
  formatId = newFormatId;
  format = newFormat;
  // Reset also clears the format pointer and the sample flags, so both are set after it.
  properties.Reset();
  properties.format = newFormat;
  key = KeyOf(newFormatId, newFormat);
  if (!newFormat)
    properties.sampleFlags = AudioFileSampleTraits(newFormatId).bigEndian ? kFioSampleBigEndian : 0;
  InitMetaDataOptions(options);
}

QByteArray TFileTypeInfo::KeyOf(int formatId, const FIO_TFormatInfo* format)
{
  if (format)
    return QByteArray(format->key, int(strnlen(format->key, sizeof format->key)));
  return BuiltInDefaultExtension(formatId);
}

QByteArray TFileTypeInfo::DefaultKey(int formatId)
{
  return KeyOf(formatId, FindRegisteredFormat(formatId));
}

void TFileTypeInfo::InitMetaDataOptions(TMetaDataProcessOptions& target)
{
  target = {0, 0, 0, 0, 1, 0, 0};
}

void TFileTypeInfo::AssignFromAudioFile(const TAudioFile& file)
{
  *this = file.GetFileType();
}

void TFileTypeInfo::FillPropertiesFromAudioFile(const TAudioFile& file, bool bigEndian)
{
  const TSampleTraits traits = AudioFileSampleTraits(formatId);
  properties.channels = file.GetChannelCount();
  properties.sampleRate = file.GetSampleRate();
  // A fixed sample format (u-law, a-law) is counted in the bits it stores.
  properties.bitsPerSample =
      traits.sampleFormat != 0 ? SampleBitsOfCode(traits.sampleFormat) : file.Format().GetSignedBits();
  // Both bits are cleared first so that an earlier byte order or unsigned flag cannot linger; all
  // other flags survive.
  uint32_t flags = properties.sampleFlags & ~uint32_t(kFioSampleBigEndian | kFioSampleUnsigned8);
  if (bigEndian)
    flags |= kFioSampleBigEndian;
  if (file.Format().bits == 8 && traits.eightBitUnsigned)
    flags |= kFioSampleUnsigned8;
  properties.sampleFlags = flags;
}

void TFileTypeInfo::ToSamplePattern(const TFIO_FileProperties& props, TSamplePattern& pattern, int type)
{
  pattern.ChannelSet().SetChannelCount(props.channels, -1);
  pattern.SetSampleRate(props.sampleRate);
  const TSampleTraits traits = AudioFileSampleTraits(type);
  qint32 code;
  // The order matters: a fixed sample format wins whatever the bits say, then 0 bits gives -2, and
  // only then does the format's own 8-bit code apply. With 16 bits and no fixed format, the code
  // comes from the bits and the two flags.
  if (traits.sampleFormat != 0)
    code = traits.sampleFormat;
  else if (props.bitsPerSample == 0)
    code = -2;
  else if (props.bitsPerSample == 8 && traits.eightBitSampleFormat != 0)
    code = traits.eightBitSampleFormat;
  else
    code = SampleFormatCodeFromBits(props.bitsPerSample, (props.sampleFlags & kFioSampleBigEndian) != 0,
                                    (props.sampleFlags & kFioSampleUnsigned8) != 0);
  pattern.SetFormatCode(code);
}
