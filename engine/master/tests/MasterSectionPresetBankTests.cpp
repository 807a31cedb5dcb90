#include "engine/master/TMasterSectionPresetBank.h"
#include "foundation/core/TConfig.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TAudioQueuePreset> PresetWithOneElement(const QString& name)
{
  auto preset = std::make_unique<TAudioQueuePreset>(name);
  preset->focusedSlot = 2;
  TConfig opcodes(QStringLiteral("Opcodes"), 0);
  opcodes.Root().SetDouble("gain", 0.5);
  opcodes.Root().Get("inner", 3).SetInt("deep", 7);
  preset->elements.push_back(std::make_unique<TAudioQueuePresetElement>(
      TPluginRef::Create(QString::fromUtf8("Fl\u00fcgel"), 2, "4711"), "ignored", 100, &opcodes,
      QByteArray("geo"), 3, 9, false, true, true, true, true));
  return preset;
}

} // namespace

// The bank goes into the settings as configuration text inside the preset
// kind's block "p" and comes back with its title, its presets in order, the
// element fields the text form carries and the parameter trees whole.
TEST(MasterSectionPresetBank, TheSettingsFormKeepsTheBankAndEmptyPresetsComeBackWithAllParts)
{
  TMasterSectionPresetBank& bank = TMasterSectionPresetBank::Instance();
  bank.Clear();
  bank.title = "Old bank";
  bank.presets.push_back(PresetWithOneElement("First"));
  bank.presets.push_back(std::make_unique<TAudioQueuePreset>("Nothing"));
  TMasterSectionPresetConfig holder;
  const QByteArray bytes = holder.ToBytes();
  const TAudioQueuePreset written(*bank.presets[0]);
  holder.ReleaseContents();
  EXPECT_TRUE(bank.presets.empty());
  EXPECT_TRUE(bank.title.isEmpty());

  TMasterSectionPresetConfig read;
  ASSERT_TRUE(read.FromBytes(bytes));
  EXPECT_EQ(bank.title, QByteArray("Old bank"));
  ASSERT_EQ(bank.presets.size(), 2u);
  const TAudioQueuePreset& first = *bank.presets[0];
  EXPECT_EQ(first.name, "First");
  EXPECT_EQ(first.focusedSlot, 2);
  ASSERT_EQ(first.elements.size(), 1u);
  const TAudioQueuePresetElement& e = *first.elements[0];
  EXPECT_EQ(e.plugin.GetName(), QString::fromUtf8("Fl\u00fcgel"));
  EXPECT_EQ(e.plugin.GetType(), 2);
  EXPECT_EQ(e.plugin.GetUniqueId(), QByteArray("4711"));
  EXPECT_TRUE(e.title.isEmpty() && e.geometry.isEmpty()) << "the text form keeps neither";
  EXPECT_EQ(e.slot, 100);
  EXPECT_EQ(e.channelProcessing, 3);
  EXPECT_EQ(e.flags, 9);
  EXPECT_TRUE(!e.uiOpen && e.enabled && e.bypassed && e.locked && e.shaded);
  ASSERT_TRUE(e.opcodes);
  EXPECT_EQ(e.opcodes->GetName(), "Opcodes");
  EXPECT_EQ(*e.opcodes, *written.elements[0]->opcodes);

  const TAudioQueuePreset& nothing = *bank.presets[1];
  EXPECT_EQ(nothing.name, "Nothing");
  EXPECT_TRUE(nothing.elements.empty());
  for (const TAudioQueuePreset* preset : {&first, &nothing}) {
    EXPECT_EQ(preset->effectsPart, PartIncluded);
    EXPECT_EQ(preset->masterLevelPart, PartIncluded);
    EXPECT_EQ(preset->resamplingPart, PartIncluded);
    EXPECT_EQ(preset->finalPart, PartIncluded);
    EXPECT_EQ(preset->playbackPart, PartIncluded);
    EXPECT_EQ(preset->excludeLocked, PartExcluded);
  }
  bank.Clear();
}

// How element sections of an older bank read: what is skipped, which
// defaults apply and how the slot numbering counts.
TEST(MasterSectionPresetBank, ElementSectionsReadWithTheirDefaultsAndSkipTheIncomplete)
{
  struct TStoredElement
  {
    const char* plugin; // null: no "PlugIn" value
    int type;           // 0: no "Type" value
    const char* qbxId;
    int slot; // -99: no "Slot" value
  };
  const TStoredElement stored[] = {
      {"Kept A", 2, "0", -99}, // first made element: slot 0; "0" is no id
      {"No type", 0, "11", 4}, // skipped: type 0
      {nullptr, 2, "12", 4},   // skipped: no name
      {"", 2, "13", 4},        // skipped: empty name
      {"Fl\xfc"
       "gel",
       2, "14", -99},             // Latin-1, as earlier versions stored it: slot 1
      {"Kept B", 5, "abc", -99},  // slot counts made elements only: 2
      {"Kept C", 2, nullptr, 100} // an explicit slot
  };
  TConfig config(QStringLiteral("MsPresets"), 1);
  TConfigKey& section = config.Root().Get("Preset");
  for (int i = 0; i < int(std::size(stored)); ++i) {
    TConfigKey& key = section.Get("Element", i);
    if (stored[i].plugin)
      key.SetString8("PlugIn", stored[i].plugin);
    if (stored[i].type != 0)
      key.SetInt("Type", stored[i].type);
    if (stored[i].qbxId)
      key.SetString8("qbxId", stored[i].qbxId);
    if (stored[i].slot != -99)
      key.SetInt("Slot", stored[i].slot);
  }
  // Sections end at the first missing index.
  section.Get("Element", int(std::size(stored)) + 1).SetString8("PlugIn", "Beyond the gap");
  section.Get("Element", int(std::size(stored)) + 1).SetInt("Type", 2);

  const std::unique_ptr<TAudioQueuePreset> preset = ReadAudioQueuePresetFromConfig(section, "Given");
  EXPECT_EQ(preset->name, "Given") << "without \"Main\" the given name";
  EXPECT_EQ(preset->focusedSlot, 0);
  const struct
  {
    QString name;
    int type;
    QByteArray uid;
    int slot;
  } expected[] = {{"Kept A", 2, {}, 0},
                  {QString::fromUtf8("Fl\u00fcgel"), 2, "14", 1},
                  {"Kept B", 5, "abc", 2},
                  {"Kept C", 2, {}, 100}};
  ASSERT_EQ(preset->elements.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const TAudioQueuePresetElement& e = *preset->elements[i];
    EXPECT_EQ(e.plugin.GetName(), expected[i].name) << i;
    EXPECT_EQ(e.plugin.GetType(), expected[i].type) << i;
    EXPECT_EQ(e.plugin.GetUniqueId(), expected[i].uid) << i;
    EXPECT_EQ(e.slot, expected[i].slot) << i;
    EXPECT_TRUE(e.uiOpen && e.enabled && !e.bypassed && !e.locked && !e.shaded) << i;
    EXPECT_FALSE(e.opcodes) << i;
  }
}

// The bank's keys are read in their order up to the first one without a
// name; values between the sections are not presets.
TEST(MasterSectionPresetBank, ReadingStopsAtTheFirstKeyWithoutAName)
{
  TConfig config(QStringLiteral("MsPresets"), 1);
  TConfigKey& root = config.Root();
  root.SetString8("__title__", "T");
  root.Get("One").SetInt("Empty", 0);
  root.SetInt("loose", 3);
  root.Get("Two").Get("Main").SetString("Name", "Second");
  root.Get("", 0).SetInt("Empty", 0);
  root.Get("Three").SetInt("Empty", 0);
  TMasterSectionPresetBank bank;
  ReadPresetBankFromConfig(bank, root);
  EXPECT_EQ(bank.title, QByteArray("T"));
  ASSERT_EQ(bank.presets.size(), 2u);
  EXPECT_EQ(bank.presets[0]->name, "One");
  EXPECT_EQ(bank.presets[1]->name, "Second") << "the stored name wins over the key";
}

// Preset files come from other users and the bank from older settings: cut
// short or with a byte changed anywhere, they read as far as they hold or
// not at all, and what did read writes back in a form that reads again.
TEST(MasterSectionPresetBank, DamagedPresetsAndBanksReadWithoutHarm)
{
  TMasterSectionPresetBank& bank = TMasterSectionPresetBank::Instance();
  bank.Clear();
  bank.title = "Damaged";
  bank.presets.push_back(PresetWithOneElement("First"));
  const QByteArray bankBytes = TMasterSectionPresetConfig().ToBytes();
  bank.Clear();
  const QByteArray presetBytes = PresetWithOneElement("Alone")->ToBytes();
  const auto readsBack = [](auto& read) {
    using TKind = std::decay_t<decltype(read)>;
    TKind again;
    return again.FromBytes(read.ToBytes());
  };
  for (const QByteArray* bytes : {&presetBytes, &bankBytes}) {
    const bool isBank = bytes == &bankBytes;
    std::vector<QByteArray> damaged;
    for (int cut = 0; cut < bytes->size(); ++cut)
      damaged.push_back(bytes->left(cut));
    for (int at = 0; at < bytes->size(); ++at) {
      QByteArray changed = *bytes;
      changed[at] = char(changed[at] ^ 0x5a);
      damaged.push_back(changed);
    }
    for (const QByteArray& input : damaged) {
      if (isBank) {
        TMasterSectionPresetConfig read;
        if (read.FromBytes(input))
          EXPECT_TRUE(readsBack(read));
        bank.Clear();
      } else {
        TAudioQueuePreset read;
        if (read.FromBytes(input))
          EXPECT_TRUE(readsBack(read));
      }
    }
  }
}

// Preset names with zero bytes in them, in the key and in the stored name:
// what was read writes back the same text, and that text reads back as the
// same bank.
TEST(MasterSectionPresetBank, NamesWithZeroBytesWriteBackWhatWasRead)
{
  const char* const texts[] = {
      "[A\\x00x]\nEmpty=0\n",
      "[A\\x00x.Main]\nName=B\\x00y\n[A\\x00x.Element/0]\nuid=u\nPlugIn=P\nType=1\n",
      "[A\\x00x]\nEmpty=0\n[A\\x00y]\nEmpty=0\n",
      "[A]\nEmpty=0\n[A\\x00]\nEmpty=0\n",
      "[One.Main]\nName=\\x00\n[One.Element/0]\nuid=u\nPlugIn=P\nType=1\n",
      "[One.Main]\nName=A\\x00\n[One.Element/0]\nuid=u\nPlugIn=P\nType=1\n[A]\nEmpty=0\n",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    TConfig config(QStringLiteral("MsPresets"), 1);
    ASSERT_TRUE(config.BuildFromTextBlock(text));
    TMasterSectionPresetBank bank;
    ReadPresetBankFromConfig(bank, config.Root());
    TConfig written(QStringLiteral("MsPresets"), 1);
    WritePresetBankToConfig(bank, written.Root());
    TConfig again(QStringLiteral("MsPresets"), 1);
    ASSERT_TRUE(again.BuildFromTextBlock(written.GetAsBlock()));
    TMasterSectionPresetBank back;
    ReadPresetBankFromConfig(back, again.Root());
    TConfig rewritten(QStringLiteral("MsPresets"), 1);
    WritePresetBankToConfig(back, rewritten.Root());
    EXPECT_EQ(rewritten.GetAsBlock(), written.GetAsBlock());
    ASSERT_EQ(back.presets.size(), bank.presets.size());
    for (size_t i = 0; i < bank.presets.size(); ++i)
      EXPECT_EQ(back.presets[i]->name, bank.presets[i]->name);
  }
}
