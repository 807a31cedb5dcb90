/*
 * Checks that plug-in state survives being saved to a TConfig and loaded into another set, for a
 * small test set with several kinds of parameter and for TQbxOpcodes in both its forms. The first
 * test also sends the config through its text form. The others cover numbers that must read as
 * missing, the labels and file titles made from preset names, and the preset form that carries
 * chunk and controller state.
 */
#include "engine/plugins/host/PluginStateConfig.h"
#include "engine/plugins/host/TQbxOpcodes.h"
#include "engine/plugins/qbx3/PresetFile.h"
#include "foundation/core/TConfig.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A set with one parameter of every kind the settings form knows, and one
// without a key.
class TEveryKind : public TOpcodes
{
public:
  TEveryKind() : TOpcodes(6) {}
  TRefOpcodes* Clone() const override { return nullptr; }
  bool IsDefaultSelected(int) const override { return true; }
  QString GetParameterName(int) const override { return {}; }
  const char* GetParameterTag(int index) const override
  {
    static const char* const kTags[] = {"Count", "Title", "Curve", "Gain", "Mix", nullptr};
    return kTags[index];
  }
  void GetParameterInfo(int index, TParameterInfo& info) const override
  {
    // Goes by index together with kTags: Gain has kind 6 and is kept as a float, Mix has kind 2
    // and is kept as a double.
    static const int kKinds[] = {1, 3, 4, 6, 2, 1};
    info.kind = kKinds[index];
  }
  double GetValue(int index) override
  {
    return index == 0 ? count : index == 3 ? gain : index == 4 ? mix : 0;
  }
  // Every index other than 0, 3 and 4 lands in unkeyed, so a stray write by the loader shows up in
  // the check that unkeyed is still 0.
  void SetValue(int index, double value) override
  {
    (index == 0 ? count : index == 3 ? gain : index == 4 ? mix : unkeyed) = value;
  }
  void SetData(int index, const char* bytes, int length) override
  {
    // The title ends at the first zero byte, so padding within the given length does not become
    // part of it.
    if (index == 1)
      title = QByteArray(bytes, int(qstrnlen(bytes, uint(length))));
    else if (index == 2)
      curve = QVector<float>(length), std::memcpy(curve.data(), bytes, sizeof(float) * size_t(length));
  }
  void GetData(int index, char* destination, int size) override
  {
    // No terminator is written behind the title; the size counts bytes here and floats for the
    // curve.
    if (index == 1)
      std::memcpy(destination, title.constData(), size_t(std::min(size, int(title.size()))));
    else if (index == 2)
      std::memcpy(destination, curve.constData(), sizeof(float) * size_t(std::min(size, int(curve.size()))));
  }
  // The out value count hides the member of that name inside this method.
  int GetDataSize(int index, int& count, int& size) const override
  {
    // The comma expression fills both out values and then returns 0; the numeric parameters end at
    // -1 below.
    if (index == 1)
      return count = 32, size = 1, 0;
    if (index == 2)
      return count = curve.size(), size = 4, 0;
    return -1;
  }

  double count = 0, gain = 0, mix = 0, unkeyed = 0;
  QByteArray title;
  QVector<float> curve;
};

} // namespace

TEST(PluginStateConfigTest, EveryKindOfParameterRoundTripsThroughTheSettingsForm)
{
  TEveryKind set;
  set.count = 7;
  set.title = "Bright";
  set.curve = {0.25f, -1.5f, 3.0f};
  // Rounded to float beforehand, since Gain passes through a float: the double 0.1 would not come
  // back equal.
  set.gain = 0.1f;
  // More digits than a float can hold, so this fails if Mix is ever narrowed on its way.
  set.mix = 0.123456789012;
  set.unkeyed = 9;
  TConfig config;
  SavePluginStateToConfig(set, config.Root());
  EXPECT_EQ(config.Root().SubKeys().size(), 5u); // the unkeyed parameter is not written

  // Through the text form too, as presets are stored.
  TConfig back;
  ASSERT_TRUE(back.BuildFromTextBlock(config.GetAsBlock()));
  TEveryKind read;
  LoadPluginStateFromConfig(back.Root(), read);
  EXPECT_EQ(read.count, 7);
  EXPECT_EQ(read.title, QByteArray("Bright"));
  EXPECT_EQ(read.curve, set.curve);
  EXPECT_EQ(read.gain, double(0.1f));
  EXPECT_EQ(read.mix, set.mix);
  EXPECT_EQ(read.unkeyed, 0);

  // Missing keys give the defaults, and a missing array leaves the array.
  TEveryKind defaults;
  // Count and curve both start away from their empty state, so a reset can be told from a value
  // left alone: the count falls to 0, the curve keeps its 1.0.
  defaults.count = 3;
  defaults.curve = {1.0f};
  LoadPluginStateFromConfig(TConfig().Root(), defaults);
  EXPECT_EQ(defaults.count, 0);
  EXPECT_EQ(defaults.curve, QVector<float>({1.0f}));
}

// A stored number that is no finite number or beyond a float would reach
// the audio as NaN or an infinity (the sets hold floats): it reads as missing.
TEST(PluginStateConfigTest, StoredNumbersThatAreNoFiniteNumberReadAsMissing)
{
  // The limit of a float, about 3.4e38, holds for both parameters: 1e300 would fit the double Mix
  // but reads as 0 there too, while 3e38 lies just below the limit and is kept.
  const struct
  {
    const char* text;
    double gain; // a float parameter
    double mix;  // a double parameter
  } cases[] = {
      {"nan", 0, 0},   {"inf", 0, 0},         {"-inf", 0, 0},          {"1e300", 0, 0},
      {"-1e39", 0, 0}, {"3e38", 3e38f, 3e38}, {"-0.25", -0.25, -0.25},
  };
  for (const auto& c : cases) {
    TConfig config;
    ASSERT_TRUE(config.BuildFromTextBlock(QByteArray("Gain=") + c.text + "\nMix=" + c.text + "\n"));
    TEveryKind read;
    // Starting from 9 proves that the loader writes the 0, rather than skipping the key and
    // leaving the old value.
    read.gain = read.mix = 9;
    LoadPluginStateFromConfig(config.Root(), read);
    EXPECT_EQ(read.gain, c.gain) << c.text;
    EXPECT_EQ(read.mix, c.mix) << c.text;
  }
}

TEST(PluginStateConfigTest, AChunkStateWritesOnlyItsChunkBankCodeAndControllerState)
{
  const TPluginRef ref = TPluginRef::Create(QStringLiteral("Chunky"), 7, "5");
  TQbxOpcodes set(ref, nullptr);
  // The length is given because the first byte is zero: taken as a plain string the chunk would be
  // empty. Three control bytes and five letters make 8.
  set.SetChunk(QByteArray("\0\1\2chunk", 8), 4);
  set.SetControllerState("view");
  set.SetProgramName(QStringLiteral("Not written"));
  TConfig config;
  SavePluginStateToConfig(set, config.Root());
  QStringList keys;
  for (const auto& key : config.Root().SubKeys())
    keys << key->Name();
  // Sorting frees the check from the order of writing; capitals come before the underscore, which
  // puts BankCode first.
  keys.sort();
  EXPECT_EQ(keys, QStringList({"BankCode", "__Chunk__", "__Gui__"}));

  // No chunk is set on this one directly, so what it holds below must have come from the config.
  TQbxOpcodes read(ref, nullptr);
  LoadPluginStateFromConfig(config.Root(), read);
  EXPECT_TRUE(read.IsChunk());
  EXPECT_EQ(read.Chunk(), set.Chunk());
  EXPECT_EQ(read.BankCode(), 4);
  EXPECT_EQ(read.ControllerState(), QByteArray("view"));

  // Parameter values go by key: "Array", "NumParam", "Name", "BankCode".
  TQbxOpcodes values(ref, nullptr);
  values.SetParameterValues({0.5f, 0.75f});
  values.SetProgramName(QStringLiteral("Soft"));
  TConfig byKey;
  SavePluginStateToConfig(values, byKey.Root());
  EXPECT_EQ(byKey.Root().GetInt(QStringLiteral("NumParam")), 2);
  // Two floats of four bytes each.
  EXPECT_EQ(byKey.Root().GetBytes(QStringLiteral("Array")).size(), 8);
  EXPECT_EQ(byKey.Root().GetString8(QStringLiteral("Name")), QByteArray("Soft"));
  TQbxOpcodes readValues(ref, nullptr);
  LoadPluginStateFromConfig(byKey.Root(), readValues);
  EXPECT_FALSE(readValues.IsChunk());
  EXPECT_EQ(readValues.ParameterValues(), QVector<float>({0.5f, 0.75f}));
  EXPECT_EQ(readValues.ProgramName(), QStringLiteral("Soft"));
}

TEST(PluginStateConfigTest, PresetLabelsAndFileTitles)
{
  // Stripping takes away only the part up to the first colon and space, so "Acme: Warm: Tape"
  // keeps its second colon. The title then turns slash, backslash and tab into dashes, which the
  // label leaves alone.
  struct
  {
    const char* name;
    bool strip;
    const char* label;
    const char* title;
  } cases[] = {
      {"Acme: Warm: Tape", true, "Warm: Tape", "Warm: Tape"},
      {"Acme: Warm", false, "Acme: Warm", "Acme: Warm"},
      {"Acme: Tape\\Hiss\t", true, "Tape\\Hiss\t", "Tape-Hiss-"},
      {"No vendor", true, "No vendor", "No vendor"},
      {"A/B", true, "A/B", "A-B"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetPresetMenuLabel(QString::fromUtf8(c.name), c.strip), QString::fromUtf8(c.label)) << c.name;
    EXPECT_EQ(GetPresetFileTitle(QString::fromUtf8(c.name), c.strip), QString::fromUtf8(c.title)) << c.name;
  }
}

TEST(PluginStateConfigTest, TheVersion3PresetFormCarriesChunkAndControllerState)
{
  const QByteArray classId = "0123456789ABCDEF0123456789ABCDEF";
  const TPluginRef ref = TPluginRef::Create(QStringLiteral("Gain"), 5, classId);
  TQbxOpcodes set(ref, nullptr);
  set.SetChunk("component", 0);
  set.SetControllerState("controller");
  const QByteArray preset = set.ToQbx3Preset();
  ASSERT_TRUE(preset.startsWith("QBX3"));
  // The class id stands as 32 characters from byte 8, after the four-letter mark and four more
  // bytes.
  EXPECT_EQ(preset.mid(8, 32), classId);

  TQbxOpcodes read(ref, nullptr);
  ASSERT_TRUE(read.FromQbx3Preset(preset));
  EXPECT_EQ(read.Chunk(), QByteArray("component"));
  EXPECT_EQ(read.ControllerState(), QByteArray("controller"));

  // Another class's preset, or bytes that are none, change nothing.
  TQbxOpcodes other(TPluginRef::Create(QStringLiteral("Other"), 5, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"),
                    nullptr);
  other.SetChunk("mine", 0);
  EXPECT_FALSE(other.FromQbx3Preset(preset));
  // This one begins with the right mark, so the refusal has to rest on more than the first four
  // bytes.
  EXPECT_FALSE(other.FromQbx3Preset("QBX3 and nothing else"));
  EXPECT_EQ(other.Chunk(), QByteArray("mine"));
  // The uid "12" cannot be read as a class id, so no preset is made.
  EXPECT_TRUE(
      TQbxOpcodes(TPluginRef::Create(QStringLiteral("No class"), 7, "12"), nullptr).ToQbx3Preset().isEmpty());
}
