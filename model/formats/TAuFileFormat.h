#pragma once
// Sun/NeXT AU as a format of the registry: ".snd" heads of the encodings
// 1, 3 and 4, read and written by AuFile.h.
#include "model/file/IAudioFileFormat.h"

class TAuFileFormat : public IAudioFileFormat
{
public:
  ERank Rank() const override { return kByHeader; }
  bool HandlesType(int type) const override;
  TFormatTraits Traits(int type, const QByteArray& encoderSettings) const override;
  int Identify(const TAudioFileHead& head) const override;
  // Looks at the magic and the encoding word.
  int32_t IdentifyHeadBytes() const override { return 16; }
  bool ReadHeader(TAudioFile& file, const TFileName& name, int type, void** waveFormat,
                  const TSamplePattern* pattern) override;
  void CreateFile(TAudioFile& file, const TFileName& name, const TAudioFileCreateRequest& request,
                  const TSamplePattern& pattern, TMetaDataChunkList* sourceChunks,
                  const QByteArray& headerBytes, int64_t& frames) override;
  bool HasHeaderToFinish() const override { return true; }
  bool FinishHeader(TAudioFile& file, TFile& open, int64_t dataBytes, int64_t factFrames,
                    const QByteArray& trailingMetadata) override;
};
