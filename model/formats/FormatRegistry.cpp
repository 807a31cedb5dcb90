/*
 * Keeps the process-wide list of audio formats that codec callbacks describe, and answers
 * questions about them: lookup by id, file dialog filters, extensions and names. LoadFioPlugins()
 * binds the format libraries first and then runs the built-in starts that were queued earlier;
 * callbacks are polled through RegisterFioFormats(). Records are handed out as bare pointers that
 * stay valid until DeleteFioFormats(). The known-extension queries read lists that
 * BuildKnownExtensionLists() prepares, so it has to run after the formats are registered. Types
 * without a record are answered from the built-in format traits.
 */
#include "model/formats/FormatRegistry.h"

#include "model/formats/EChannelMode.h"

#include "foundation/core/ApplicationPaths.h"
#include "foundation/core/Logging.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TFileName.h"
#include "foundation/core/TFileNameFilterSet.h"
#include "foundation/core/TLibraryBinder.h"
#include "framework/shell/AppLogging.h"
#include "model/file/AudioFileFormatRegistry.h"
#include "model/file/EAudioFileType.h"
#include "model/file/FioHostIo.h"
#include "model/file/TFileProperties.h"
#include "model/file/TRegisteredAudioFileFormat.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/WaveFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QVersionNumber>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// A registered record with the two filter texts built for it.
struct TRegisteredFormat
{
  // Pointers to this member are given out and kept elsewhere, so the entry lives on the heap,
  // where growth of the vector does not move it.
  FIO_TFormatInfo info{};
  QString openFilter;
  QString saveFilter;
  IAudioFileFormat* fileFormat = nullptr; // the record's entry in the registry of audio file formats
};

// A format library of the "Fio" folder, bound by its one entry point.
struct TFioLibrary
{
  FIO_TInitPlugin init = nullptr;
  TLibraryBinder binder;

  // The lambda captures this and writes the entry point into init, so the object must not move
  // after construction; LoadFioPlugins holds it by unique_ptr.
  explicit TFioLibrary(const QString& path)
      : binder({path}, [this](TLibraryBinder& symbols) { symbols.AddSymbol("FIO_InitPlugin", init); })
  {
  }
};

struct TRegistry
{
  std::vector<std::unique_ptr<TRegisteredFormat>> formats;
  std::vector<std::unique_ptr<TFioLibrary>> libraries;
  // Each built-in format's start-up: it registers the format itself.
  std::vector<std::function<void()>> builtIns;
  // The two extension lists and the groups stay empty until BuildKnownExtensionLists() fills them.
  QByteArray knownExtensions;
  QString knownExtensionsQ;
  QStringList groups;
};

TRegistry& Registry()
{
  static TRegistry registry;
  return registry;
}

// Compares addresses, not contents. A copied record, such as the ones ConformToFileType hands out,
// is not found, and its filters come back empty.
const TRegisteredFormat* WrapperOf(const FIO_TFormatInfo* format)
{
  for (const auto& entry : Registry().formats)
    if (&entry->info == format)
      return entry.get();
  return nullptr;
}

QString Text(const char* field, int size)
{
  // A library may fill a field to its last byte. The search stops at the field's size, and without
  // a zero byte the whole field is the text.
  const auto end = static_cast<const char*>(std::memchr(field, 0, size_t(size)));
  return QString::fromUtf8(field, end ? int(end - field) : size);
}

// Takes the field's size with sizeof, so it works for char array members but not for pointers.
#define FIO_TEXT(format, field) Text((format)->field, int(sizeof((format)->field)))

// "mp4; m4a|" gives mp4 and m4a: blanks are trimmed and empty parts dropped. Commas separate just
// on request.
QStringList SplitExtensions(const QString& text, bool withComma = false)
{
  static const QRegularExpression separators(QStringLiteral("[|;]"));
  static const QRegularExpression separatorsWithComma(QStringLiteral("[|;,]"));
  QStringList result;
  for (const QString& part : text.split(withComma ? separatorsWithComma : separators, Qt::SkipEmptyParts)) {
    const QString extension = part.trimmed();
    if (!extension.isEmpty())
      result << extension;
  }
  return result;
}

// Key "abc", name "Sample" and extensions "abc;abd" give "{abc}Sample (*.abc;*.abd)|*.abc;*.abd".
// A suffix goes between the name and the bracket.
QString BuildFilter(const FIO_TFormatInfo& format, const QString& extensions, const QString& suffix)
{
  QStringList patterns;
  for (const QString& extension : SplitExtensions(extensions))
    patterns << QStringLiteral("*.") + extension;
  const QString joined = patterns.join(QLatin1Char(';'));
  QString filter = QLatin1Char('{') + FIO_TEXT(&format, key) + QLatin1Char('}') + FIO_TEXT(&format, name);
  if (!suffix.isEmpty())
    filter += QLatin1Char(' ') + suffix;
  return filter + QStringLiteral(" (") + joined + QStringLiteral(")|") + joined;
}

} // namespace

const FIO_THostInfo& FioHostTable()
{
  // Built once, at the first registration, and then fixed, so the application version and the
  // default locale have to be set before that. Being static, its address stays valid for libraries
  // that keep it.
  static const FIO_THostInfo table = [] {
    FIO_THostInfo host{};
    const QVersionNumber version = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    host.versionMajor = version.majorVersion();
    host.versionMinor = version.minorVersion();
    host.versionPatch = version.microVersion();
    host.build = version.segmentCount() > 3 ? version.segmentAt(3) : 0;
    host.read = FioHostRead;
    host.write = FioHostWrite;
    host.getSize = FioHostGetSize;
    host.getText = FioHostGetText;
    host.allocate = FioAllocate;
    host.reallocate = FioReallocate;
    host.release = FioRelease;
    host.language = int32_t(QLocale().language());
    host.replayGain = FioHostReplayGain;
    host.resolveText = FioHostResolveText;
    return host;
  }();
  return table;
}

const FIO_TFormatInfo* RegisterFioFormats(FIO_TInitPlugin callback,
                                          std::vector<const FIO_TFormatInfo*>* array)
{
  if (!callback)
    return nullptr;
  const FIO_TFormatInfo* first = nullptr;
  // The callback describes one format per index and ends the series by returning 0. The entry made
  // for that last call is thrown away. If index 0 already returns 0, nothing is registered and the
  // result is null, which tells LoadFioPlugins to drop the library.
  for (int32_t index = 0;; ++index) {
    auto entry = std::make_unique<TRegisteredFormat>();
    if (callback(index, &FioHostTable(), &entry->info) == 0)
      break;
    // Texts the library left without their zero byte are cut at the field end.
    entry->openFilter =
        BuildFilter(entry->info, FIO_TEXT(&entry->info, readExtensions), FIO_TEXT(&entry->info, openSuffix));
    entry->saveFilter =
        BuildFilter(entry->info, FIO_TEXT(&entry->info, writeExtensions), FIO_TEXT(&entry->info, saveSuffix));
    if (!first)
      first = &entry->info;
    if (array)
      array->push_back(&entry->info);
    // The registered object keeps the address of info. Moving the unique_ptr into the list
    // afterwards does not change that address. The returned pointer is needed to unregister it in
    // DeleteFioFormats().
    entry->fileFormat = RegisterAudioFileFormat(std::make_unique<TRegisteredAudioFileFormat>(&entry->info));
    Registry().formats.push_back(std::move(entry));
  }
  return first;
}

QString DefaultFioFolder()
{
  return TFileName::CreateApplicationRelative(SystemLibraryRelPath(QStringLiteral("Fio"))).qString();
}

int LoadFioPlugins(const QString& folder)
{
  TRegistry& registry = Registry();
  int kept = 0;
  // For a relative or empty folder no library is searched for, but the built-in formats below
  // still start.
  if (QDir::isAbsolutePath(folder)) {
    const QDir dir(folder);
    // Sorting by name fixes the order of registration. That matters because lookups return the
    // first match: a library's record takes precedence over a later built-in one with the same id.
    const QStringList files =
        dir.entryList({QStringLiteral("*.") + OsLibraryExt()}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& file : files) {
      const QString path = dir.absoluteFilePath(file);
      auto library = std::make_unique<TFioLibrary>(path);
      // Binding fills init, so it must succeed before the entry point is used. A library that
      // fails is logged and skipped, and the others still load.
      const TLibraryBinding binding = library->binder.Bind();
      if (!binding) {
        qCInfo(LogAudioFileFormat) << "Skipped format library:" << binding.ErrorText();
        continue;
      }
      // A library that registers no format is unloaded again.
      if (RegisterFioFormats(library->init)) {
        qCInfo(LogAudioFileFormat) << "Loaded format library" << path;
        registry.libraries.push_back(std::move(library));
        ++kept;
      }
    }
  }
  // The built-ins are not part of the returned count, which covers the libraries kept.
  for (const auto& start : registry.builtIns)
    start();
  return kept;
}

// The records stay in the list although the code behind a library's hooks is gone. After this call
// nothing may use the hooks of such a record, and DeleteFioFormats() still has to remove the
// entries.
void UnloadFioPlugins()
{
  qCInfo(LogQuitting) << "EndFioPlugins";
  Registry().libraries.clear();
}

void DeleteFioFormats()
{
  // Unregister first: the registered objects refer to the records that the next step frees.
  // Pointers from FindFioFormat() or AllFioFormats(), and the one a preset holds, are invalid
  // afterwards.
  for (const auto& entry : Registry().formats)
    UnregisterAudioFileFormat(entry->fileFormat);
  Registry().formats.clear();
}

void AddBuiltInFormatRegistration(FIO_TInitPlugin callback)
{
  // Just queued here; the callback is polled when LoadFioPlugins() runs. A callback added after
  // that has no effect until the next load.
  Registry().builtIns.push_back([callback] { RegisterFioFormats(callback); });
}

void AddBuiltInFormatStart(TBuiltInFormatStart start)
{
  Registry().builtIns.push_back([start] { start(); });
}

// Empties the queue for later loads; formats that were already registered stay.
void ClearBuiltInFormatRegistrations()
{
  Registry().builtIns.clear();
}

const FIO_TFormatInfo* FindFioFormat(int id)
{
  for (const auto& entry : Registry().formats)
    if (entry->info.id == id)
      return &entry->info;
  return nullptr;
}

// A snapshot of the list in order of registration; the records themselves still belong to the
// registry.
std::vector<const FIO_TFormatInfo*> AllFioFormats()
{
  std::vector<const FIO_TFormatInfo*> result;
  for (const auto& entry : Registry().formats)
    result.push_back(&entry->info);
  return result;
}

QString OpenFilterOf(const FIO_TFormatInfo* format)
{
  const TRegisteredFormat* entry = WrapperOf(format);
  return entry ? entry->openFilter : QString();
}

QString SaveFilterOf(const FIO_TFormatInfo* format)
{
  const TRegisteredFormat* entry = WrapperOf(format);
  return entry ? entry->saveFilter : QString();
}

void BuildKnownExtensionLists()
{
  TRegistry& registry = Registry();
  // The bars at both ends let each extension be searched for as a whole: "ai" is looked up as
  // "|ai|" and does not match inside "|aif|".
  QString list = QStringLiteral("|wav|aif|aiff|au|snd|bin|raw|pcm|ulaw|alaw|w64|");
  QStringList groups = {QStringLiteral("wav"), QStringLiteral("aif, aiff"), QStringLiteral("au, snd"),
                        QStringLiteral("ulaw"), QStringLiteral("alaw")};
  for (const auto& entry : registry.formats) {
    const QStringList reads = SplitExtensions(FIO_TEXT(&entry->info, readExtensions));
    const QStringList writes = SplitExtensions(FIO_TEXT(&entry->info, writeExtensions));
    for (const QStringList* extensions : {&reads, &writes})
      for (const QString& extension : *extensions)
        if (!list.contains(QLatin1Char('|') + extension + QLatin1Char('|')))
          list += extension + QLatin1Char('|');
    // A format that can be written but not read adds its extensions to the list but forms no
    // group.
    if (!reads.isEmpty())
      groups << reads.join(QStringLiteral(", "));
  }
  // Strips the outer bars, so "|wav|aif|" is stored as "wav|aif", the form IsKnownExtension()
  // walks.
  list = list.mid(1, list.size() - 2);
  registry.knownExtensionsQ = list;
  registry.knownExtensions = list.toUtf8();
  std::sort(groups.begin(), groups.end());
  registry.groups = groups;
}

QByteArray KnownExtensions()
{
  return Registry().knownExtensions;
}

QString KnownExtensionsQ()
{
  return Registry().knownExtensionsQ;
}

QStringList KnownExtensionGroups()
{
  return Registry().groups;
}

bool IsKnownExtension(const QString& extension)
{
  // Needed because the list is empty before it is built, and an empty extension would equal its
  // one empty part.
  if (extension.isEmpty())
    return false;
  // Walked in place: a listing asks this for every file.
  const QString& known = Registry().knownExtensionsQ;
  // With "wav|aif" the parts are 0 to 3 and 4 to 7; the last one has no bar, so its end is the
  // size of the list.
  for (int start = 0; start <= known.size();) {
    int end = known.indexOf(QLatin1Char('|'), start);
    if (end < 0)
      end = known.size();
    if (known.midRef(start, end - start).compare(extension, Qt::CaseInsensitive) == 0)
      return true;
    start = end + 1;
  }
  return false;
}

QString BuildAudioFileSaveFilters(TFileNameFilterSet& filters)
{
  QStringList parts = {
      QCoreApplication::translate("QFile", "{wav}Wave (*.wav)|*.wav"),
      QCoreApplication::translate("QFile", "{aiff}AIFF (*.aif;*.aiff;*.snd)|*.aif;*.aiff;*.snd"),
      QCoreApplication::translate("QFile", "{au}Sun/Java (*.au;*.snd)|*.au;*.snd"),
      QCoreApplication::translate("QFile", "{ulaw}ULAW - (US telephony format)|*.ulaw"),
      QCoreApplication::translate("QFile", "{alaw}ALAW - (EU telephony format)|*.alaw"),
  };
  // Formats that cannot be written, or that are marked hidden, are not offered for saving.
  for (const auto& entry : Registry().formats)
    if ((entry->info.flags & kFioCanWrite) && !(entry->info.flags & kFioHidden))
      parts << entry->saveFilter;
  QString text = parts.join(QLatin1Char('|'));
  // A format without write extensions has an empty pattern, which would leave a bar at the end of
  // the text if it comes last.
  if (text.endsWith(QLatin1Char('|')))
    text.chop(1);
  filters.Set(text);
  return text;
}

QByteArray ProperExtensionForType(const QByteArray& current, int type, const FIO_TFormatInfo* format,
                                  int mode, const QByteArray& encoderSettings)
{
  const TFormatTraits traits = FormatTraitsOf(type, encoderSettings);
  QByteArray chosen;
  // With a record, the settings may first replace the current extension by one of their own. The
  // result stays if the record lists it, for writing in mode 2 and for reading otherwise, and else
  // becomes the record's default. So "wav" turns into "mp3" for a record that lists and defaults
  // to "mp3".
  if (format && format->defaultExtension[0]) {
    QByteArray adjusted = current;
    // The extensions the settings choose compare exactly; the record's list
    // below ignores case.
    if (traits.settingsExtensions && !traits.settingsExtensions->isEmpty() &&
        !traits.settingsExtensions->contains(QString::fromUtf8(current)))
      adjusted = traits.settingsExtensions->first().toUtf8();
    const QStringList extensions = SplitExtensions(
        mode == 2 ? FIO_TEXT(format, writeExtensions) : FIO_TEXT(format, readExtensions), true);
    const QString adjustedText = QString::fromUtf8(adjusted);
    const bool listed = std::any_of(extensions.begin(), extensions.end(), [&](const QString& e) {
      return e.compare(adjustedText, Qt::CaseInsensitive) == 0;
    });
    chosen = listed ? adjusted : FIO_TEXT(format, defaultExtension).toUtf8();
  } else {
    // One of the format's other extensions stays as it is spelled; anything
    // else, its default included, becomes the default.
    const QString currentText = QString::fromUtf8(current);
    const QString defaultText = QString::fromUtf8(traits.defaultExtension);
    const bool other = std::any_of(traits.extensions.begin(), traits.extensions.end(), [&](const QString& e) {
      return e.compare(defaultText, Qt::CaseInsensitive) != 0 &&
             e.compare(currentText, Qt::CaseInsensitive) == 0;
    });
    // With the default "aif" and the other extension "aiff", "AIFF" stays as it is, while "AIF"
    // and "xyz" become "aif".
    chosen = other ? current : traits.defaultExtension;
  }
  // A type without any default keeps the current extension, and "wav" covers the case that there
  // is none either.
  if (chosen.isEmpty())
    chosen = current;
  return chosen.isEmpty() ? QByteArray("wav") : chosen;
}

QString AudioFileTypeName(int type, const FIO_TFormatInfo* format)
{
  if (format)
    return FIO_TEXT(format, description);
  const QString name = FormatTraitsOf(type).name;
  return name.isEmpty() ? QCoreApplication::translate("QFile", "Unknown") : name;
}

bool IsRawExtension(const QString& extension)
{
  for (const char* raw : {"raw", "pcm", "$$$", "bin"})
    if (extension.compare(QLatin1String(raw), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

bool IsLossyFormat(int type, const QByteArray& encoderSettings)
{
  return FormatTraitsOf(type, encoderSettings).lossy;
}

TStatus CheckComparableFormat(int type, const QByteArray& encoderSettings)
{
  // Refuses by settings, not by type, since one type can hold both lossy and lossless encodings.
  // An empty status means the format may be compared.
  if (FormatTraitsOf(type, encoderSettings).losslessBySettings)
    return TError{QCoreApplication::translate("QFile", "Lossless compression does not alter the sound. "
                                                       "Therefore, you cannot select it for comparison.")};
  return {};
}

int ChannelCountOfChannelMode(int mode, int defaultCount, int kind)
{
  if (IsOneChannelMode(mode))
    return 1;
  // The kind decides how modes with several files are counted. Dual mono is 2 for kind 1 and
  // otherwise 1. The two multi modes have a fixed count per file for kind 2; for other kinds the
  // total depends on the source, which -1 expresses. Modes not listed take the caller's default.
  switch (mode) {
  case kChannelModeStereo:
    return 2;
  case kChannelModeDualMono:
    return kind == 1 ? 2 : 1;
  case kChannelModeMultiMono:
    return kind == 2 ? 1 : -1;
  case kChannelModeMultiStereo:
    return kind == 2 ? 2 : -1;
  default:
    return defaultCount;
  }
}

QByteArray KeyOfType(int code)
{
  if (const FIO_TFormatInfo* format = FindFioFormat(code))
    return FIO_TEXT(format, key).toUtf8();
  return BuiltInDefaultExtension(code);
}

const FIO_TFormatInfo* FindFioFormatForWaveFormat(const void* waveFormat)
{
  // Data that can be read directly needs no codec, so it gets no record.
  if (!waveFormat || IsDirectlyReadable(waveFormat, nullptr))
    return nullptr;
  const auto bytes = static_cast<const uchar*>(waveFormat);
  const quint16 tag = qFromLittleEndian<quint16>(bytes);
  auto findByKey = [](const char* key) -> const FIO_TFormatInfo* {
    // The comparison is bounded by the field size, since a key may fill its field without a zero
    // byte. It respects case.
    for (const auto& entry : Registry().formats)
      if (std::strncmp(entry->info.key, key, kFioKeySize) == 0)
        return &entry->info;
    return nullptr;
  };
  if (tag == 0x55)
    return findByKey("mp3");
  // Tag 0x50 is MPEG audio, whose layer field follows the 18 bytes of the common header, so the
  // caller must supply at least 20 bytes for it. The layers are flags: 1 and 2 go to the "mp2"
  // format, 4 means Layer-3 and goes to "mp3". Other values, combined flags included, find
  // nothing.
  if (tag == 0x50) {
    const quint16 layer = qFromLittleEndian<quint16>(bytes + 18);
    if (layer == 1 || layer == 2)
      return findByKey("mp2");
    if (layer == 4)
      return findByKey("mp3");
  }
  return nullptr;
}

void RegisterFioFormatRecords()
{
  // Static, so repeated calls create a single setting. Its first function is empty because formats
  // are loaded through LoadFioPlugins(); just the clean-up is attached here.
  static const TAutoSetting formatRecords("FileInputOutputPlugin", TAutoSetting::TProc(),
                                          [] { DeleteFioFormats(); });
}
