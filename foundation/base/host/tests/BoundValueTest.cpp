#include "foundation/base/host/BoundValue.h"
#include "foundation/base/ClassFactory.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/IString.h"
#include "foundation/base/files/FAttributes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts what a value tells its controller.
class Controller : public CmObject
{
public:
  void objectChanged(CmObject*, std::int32_t message) override { m_performs += message == 1 ? 1 : 0; }
  int m_performs = 0;
};

// Counts the change notices of the value itself.
template <class Base> class Counted : public Base
{
public:
  void changed(std::int32_t message) override
  {
    if (message == Binding::Value::kValueChanged)
      ++m_notices;
    Base::changed(message);
  }
  int m_notices = 0;
};

std::u16string text(const Binding::Value& value)
{
  String out;
  value.toString(out);
  out.makeWide(0);
  return out.text16();
}

// Shows a value as "<n> dB" and reads "loud" as 9; declines everything else.
class Decibels : public FObject, public IStringRepresentation
{
  FOBJECT_INTERFACES(FObject, IStringRepresentation)

public:
  ResultCode toString(IValue2* value, IString* result) override
  {
    if (m_decline)
      return resultFalse;
    result->setText8((std::to_string(value->getValue()) + " dB").c_str());
    return resultOk;
  }
  ResultCode fromString(IValue2* value, const char16_t* text) override
  {
    if (std::u16string_view(text) != u"loud")
      return resultFalse;
    value->setValueAndPerform(9);
    return resultOk;
  }
  bool m_decline = false;
};

} // namespace

TEST(BoundValueTest, NewValuesAndTheirFlags)
{
  Binding::Value on;
  Binding::IntValue number;
  EXPECT_EQ(on.flags(), 0x201u);
  EXPECT_EQ(number.flags(), 0x202u);
  EXPECT_STREQ(on.className(), "Binding::Value");
  EXPECT_TRUE(number.isKindOf("Binding::Value"));
  EXPECT_STREQ(number.metaClass()->name(), "UIntValue");
  EXPECT_EQ(text(on), u"Off");
  on.setValue(5);
  EXPECT_EQ(on.getValue(), 1);
  EXPECT_EQ(text(on), u"On");
  on.fromString(u"Off");
  EXPECT_EQ(on.getValue(), 0);
  for (std::int32_t type : {4, 8, 64})
    EXPECT_FALSE(on.getFlag(type)) << type;
}

TEST(BoundValueTest, RangeWrapsOrClampsAndTheControllerHearsEveryStep)
{
  IPtr<Controller> controller = IPtr<Controller>::adopt(new Controller);
  Binding::IntValue value;
  value.setMax(10);
  value.setController(controller.get(), 0, false);
  value.setValue(10);
  value.increment();
  EXPECT_EQ(value.getValue(), 10);
  EXPECT_EQ(controller->m_performs, 1);
  value.setWrapping(true);
  value.increment();
  EXPECT_EQ(value.getValue(), 0);
  value.decrement();
  EXPECT_EQ(value.getValue(), 10);
  EXPECT_EQ(value.constrain(13), 2);
  EXPECT_EQ(value.constrain(-3), 8);

  Binding::IntValue three;
  three.setMax(3);
  three.setNormalized(0.5);
  EXPECT_EQ(three.getValue(), 2);
  Binding::Value half;
  half.setNormalized(0.5);
  EXPECT_EQ(half.getValue(), 0);
  value.setController(nullptr, 0, false);
}

TEST(BoundValueTest, TextInputWithArithmetic)
{
  struct Case
  {
    std::int32_t start;
    const char16_t* input;
    std::int32_t result;
  };
  for (const Case& c : {Case{3, u"4*", 12}, Case{3, u"0/", 3}, Case{3, u"-5", -5}, Case{3, u"2,5", 2},
                        Case{12, u"10-", 2}, Case{3, u"2+", 5}, Case{9, u"2/", 4}, Case{3, u"x", 0}}) {
    Binding::IntValue value;
    value.setMin(-100);
    value.setMax(100);
    value.setValue(c.start);
    value.fromString(c.input);
    EXPECT_EQ(value.getValue(), c.result)
        << std::string(c.input, c.input + std::u16string_view(c.input).size());
  }
}

TEST(BoundValueTest, RangeChangesNotifyOnce)
{
  Counted<Binding::IntValue> value;
  value.setMax(10);
  value.setValue(8);
  value.m_notices = 0;
  value.setMax(5);
  EXPECT_EQ(value.getValue(), 5);
  EXPECT_EQ(value.m_notices, 1);
  value.setMin(7);
  EXPECT_EQ(value.getMax(), 7);
  EXPECT_EQ(value.getValue(), 7);
  value.setMax(2);
  // The minimum stays above the maximum.
  EXPECT_EQ(value.getMin(), 7);
  EXPECT_EQ(value.getMax(), 2);
}

TEST(BoundValueTest, TextBuffersAndSettingWithoutPerform)
{
  Binding::IntValue value;
  value.setMax(100000);
  value.setValue(12345);
  std::int32_t size = 0;
  value.getText(nullptr, &size);
  EXPECT_EQ(size, 6);
  char16_t buffer[4] = {u'?', u'?', u'?', u'?'};
  size = 4;
  value.getText(buffer, &size);
  EXPECT_EQ(std::u16string(buffer), u"123");

  IPtr<Controller> controller = IPtr<Controller>::adopt(new Controller);
  Counted<Binding::IntValue> bound;
  bound.setMax(100);
  bound.setController(controller.get(), 7, false);
  bound.m_notices = 0;
  bound.setText(u"42", false);
  EXPECT_EQ(bound.getValue(), 42);
  EXPECT_EQ(bound.m_notices, 1);
  EXPECT_EQ(controller->m_performs, 0);
  EXPECT_EQ(bound.getController(), controller.get());
  bound.setText(u"43", true);
  EXPECT_EQ(controller->m_performs, 1);
  bound.setController(nullptr, 0, false);
}

TEST(BoundValueTest, EditBracketsDefaultsAndStoredForms)
{
  IPtr<Controller> controller = IPtr<Controller>::adopt(new Controller);
  Binding::IntDefValue value;
  value.setMax(9);
  value.setController(controller.get(), 0, false);
  value.setEditBrackets(true);
  value.setDefault(4);
  ASSERT_TRUE(value.resetToDefault());
  EXPECT_EQ(value.getValue(), 4);
  // Begin, the change and the end of the edit each perform.
  EXPECT_EQ(controller->m_performs, 3);
  EXPECT_FALSE(value.isEditing());
  Binding::IntValue plain;
  EXPECT_FALSE(plain.resetToDefault());

  IPtr<FAttributes> tree = IPtr<FAttributes>::adopt(new FAttributes);
  ASSERT_TRUE(value.storeAttributes(*tree));
  Binding::IntValue restored;
  ASSERT_TRUE(restored.restoreAttributes(*tree));
  EXPECT_EQ(restored.getMax(), 9);
  EXPECT_EQ(restored.getValue(), 4);

  IPtr<Binding::IntDefValue> copy =
      IPtr<Binding::IntDefValue>::adopt(static_cast<Binding::IntDefValue*>(value.clone()));
  std::int32_t defaultValue = 0;
  EXPECT_TRUE(copy->getDefault(defaultValue));
  EXPECT_EQ(defaultValue, 4);
  EXPECT_EQ(copy->getValue(), 4);
  EXPECT_EQ(copy->getController(), controller.get());
  copy->setController(nullptr, 0, false);
  value.setController(nullptr, 0, false);
}

TEST(BoundValueTest, OutsideModulesReachTheValueThroughItsInterfaces)
{
  IPtr<Binding::IntValue> value = IPtr<Binding::IntValue>::adopt(new Binding::IntValue);
  IValue2* view = value.get();
  for (const FUID* id : {&IParameter::iid, &IValue::iid, &IValue2::iid}) {
    void* answer = nullptr;
    TUID raw;
    id->copyTo(raw);
    ASSERT_EQ(value->queryInterface(raw, &answer), resultOk);
    EXPECT_EQ(answer, static_cast<void*>(view));
    view->release();
  }
  void* target = nullptr;
  TUID raw;
  IStringRepresentationTarget::iid.copyTo(raw);
  ASSERT_EQ(value->queryInterface(raw, &target), resultOk);
  EXPECT_EQ(target, static_cast<void*>(static_cast<IStringRepresentationTarget*>(value.get())));
  value->release();

  // Floats are truncated toward zero; a default is rounded.
  view->setMinFloat(-5.9f);
  view->setMaxFloat(20.9f);
  EXPECT_EQ(view->getMinFloat(), -5.0f);
  EXPECT_EQ(view->getMaxFloat(), 20.0f);
  view->setValueFloat(-2.7f, false);
  EXPECT_EQ(view->getValue(), -2);
  EXPECT_EQ(value->getValueDouble(), -2.0);
  float defaultValue = 0;
  EXPECT_FALSE(view->getDefaultFloat(defaultValue));

  Binding::IntDefValue withDefault;
  withDefault.setDefaultFloat(2.5f);
  ASSERT_TRUE(withDefault.getDefaultFloat(defaultValue));
  EXPECT_EQ(defaultValue, 3.0f);

  IPtr<Controller> controller = IPtr<Controller>::adopt(new Controller);
  value->setController(controller.get(), 0, false);
  view->setNormalizedAndPerform(0.0, false);
  EXPECT_EQ(view->getValue(), -5);
  EXPECT_EQ(controller->m_performs, 0);
  view->setNormalizedAndPerform(1.0, true);
  EXPECT_EQ(view->getValue(), 20);
  EXPECT_EQ(controller->m_performs, 1);
  EXPECT_EQ(view->getController(), static_cast<FUnknown*>(controller.get()));
  value->setController(nullptr, 0, false);
}

TEST(BoundValueTest, AStringRepresentationSpeaksForTheValueWhenItCan)
{
  IPtr<Decibels> decibels = IPtr<Decibels>::adopt(new Decibels);
  Counted<Binding::IntValue> value;
  value.setMax(10);
  value.setValue(6);
  value.m_notices = 0;
  value.setStringRepresentation(decibels.get());
  EXPECT_EQ(value.m_notices, 1);
  EXPECT_EQ(value.getStringRepresentation(), decibels.get());
  EXPECT_EQ(text(value), u"6 dB");
  value.fromString(u"loud");
  EXPECT_EQ(value.getValue(), 9);
  value.fromString(u"2+");
  EXPECT_EQ(value.getValue(), 10) << "a declined text is read as arithmetic";
  decibels->m_decline = true;
  EXPECT_EQ(text(value), u"10");

  // A copy shares the representation.
  decibels->m_decline = false;
  IPtr<Binding::IntValue> copy =
      IPtr<Binding::IntValue>::adopt(static_cast<Binding::IntValue*>(value.clone()));
  EXPECT_EQ(text(*copy), u"10 dB");
  value.setStringRepresentation(nullptr);
  EXPECT_EQ(text(value), u"10");
  EXPECT_EQ(text(*copy), u"10 dB");
}

TEST(BoundValueTest, FixedTextUserFlagsAndFactoryIds)
{
  Binding::IntValue value;
  value.setMin(-2000000000);
  value.setMax(2000000000);
  value.setValue(-1999999999);
  char16_t buffer[128];
  value.toStringFixed(buffer);
  EXPECT_EQ(std::u16string(buffer), u"-1999999999");

  Binding::Value on;
  on.setStringRepresentation(nullptr);
  char16_t longText[128];
  std::fill(std::begin(longText), std::end(longText), u'?');
  on.toStringFixed(longText);
  EXPECT_EQ(longText[127], 0);

  Counted<Binding::Value> flagged;
  flagged.setUserFlagB(true);
  flagged.setUserFlagC(true);
  flagged.setUserFlagD(true);
  EXPECT_TRUE(flagged.getUserFlagB() && flagged.getUserFlagC() && flagged.getUserFlagD());
  EXPECT_EQ(flagged.flags(), 0x201u | 0x8000u | 0x40000u | 0x1000000u);
  flagged.setUserFlagE(true);
  flagged.setUserFlagE(true);
  EXPECT_TRUE(flagged.getFlag(32));

  const FUID intDefValueId{0x037B1E33, 0xF3644539, 0x92F209B8, 0x2602C80B};
  TUID raw;
  intDefValueId.copyTo(raw);
  FObject* made = ClassFactory::instance()->createInstanceById(raw);
  auto* madeValue = FCast<Binding::IntDefValue>(made);
  ASSERT_NE(madeValue, nullptr);
  EXPECT_TRUE(madeValue->getUserFlagB());
  made->release();
}
