#pragma once
// A format filled by a format-registration callback (a format library or a
// built-in codec), as the registry of audio file formats asks for it: its
// probe identifies files, its properties callback reads them, and files it
// cannot read in place are decoded into a cached copy.
#include "model/file/IAudioFileFormat.h"

#include <QString>

class TFileName;

// The message of a file that its format knows but cannot read in this
// variant (its channel count or bit depth), naming the file.
QString VariantNotReadableText(const TFileName& name);
// The message of a file of the format whose header is damaged, naming the
// format and the file.
QString DamagedFileText(const TFileName& name, const char* formatName);

class TRegisteredAudioFileFormat : public IAudioFileFormat
{
public:
  explicit TRegisteredAudioFileFormat(const FIO_TFormatInfo* record) : m_record(record) {}

  ERank Rank() const override { return kRegistered; }
  bool HandlesType(int type) const override { return type == m_record->id; }
  const FIO_TFormatInfo* Record() const override { return m_record; }
  // The record cannot say; the registry knows the codes (RegisteredTypeTraits).
  TFormatTraits Traits(int type, const QByteArray& encoderSettings) const override;
  int Identify(const TAudioFileHead& head) const override;
  bool ReadHeader(TAudioFile& file, const TFileName& name, int type, void** waveFormat,
                  const TSamplePattern* pattern) override;
  bool NeedsDecoding(const TAudioFile& file) const override;
  TAudioFile* DecodeToCachedCopy(std::unique_ptr<TAudioFile> file, const TFileName& name) override;
  // An empty file that the format's encoder fills; frames becomes the
  // expected size in bytes (MPEG streams keep the frame count).
  void CreateFile(TAudioFile& file, const TFileName& name, const TAudioFileCreateRequest& request,
                  const TSamplePattern& pattern, TMetaDataChunkList* sourceChunks,
                  const QByteArray& headerBytes, int64_t& frames) override;

private:
  const FIO_TFormatInfo* m_record;
};
