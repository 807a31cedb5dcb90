#include "foundation/base/host/PlugTarget.h"
#include "foundation/base/host/BoundValue.h"
#include "foundation/base/host/FMessage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Records what reaches it; answers the edit handler only when asked to.
class Plug : public Binding::IPlugObject, public Binding::IPlugEditHandler
{
public:
  explicit Plug(bool handlesEdits) : m_handlesEdits(handlesEdits) {}
  ResultCode queryInterface(const TUID iid, void** object) override
  {
    if (m_handlesEdits && FUID::equals(iid, Binding::IPlugEditHandler::iid)) {
      *object = static_cast<Binding::IPlugEditHandler*>(this);
      return resultOk;
    }
    *object = nullptr;
    return resultNoInterface;
  }
  std::uint32_t addRef() override { return 1; }
  std::uint32_t release() override { return 1; }
  void plugAttached() override {}
  void valuePerformed(IValue2*, std::int32_t tag) override
  {
    m_log += "perform " + std::to_string(tag) + " ";
  }
  void beginEdit(IValue2*) override { m_log += "begin "; }
  void endEdit(IValue2*) override { m_log += "end "; }

  bool m_handlesEdits;
  std::string m_log;
};

} // namespace

TEST(PlugTargetTest, EditsGoToTheEditHandlerInsteadOfPerforming)
{
  Plug plug(true);
  Binding::IntValue value;
  value.setMax(10);
  value.setEditBrackets(true);
  value.setPlugTarget(&plug, 7);
  EXPECT_TRUE(value.flags() & Binding::Value::kControllerHandlesEdits);
  value.beginEdit();
  value.setValueAndPerform(3);
  value.endEdit(true);
  EXPECT_EQ(plug.m_log, "begin perform 7 end ");
  EXPECT_FALSE(value.isEditing());
  value.setPlugTarget(nullptr, 0);
  EXPECT_EQ(value.getController(), nullptr);
}

TEST(PlugTargetTest, WithoutAnEditHandlerTheBracketsPerform)
{
  Plug plug(false);
  Binding::Value value;
  value.setEditBrackets(true);
  value.setPlugTarget(&plug, 1);
  EXPECT_FALSE(value.flags() & Binding::Value::kControllerHandlesEdits);
  value.toggle();
  EXPECT_EQ(plug.m_log, "perform 1 perform 1 perform 1 ");

  auto* target = FCast<Binding::UPlugTarget>(value.getController());
  ASSERT_NE(target, nullptr);
  FMessage ask("IsPlugTarget");
  FMessage other("Other");
  EXPECT_EQ(target->receiveMessage(&ask), resultOk);
  EXPECT_EQ(target->receiveMessage(&other), resultFalse);
  FMessage edit("BeginEdit");
  EXPECT_EQ(target->handleMessage(&edit), 0);
  edit.setObject("Value", &value, 0);
  EXPECT_EQ(target->handleMessage(&edit), 1);
  EXPECT_EQ(target->handleMessage(&other), 0);
  value.setPlugTarget(nullptr, 0);
}
