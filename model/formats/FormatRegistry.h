#pragma once
// The registry of audio file formats: the records that format-registration
// callbacks fill (from libraries in the "Fio" folder and from the built-in
// codecs), the capability tests on them, and the texts built from them:
// filters, the list of known extensions and proper extensions.
//
// The registry is filled on the main thread at start-up and emptied at quit;
// in between it is only read, from any thread, without locks.
#include "foundation/core/TResult.h"
#include "model/file/FioApi.h"
#include "model/file/FioCapabilities.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class TFileNameFilterSet;

// Calls the callback for index 0, 1, ... until it refuses one, adding each
// filled record to the registry. Answers the record of index 0, or null.
// Each record also goes into the array when one is given.
const FIO_TFormatInfo* RegisterFioFormats(FIO_TInitPlugin callback,
                                          std::vector<const FIO_TFormatInfo*>* array = nullptr);

// The folder format libraries are loaded from: "Fio" in the application's
// system-library folder.
QString DefaultFioFolder();
// Loads every shared library of the folder that exports "FIO_InitPlugin" and
// registers its formats, then the built-in codec formats in the order they
// were added. Only absolute folders are accepted. Answers the number of
// libraries kept.
int LoadFioPlugins(const QString& folder = DefaultFioFolder());
// Unloads the libraries; their records stay until DeleteFioFormats.
void UnloadFioPlugins();
// Deletes every record (at quit, after the last file operation).
void DeleteFioFormats();
// Registers the format records as the global object "FileInputOutputPlugin",
// deleted when the global objects are torn down at quit; called by the
// program's wiring, once.
void RegisterFioFormatRecords();

// The codecs compiled into the program register through this list; they are
// registered by LoadFioPlugins after the libraries, in the order added:
// either a registration callback, or a codec's own start-up function, which
// registers its callback through RegisterFioFormats and answers the record.
using TBuiltInFormatStart = const FIO_TFormatInfo* (*)();
void AddBuiltInFormatRegistration(FIO_TInitPlugin callback);
void AddBuiltInFormatStart(TBuiltInFormatStart start);
void ClearBuiltInFormatRegistrations();

// The first record with the id, or null.
const FIO_TFormatInfo* FindFioFormat(int id);
// Every record in registry order.
std::vector<const FIO_TFormatInfo*> AllFioFormats();
// The filters built at registration: "{key}name suffix (*.a;*.b)|*.a;*.b".
QString OpenFilterOf(const FIO_TFormatInfo* format);
QString SaveFilterOf(const FIO_TFormatInfo* format);

// The known extensions, "wav|aif|...", built from the built-ins and every
// record; and one group text per openable type ("wav", "aif, aiff", ...).
void BuildKnownExtensionLists();
QByteArray KnownExtensions();
QString KnownExtensionsQ();
QStringList KnownExtensionGroups();
// Whether the extension is one of the known ones (whole items, case ignored).
bool IsKnownExtension(const QString& extension);

// The save filters: the five built-in ones, then every writable record that
// is not hidden. Also answered as text.
QString BuildAudioFileSaveFilters(TFileNameFilterSet& filters);

// The extension a file of the type gets: one the record lists (after the
// extensions its settings choose), else one of the format's own. mode 2 is
// writing.
QByteArray ProperExtensionForType(const QByteArray& current, int type, const FIO_TFormatInfo* format,
                                  int mode, const QByteArray& encoderSettings);

// The record's description, else the name the format of the type answers
// ("Unknown" when it has none).
QString AudioFileTypeName(int type, const FIO_TFormatInfo* format = nullptr);
bool IsRawExtension(const QString& extension);
// Whether the format of the type loses sound, as the format answers it
// (MPEG layers 2 and 3, Ogg Vorbis, AAC). When the settings of a lossy
// format choose a lossless profile, the answer is no.
bool IsLossyFormat(int type, const QByteArray& encoderSettings);
// The refusal of a format chosen for a comparison of encodings whose
// settings choose a lossless profile: it would not alter the sound.
TStatus CheckComparableFormat(int type, const QByteArray& encoderSettings);
int ChannelCountOfChannelMode(int mode, int defaultCount, int kind);
// The key a type record made from (code, code) gets.
QByteArray KeyOfType(int code);
// The record that decodes the MPEG data of a Wave file, or null.
const FIO_TFormatInfo* FindFioFormatForWaveFormat(const void* waveFormat);

// The host table every callback receives.
const FIO_THostInfo& FioHostTable();
