/*
 * Converts a bank of master-section presets to a tree of configuration keys and back, and stores
 * that tree as one text block in the settings. On saving, WriteState fills a temporary TConfig
 * through WritePresetBankToConfig, which calls WriteAudioQueuePresetToConfig for each preset with
 * elements. On loading, RestoreState parses the block and the two reading functions go the
 * opposite way. TMasterSectionPresetConfig holds no bank of its own but works on the one that
 * Instance returns, so its objects share that bank.
 */
#include "engine/master/TMasterSectionPresetBank.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TConfig.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <algorithm>

namespace {

const QString kBankKind = QStringLiteral("MasterSectionPreset");
const QString kBankFolder = QStringLiteral("Presets/MasterSection");
const QString kBankConfigName = QStringLiteral("MsPresets");
constexpr int kBankConfigMode = 1;

// Copies a key's value and then, by recursion, the keys below it. Name and index together address
// a key, which keeps "Element" 0 and "Element" 1 apart. Nothing is removed from the target, so an
// exact copy needs a fresh one.
void CopyKeyTree(const TConfigKey& from, TConfigKey& to)
{
  if (from.HasValue())
    to.SetRawValue(from.RawValue());
  for (const auto& key : from.SubKeys())
    CopyKeyTree(*key, to.Get(key->Name(), key->Index()));
}

// Banks of earlier versions hold the plug-in names as Latin-1, this one
// writes UTF-8: a name that is valid UTF-8 is taken as such.
QString PluginNameFrom(const QByteArray& bytes)
{
  // fromUtf8 puts the replacement character where it cannot decode, and that marks the bytes as
  // Latin-1. The lone byte E9 is not valid UTF-8 and is read as Latin-1, an e with acute accent;
  // the bytes C3 A9 are valid and give the same letter.
  const QString utf8 = QString::fromUtf8(bytes);
  return utf8.contains(QChar::ReplacementCharacter) ? QString::fromLatin1(bytes) : utf8;
}

} // namespace

void TMasterSectionPresetBank::Clear()
{
  title.clear();
  presets.clear();
}

TMasterSectionPresetBank& TMasterSectionPresetBank::Instance()
{
  static TMasterSectionPresetBank bank;
  return bank;
}

void WriteAudioQueuePresetToConfig(TConfigKey& section, const TAudioQueuePreset& preset)
{
  TConfigKey& main = section.Get(QStringLiteral("Main"));
  main.SetString(QStringLiteral("Name"), preset.name);
  main.SetInt(QStringLiteral("FocusedSlot"), preset.focusedSlot);
  // The position in the vector becomes the key's index, without gaps. Reading relies on this,
  // since it stops at the first index it does not find.
  for (size_t i = 0; i < preset.elements.size(); ++i) {
    const TAudioQueuePresetElement& element = *preset.elements[i];
    TConfigKey& key = section.Get(QStringLiteral("Element"), int(i));
    key.SetString8(QStringLiteral("uid"), element.plugin.GetKey());
    key.SetString(QStringLiteral("PlugIn"), element.plugin.GetName());
    key.SetInt(QStringLiteral("Type"), element.plugin.GetType());
    key.SetString8(QStringLiteral("qbxId"), element.plugin.GetUniqueId());
    key.SetInt(QStringLiteral("Flags"), element.flags);
    key.SetInt(QStringLiteral("Slot"), element.slot);
    key.SetInt(QStringLiteral("ChanProcessing"), element.channelProcessing);
    key.SetBool(QStringLiteral("UiOpen"), element.uiOpen);
    key.SetBool(QStringLiteral("Enabled"), element.enabled);
    key.SetBool(QStringLiteral("Bypassed"), element.bypassed);
    key.SetBool(QStringLiteral("Locked"), element.locked);
    key.SetBool(QStringLiteral("Shaded"), element.shaded);
    // An element without opcodes gets no "Opcodes" key, which reading turns back into a null
    // pointer.
    if (element.opcodes)
      CopyKeyTree(element.opcodes->Root(), key.Get(QStringLiteral("Opcodes")));
  }
}

std::unique_ptr<TAudioQueuePreset> ReadAudioQueuePresetFromConfig(const TConfigKey& section,
                                                                  const QString& name)
{
  auto preset = std::make_unique<TAudioQueuePreset>(name);
  // The configuration text holds none of these choices, so they are set here and not read.
  preset->effectsPart = preset->masterLevelPart = preset->resamplingPart = preset->finalPart =
      preset->playbackPart = PartIncluded;
  preset->excludeLocked = PartExcluded;
  if (const TConfigKey* main = section.Find(QStringLiteral("Main"))) {
    // A stored name that reads as nothing (a zero byte first) would be
    // written under a key without a name, where reading stops: the key's
    // name stands in.
    preset->name = main->GetString(QStringLiteral("Name"), name);
    if (preset->name.isEmpty())
      preset->name = name;
    preset->focusedSlot = qint32(main->GetInt(QStringLiteral("FocusedSlot"), 0));
  }
  // The first missing index ends the loop. A skipped element uses up its index but adds nothing,
  // and reading goes on with the next one.
  for (int i = 0;; ++i) {
    const TConfigKey* key = section.Find(QStringLiteral("Element"), i);
    if (!key)
      break;
    const QByteArray uid = key->GetString8(QStringLiteral("uid"));
    const QString plugin = PluginNameFrom(key->GetString8(QStringLiteral("PlugIn")));
    const int type = int(key->GetInt(QStringLiteral("Type"), 0));
    QByteArray qbxId = key->GetString8(QStringLiteral("qbxId"));
    // The text "0" counts as no identifier and is passed on as an empty one.
    if (qbxId == "0")
      qbxId.clear();
    if (type == 0 || plugin.isEmpty())
      continue;
    std::unique_ptr<TConfig> opcodes;
    if (const TConfigKey* stored = key->Find(QStringLiteral("Opcodes"))) {
      opcodes = std::make_unique<TConfig>(QStringLiteral("Opcodes"), 0);
      CopyKeyTree(*stored, opcodes->Root());
    }
    // Without a stored "Slot" the element takes the number of elements read so far. If "Element" 0
    // was skipped and "Element" 1 has no "Slot", it gets slot 0, not 1.
    auto element = std::make_unique<TAudioQueuePresetElement>(
        ResolvePresetPluginRef(uid, plugin, type, qbxId), QString(),
        int(key->GetInt(QStringLiteral("Slot"), qint64(preset->elements.size()))), nullptr, QByteArray(),
        int(key->GetInt(QStringLiteral("ChanProcessing"), 0)), int(key->GetInt(QStringLiteral("Flags"), 0)),
        key->GetBool(QStringLiteral("UiOpen"), true), key->GetBool(QStringLiteral("Enabled"), true),
        key->GetBool(QStringLiteral("Bypassed"), false), key->GetBool(QStringLiteral("Locked"), false),
        key->GetBool(QStringLiteral("Shaded"), false));
    // The element takes over the copied tree; the pointer stays null when the key has no
    // "Opcodes".
    element->opcodes = std::move(opcodes);
    preset->elements.push_back(std::move(element));
  }
  return preset;
}

void WritePresetBankToConfig(const TMasterSectionPresetBank& bank, TConfigKey& section)
{
  section.SetString8(QStringLiteral("__title__"), bank.title);
  for (const auto& preset : bank.presets) {
    TConfigKey& key = section.Get(preset->name);
    // The "Empty" entry gives the key something below it. Without it, reading would pass over the
    // key as one without sub-keys and the preset would be lost. The focused slot of such a preset
    // is not written.
    if (preset->elements.empty())
      key.SetInt(QStringLiteral("Empty"), 0);
    else
      WriteAudioQueuePresetToConfig(key, *preset);
  }
}

void ReadPresetBankFromConfig(TMasterSectionPresetBank& bank, const TConfigKey& section)
{
  bank.title = section.GetString8(QStringLiteral("__title__"));
  bank.presets.clear();
  for (const auto& key : section.SubKeys()) {
    if (key->Name().isEmpty())
      break;
    // Passes over keys that hold just a value, such as "__title__", which is stored beside the
    // presets.
    if (!key->HasSubKeys())
      continue;
    // Written back, presets of one name share one key and mix: the first
    // of a name is kept.
    std::unique_ptr<TAudioQueuePreset> preset = ReadAudioQueuePresetFromConfig(*key, key->Name());
    // Compares the names as read, not the key names, because "Main" may hold a name that differs
    // from its key.
    const bool taken = std::any_of(bank.presets.begin(), bank.presets.end(),
                                   [&](const auto& read) { return read->name == preset->name; });
    if (!taken)
      bank.presets.push_back(std::move(preset));
  }
}

TMasterSectionPresetConfig::TMasterSectionPresetConfig() : TAbstractPreset(kBankKind, kBankFolder) {}

std::unique_ptr<TAbstractPreset> TMasterSectionPresetConfig::Clone() const
{
  // The copy takes the framework's part only; the bank is shared and not duplicated.
  return std::make_unique<TMasterSectionPresetConfig>(*this);
}

std::unique_ptr<TAbstractPreset> TMasterSectionPresetConfig::CreateDefault() const
{
  return std::make_unique<TMasterSectionPresetConfig>();
}

bool TMasterSectionPresetConfig::ResetToDefaults()
{
  // Assigns the base part from a fresh object and leaves the shared bank alone. Emptying the bank
  // is left to ReleaseContents.
  TAbstractPreset::operator=(TMasterSectionPresetConfig());
  return true;
}

void TMasterSectionPresetConfig::ReleaseContents()
{
  TMasterSectionPresetBank::Instance().Clear();
  SetTitle(QString());
}

void TMasterSectionPresetConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  TConfig config(kBankConfigName, kBankConfigMode);
  WritePresetBankToConfig(TMasterSectionPresetBank::Instance(), config.Root());
  stream.SetValue(config.GetAsBlock(), "p");
}

void TMasterSectionPresetConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  TConfig config(kBankConfigName, kBankConfigMode);
  const QByteArray block = stream.GetValue(QByteArray(), "p");
  // A block that does not read leaves the bank empty.
  if (!block.isEmpty())
    (void)config.BuildFromTextBlock(block);
  // Runs without a block too, because this call is what clears the bank: presets from before the
  // restore must not stay in it.
  ReadPresetBankFromConfig(TMasterSectionPresetBank::Instance(), config.Root());
}

void TMasterSectionPresetConfig::RegisterSetting()
{
  // Static storage lets the lambdas use the holder without capturing it. It is constructed before
  // the setting and therefore destroyed after it.
  static TMasterSectionPresetConfig holder;
  static const TAutoSetting setting(
      "MasterSectionPresetConfig", [](TTaggedInputStream& stream) { holder.RestoreState(stream); },
      [](TTaggedOutputStream& stream) { holder.WriteState(stream); });
}
