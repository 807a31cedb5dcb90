#include "audio/formats/AudioFormats.h"

#include "audio/file/AudioFormatHooks.h"
#include "audio/file/EAudioFileType.h"
#include "audio/file/TAudioFile.h"
#include "audio/formats/AuFile.h"
#include "audio/formats/FormatMessages.h"
#include "audio/formats/FormatRegistry.h"
#include "audio/formats/RiffWave.h"
#include "audio/formats/SavedWaveChunks.h"
#include "audio/formats/WaveFormat.h"
#include "platform/zodu/TExceptionThrower.h"

namespace {

std::vector<const FIO_TFormatInfo*> ReadableFormats()
{
  std::vector<const FIO_TFormatInfo*> result;
  for (const FIO_TFormatInfo* format : AllFioFormats())
    if (CanRead(format))
      result.push_back(format);
  return result;
}

bool ProbesByNameWithoutProperties(const FIO_TFormatInfo* format)
{
  return ProbesByName(format);
}

void CreateHeader(TAudioFile& file, const TFileName& name, const TAudioFileCreateRequest& request,
                  const TSamplePattern& pattern, TMetaDataChunkList* sourceChunks, int64_t& frames)
{
  switch (request.type) {
  case kFileTypeWave: {
    TMetaDataChunkList chunks;
    if (request.writeMetadata)
      CollectSavedWaveChunks(chunks, sourceChunks, request.metadata, file.GetSamplerInfo().get(),
                             pattern.GetSampleRate());
    int64_t dataSizePosition = -1;
    int64_t factPosition = 0;
    const bool withFact = request.writeMetadata && request.formatId != kFileTypeWave;
    Riff::CreateWaveFile(name, request.padFactor, chunks, pattern, frames, &dataSizePosition,
                         withFact ? &factPosition : nullptr, request.waveFormat, request.noExtensible,
                         request.speakerMask);
    Riff::OpenWaveFile(file, name, false, nullptr, false, false, nullptr);
    file.SetDataLengthPosition(dataSizePosition);
    file.SetSampleCountPosition(factPosition);
    return;
  }
  case kFileTypeAu:
    WriteAuHeader(name, pattern, frames);
    ReadAuFile(file, name, false);
    return;
  default:
    TExceptionThrower::SetAndThrow(UnsupportedForWritingText());
  }
}

bool FinishHeader(TAudioFile& file, TFile& open, int64_t dataBytes, int64_t factFrames,
                  const QByteArray& trailingMetadata)
{
  switch (file.GetFileType().type) {
  case kFileTypeWave:
    return Riff::FinishWaveHeader(file, open, dataBytes, factFrames, trailingMetadata);
  case kFileTypeAu:
    return UpdateAuDataSize(file, open, dataBytes);
  default:
    return false;
  }
}

// The formats of this library, as the physical file asks for them.
class TBuiltInFormats : public IAudioFormatHook
{
public:
  const FIO_TFormatInfo* FindFormat(int id) const override { return FindFioFormat(id); }
  std::vector<const FIO_TFormatInfo*> ReadableFormats() const override { return ::ReadableFormats(); }
  bool ProbesByName(const FIO_TFormatInfo* format) const override { return ProbesByNameWithoutProperties(format); }
  bool CanAccessInPlace(const FIO_TFormatInfo* format, int bits) const override
  {
    return ::CanAccessInPlace(format, bits);
  }
  bool ReadWave(TAudioFile& file, const TFileName& name, bool requirePcm, void** waveFormat, bool quiet,
                bool chunksOnly, int64_t* id3Position) override
  {
    Riff::OpenWaveFile(file, name, requirePcm, waveFormat, quiet, chunksOnly, id3Position);
    return true;
  }
  bool IsDirectlyReadable(const void* waveFormat, int* bits) const override
  {
    return ::IsDirectlyReadable(waveFormat, bits);
  }
  bool ReadAu(TAudioFile& file, const TFileName& name, bool checkSize) override
  {
    ReadAuFile(file, name, checkSize);
    return true;
  }
  bool CreateHeader(TAudioFile& file, const TFileName& name, const TAudioFileCreateRequest& request,
                    const TSamplePattern& pattern, TMetaDataChunkList* sourceChunks, int64_t& frames) override
  {
    ::CreateHeader(file, name, request, pattern, sourceChunks, frames);
    return true;
  }
  bool FinishHeader(TAudioFile& file, TFile& open, int64_t dataBytes, int64_t factFrames,
                    const QByteArray& trailingMetadata) override
  {
    return ::FinishHeader(file, open, dataBytes, factFrames, trailingMetadata);
  }
};

} // namespace

void InstallAudioFormats()
{
  static TBuiltInFormats formats;
  g_audioFormatHook.Install(&formats);
}
