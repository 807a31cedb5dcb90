/*
 * Checks in which of the eight contexts a registered plug-in is offered, given its type, name,
 * category, class id and the user's flags. A test adds a plug-in through the fixture, stores
 * settings under its key, reads the registry entry back and compares the filter's eight answers as
 * one string. The filter is not handed the flags but finds them in the shared settings table, so
 * they must be stored before it is asked.
 */
#include "engine/plugins/organize/PluginContextFilter.h"
#include "engine/plugins/organize/tests/OrganizeFixture.h"

#include <string>

namespace {

using TPluginContextFilterTest = TOrganizeFixture;

// Contexts 0 to 7 as one string: '1' offered, '0' not.
std::string Offered(const TPluginInfo& entry, bool excludeOffline)
{
  // The position in the string is the context number: "11000001" means contexts 0, 1 and 7.
  std::string answers;
  for (int c = 0; c < kPluginContextCount; ++c)
    answers += IsPluginAllowedInContext(entry, EPluginContext(c), excludeOffline) ? '1' : '0';
  return answers;
}

TPluginUserSettings Flags(bool enabled, bool final, bool playback)
{
  TPluginUserSettings settings;
  settings.enabled = enabled;
  settings.final = final;
  settings.playback = playback;
  return settings;
}

TEST_F(TPluginContextFilterTest, TypeCodesAcrossTheEightContexts)
{
  // A plug-in offered in every slot by the user (enabled, final, playback).
  struct TCase
  {
    const char* name;
    int type;
    const char* category;
    bool excludeOffline;
    const char* expected; // contexts 0 1 2 3 4 5 6 7
  };
  // Several rows differ in a single input. Type 8 gains context 7 once offline types are let in;
  // the category "Generator" closes contexts 4 to 7 while "generator" does not; "Zizuzi" is
  // narrowed to context 4 as QBX 2 but not as QBX 3.
  const TCase cases[] = {
      {"Q3", kPluginTypeQbx3, "", true, "11111111"},
      {"Q2", kPluginTypeQbx2, "", true, "11111111"},
      {"BuiltIn", kPluginTypeBuiltIn, "", true, "11110001"},
      {"Other", 6, "", true, "11110001"},
      {"Kedu", 17, "", true, "11110001"},
      {"DirectX", 4, "", true, "11110001"},
      {"Generator", kPluginTypeSignalGenerator, "", true, "11110000"},
      {"Kedu Input", 49, "", true, "11110000"},
      {"Master Built-in", kPluginTypeMasterBuiltIn, "", true, "00000001"},
      {"Master Section Volume", kPluginTypeMasterBuiltIn, "", true, "00000000"},
      {"Offline", 8, "", true, "00000000"},
      {"Offline", 8, "", false, "00000001"},
      {"Multi-pass", 9, "", false, "00000001"},
      {"Meta-pass", 10, "", true, "00000000"},
      {"Queue node", kPluginTypeQueueNode, "", false, "00000000"},
      {"Internal", 64, "", false, "00000000"},
      {"Q3 Generator", kPluginTypeQbx3, "Generator", true, "11110000"},
      {"Q3 lower generator", kPluginTypeQbx3, "generator", true, "11111111"},
      {"Zizuzi", kPluginTypeQbx2, "", true, "00001000"},
      {"Vivu Dedozi", kPluginTypeQbx2, "", true, "00001110"},
      {"Zizuzi", kPluginTypeQbx3, "", true, "11111111"},
  };
  for (const TCase& c : cases) {
    const TPluginRef ref = Add(c.name, c.type, "Acme", c.category);
    // With all three flags on, a '0' in the answer does not come from the user's settings.
    SetPluginUserSettings(ref.GetKey(), Flags(true, true, true));
    EXPECT_EQ(Offered(EntryOf(ref), c.excludeOffline), c.expected) << c.name << " type " << c.type;
  }
}

TEST_F(TPluginContextFilterTest, TheUsersFlagsDecideTheSlots)
{
  struct TCase
  {
    bool enabled, final, playback;
    const char* expected; // for a QBX 3 plug-in, contexts 0 to 7
  };
  // The flags add up: enabled opens contexts 1, 4, 5, 6 and 7, final opens 2 and 7, playback opens
  // 3 and 7, and context 0 needs none of them.
  const TCase cases[] = {
      {false, false, false, "10000000"}, // only the settings tree still shows it
      {false, true, false, "10100001"},  // final: the final slot and batch
      {false, false, true, "10010001"},  {true, false, false, "11001111"}, {true, true, true, "11111111"},
  };
  const TPluginRef ref = Add("Eq", kPluginTypeQbx3);
  for (const TCase& c : cases) {
    SetPluginUserSettings(ref.GetKey(), Flags(c.enabled, c.final, c.playback));
    EXPECT_EQ(Offered(EntryOf(ref), true), c.expected) << c.enabled << c.final << c.playback;
  }
}

TEST_F(TPluginContextFilterTest, TheMakersMontageExclusionsGoByClassId)
{
  // Apart from their names, the two plug-ins differ only in the letter case of the id. The
  // upper-case one loses contexts 4, 5 and 6 and the other keeps them, so case counts in the
  // comparison.
  const TPluginRef excluded =
      Add("Downmix", kPluginTypeQbx3, "Vantorell", "", "{5E1A0C71-3B2F-4D8A-9C61-0D7E2F4B9A10}");
  const TPluginRef lowerCase =
      Add("Downmix 2", kPluginTypeQbx3, "Vantorell", "", "{5e1a0c71-3b2f-4d8a-9c61-0d7e2f4b9a10}");
  SetPluginUserSettings(excluded.GetKey(), Flags(true, false, false));
  SetPluginUserSettings(lowerCase.GetKey(), Flags(true, false, false));
  EXPECT_EQ(Offered(EntryOf(excluded), true), "11000001");
  EXPECT_EQ(Offered(EntryOf(lowerCase), true), "11001111");
}

TEST_F(TPluginContextFilterTest, AskingMakesTheDefaultEntry)
{
  const TPluginRef ref = Add("Room Tool", 6, "Vantorell");
  // This has to come before the filter is asked, because the question itself stores an entry.
  EXPECT_FALSE(PluginUserSettingsTable().contains(ref.GetKey()));
  // Starts disabled and offered for playback processing only.
  EXPECT_EQ(Offered(EntryOf(ref), true), "10010001");
  EXPECT_TRUE(PluginUserSettingsTable().contains(ref.GetKey()));
}

} // namespace
