#pragma once
// The Ensoniq Paris format (type 6, extension "paf"): a 2048-byte header,
// then 16-bit PCM, read and written in place, or packed 24-bit samples in
// runs of ten frames (one 32-byte block per channel: ten 3-byte
// little-endian samples and two zero bytes), which are decoded into a
// cached copy and encoded when written. The header's numbers are in the
// byte order its magic selects (" paf" big-endian, "fap " little-endian);
// the sample byte order is a field of its own, taken as stored.
#include "model/file/FioApi.h"
#include "model/file/IAudioFileFormat.h"

#include <cstdint>

class TAudioFile;
class TFile;
class TFileName;
class TSamplePattern;

constexpr int kParisTypeCode = 6;
constexpr int64_t kParisHeaderSize = 2048;

// Fills the audio file (and the properties, when given) from the header of
// the open file; frames -1 counts them from the file size. Throws with the
// format's message for a header it does not know.
void ReadParisHeader(TAudioFile& file, TFile& open, TFIO_FileProperties* properties, int64_t frames);
void ReadParisFile(TAudioFile& file, const TFileName& name);
// Writes the header at the file's position; frames: in, the frames
// expected; out, the expected file size.
void WriteParisHeader(TFile& open, const TSamplePattern& pattern, int64_t& frames);
void CreateParisFile(const TFileName& name, const TSamplePattern& pattern, int64_t& frames);

// The registration callback: fills the record for index 0.
int32_t RegisterParisFormat(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info);

// The built-in type that new files of type 6 are created as; reading goes
// through the registered record.
class TParisFileFormat : public IAudioFileFormat
{
public:
  ERank Rank() const override { return kByHeader; }
  bool HandlesType(int type) const override { return type == kParisTypeCode; }
  TFormatTraits Traits(int type, const QByteArray& encoderSettings) const override;
  int Identify(const TAudioFileHead&) const override { return 0; }
  int32_t IdentifyHeadBytes() const override { return 0; }
  bool ReadHeader(TAudioFile& file, const TFileName& name, int type, void** waveFormat,
                  const TSamplePattern* pattern) override;
  void CreateFile(TAudioFile& file, const TFileName& name, const TAudioFileCreateRequest& request,
                  const TSamplePattern& pattern, TMetaDataChunkList* sourceChunks,
                  const QByteArray& headerBytes, int64_t& frames) override;
};
