#include "foundation/base/host/BoundValue.h"
#include "foundation/base/IPtr.h"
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
