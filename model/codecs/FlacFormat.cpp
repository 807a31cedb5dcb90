/*
 * Describes FLAC to the host as one format record whose callbacks forward to a function table
 * supplied by the wrapper library. RegisterFlacFormat copies the host's functions into g_host and
 * fills the record. Probing needs no library, while reading properties and opening a stream first
 * go through LoadFlacWrapper, which fills g_table. The decode, encode and close callbacks index
 * that table unchecked and so rely on an open that succeeded. Encoder settings travel as a
 * little-endian blob in the properties: EditFlacSettings writes it and OpenFlacEncoder reads the
 * level from it.
 */
#include "model/codecs/FlacFormat.h"

#include "foundation/core/TFile.h"
#include "framework/appkit/TSettingsRequestType.h"
#include "model/formats/FormatRegistry.h"

#include "foundation/core/TCriticalSection.h"
#include "foundation/core/TLibraryBinder.h"
#include "model/codecs/CodecSettingsRequests.h"
#include "model/codecs/VorbisComments.h"
#include "model/formats/HostBytes.h"
#include "model/libraries/flac/FlacWrapper.h"

#include <QFile>
#include <QtEndian>
#include <cstring>
#include <new>

// The dialogs this file asks for.
const TSettingsRequestType<TFlacSettingsRequest>
    kFlacSettingsRequestType("model/codecs: FLAC encoder settings");

namespace {

// Filled at registration. The callbacks use its release function and hand it to the byte helpers,
// so none of them may run before RegisterFlacFormat.
FIO_THostInfo g_host{};
// Null means the wrapper is not initialised. It is set under the global lock in LoadFlacWrapper
// and cleared just before the library goes.
void** g_table = nullptr;
TInitOrEndFlacWrapper g_initOrEnd = nullptr;
// Set when the library was bound but its entry point left the table null. A failed bind does not
// set it.
bool g_withoutTable = false;

// The wrapper's one entry point fills the table when it is loaded and ends
// it before it goes.
TLibraryBinder& FlacBinder()
{
  static TLibraryBinder binder({ApplicationModulePath(QStringLiteral("Flac"))}, [](TLibraryBinder& symbols) {
    symbols.AddSymbol("InitOrEndFlacWrapper", g_initOrEnd);
    symbols.SetBeforeUnload([] {
      // Called with a null table the entry point would start the wrapper instead of ending it, so
      // an empty table is skipped.
      if (g_table)
        g_initOrEnd(&g_table);
      g_table = nullptr;
    });
  });
  return binder;
}

constexpr uint32_t kFlacFlags = kFioCanRead | kFioCanWrite | kFioDecodesByName | kFioEncodesByName |
                                kFioProbesByName | kFioRestrictedBitDepths | kFioMarkersToCompanion |
                                kFioCodec | kFioCompresses;

template <typename F> F Slot(EFlacWrapperSlot slot)
{
  // The cast checks nothing: F must be exactly the signature that belongs to the slot.
  return reinterpret_cast<F>(g_table[slot]);
}

QByteArray BlobOfSettings(TFlacEncoderSettings settings)
{
  // The parameter is a copy, so swapping it in place leaves the caller's settings in native byte
  // order.
  qToLittleEndian(settings.level, &settings.level);
  return QByteArray(reinterpret_cast<const char*>(&settings), sizeof settings);
}

struct TFlacDecoderState
{
  // The caller's pointer, not a copy; it is used only while the decoder is being opened.
  const char* fileName = nullptr;
  void* handle = nullptr;
  int64_t length = 0;
  int64_t position = 0;
};

struct TFlacEncoderState
{
  void* handle = nullptr;
};

// A FLAC stream holds one to eight channels.
constexpr int32_t kFlacMaxChannels = 8;

// Answers 1 when the channel count can stay and 0 when it had to be changed: 10 channels become 8
// with the answer 0. The sample rate parameter is ignored, and a null channel pointer counts as
// acceptable.
int32_t ConformFlac(int32_t*, int32_t* channels)
{
  if (channels && *channels > kFlacMaxChannels) {
    *channels = kFlacMaxChannels;
    return 0;
  }
  return 1;
}

uint32_t FlacCapabilities(const TFIO_FileProperties* properties)
{
  // Above 24 bits the encoder cannot keep every bit.
  return properties && properties->bitsPerSample > 24 ? kFlacFlags & ~uint32_t(kFioRestrictedBitDepths)
                                                      : kFlacFlags;
}

// Content decides first, then the extension. A file with an ID3v2 tag in front does not start with
// the marker and is recognised here by its extension alone.
int32_t ProbeFlac(FIO_TSource, const uint8_t* head, int32_t headLength, const char* extension)
{
  if (head && headLength >= 4 && std::memcmp(head, "fLaC", 4) == 0)
    return 1;
  return extension && QByteArray(extension).toLower() == "flac" ? 1 : 0;
}

// Whether the file begins with the stream marker "fLaC", after an ID3v2 tag
// when it has one (as some taggers put there): a FLAC file for sure, which
// nothing else should read when its metadata cannot be read.
bool HasFlacStreamMarker(const char* fileName)
{
  QFile file(QString::fromUtf8(fileName ? fileName : ""));
  if (!fileName || !TFile::OpenQFile(file))
    return false;
  QByteArray head = file.read(10);
  if (head.size() == 10 && head.startsWith("ID3")) {
    // The tag's size: four 7-bit bytes, then its footer when flagged.
    int64_t size = 0;
    // Size bytes 00 00 02 01 give 2 * 128 + 1 = 257, so the marker is looked for at 10 + 257 =
    // 267, or at 277 when the footer flag is set.
    for (int i = 6; i < 10; ++i)
      size = size << 7 | (uchar(head[i]) & 0x7F);
    if (!file.seek(10 + size + ((uchar(head[5]) & 0x10) ? 10 : 0)))
      return false;
    head = file.read(4);
  }
  return head.startsWith("fLaC");
}

// Answers 0 for a readable file, kFioVariantNotReadable above 24 bits, kFioDamagedFile when the
// metadata fails although the stream marker is there, and -1 when the wrapper is missing or the
// file is something else.
int32_t ReadFlacProperties(FIO_TSource source, TFIO_FileProperties* properties, const TFIO_ContainerInfo*)
{
  if (!LoadFlacWrapper())
    return -1;
  char** comments = nullptr;
  const bool read = Slot<TFlacReadProperties>(kFlacReadProperties)(&g_host, static_cast<const char*>(source),
                                                                   properties, &comments);
  // The array ends with a null pointer. Its strings and the array itself are released through the
  // host even when reading failed; each text is copied before its release.
  if (comments) {
    std::vector<QByteArray> texts;
    for (char** text = comments; *text; ++text) {
      texts.emplace_back(*text);
      g_host.release(*text);
    }
    g_host.release(comments);
    if (read)
      VorbisCommentsToTags(properties, texts, g_host);
  }
  if (!read)
    return HasFlacStreamMarker(static_cast<const char*>(source)) ? kFioDamagedFile : -1;
  // The decoder delivers whole bytes of up to 24 bits.
  return properties->bitsPerSample > 24 ? kFioVariantNotReadable : 0;
}

// Mode 1 fills in default settings where none are present, mode 2 describes them as text, and any
// other mode opens the dialog.
int32_t EditFlacSettings(int64_t windowId, TFIO_FileProperties* properties, int32_t mode, FIO_TBytes* text)
{
  FIO_TBytes& blob = properties->encoderSettings;
  const bool present = blob.data && blob.size == int32_t(sizeof(TFlacEncoderSettings));
  if (mode == 1) {
    if (present)
      return 0;
    return SetHostBytes(blob, BlobOfSettings(TFlacEncoderSettings()), g_host) ? 0 : -1;
  }
  if (mode == 2) {
    // Without a usable blob the text stays as it was, and the answer is still 0.
    if (present && text) {
      const QByteArray summary = "Level: " + QByteArray::number(FlacSettingsOfBlob(blob).level);
      if (!SetHostBytes(*text, summary, g_host))
        return -1;
    }
    return 0;
  }
  TFlacEncoderSettings settings = FlacSettingsOfBlob(blob);
  TFlacSettingsRequest request(windowId, settings);
  // A dialog that answers false leaves before the blob is written, so the earlier settings stay.
  if (!g_interaction->EditSettings(request))
    return -1;
  return SetHostBytes(blob, BlobOfSettings(settings), g_host) ? 0 : -1;
}

double EstimateFlacSize(int32_t mode, const TFIO_FileProperties* properties)
{
  return mode == 0 && properties->encoderSettings.size == int32_t(sizeof(TFlacEncoderSettings)) ? 0.55 : 0;
}

// The returned state belongs to the caller until CloseFlacDecoder deletes it; a failed open leaves
// nothing to close.
FIO_THandle OpenFlacDecoder(FIO_TSource source, TFIO_FileProperties* properties, const TFIO_ContainerInfo*)
{
  if (!LoadFlacWrapper())
    return nullptr;
  auto* state = new (std::nothrow) TFlacDecoderState;
  if (!state)
    return nullptr;
  state->fileName = static_cast<const char*>(source);
  state->length = properties->frameCount;
  state->handle = Slot<TFlacOpenDecoder>(kFlacOpenDecoder)(state->fileName, properties->channels,
                                                           properties->bitsPerSample);
  if (!state->handle) {
    delete state;
    return nullptr;
  }
  return state;
}

int32_t DecodeFlac(FIO_THandle handle, void* buffer, int32_t frames, double* progress, int32_t limit)
{
  auto* state = static_cast<TFlacDecoderState*>(handle);
  const int32_t decoded =
      Slot<TFlacDecodeFrames>(kFlacDecodeFrames)(state->handle, buffer, frames, progress, limit);
  if (decoded > 0)
    state->position += decoded;
  // With a known length this replaces whatever progress the wrapper reported: 44100 of 88200
  // frames give 0.5. An error or an empty read does not move the position.
  if (state->length > 0 && progress)
    *progress = double(state->position) / double(state->length);
  return decoded;
}

int32_t CloseFlacDecoder(FIO_THandle handle)
{
  auto* state = static_cast<TFlacDecoderState*>(handle);
  Slot<TFlacCloseDecoder>(kFlacCloseDecoder)(state->handle);
  delete state;
  return 0;
}

FIO_THandle OpenFlacEncoder(void* target, TFIO_FileProperties* properties, FIO_TBytes*, void*)
{
  if (!LoadFlacWrapper() || !properties->encoderSettings.data)
    return nullptr;
  // Only a missing blob prevents encoding; one of another size yields the default level 5.
  const int level = FlacSettingsOfBlob(properties->encoderSettings).level;
  TCommentTags tags = CommentTagsOfBlob(properties->metadata);
  if (properties->fileTitle.data && properties->fileTitle.size > 0)
    ReplaceFileNameInTitle(tags, QString::fromUtf8(static_cast<const char*>(properties->fileTitle.data),
                                                   properties->fileTitle.size));
  // Runs after the title step, so the host resolves the title as that step leaves it.
  ResolveCommentVariables(tags, target, g_host);
  const std::vector<QByteArray> texts = CommentTexts(tags);
  // These pointers borrow from texts, which must stay alive and unchanged until the encoder has
  // been opened. The closing null marks the end of the list.
  std::vector<const char*> array;
  for (const QByteArray& text : texts)
    array.push_back(text.constData());
  array.push_back(nullptr);
  auto* state = new (std::nothrow) TFlacEncoderState;
  if (!state)
    return nullptr;
  state->handle = Slot<TFlacOpenEncoder>(kFlacOpenEncoder)(static_cast<const char*>(target), properties,
                                                           level, array.data());
  if (!state->handle) {
    delete state;
    return nullptr;
  }
  return state;
}

int32_t EncodeFlac(FIO_THandle handle, const void* samples, int32_t frames, int32_t* taken, int64_t* position,
                   FIO_TBytes* errorText)
{
  auto* state = static_cast<TFlacEncoderState*>(handle);
  return Slot<TFlacEncodeFrames>(kFlacEncodeFrames)(state->handle, samples, frames, taken, position,
                                                    errorText)
             ? 0
             : -1;
}

int32_t CloseFlacEncoder(FIO_THandle handle, int64_t frames, int64_t* byteCount, FIO_TBytes* errorText)
{
  auto* state = static_cast<TFlacEncoderState*>(handle);
  // A file whose finishing failed is not reported as written.
  const bool finished =
      Slot<TFlacCloseEncoder>(kFlacCloseEncoder)(state->handle, frames, byteCount, errorText);
  // The state goes whether or not finishing succeeded, so the handle must not be used after either
  // answer.
  delete state;
  return finished ? 0 : -1;
}

} // namespace

TFlacEncoderSettings FlacSettingsOfBlob(const FIO_TBytes& blob)
{
  TFlacEncoderSettings settings;
  if (blob.data && blob.size == int32_t(sizeof settings)) {
    // Copying the bytes avoids any alignment demand on the blob's data pointer.
    std::memcpy(&settings, blob.data, sizeof settings);
    settings.level = qFromLittleEndian(settings.level);
  }
  return settings;
}

int32_t RegisterFlacFormat(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info)
{
  if (index != 0)
    return 0;
  g_host = *host;
  info->flags = kFlacFlags;
  info->bitDepths = 0x0B;
  info->sampleClass = 8;
  info->id = kFlacTypeCode;
  qstrncpy(info->key, "flac", sizeof info->key);
  qstrncpy(info->name, "FLAC", sizeof info->name);
  qstrncpy(info->shortName, "Flac", sizeof info->shortName);
  qstrncpy(info->readExtensions, "flac", sizeof info->readExtensions);
  qstrncpy(info->writeExtensions, "flac", sizeof info->writeExtensions);
  qstrncpy(info->defaultExtension, "flac", sizeof info->defaultExtension);
  qstrncpy(info->description, "FLAC Lossless Audio Codec", sizeof info->description);
  info->encoderCan = ConformFlac;
  // The flags above are the general answer; this callback narrows them for particular properties.
  info->queryFlags = FlacCapabilities;
  info->probe = ProbeFlac;
  info->getProperties = ReadFlacProperties;
  info->editSettings = EditFlacSettings;
  info->queryValue = EstimateFlacSize;
  info->metadata = OggEditMetaData;
  info->initDecoding = OpenFlacDecoder;
  info->decode = DecodeFlac;
  info->endDecoding = CloseFlacDecoder;
  info->initEncoding = OpenFlacEncoder;
  info->encode = EncodeFlac;
  info->endEncoding = CloseFlacEncoder;
  return 1;
}

bool LoadFlacWrapper()
{
  // The lock covers both the test and the initialisation, so two threads cannot both start the
  // wrapper.
  TScopedCriticalSection lock(GetGlobalCriticalSection());
  if (g_table)
    return true;
  if (g_withoutTable)
    return false; // loaded once without a usable table: not tried again
  // A library that did not bind is tried again on the next call, unlike one that bound without
  // giving a table.
  if (!FlacBinder().Bind())
    return false;
  g_initOrEnd(&g_table);
  g_withoutTable = g_table == nullptr;
  return g_table != nullptr;
}

void UnloadFlacWrapper()
{
  TScopedCriticalSection lock(GetGlobalCriticalSection());
  // Open decoders and encoders must be closed before this: their close callbacks would otherwise
  // index a null table.
  FlacBinder().Unload();
  // Lets a later load try again, even after an attempt that gave no table.
  g_withoutTable = false;
}

const FIO_TFormatInfo* InitFlacFormat()
{
  return RegisterFioFormats(RegisterFlacFormat);
}
