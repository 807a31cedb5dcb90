#pragma once
// The file type record that every physical audio file, audio-file document
// and format preset carries: container type, format id, the registered
// format (null for built-in types), the properties handed to format
// operations, the key (default extension) and the seven metadata-processing
// option bytes.
#include "model/file/FioApi.h"
#include "model/file/TFileProperties.h"

#include <QByteArray>
#include <array>
#include <cstdint>

class TAudioFile;
class TAudioFileFormatConfig;
class TSamplePattern;

using TMetaDataProcessOptions = std::array<uint8_t, 7>;

class TFileTypeInfo
{
public:
  // The format is looked up by id in the registry.
  TFileTypeInfo(int type = 3, int formatId = 3);
  TFileTypeInfo(int type, const FIO_TFormatInfo* format);

  int type;
  int formatId;
  const FIO_TFormatInfo* format = nullptr;
  TFileProperties properties;
  QByteArray key;
  TMetaDataProcessOptions options;

  // Copies the physical file's record, option bytes included.
  void AssignFromAudioFile(const TAudioFile& file);
  // The record of files written with the preset: its type, format and
  // record, channels by its channel mode, rate, bits, key and encoder
  // settings; its metadata and extra metadata unless clearMetadata. Defined
  // with the presets (model/formats).
  void AssignFromFormat(const TAudioFileFormatConfig& preset, bool clearMetadata);
  // Channels, rate, bits and sample flags from the file's pattern.
  void FillPropertiesFromAudioFile(const TAudioFile& file, bool bigEndian);
  // The pattern that properties of the type describe.
  static void ToSamplePattern(const TFIO_FileProperties& properties, TSamplePattern& pattern, int type);
  static void InitMetaDataOptions(TMetaDataProcessOptions& options);
  // The key a record of the format gets: the registered format's own, or a
  // built-in type's default extension. Without making the record.
  static QByteArray DefaultKey(int formatId);

private:
  void Init(int type, int formatId, const FIO_TFormatInfo* format);
  static QByteArray KeyOf(int formatId, const FIO_TFormatInfo* format);
};
