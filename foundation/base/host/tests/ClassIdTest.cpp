/*
 * Checks that a class id, alone or together with the state of the component it names, survives
 * being stored and read back. The CmUID tests take kId through an archive, an attribute tree and
 * plain text. The CmDelegatingUnknown tests put a Component inside a wrapper and follow its
 * references, the use count of its module and its persistence. Component supplies both parts that
 * the wrapper stores, and makeComponent turns the stored id back into an object once CreatorScope
 * has installed it.
 */
#include "foundation/base/IPtr.h"
#include "foundation/base/files/FAttributes.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FSimpleArchive.h"
#include "foundation/base/files/IAttributes.h"
#include "foundation/base/host/CmDelegatingUnknown.h"
#include "foundation/base/host/CmUID.h"
#include "foundation/base/host/FModuleBase.h"
#include "foundation/base/host/IAttributeState.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const FUID kId{0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210};

// A component of a module: it keeps one number as its state.
class Component : public FObject, public IAttributeState
{
public:
  FOBJECT_INTERFACES(FObject, IAttributeState)
  ResultCode getClassId(std::uint8_t* classId) override
  {
    // The same id that makeComponent compares with, so an id stored from a Component leads back to
    // this class.
    kId.copyTo(classId);
    return resultOk;
  }
  ResultCode saveState(IAttributes* attributes) override
  {
    return attributes->setBinaryData("value", &m_value, sizeof m_value, true);
  }
  ResultCode loadState(IAttributes* attributes) override
  {
    // The size is compared first, so a stored value of any other length gives resultFalse and
    // m_value is not touched.
    return attributes->getBinaryDataSize("value") == sizeof m_value
               ? attributes->getBinaryData("value", &m_value, sizeof m_value)
               : resultFalse;
  }

  std::int64_t m_value = 0;
};

// A module that counts its users without any bundle behind it.
class CountingModule : public FModuleBase
{
public:
  // Both counters only grow: a test reads how often each call came, not a balance. One wrapper
  // that lived and died leaves 1 and 1.
  std::int32_t use() override { return ++m_uses; }
  std::int32_t unuse() override { return ++m_unuses; }
  int m_uses = 0, m_unuses = 0;
};

FUnknown* unknown(Component* component)
{
  // The cast names the FObject base as the way to FUnknown, so wrappers of one component are given
  // the same pointer.
  return static_cast<FObject*>(component);
}

FUnknown* makeComponent(const FUID& classId)
{
  // The caller takes over the reference that comes with new. Any other id yields null, which the
  // persistence test uses as its failing case.
  return classId == kId ? static_cast<FUnknown*>(static_cast<FObject*>(new Component)) : nullptr;
}

// The creator hook is process-wide: each test that needs it installs it.
struct CreatorScope
{
  CreatorScope() { CmDelegatingUnknown::setInstanceCreator(makeComponent); }
  // Clears the hook instead of putting an earlier one back, so two scopes must not overlap.
  ~CreatorScope() { CmDelegatingUnknown::setInstanceCreator(nullptr); }
};

IPtr<CmObject> roundTrip(CmObject* object)
{
  FMemoryStream stream;
  {
    // The inner block ends the writer before the stream is rewound and read.
    FSimpleArchive writer(&stream, 1);
    EXPECT_TRUE(writer.writeObject(object));
  }
  stream.rewind();
  FSimpleArchive reader(&stream, 0);
  // The result may be null, so callers test it first. The name asked for is the base class, yet a
  // CmUID comes back as a CmUID.
  return IPtr<CmObject>::adopt(reader.readObject("CmObject"));
}

TEST(CmUID, ArchiveAndAttributeRoundTrips)
{
  IPtr<CmUID> id = IPtr<CmUID>::adopt(new CmUID(kId));
  IPtr<CmObject> back = roundTrip(id.get());
  ASSERT_TRUE(back && back->isKindOf("CmUID"));
  EXPECT_TRUE(id->isEqual(back.get()));

  FAttributes tree;
  EXPECT_TRUE(id->storeAttributes(tree));
  String text(tree.getText16(CmUID::kGuidAttribute));
  text.makeNarrow(0);
  // Each 32-bit word is written with its highest digit first: 0x01234567 becomes "01234567".
  EXPECT_STREQ(text.text8(), "0123456789ABCDEFFEDCBA9876543210");
  CmUID restored;
  EXPECT_TRUE(restored.restoreAttributes(tree));
  EXPECT_TRUE(restored.isEqual(id.get()));

  // Four digits are refused here, although setFromText takes short text and fills in what it can.
  tree.setText16(CmUID::kGuidAttribute, u"0123");
  EXPECT_FALSE(restored.restoreAttributes(tree));
}

TEST(CmUID, TextIsReadByDigitPairs)
{
  struct Case
  {
    const char* text;
    FUID expected;
  } cases[] = {
      {"0123456789abcdeffedcba9876543210", kId},
      // 30 characters: byte 15 keeps its value.
      {"0123456789ABCDEFFEDCBA98765432", FUID(0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x765432FF)},
      // Not a hex digit counts as 0; an odd length ends with a low digit 0.
      {"zz1", FUID(0x0010FFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF)},
      // Past 32 characters nothing more is read.
      {"0123456789ABCDEFFEDCBA987654321077", kId},
  };
  for (const Case& c : cases) {
    // Starting with every byte at FF shows which bytes the text reached. For "zz1" the pair "zz"
    // gives 00, the lone "1" gives 10, and the other 14 bytes stay FF.
    CmUID id(FUID(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF));
    id.setFromText(c.text);
    EXPECT_TRUE(id == c.expected) << c.text;
  }
}

TEST(CmUID, EqualOnlyToIdsWithTheSameBytes)
{
  CmUID a(kId), b(kId), other;
  EXPECT_TRUE(a.isEqual(&b));
  EXPECT_FALSE(a.isEqual(&other));
  EXPECT_FALSE(a.isEqual(nullptr));
  CmObject plain;
  EXPECT_FALSE(a.isEqual(&plain));
  IPtr<CmObject> copy = IPtr<CmObject>::adopt(a.clone());
  EXPECT_TRUE(a.isEqual(copy.get()));
}

TEST(CmDelegatingUnknown, ForwardsQueriesAndKeepsTheModuleInUse)
{
  IPtr<Component> component = IPtr<Component>::adopt(new Component);
  CountingModule module;
  {
    CmDelegatingUnknown wrapper(unknown(component.get()), &module);
    EXPECT_EQ(module.m_uses, 1);
    void* answer = nullptr;
    ASSERT_EQ(wrapper.queryInterface(IAttributeState::iid, &answer), resultOk);
    EXPECT_EQ(answer, static_cast<IAttributeState*>(component.get()));
    static_cast<IAttributeState*>(answer)->release();
    // One reference belongs to the test's IPtr and one to the wrapper; the one added by
    // queryInterface was given back just before.
    EXPECT_EQ(component->refCount(), 2);
  }
  EXPECT_EQ(module.m_unuses, 1);
  EXPECT_EQ(component->refCount(), 1);

  // Made by its class record: no interface and nothing to persist.
  FObject* empty = CmDelegatingUnknown::metaClassRecord.create();
  // A pointer that is not null at the start proves that the failing query itself writes null.
  void* answer = reinterpret_cast<void*>(1);
  EXPECT_EQ(empty->queryInterface(FUnknown::iid, &answer), resultNoInterface);
  EXPECT_EQ(answer, nullptr);
  FAttributes tree;
  EXPECT_FALSE(static_cast<CmObject*>(empty)->storeAttributes(tree));
  FMemoryStream stream;
  {
    FSimpleArchive writer(&stream, 1);
    EXPECT_FALSE(static_cast<CmObject*>(empty)->writeArchive(writer));
  }
  EXPECT_EQ(stream.getSize(), 0);
  empty->release();
}

TEST(CmDelegatingUnknown, EqualOnlyWhenWrappingTheSameComponent)
{
  IPtr<Component> first = IPtr<Component>::adopt(new Component),
                  second = IPtr<Component>::adopt(new Component);
  CountingModule module;
  CmDelegatingUnknown a(unknown(first.get()), &module), sameComponent(unknown(first.get()), &module),
      otherComponent(unknown(second.get()), &module), otherOwner(unknown(first.get()), nullptr);
  EXPECT_TRUE(a.isEqual(&sameComponent));
  EXPECT_FALSE(a.isEqual(&otherComponent));
  // The component is the same but the owner differs, so equality takes in the module as well.
  EXPECT_FALSE(a.isEqual(&otherOwner));
  IPtr<CmObject> copy = IPtr<CmObject>::adopt(a.clone());
  EXPECT_TRUE(otherOwner.isEqual(copy.get()));
  // Three wrappers were given the module. The clone added no use, and it equals otherOwner, so a
  // copy shares the component but not the owner.
  EXPECT_EQ(module.m_uses, 3);
}

TEST(CmDelegatingUnknown, PersistsClassIdAndStateInAttributes)
{
  IPtr<Component> component = IPtr<Component>::adopt(new Component);
  component->m_value = 42;
  CmDelegatingUnknown wrapper(unknown(component.get()));
  FAttributes tree;
  ASSERT_TRUE(wrapper.storeAttributes(tree));
  ASSERT_NE(tree.getAttributes(CmDelegatingUnknown::kStateAttribute), nullptr);

  // Without a creator nothing is made from the stored class id.
  CmDelegatingUnknown unrestored;
  EXPECT_FALSE(unrestored.restoreAttributes(tree));
  EXPECT_EQ(unrestored.inner(), nullptr);

  // Installed this late because the failing restore above needs the hook to be unset.
  CreatorScope creator;
  CmDelegatingUnknown restored;
  ASSERT_TRUE(restored.restoreAttributes(tree));
  ASSERT_NE(restored.inner(), nullptr);
  void* answer = nullptr;
  ASSERT_EQ(restored.queryInterface(IAttributeState::iid, &answer), resultOk);
  auto* state = static_cast<IAttributeState*>(answer);
  // The downcast holds because makeComponent creates nothing but Component. The 42 came through
  // saveState and loadState.
  EXPECT_EQ(static_cast<Component*>(state)->m_value, 42);
  state->release();

  // A class id the creator does not make leaves no component.
  FAttributes unknown;
  unknown.setText16(CmUID::kGuidAttribute, u"00000000000000000000000000000001");
  // The wrapper still holds the component restored above, so this also shows that a failed restore
  // lets go of the old one.
  EXPECT_FALSE(restored.restoreAttributes(unknown));
  EXPECT_EQ(restored.inner(), nullptr);
}

} // namespace
