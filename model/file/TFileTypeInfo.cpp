#include "model/file/TFileTypeInfo.h"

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
  Init(type, format ? format->id : type, format);
}

void TFileTypeInfo::Init(int newType, int newFormatId, const FIO_TFormatInfo* newFormat)
{
  type = newType;
  formatId = newFormatId;
  format = newFormat;
  properties.Reset();
  properties.format = newFormat;
  if (newFormat) {
    key = QByteArray(newFormat->key, int(strnlen(newFormat->key, sizeof newFormat->key)));
  } else {
    key = BuiltInDefaultExtension(newFormatId);
    const bool bigEndian = newFormatId == 2 || newFormatId == 4 || newFormatId == 5 || newFormatId == 12;
    properties.sampleFlags = bigEndian ? kFioSampleBigEndian : 0;
  }
  InitMetaDataOptions(options);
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
  properties.channels = file.GetChannelCount();
  properties.sampleRate = file.GetSampleRate();
  properties.bitsPerSample =
      formatId == kFileTypeUlaw || formatId == kFileTypeAlaw ? 8 : file.Format().GetSignedBits();
  uint32_t flags = properties.sampleFlags & ~uint32_t(kFioSampleBigEndian | kFioSampleUnsigned8);
  if (bigEndian)
    flags |= kFioSampleBigEndian;
  if (file.Format().bits == 8 && formatId == kFileTypeWave)
    flags |= kFioSampleUnsigned8;
  properties.sampleFlags = flags;
}

void TFileTypeInfo::ToSamplePattern(const TFIO_FileProperties& props, TSamplePattern& pattern, int type)
{
  pattern.ChannelSet().SetChannelCount(props.channels, -1);
  pattern.SetSampleRate(props.sampleRate);
  qint32 code;
  if (type == kFileTypeAlaw)
    code = kFormatAlaw8;
  else if (type == kFileTypeUlaw)
    code = kFormatUlaw8;
  else if (props.bitsPerSample == 0)
    code = -2;
  else if (type == kFileTypeAu && props.bitsPerSample == 8)
    code = kFormatUlaw8;
  else
    code = SampleFormatCodeFromBits(props.bitsPerSample, (props.sampleFlags & kFioSampleBigEndian) != 0,
                                    (props.sampleFlags & kFioSampleUnsigned8) != 0);
  pattern.SetFormatCode(code);
}
