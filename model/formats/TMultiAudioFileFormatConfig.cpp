/*
 * Keeps a list of output formats as a preset that can be compared, copied, stored and restored.
 * Each entry refers to a format preset by its relative name and loads it only when GetPreset is
 * called, so reading or writing the list opens none of those preset files. The list owns its
 * entries through unique pointers, which is why copying is written out by hand. WriteState and
 * RestoreState must agree on tags, section nesting and entry indexes.
 */
#include "model/formats/TMultiAudioFileFormatConfig.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QDir>

namespace {
// These tags are part of the stored form. If one changes, the value in existing files counts as
// missing and RestoreState keeps its default without an error.
const char* const kPresetNameTag = "pfn";
const char* const kSubfolderTag = "sfd";
const char* const kSuffixTag = "suf";
const char* const kActiveTag = "act";
const char* const kListSection = "fmt";
const char* const kCountTag = "cnt";
const char* const kItemSection = "itm";
const char* const kMulticoreTag = "mcr";
} // namespace

const char* const TMultiAudioFileFormatConfig::kPresetKind = "MultiAudioFileFormat";
const char* const TMultiAudioFileFormatConfig::kPresetFolder = "Presets/AudioFileFormatMulti";

// Constructor and destructor are defined here because the unique pointer needs the complete
// TAudioFileFormatConfig, which the header only forward declares.
TMultiFormatEntry::TMultiFormatEntry() = default;
TMultiFormatEntry::~TMultiFormatEntry() = default;

// A loaded preset is copied into an object of its own, so later changes to one do not reach the
// other. An entry that has not loaded its preset gives a copy that loads on demand.
TMultiFormatEntry::TMultiFormatEntry(const TMultiFormatEntry& other)
    : presetName(other.presetName), subfolder(other.subfolder), suffix(other.suffix), active(other.active),
      m_preset(other.m_preset ? std::make_unique<TAudioFileFormatConfig>(*other.m_preset) : nullptr)
{
}

TMultiFormatEntry& TMultiFormatEntry::operator=(const TMultiFormatEntry& other)
{
  if (this != &other) {
    presetName = other.presetName;
    subfolder = other.subfolder;
    suffix = other.suffix;
    active = other.active;
    m_preset = other.m_preset ? std::make_unique<TAudioFileFormatConfig>(*other.m_preset) : nullptr;
  }
  return *this;
}

// Both path texts are stored with forward slashes, so a list saved on Windows can be read on other
// platforms. The suffix is no path and is written as it is.
void TMultiFormatEntry::WriteState(TTaggedOutputStream& stream, const char* section, int index) const
{
  TTaggedSectionScope scope(stream, section, index);
  stream.SetValue(QDir::fromNativeSeparators(presetName), kPresetNameTag);
  stream.SetValue(QDir::fromNativeSeparators(subfolder), kSubfolderTag);
  stream.SetValue(suffix, kSuffixTag);
  stream.SetValue(active, kActiveTag);
}

bool TMultiFormatEntry::RestoreState(TTaggedInputStream& stream, const char* section, int index)
{
  // The scope has to live until the last value is read, since the tags are looked up inside the
  // section it opens.
  TTaggedSectionScope scope(stream, section, index);
  if (!scope.Exists())
    return false;
  presetName = stream.GetValue(presetName, kPresetNameTag);
  subfolder = stream.GetValue(subfolder, kSubfolderTag);
  suffix = stream.GetValue(suffix, kSuffixTag);
  active = stream.GetValue(active, kActiveTag);
  return true;
}

// The preset is read into a local object and moved to m_preset only after Load has succeeded, so a
// failed attempt leaves nothing half read behind. The entry keeps ownership: the pointer returned
// dies with the entry or when the entry is assigned to.
TAudioFileFormatConfig* TMultiFormatEntry::GetPreset()
{
  if (m_preset)
    return m_preset.get();
  auto preset = std::make_unique<TAudioFileFormatConfig>();
  const QString file = preset->AbsoluteFileNameFromRelative(presetName);
  if (presetName.isEmpty() || file.isEmpty() || !preset->Load(file))
    return nullptr;
  m_preset = std::move(preset);
  return m_preset.get();
}

bool TMultiFormatEntry::IsFactoryPreset() const
{
  return presetName.startsWith(TAbstractPreset::kFactoryToken);
}

TMultiAudioFileFormatConfig::TMultiAudioFileFormatConfig()
    : TAbstractPreset(QString::fromLatin1(kPresetKind), QString::fromLatin1(kPresetFolder))
{
}

TMultiAudioFileFormatConfig::TMultiAudioFileFormatConfig(const TMultiAudioFileFormatConfig& other)
    : TAbstractPreset(other)
{
  *this = other;
}

TMultiAudioFileFormatConfig& TMultiAudioFileFormatConfig::operator=(const TMultiAudioFileFormatConfig& other)
{
  // Without this test a self-assignment would clear the very list it is about to copy.
  if (this == &other)
    return *this;
  TAbstractPreset::operator=(other);
  entries.clear();
  for (const auto& entry : other.entries)
    entries.push_back(std::make_unique<TMultiFormatEntry>(*entry));
  multicoreRendering = other.multicoreRendering;
  return *this;
}

TMultiAudioFileFormatConfig::~TMultiAudioFileFormatConfig() = default;

// Order counts: the same two entries swapped compare as different. Loaded presets are ignored, so
// an earlier GetPreset call does not change the result.
int TMultiAudioFileFormatConfig::Compare(const TAbstractPreset& preset) const
{
  const auto* other = dynamic_cast<const TMultiAudioFileFormatConfig*>(&preset);
  // Equal sizes are established first, which makes each index of the loop below valid in both
  // lists.
  if (!other || other->multicoreRendering != multicoreRendering || other->entries.size() != entries.size())
    return 1;
  for (size_t i = 0; i < entries.size(); ++i) {
    const TMultiFormatEntry& a = *entries[i];
    const TMultiFormatEntry& b = *other->entries[i];
    if (a.presetName != b.presetName || a.subfolder != b.subfolder || a.suffix != b.suffix ||
        a.active != b.active)
      return 1;
  }
  return 0;
}

std::unique_ptr<TAbstractPreset> TMultiAudioFileFormatConfig::Clone() const
{
  return std::make_unique<TMultiAudioFileFormatConfig>(*this);
}

std::unique_ptr<TAbstractPreset> TMultiAudioFileFormatConfig::CreateDefault() const
{
  return std::make_unique<TMultiAudioFileFormatConfig>();
}

bool TMultiAudioFileFormatConfig::ResetToDefaults()
{
  entries.clear();
  multicoreRendering = true;
  return true;
}

void TMultiAudioFileFormatConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  // An empty list omits the whole section, and RestoreState turns a missing section into an empty
  // list.
  if (!entries.empty()) {
    TTaggedSectionScope scope(stream, kListSection);
    stream.SetValue(int(entries.size()), kCountTag);
    for (size_t i = 0; i < entries.size(); ++i)
      entries[i]->WriteState(stream, kItemSection, int(i));
  }
  stream.SetValue(multicoreRendering, kMulticoreTag);
}

void TMultiAudioFileFormatConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  entries.clear();
  {
    TTaggedSectionScope scope(stream, kListSection);
    if (scope.Exists()) {
      // The stored count is only as good as the entries behind it: the list
      // ends at the first missing entry, whatever count the file claims.
      const int count = stream.GetValue(0, kCountTag);
      for (int i = 0; i < count && stream.ExistKey(kItemSection, i); ++i) {
        auto entry = std::make_unique<TMultiFormatEntry>();
        if (!entry->RestoreState(stream, kItemSection, i))
          break;
        entries.push_back(std::move(entry));
      }
    }
  }
  // The list section is closed by now, so the flag is read at the level where WriteState put it.
  multicoreRendering = stream.GetValue(multicoreRendering, kMulticoreTag);
}

int TMultiAudioFileFormatConfig::GetCommonSampleRate()
{
  int common = 0;
  for (const auto& entry : entries) {
    TAudioFileFormatConfig* preset = entry->GetPreset();
    if (!preset)
      continue;
    // Rates of 44100 and 44100 give 44100, while 44100 and then 48000 give 0 at the second entry.
    // The test for a nonzero common rate lets the first loaded preset set it. The active flag is
    // not consulted.
    if (preset->KeepRate() || preset->SampleRate() == 0 || (common != 0 && preset->SampleRate() != common))
      return 0;
    common = preset->SampleRate();
  }
  return common;
}

// A temporary format preset resolves the name, because the entries name presets of that class and
// not files in this list's own preset folder.
QString TMultiAudioFileFormatConfig::AbsolutePresetFileName(const QString& relativeName)
{
  return TAudioFileFormatConfig().AbsoluteFileNameFromRelative(relativeName);
}
