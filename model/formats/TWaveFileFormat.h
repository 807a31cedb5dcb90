#pragma once
// RIFF/WAVE (and RF64) as a format of the registry: "RIFF" or "RF64" heads,
// the chunk reader and writer of RiffWave.h. A RIFF file of form type
// "AVI " is identified (type 11) but not opened; Wave data that the reader
// cannot read in place is decoded into a cached copy.
#include "model/file/IAudioFileFormat.h"

class TWaveFileFormat : public IAudioFileFormat
{
public:
  ERank Rank() const override { return kByHeader; }
  bool HandlesType(int type) const override;
  TFormatTraits Traits(int type, const QByteArray& encoderSettings) const override;
  int Identify(const TAudioFileHead& head) const override;
  // Looks at "RIFF" or "RF64" and the form type.
  int32_t IdentifyHeadBytes() const override { return 12; }
  bool ReadHeader(TAudioFile& file, const TFileName& name, int type, void** waveFormat,
                  const TSamplePattern* pattern) override;
  // Its iXML chunk names the project (Wave and Wave2 records).
  bool NamesSequencerProject(const TFileTypeInfo& type) const override;
  bool NeedsDecoding(const TAudioFile& file) const override;
  // Compressed data go through the registered format of their encoding
  // (MPEG-1 Layer 1/2 and 3, AAC, Microsoft ADPCM, Dialogic ADPCM); the copy
  // is a Wave file of that format id with the source's metadata and format
  // record, and, for the ADPCM formats, its chunks and sampler loops.
  TAudioFile* DecodeToCachedCopy(std::unique_ptr<TAudioFile> file, const TFileName& name) override;
  void CreateFile(TAudioFile& file, const TFileName& name, const TAudioFileCreateRequest& request,
                  const TSamplePattern& pattern, TMetaDataChunkList* sourceChunks,
                  const QByteArray& headerBytes, int64_t& frames) override;
  // 24-bit samples held in 32 bits are stored as 32-bit samples.
  bool StoresAsInMemory(int32_t formatCode) const override;
  void ToStoredSamples(void* bytes, int64_t samples, int32_t formatCode) const override;
  bool HasHeaderToFinish() const override { return true; }
  bool FinishHeader(TAudioFile& file, TFile& open, int64_t dataBytes, int64_t factFrames,
                    const QByteArray& trailingMetadata) override;
};
