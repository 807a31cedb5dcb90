#pragma once
// FLAC: a built-in registered format over the "Flac" wrapper library, which
// is bound on first use and unloaded at shutdown. Comments are Vorbis
// comments kept as a tag set in the first metadata blob.
#include "model/file/FioApi.h"

#include <QByteArray>

constexpr int kFlacTypeCode = 33;

// The 44-byte encoder blob: the compression level, then 40 reserved bytes.
struct TFlacEncoderSettings
{
  int32_t level = 5;
  char reserved[40] = {};
};
static_assert(sizeof(TFlacEncoderSettings) == 44);

// The settings of a blob; one of another size counts as absent.
TFlacEncoderSettings FlacSettingsOfBlob(const FIO_TBytes& blob);

// Registration callback: fills the one FLAC record for index 0.
int32_t RegisterFlacFormat(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info);
// Registers the format at start-up, through the callback, and answers its
// record (the registry keeps it, found by type code).
const FIO_TFormatInfo* InitFlacFormat();

// Binds the wrapper; true when its function table is available.
bool LoadFlacWrapper();
// Ends the wrapper and frees the library (at shutdown).
void UnloadFlacWrapper();
