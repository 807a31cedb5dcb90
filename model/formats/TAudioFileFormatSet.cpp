/*
 * Turns one stored choice, a single preset or a list of entries, into outputs: how many there are,
 * which preset each uses and what file name it gets. The flag useMulti picks the side that counts,
 * while the other side is kept and saved as well. Work on all outputs goes through WalkOutputs,
 * which passes over inactive entries and those without a preset, whereas methods taking an index
 * count every list entry. The name list and the duplicate check both build on GetOutputFileName.
 */
#include "model/formats/TAudioFileFormatSet.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "model/file/EAudioFileType.h"
#include "model/formats/MultiFormatSubfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
const char* const kSingleSection = "sc";
const char* const kMultiSection = "mc";
const char* const kUseMultiTag = "um";
} // namespace

TAudioFileFormatSet::TAudioFileFormatSet() = default;

TAudioFileFormatSet::TAudioFileFormatSet(const TAudioFileFormatSet& other)
    : single(other.single), multi(other.multi), useMulti(other.useMulti)
{
  // Both links are set to null after the copy, so the new set does not start out tied to whatever
  // the source's preset was linked to.
  single.LinkEncoding(nullptr);
  single.LinkAttributes(nullptr);
}

TAudioFileFormatSet::TAudioFileFormatSet(const TAudioFileFormatConfig& preset) : single(preset)
{
  single.LinkEncoding(nullptr);
  single.LinkAttributes(nullptr);
}

TAudioFileFormatSet::TAudioFileFormatSet(const TMultiAudioFileFormatConfig& list)
    : multi(list), useMulti(true)
{
}

TAudioFileFormatSet& TAudioFileFormatSet::operator=(const TAudioFileFormatSet& other)
{
  if (this != &other) {
    single = other.single;
    multi = other.multi;
    useMulti = other.useMulti;
  }
  return *this;
}

TAudioFileFormatSet& TAudioFileFormatSet::operator=(const TAudioFileFormatSelection& selection)
{
  // A selection without a single preset keeps the current one; the list and the flag are taken
  // over either way.
  if (selection.format)
    single = *selection.format;
  if (&selection.multi != &multi)
    multi = selection.multi;
  useMulti = selection.useMulti;
  return *this;
}

void TAudioFileFormatSet::WriteState(TTaggedOutputStream& stream, const char* section, int index) const
{
  TTaggedSectionScope scope(stream, section, index);
  single.WriteState(stream, kSingleSection, 0);
  {
    TTaggedSectionScope multiScope(stream, kMultiSection);
    multi.WriteState(stream);
  }
  // Written once multiScope has closed, so the flag lands beside the two sub-sections and not
  // inside the second one.
  stream.SetValue(useMulti, kUseMultiTag);
}

bool TAudioFileFormatSet::RestoreState(TTaggedInputStream& stream, const char* section, int index)
{
  TTaggedSectionScope scope(stream, section, index);
  if (!scope.Exists())
    return false;
  single.RestoreState(stream, kSingleSection, 0);
  {
    TTaggedSectionScope multiScope(stream, kMultiSection);
    // Without its section the list stays as it is, since nothing clears it beforehand; a caller
    // that wants an empty list then has to call Reset first.
    if (multiScope.Exists())
      multi.RestoreState(stream);
  }
  useMulti = stream.GetValue(useMulti, kUseMultiTag);
  return true;
}

void TAudioFileFormatSet::Reset()
{
  single.ResetToType(kFileTypeWave);
  multi.entries.clear();
  multi.multicoreRendering = true;
  useMulti = false;
}

int TAudioFileFormatSet::GetFormatCount() const
{
  return useMulti ? int(multi.entries.size()) : 1;
}

int TAudioFileFormatSet::GetActiveFormatCount() const
{
  if (!useMulti)
    return 1;
  int count = 0;
  // Counts active entries without asking for their presets, so the result can exceed the number of
  // outputs WalkOutputs visits.
  for (const auto& entry : multi.entries)
    count += entry->active ? 1 : 0;
  return count;
}

TAudioFileFormatConfig* TAudioFileFormatSet::GetFormat(int n, bool* missing)
{
  // Cleared before any return, so a null result with missing false means an inactive entry, and
  // one with missing true a preset that could not be had.
  if (missing)
    *missing = false;
  if (!useMulti || n < 0 || n >= int(multi.entries.size()))
    return &single;
  TMultiFormatEntry& entry = *multi.entries[size_t(n)];
  if (!entry.active)
    return nullptr;
  TAudioFileFormatConfig* preset = entry.GetPreset();
  if (!preset && missing)
    *missing = true;
  return preset;
}

QString TAudioFileFormatSet::GetFormatName(int n) const
{
  // The stored name is answered without fetching the preset, so inactive entries have a name too.
  if (useMulti && n >= 0 && n < int(multi.entries.size()))
    return multi.entries[size_t(n)]->presetName;
  return single.GetTitle(true);
}

bool TAudioFileFormatSet::UsesMulticoreRendering() const
{
  return useMulti ? multi.multicoreRendering : true;
}

// The visitor gets each preset by reference, so what MatchSource and CompleteFromSource do applies
// to the preset itself and not to a copy. With useMulti on and no usable entry the visitor is
// never called.
void TAudioFileFormatSet::WalkOutputs(const std::function<void(TAudioFileFormatConfig&)>& visit)
{
  if (!useMulti) {
    visit(single);
    return;
  }
  for (const auto& entry : multi.entries) {
    if (!entry->active)
      continue;
    if (TAudioFileFormatConfig* preset = entry->GetPreset())
      visit(*preset);
  }
}

void TAudioFileFormatSet::MatchSource(const TFormatMatchSource* document, bool conform)
{
  WalkOutputs([&](TAudioFileFormatConfig& preset) { preset.MatchSource(document, conform); });
}

void TAudioFileFormatSet::CompleteFromSource(const TFormatMatchSource* document, int channels, int sampleRate,
                                             qint32 code)
{
  WalkOutputs([&](TAudioFileFormatConfig& preset) {
    preset.CompleteFromSource(document, channels, sampleRate, code);
  });
}

QString TAudioFileFormatSet::GetOutputFileName(const QString& baseName, int n)
{
  QString name = baseName;
  TAudioFileFormatConfig* preset = &single;
  if (useMulti && n >= 0 && n < int(multi.entries.size())) {
    TMultiFormatEntry& entry = *multi.entries[size_t(n)];
    preset = entry.active ? entry.GetPreset() : nullptr;
    // Leaves before the extension step, which needs a preset.
    if (!preset)
      return baseName;
    // A stored subfolder that would leave the destination is not used.
    const QString subfolder = SafeMultiFormatSubfolder(entry.subfolder);
    if (!subfolder.isEmpty() || !entry.suffix.isEmpty()) {
      const QFileInfo info(baseName);
      // For "SomeFolder/Test.zzz" the last slash is at 10, so the folder is the first 11
      // characters, "SomeFolder/". Subfolder "x" and suffix "_a" then give
      // "SomeFolder/x/Test_a.zzz". Without a slash lastIndexOf answers -1 and the folder is empty.
      QString folder = baseName.left(baseName.lastIndexOf(QLatin1Char('/')) + 1);
      if (!subfolder.isEmpty())
        folder += subfolder + QLatin1Char('/');
      const QString title =
          entry.suffix.isEmpty()
              ? info.fileName()
              : info.completeBaseName() + entry.suffix +
                    (info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix());
      name = folder + title;
    }
  }
  return preset->ApplyExtension(name);
}

void TAudioFileFormatSet::GetOutputFileNames(const QString& baseName, QStringList& names)
{
  if (!useMulti) {
    names.append(GetOutputFileName(baseName, 0));
    return;
  }
  for (int n = 0; n < int(multi.entries.size()); ++n) {
    const TMultiFormatEntry& entry = *multi.entries[size_t(n)];
    // Skipped entries leave no gap, so positions in names need not match entry indexes: with entry
    // 0 inactive, entry 1 comes first.
    if (entry.active && multi.entries[size_t(n)]->GetPreset())
      names.append(GetOutputFileName(baseName, n));
  }
}

QString TAudioFileFormatSet::GetMainExtension()
{
  QString answer;
  bool wave = false;
  WalkOutputs([&](TAudioFileFormatConfig& preset) {
    const QString extension = QString::fromLatin1(preset.Extension());
    if (extension.compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0)
      wave = true;
    // Overwritten on each visit, so the last output wins unless one was Wave: mp3 then flac gives
    // "flac", but wav then flac gives "wav".
    answer = extension;
  });
  return wave || answer.isEmpty() ? QStringLiteral("wav") : answer;
}

TStatus TAudioFileFormatSet::CheckUniqueOutputNames()
{
  if (!useMulti)
    return {};
  QStringList seen;
  for (int n = 0; n < int(multi.entries.size()); ++n) {
    if (!multi.entries[size_t(n)]->active)
      continue;
    // The base name is only a sample, as what matters is whether two outputs turn it into the same
    // path. cleanPath makes spellings such as "a//b" and "a/b" compare equal.
    const QString name = QDir::cleanPath(GetOutputFileName(QStringLiteral("SomeFolder/Test.zzz"), n));
    if (seen.contains(name))
      return TError{QCoreApplication::translate(
          "TAudioFileFormatSet", "This configuration produces files with the same name at the same "
                                 "location. This is not allowed. Use the subfolder or suffix options.")};
    seen.append(name);
  }
  return {};
}
