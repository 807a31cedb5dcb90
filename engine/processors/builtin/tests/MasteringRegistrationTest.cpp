/*
 * Checks that registered mastering processors can be looked up by key with the right description,
 * and that their callbacks build working objects. Each entry is taken through the same path: look
 * it up, create an opcode set, create an element from that set, then free both. The master volume
 * hands out its factories directly instead of going through the registry.
 */
#include "engine/processors/builtin/MasteringRegistration.h"
#include "engine/processing/TPluginRegistry.h"
#include "engine/processors/builtin/Dither.h"
#include "engine/processors/builtin/TChannelExtractorPlugin.h"
#include "engine/processors/builtin/TLevelerPlugin.h"
#include "engine/processors/builtin/TMasterVolume.h"

#include <gtest/gtest.h>

namespace {

TEST(MasteringRegistration, EntersEachBuiltInWithItsGroupAndCallbacks)
{
  TPluginRegistry registry;
  RegisterChannelExtractor(registry);
  RegisterLeveler(registry);
  RegisterDither(registry);
  const struct
  {
    TPluginRef ref;
    int type;
    const char* category;
    const char* group;
  } cases[] = {
      {TChannelExtractorOpcodes().GetRef().ref, kPluginTypeBuiltIn, "Tools", ""},
      {TLevelerOpcodes().GetRef().ref, kPluginTypeBuiltIn, "Mastering", ""},
      {DitherOpcodes().GetRef().ref, kPluginTypeMasterBuiltIn, "Mastering", "Master Section built-in"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ref.GetName().toStdString());
    EXPECT_EQ(c.ref.GetType(), c.type);
    TPluginInfo entry;
    ASSERT_TRUE(registry.Lookup(c.ref.GetKey(), entry));
    EXPECT_EQ(entry.Vendor, "Vantorell");
    EXPECT_EQ(entry.Category, c.category);
    EXPECT_EQ(entry.SpecialGroup, c.group);
    // A fresh set with its defaults, and an element that starts from it.
    TRefOpcodes* set = entry.CreateOpcodes();
    ASSERT_TRUE(set && set->opcodes);
    EXPECT_EQ(set->ref.GetKey(), c.ref.GetKey());
    TPlugin* handle = entry.CreateElement(nullptr, nullptr, set);
    ASSERT_TRUE(handle && handle->element);
    EXPECT_EQ(handle->ref.GetKey(), c.ref.GetKey());
    // Element and set are freed separately, since creating an element from a set doesn't hand over
    // the set.
    delete handle->element;
    set->opcodes->Release();
  }
  TPluginFactories volume;
  GetMasterVolumeFactories(volume);
  TMasterVolumeOpcodes initial;
  initial.SetValue(TMasterVolumeOpcodes::kMix, 0.06);
  // The initial set is a local object, so the element must keep its own copy of the values; 0.06
  // reads back as mode 6.
  TPlugin* handle = volume.createElement(nullptr, nullptr, &initial.GetRef());
  auto* element = dynamic_cast<TMasterVolume*>(handle->element);
  ASSERT_TRUE(element);
  EXPECT_EQ(element->Parameters().Mode(), 6) << "initial values are copied in";
  EXPECT_FALSE(volume.createUi) << "the faders drive it; it has no editor";
  delete element;
}

} // namespace
