#include "QbxFakes.h"

#include "foundation/base/plugins/QbxAudioEffect.h"

#include <gtest/gtest.h>

#include <string>

using namespace QbxFakes;

namespace {

class TTestProcessor : public Qbx::AudioEffect
{
public:
  ResultCode setBusArrangements(SpeakerArrangement*, std::int32_t, SpeakerArrangement*, std::int32_t) override
  {
    return resultOk;
  }
  ResultCode setupProcessing(Qbx::ProcessSetup&) override { return resultOk; }
  ResultCode process(Qbx::ProcessData&) override { return resultOk; }
  ResultCode receiveText(const char* text) override
  {
    received.push_back(text);
    return resultRefused;
  }

  std::vector<std::string> received;
};

IPtr<TMessage> textMessage(const char* id, const char16_t* text)
{
  auto message = owned(new TMessage);
  message->setMessageID(id);
  if (text)
    message->getAttributes()->setString("Text", text);
  return message;
}

} // namespace

TEST(QbxComponentTest, InitializesOnceAndTerminateDropsEverything)
{
  auto processor = owned(new TTestProcessor);
  auto host = owned(new THostApplication);
  EXPECT_EQ(processor->initialize(static_cast<FObject*>(host.get())), resultOk);
  EXPECT_EQ(host->refCount(), 2);
  auto other = owned(new THostApplication);
  EXPECT_EQ(processor->initialize(static_cast<FObject*>(other.get())), resultFalse);
  EXPECT_EQ(processor->hostContext(), static_cast<FObject*>(host.get()));
  EXPECT_EQ(other->refCount(), 1);

  auto peer = owned(new TConnectionPoint);
  processor->addAudioInput(u"In", 0b11);
  EXPECT_EQ(processor->terminate(), resultOk);
  EXPECT_EQ(host->refCount(), 1);
  EXPECT_EQ(processor->getBusCount(Qbx::kAudio, Qbx::kInput), 0);
  EXPECT_EQ(processor->initialize(static_cast<FObject*>(other.get())), resultOk)
      << "a new initialize after terminate is accepted";

  ASSERT_EQ(processor->connect(peer.get()), resultOk);
  processor->terminate();
  ASSERT_EQ(peer->disconnectedFrom.size(), 1u);
  EXPECT_EQ(peer->disconnectedFrom[0], static_cast<Qbx::IConnectionPoint*>(processor.get()));
  EXPECT_EQ(peer->refCount(), 1);
}

TEST(QbxComponentTest, ConnectionRules)
{
  auto processor = owned(new TTestProcessor);
  auto first = owned(new TConnectionPoint);
  auto second = owned(new TConnectionPoint);
  EXPECT_EQ(processor->connect(nullptr), resultInvalidArgument);
  EXPECT_EQ(processor->connect(first.get()), resultOk);
  EXPECT_EQ(processor->connect(second.get()), resultFalse);
  EXPECT_EQ(processor->peer(), first.get());
  EXPECT_EQ(processor->disconnect(second.get()), resultFalse);
  EXPECT_EQ(processor->disconnect(first.get()), resultOk);
  EXPECT_EQ(first->refCount(), 1);
  EXPECT_EQ(processor->disconnect(first.get()), resultFalse);
}

TEST(QbxComponentTest, BusesAndTheirInfo)
{
  auto processor = owned(new TTestProcessor);
  processor->addAudioInput(u"Stereo In", 0b11, Qbx::kMain, 1);
  processor->addAudioOutput(u"Side", 0b100, Qbx::kAux);

  EXPECT_EQ(processor->getBusCount(Qbx::kAudio, Qbx::kInput), 1);
  EXPECT_EQ(processor->getBusCount(Qbx::kAudio, 7), 1) << "any non-zero direction is output";
  EXPECT_EQ(processor->getBusCount(Qbx::kEvent, Qbx::kInput), 0);
  EXPECT_EQ(processor->getBusCount(2, Qbx::kInput), 0);

  Qbx::BusInfo info{};
  ASSERT_EQ(processor->getBusInfo(Qbx::kAudio, Qbx::kInput, 0, info), resultOk);
  EXPECT_EQ(info.mediaType, Qbx::kAudio);
  EXPECT_EQ(info.direction, Qbx::kInput);
  EXPECT_EQ(info.channelCount, 2);
  EXPECT_EQ(std::u16string(info.name), u"Stereo In");
  EXPECT_EQ(info.flags, 1u);
  EXPECT_EQ(processor->getBusInfo(Qbx::kAudio, Qbx::kInput, 1, info), resultFalse);
  EXPECT_EQ(processor->getBusInfo(2, Qbx::kInput, 0, info), resultFalse);

  std::u16string longName(200, u'n');
  processor->addAudioInput(longName.c_str(), 1);
  ASSERT_EQ(processor->getBusInfo(Qbx::kAudio, Qbx::kInput, 1, info), resultOk);
  EXPECT_EQ(std::u16string(info.name).size(), 127u);

  EXPECT_EQ(processor->activateBus(Qbx::kAudio, Qbx::kOutput, 0, true), resultOk);
  EXPECT_EQ(processor->activateBus(Qbx::kAudio, Qbx::kOutput, 1, true), resultFalse);

  SpeakerArrangement arrangement = 0;
  EXPECT_EQ(processor->getBusArrangement(Qbx::kOutput, 0, arrangement), resultOk);
  EXPECT_EQ(arrangement, 0b100u);
  EXPECT_EQ(processor->getBusArrangement(Qbx::kOutput, 1, arrangement), resultFalse);
  EXPECT_EQ(processor->canProcessSampleSize(Qbx::kSample32), resultOk);
  EXPECT_EQ(processor->canProcessSampleSize(Qbx::kSample64), resultFalse);
  EXPECT_EQ(processor->setIoMode(0), resultNotImplemented);
  EXPECT_EQ(processor->setProcessing(true), resultNotImplemented);
}

TEST(QbxComponentTest, ControllerClassIdAndInterfaces)
{
  auto processor = owned(new TTestProcessor);
  TUID id;
  EXPECT_EQ(processor->getControllerClassId(id), resultFalse);
  FUID controller(1, 2, 3, 4);
  processor->setControllerClass(controller);
  ASSERT_EQ(processor->getControllerClassId(id), resultOk);
  EXPECT_TRUE(controller == id);

  struct Case
  {
    const FUID* iid;
    void* expected;
  };
  TTestProcessor* p = processor.get();
  const Case cases[] = {
      {&Qbx::IAudioProcessor::iid, static_cast<Qbx::IAudioProcessor*>(p)},
      {&Qbx::IComponent::iid, static_cast<Qbx::IComponent*>(p)},
      {&Qbx::IPluginBase::iid, static_cast<Qbx::IPluginBase*>(static_cast<Qbx::ComponentBase*>(p))},
      {&Qbx::IConnectionPoint::iid, static_cast<Qbx::IConnectionPoint*>(p)},
      {&FObject::iid, static_cast<FObject*>(p)},
  };
  for (const Case& c : cases) {
    void* answer = nullptr;
    ASSERT_EQ(p->queryInterface(*c.iid, &answer), resultOk);
    EXPECT_EQ(answer, c.expected);
    static_cast<FUnknown*>(static_cast<FObject*>(p))->release();
  }
  EXPECT_EQ(p->refCount(), 1);
  EXPECT_STREQ(p->className(), "Component");
  EXPECT_TRUE(p->isKindOf("ComponentBase"));
  EXPECT_FALSE(p->isKindOf("ComponentBase", false));
}

TEST(QbxComponentTest, TextMessagesReachReceiveText)
{
  auto processor = owned(new TTestProcessor);
  EXPECT_EQ(processor->notify(nullptr), resultInvalidArgument);
  EXPECT_EQ(processor->notify(textMessage("OtherMessage", u"x").get()), resultFalse);
  EXPECT_EQ(processor->notify(textMessage("TextMessage", nullptr).get()), resultFalse);
  EXPECT_TRUE(processor->received.empty());

  EXPECT_EQ(processor->notify(textMessage("TextMessage", u"gain 3 dB \u00e9").get()), resultRefused)
      << "the answer of receiveText";
  ASSERT_EQ(processor->received.size(), 1u);
  EXPECT_EQ(processor->received[0], "gain 3 dB ?");

  std::u16string longText(400, u'a');
  processor->notify(textMessage("TextMessage", longText.c_str()).get());
  EXPECT_EQ(processor->received.back().size(), 255u);
}

TEST(QbxComponentTest, MessagesComeFromTheHost)
{
  auto processor = owned(new TTestProcessor);
  EXPECT_FALSE(processor->allocateMessage());
  auto host = owned(new THostApplication);
  processor->initialize(static_cast<FObject*>(host.get()));
  IPtr<Qbx::IMessage> message = processor->allocateMessage();
  ASSERT_TRUE(message);
  message->setMessageID("TextMessage");
  EXPECT_STREQ(message->getMessageID(), "TextMessage");

  auto plainContext = owned(new FObject);
  auto other = owned(new TTestProcessor);
  other->initialize(plainContext.get());
  EXPECT_FALSE(other->allocateMessage()) << "a context without the host application interface";
}
