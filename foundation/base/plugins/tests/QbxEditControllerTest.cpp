#include "QbxFakes.h"

#include "foundation/base/plugins/QbxEditController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A linear parameter from 0 to 100 that counts its change messages.
class TTestParameter : public Qbx::Parameter
{
public:
  TTestParameter(Qbx::ParamID id, const char16_t* title)
  {
    m_info.id = id;
    std::u16string text(title);
    std::copy(text.begin(), text.end(), m_info.title);
  }
  void toText(Qbx::ParamValue normalized, Qbx::String128 text) const override
  {
    std::u16string value = u"v" + std::u16string(1, char16_t(u'0' + int(normalized * 9)));
    std::copy(value.begin(), value.end(), text);
    text[value.size()] = 0;
  }
  bool fromText(const Qbx::TChar* text, Qbx::ParamValue& normalized) const override
  {
    if (!text || text[0] != u'v')
      return false;
    normalized = (text[1] - u'0') / 9.0;
    return true;
  }
  Qbx::ParamValue toPlain(Qbx::ParamValue normalized) const override { return normalized * 100; }
  Qbx::ParamValue toNormalized(Qbx::ParamValue plain) const override { return plain / 100; }
  void changeDone(std::int32_t message) override { messages.push_back(message); }

  std::vector<std::int32_t> messages;
};

class THandler : public FObject, public Qbx::IComponentHandler
{
public:
  ResultCode beginEdit(Qbx::ParamID id) override { return log("begin", id); }
  ResultCode performEdit(Qbx::ParamID id, Qbx::ParamValue) override { return log("perform", id); }
  ResultCode endEdit(Qbx::ParamID id) override { return log("end", id); }
  ResultCode restartComponent(std::int32_t) override { return resultOk; }

  std::vector<std::string> calls;

  FOBJECT_INTERFACES(FObject, Qbx::IComponentHandler)

protected:
  ResultCode log(const char* what, Qbx::ParamID id)
  {
    calls.push_back(what + std::string(" ") + std::to_string(id));
    return resultOk;
  }
};

class THandler2 : public THandler, public Qbx::IComponentHandler2
{
public:
  ResultCode setDirty(bool state) override { return log("dirty", state); }
  ResultCode requestOpenEditor(const char*) override { return log("open", 0); }
  ResultCode startGroupEdit() override { return log("start", 0); }
  ResultCode finishGroupEdit() override { return log("finish", 0); }

  FOBJECT_INTERFACES(THandler, Qbx::IComponentHandler2)
};

} // namespace

TEST(QbxParameterTest, SetNormalizedClampsAndReportsChanges)
{
  auto parameter = owned(new TTestParameter(1, u"Gain"));
  EXPECT_EQ(parameter->precision(), 4);
  EXPECT_TRUE(parameter->setNormalized(1.7));
  EXPECT_EQ(parameter->normalized(), 1.0);
  EXPECT_FALSE(parameter->setNormalized(1.7));
  EXPECT_TRUE(parameter->setNormalized(-3));
  EXPECT_EQ(parameter->normalized(), 0.0);
  EXPECT_EQ(parameter->messages, (std::vector<std::int32_t>{1, 1}));
  EXPECT_TRUE(parameter->isKindOf("Parameter", false));
}

TEST(QbxEditControllerTest, ParametersByIndexAndById)
{
  auto controller = owned(new Qbx::EditController);
  EXPECT_EQ(controller->getParameterCount(), 0);
  auto* first =
      static_cast<TTestParameter*>(controller->parameters().addParameter(new TTestParameter(7, u"A")));
  controller->parameters().addParameter(new TTestParameter(7, u"B"));
  controller->parameters().addParameter(new TTestParameter(9, u"C"));
  EXPECT_EQ(controller->parameters().addParameter(nullptr), nullptr);
  EXPECT_EQ(controller->getParameterCount(), 3);

  Qbx::ParameterInfo info{};
  ASSERT_EQ(controller->getParameterInfo(1, info), resultOk);
  EXPECT_EQ(std::u16string(info.title), u"B");
  EXPECT_EQ(controller->getParameterInfo(3, info), resultFalse);
  ASSERT_EQ(controller->getParameterInfoById(7, info), resultOk);
  EXPECT_EQ(std::u16string(info.title), u"A") << "an id found twice answers the first";
  EXPECT_EQ(controller->getParameterObject(7), first);
  EXPECT_EQ(controller->getParameterObject(8), nullptr);

  EXPECT_EQ(controller->setParameterNormalized(7, 1.7), resultOk);
  EXPECT_EQ(controller->getParameterNormalized(7), 1.0);
  EXPECT_EQ(controller->setParameterNormalized(7, 1.7), resultOk) << "no change, still accepted";
  EXPECT_EQ(first->messages.size(), 1u);
  EXPECT_EQ(controller->setParameterNormalized(8, 0.5), resultFalse);
  EXPECT_EQ(controller->getParameterNormalized(8), 0.0);

  EXPECT_EQ(controller->normalizedToPlain(9, 0.5), 50.0);
  EXPECT_EQ(controller->plainToNormalized(9, 25.0), 0.25);
  EXPECT_EQ(controller->normalizedToPlain(8, 0.3), 0.3) << "an unknown id answers its input";
  EXPECT_EQ(controller->plainToNormalized(8, 42.0), 42.0);

  Qbx::String128 text{};
  ASSERT_EQ(controller->parameterValueToText(9, 1.0, text), resultOk);
  EXPECT_EQ(std::u16string(text), u"v9");
  EXPECT_EQ(controller->parameterValueToText(8, 1.0, text), resultFalse);
  Qbx::ParamValue value = -1;
  EXPECT_EQ(controller->parameterTextToValue(9, u"v3", value), resultOk);
  EXPECT_DOUBLE_EQ(value, 3 / 9.0);
  EXPECT_EQ(controller->parameterTextToValue(9, u"x", value), resultFalse);
  EXPECT_EQ(controller->parameterTextToValue(8, u"v3", value), resultFalse);

  controller->terminate();
  EXPECT_EQ(controller->getParameterCount(), 0);
  EXPECT_EQ(controller->getParameterObject(9), nullptr);
}

TEST(QbxEditControllerTest, EditsGoToTheComponentHandlers)
{
  auto controller = owned(new Qbx::EditController);
  EXPECT_EQ(controller->beginEdit(1), resultFalse);
  EXPECT_EQ(controller->setDirty(true), resultNotImplemented);
  EXPECT_EQ(controller->startGroupEdit(), resultNotImplemented);

  auto plain = owned(new THandler);
  ASSERT_EQ(controller->setComponentHandler(plain.get()), resultOk);
  EXPECT_EQ(controller->componentHandler2(), nullptr);
  controller->beginEdit(1);
  controller->performEdit(1, 0.5);
  controller->endEdit(1);
  EXPECT_EQ(plain->calls, (std::vector<std::string>{"begin 1", "perform 1", "end 1"}));
  EXPECT_EQ(controller->finishGroupEdit(), resultNotImplemented);

  auto both = owned(new THandler2);
  controller->setComponentHandler(both.get());
  EXPECT_EQ(plain->refCount(), 1);
  EXPECT_EQ(both->refCount(), 3) << "one reference for each handler interface";
  EXPECT_EQ(controller->setComponentHandler(both.get()), resultOk);
  EXPECT_EQ(both->refCount(), 3) << "the same handler again changes nothing";
  controller->setDirty(true);
  controller->startGroupEdit();
  controller->requestOpenEditor();
  EXPECT_EQ(both->calls, (std::vector<std::string>{"dirty 1", "start 0", "open 0"}));

  controller->setComponentHandler(nullptr);
  EXPECT_EQ(both->refCount(), 1);
  controller->setComponentHandler(both.get());
  controller->terminate();
  EXPECT_EQ(both->refCount(), 1);
}

TEST(QbxEditControllerTest, InterfacesKindAndKnobMode)
{
  auto controller = owned(new Qbx::EditController);
  Qbx::EditController* c = controller.get();
  struct Case
  {
    const FUID* iid;
    void* expected;
  };
  const Case cases[] = {
      {&Qbx::IEditController::iid, static_cast<Qbx::IEditController*>(c)},
      {&Qbx::IEditController2::iid, static_cast<Qbx::IEditController2*>(c)},
      {&Qbx::IPluginBase::iid, static_cast<Qbx::IPluginBase*>(static_cast<Qbx::ComponentBase*>(c))},
      {&Qbx::IConnectionPoint::iid, static_cast<Qbx::IConnectionPoint*>(c)},
  };
  for (const Case& k : cases) {
    void* answer = nullptr;
    ASSERT_EQ(c->queryInterface(*k.iid, &answer), resultOk);
    EXPECT_EQ(answer, k.expected);
    static_cast<FObject*>(c)->release();
  }
  EXPECT_TRUE(c->isKindOf("EditController", false));
  EXPECT_TRUE(c->isKindOf("ComponentBase"));
  EXPECT_TRUE(c->isKindOf("FObject"));
  EXPECT_EQ(c->createView("editor"), nullptr);
  EXPECT_EQ(c->openHelp(false), resultFalse);

  auto other = owned(new Qbx::EditController);
  c->setKnobMode(2);
  EXPECT_EQ(Qbx::EditController::knobMode(), 2) << "shared by every controller";
  other->setKnobMode(0);
  EXPECT_EQ(Qbx::EditController::knobMode(), 0);
}
