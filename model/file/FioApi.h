#pragma once
/* The C interface of format libraries ("Fio"). A library exports
 *
 *   int32_t FIO_InitPlugin(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info);
 *
 * which the host calls for index 0, 1, 2, ... until it answers 0. Each call
 * that answers non-zero has filled one all-zero record with a format. The
 * library keeps its own copy of the host table.
 *
 * Layout rules fixed once for every library:
 * - every struct has natural alignment (no packing), 64-bit pointers;
 * - texts of the format record are NUL-terminated UTF-8 in fixed arrays
 *   (kFioKeySize and so on); a text that does not fit is cut;
 * - byte blocks (FIO_TBytes) are owned by the record that holds them and
 *   allocated with the host's allocate/reallocate/release (the system's
 *   malloc); a library that replaces a block releases the old one;
 * - a "source" is either a NUL-terminated UTF-8 path or a host file handle,
 *   as the capability bits say; handles are only used through the host
 *   table's read and getSize.
 * This header is C and is the only definition of the interface. */
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum
{
  kFioKeySize = 32,
  kFioNameSize = 128,
  kFioShortNameSize = 64,
  kFioSuffixSize = 64,
  kFioExtensionsSize = 256,
  kFioDefaultExtensionSize = 32,
  kFioCopyrightSize = 256,
  kFioDescriptionSize = 128,
  kFioTagTextCount = 6,
  kFioFormatValueCount = 5,
};

/* Capability bits of FIO_TFormatInfo::flags. */
enum
{
  kFioCanRead = 0x0001,
  kFioCanWrite = 0x0002,
  kFioDecodesByName = 0x0004,
  kFioEncodesByName = 0x0008,
  kFioProbesByName = 0x0010,
  kFioInPlace = 0x0020,
  kFioBigEndian = 0x0040,
  kFioRestrictedBitDepths = 0x0080,
  kFioUnsigned8 = 0x0100,
  kFioMarkersToCompanion = 0x0400,
  kFioCodec = 0x0800,
  kFioCompresses = 0x2000,
  kFioHidden = 0x4000,
};

/* The bit of FIO_TFormatInfo::bitDepths for 32-bit integer samples, which
 * only formats that keep every bit of them set (the others: bit 0 8-bit,
 * bit 1 16-bit, bit 2 20-bit, bit 3 24-bit, bits 5 and 6 32-bit float). */
enum
{
  kFioBitDepthInt32 = 0x10,
};

/* Sample flags of TFIO_FileProperties::sampleFlags. */
enum
{
  kFioSampleInPlace = 0x20,
  kFioSampleBigEndian = 0x40,
  kFioSampleUnsigned8 = 0x100,
};

/* The one entry of TFIO_FileProperties::formatValues that the host reads
 * and fills too: the speaker layout of the channels as a Wave channel mask.
 * A format that stores a layout gives it when reading a file; the writer
 * gives the document's layout to the encoder. 0 means the standard layout
 * of the channel count. */
enum
{
  kFioSpeakerMaskValue = 4,
};

/* An answer of getProperties besides 0 (read) and -1 (not a file of the
 * format, or a damaged one): a file of the format in a variant (a channel
 * count, a bit depth) that the format cannot read. The host tells the user
 * so instead of trying the file as something else. */
enum
{
  kFioVariantNotReadable = -2,
  /* A file that is surely of the format (its signature says so) but whose
   * header is damaged: the host tells the user so, naming the format,
   * instead of trying the file as something else. */
  kFioDamagedFile = -3,
};

typedef struct FIO_TBytes
{
  void* data;
  int32_t size;
} FIO_TBytes;

typedef struct FIO_TMarker
{
  int64_t position;
  int64_t length;
  FIO_TBytes text;
  int32_t type;
  int32_t flags;
  int32_t extra;
} FIO_TMarker;

struct FIO_TFormatInfo;

typedef struct TFIO_FileProperties
{
  int32_t channels;
  int32_t sampleRate;
  int64_t dataOffset;
  int64_t dataLength;
  int64_t frameCount;
  int64_t estimatedFrames;
  uint32_t bitRate;
  uint32_t formatValues[kFioFormatValueCount];
  int32_t bitsPerSample;
  uint32_t sampleFlags;
  FIO_TBytes encoderSettings;
  FIO_TBytes metadata;
  FIO_TBytes extraMetadata;
  FIO_TMarker* markers;
  int32_t markerCount;
  FIO_TBytes tagTexts[kFioTagTextCount];
  FIO_TBytes extraText;
  FIO_TBytes fileTitle;
  const struct FIO_TFormatInfo* format;
} TFIO_FileProperties;

typedef struct TFIO_ContainerInfo
{
  int64_t dataOffset;
  int64_t dataLength; /* -1: to the end of the source */
  int64_t frames;     /* 0: unknown */
  const void* waveFormat;
} TFIO_ContainerInfo;

typedef void* FIO_TSource;
typedef void* FIO_THandle;

typedef struct FIO_THostInfo
{
  int32_t versionMajor;
  int32_t versionMinor;
  int32_t versionPatch;
  int32_t build;
  int32_t (*read)(FIO_TSource source, int64_t position, void* buffer, int32_t length);
  int32_t (*write)(void* writer, int64_t position, const void* data, int32_t length);
  int64_t (*getSize)(FIO_TSource source);
  void (*getText)(FIO_TBytes* text, FIO_TSource source, int32_t a, int32_t b, int32_t c, int32_t d);
  void* (*allocate)(int32_t size, int32_t zero);
  void* (*reallocate)(void* block, int32_t size);
  void (*release)(void* block);
  int32_t language;
  /* Whether the output the writer writes asks for ReplayGain values and
   * they were measured: then 1, with the six loudness values of the written
   * audio (integrated, range, the ReplayGain source, maximum momentary and
   * short-term, true peak in dB; -1000 not measured) and the name the
   * output gets (UTF-8, allocated with allocate, released by the caller);
   * else 0. Asked when an encoder closes. May be null. */
  int32_t (*replayGain)(void* writer, float* loudness, FIO_TBytes* outputName);
  /* Puts the values of the output's text variables in place of the
   * variables of a text (8-bit bytes, as a tag stores them): 1 with the
   * result (allocated with allocate, released by the caller) when the text
   * changed, else 0. Asked when an encoder closes, for the tags it writes
   * behind the audio. May be null. */
  int32_t (*resolveText)(void* writer, const FIO_TBytes* text, FIO_TBytes* resolved);
} FIO_THostInfo;

typedef struct FIO_TFormatInfo
{
  uint32_t flags;
  uint32_t bitDepths;
  int32_t sampleClass;
  int32_t id;
  char key[kFioKeySize];
  char name[kFioNameSize];
  char shortName[kFioShortNameSize];
  char openSuffix[kFioSuffixSize];
  char saveSuffix[kFioSuffixSize];
  char readExtensions[kFioExtensionsSize];
  char writeExtensions[kFioExtensionsSize];
  char defaultExtension[kFioDefaultExtensionSize];
  char copyright[kFioCopyrightSize];
  char description[kFioDescriptionSize];

  int32_t (*encoderCan)(int32_t* sampleRate, int32_t* channels);
  uint32_t (*queryFlags)(const TFIO_FileProperties* properties);
  int32_t (*probe)(FIO_TSource source, const uint8_t* head, int32_t headLength, const char* extension);
  int32_t (*getProperties)(FIO_TSource source, TFIO_FileProperties* properties,
                           const TFIO_ContainerInfo* container);
  int32_t (*editSettings)(int64_t windowId, TFIO_FileProperties* properties, int32_t mode, FIO_TBytes* text);
  double (*queryValue)(int32_t selector, const TFIO_FileProperties* properties);
  int32_t (*metadata)(int64_t windowId, TFIO_FileProperties* properties, int32_t mode, const char* key,
                      FIO_TBytes* text);
  FIO_THandle (*initDecoding)(FIO_TSource source, TFIO_FileProperties* properties,
                              const TFIO_ContainerInfo* container);
  int32_t (*decode)(FIO_THandle handle, void* buffer, int32_t frames, double* progress, int32_t limit);
  int32_t (*endDecoding)(FIO_THandle handle);
  FIO_THandle (*initEncoding)(void* target, TFIO_FileProperties* properties, FIO_TBytes* errorText,
                              void* writer);
  int32_t (*encode)(FIO_THandle handle, const void* samples, int32_t frames, int32_t* taken, int64_t* value,
                    FIO_TBytes* errorText);
  int32_t (*endEncoding)(FIO_THandle handle, int64_t frames, int64_t* byteCount, FIO_TBytes* errorText);
  void* (*waveFormat)(const TFIO_FileProperties* properties);
} FIO_TFormatInfo;

typedef int32_t (*FIO_TInitPlugin)(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info);

#ifdef __cplusplus
}
#endif
