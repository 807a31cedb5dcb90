#pragma once
// The headerless formats the physical audio file knows by itself: raw PCM
// in the caller's pattern (or by the extensions "raw", "pcm", "$$$" and
// "bin") and u-law and a-law telephony files known by their extensions.
#include "model/file/IAudioFileFormat.h"

// Raw PCM, types 1 (little-endian) and 2 (big-endian). Opened only with a
// pattern from the caller.
class TRawAudioFileFormat : public IAudioFileFormat
{
public:
  ERank Rank() const override { return kFallback; }
  bool HandlesType(int type) const override;
  TFormatTraits Traits(int type, const QByteArray& encoderSettings) const override;
  int Identify(const TAudioFileHead& head) const override;
  // Goes by the name (or the caller's pattern), not by the bytes.
  int32_t IdentifyHeadBytes() const override { return 0; }
  bool ReadHeader(TAudioFile& file, const TFileName& name, int type, void** waveFormat,
                  const TSamplePattern* pattern) override;
  // An empty file; the frame count stays as given.
  void CreateFile(TAudioFile& file, const TFileName& name, const TAudioFileCreateRequest& request,
                  const TSamplePattern& pattern, TMetaDataChunkList* sourceChunks,
                  const QByteArray& headerBytes, int64_t& frames) override;
};

// u-law (15) and a-law (17): one channel at the "DefSampleRate" rate, one
// frame per byte.
class TG711AudioFileFormat : public IAudioFileFormat
{
public:
  ERank Rank() const override { return kByExtension; }
  bool HandlesType(int type) const override;
  TFormatTraits Traits(int type, const QByteArray& encoderSettings) const override;
  int Identify(const TAudioFileHead& head) const override;
  // Goes by the name (or the caller's pattern), not by the bytes.
  int32_t IdentifyHeadBytes() const override { return 0; }
  bool ReadHeader(TAudioFile& file, const TFileName& name, int type, void** waveFormat,
                  const TSamplePattern* pattern) override;
  // An empty file; frames becomes the expected size in bytes.
  void CreateFile(TAudioFile& file, const TFileName& name, const TAudioFileCreateRequest& request,
                  const TSamplePattern& pattern, TMetaDataChunkList* sourceChunks,
                  const QByteArray& headerBytes, int64_t& frames) override;
};

// Creates an empty disk file; throws when it cannot be made.
void CreateEmptyAudioFile(const TFileName& name);
