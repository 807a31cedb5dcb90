#pragma once
// AIFF/AIFC as a format of the registry: "FORM" heads of form type "AIFF"
// or "AIFC", read and written by AiffFile.h.
#include "model/file/IAudioFileFormat.h"

class TAiffFileFormat : public IAudioFileFormat
{
public:
  ERank Rank() const override { return kByHeader; }
  bool HandlesType(int type) const override;
  TFormatTraits Traits(int type, const QByteArray& encoderSettings) const override;
  int Identify(const TAudioFileHead& head) const override;
  // Looks at "FORM" and the form type.
  int32_t IdentifyHeadBytes() const override { return 12; }
  bool ReadHeader(TAudioFile& file, const TFileName& name, int type, void** waveFormat,
                  const TSamplePattern* pattern) override;
  void CreateFile(TAudioFile& file, const TFileName& name, const TAudioFileCreateRequest& request,
                  const TSamplePattern& pattern, TMetaDataChunkList* sourceChunks,
                  const QByteArray& headerBytes, int64_t& frames) override;
  bool HasHeaderToFinish() const override { return true; }
  bool FinishHeader(TAudioFile& file, TFile& open, int64_t dataBytes, int64_t factFrames,
                    const QByteArray& trailingMetadata) override;
};
