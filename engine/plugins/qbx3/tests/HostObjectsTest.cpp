/*
 * Tests the objects the host hands to plug-ins, each called directly as a plug-in would call it:
 * the host application, the component handler, streams, parameter queues, messages and the size
 * listener, and beside them the host's own ring of parameter changes. Most are made with new and
 * end with release, as reference-counted objects; the host application is one shared instance.
 * Many checks fix the exact result code for a refusal, since plug-ins can see the difference.
 */
#include "engine/plugins/qbx3/Platform2.h"
#include "engine/plugins/qbx3/TBinaryStream.h"
#include "engine/plugins/qbx3/TComponentHandler.h"
#include "engine/plugins/qbx3/TParamChangeRing.h"
#include "engine/plugins/qbx3/TParameterChanges.h"
#include "engine/plugins/qbx3/TPluginSizeListener.h"
#include "engine/plugins/qbx3/TQbxHostApplication.h"
#include "engine/plugins/qbx3/TQbxMessage.h"

#include <QCoreApplication>
#include <QString>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Asks for an interface with the answer preset to a non-null value, so a null result proves that
// the object wrote it. A successful answer may carry a reference, which the caller has to give
// back.
template <class I> I* Query(FUnknown* object, const FUID& iid, ResultCode& result)
{
  void* answer = reinterpret_cast<void*>(1);
  result = object->queryInterface(iid, &answer);
  return static_cast<I*>(answer);
}

} // namespace

TEST(HostApplication, AnswersItsThreeIdsAndOnlyMessages)
{
  TQbxHostApplication& host = TQbxHostApplication::Instance();
  ResultCode result = 0;
  EXPECT_EQ(Query<void>(&host, Qbx::IHostApplication::iid, result), &host);
  EXPECT_EQ(result, resultOk);
  auto* platform = Query<Qbx::IPlatform2>(&host, Qbx::IPlatform2::iid, result);
  ASSERT_EQ(result, resultOk);
  EXPECT_EQ(platform, host.Platform());
  // Gives back the reference taken by the query; the pointer from Platform() is used without one.
  platform->release();
  // Any other id: null and "false", not "no interface".
  EXPECT_EQ(Query<void>(&host, Qbx::IComponent::iid, result), nullptr);
  EXPECT_EQ(result, resultFalse);
  // Both calls answer 1: the shared instance does not count, so a plug-in that releases too often
  // cannot destroy it.
  EXPECT_EQ(host.addRef(), 1u);
  EXPECT_EQ(host.release(), 1u);

  Qbx::String128 name{};
  ASSERT_EQ(host.getName(name), resultOk);
  EXPECT_EQ(QString::fromUtf16(name), QStringLiteral("Sonmira Quenby 9"));

  void* made = nullptr;
  ASSERT_EQ(host.createInstance(Qbx::IMessage::iid, Qbx::IMessage::iid, &made), resultOk);
  auto* message = static_cast<Qbx::IMessage*>(made);
  EXPECT_STREQ(message->getMessageID(), "");
  message->setMessageID("activated");
  EXPECT_STREQ(message->getMessageID(), "activated");
  // 0 shows that the message was made with exactly one reference.
  EXPECT_EQ(message->release(), 0u);
  // Preset again, to show that a refused creation clears the pointer.
  made = reinterpret_cast<void*>(1);
  EXPECT_EQ(host.createInstance(Qbx::IAttributeList::iid, Qbx::IAttributeList::iid, &made), resultFalse);
  EXPECT_EQ(made, nullptr);
}

TEST(HostApplication, PlatformRefusesAllButUpdates)
{
  Qbx::IPlatform2* platform = TQbxHostApplication::Instance().Platform();
  // A null place for the answer is refused as an argument, before the id matters.
  EXPECT_EQ(platform->queryInterface(Qbx::IPlatform::iid, nullptr), resultInvalidArgument);
  EXPECT_TRUE(platform->doUpdates());
  EXPECT_EQ(platform->addIdleHandler(nullptr), resultNotImplemented);
  EXPECT_EQ(platform->beginPlugModal(), resultNotImplemented);
  EXPECT_FALSE(platform->isInModalMode());
  // The reserved entries do not all answer alike, so a change that evens them out would fail here.
  EXPECT_EQ(platform->reserved5(), resultNoInterface);
  EXPECT_EQ(platform->reserved12(), resultOk);
}

namespace {

// Stands for the plug-in object behind a handler and notes which edits were passed on, and in what
// order.
struct TRecordingOwner : IQbx3Plugin
{
  std::int32_t OnPerformEdit(Qbx::ParamID id, Qbx::ParamValue value) override
  {
    performed.emplace_back(id, value);
    return 0;
  }
  void OnEndEdit(Qbx::ParamID id) override { ended.push_back(id); }

  std::vector<std::pair<Qbx::ParamID, Qbx::ParamValue>> performed;
  std::vector<Qbx::ParamID> ended;
};

} // namespace

TEST(ComponentHandler, PassesEditsToItsOwnerAndMarksDirty)
{
  TRecordingOwner owner;
  auto* handler = new Vantorell::TComponentHandler2(&owner, TPluginRef::Create("Gain", 5, "{X}"));
  ResultCode result = 0;
  // The cast picks one of the handler's interfaces for the conversion to FUnknown; the query then
  // has to find the other.
  auto* second = Query<Qbx::IComponentHandler2>(static_cast<Qbx::IComponentHandler*>(handler),
                                                Qbx::IComponentHandler2::iid, result);
  ASSERT_EQ(result, resultOk);
  EXPECT_EQ(handler->beginEdit(3), resultOk);
  EXPECT_EQ(handler->performEdit(3, 0.25), resultOk);
  // A value in the middle of an edit does not mark the plug-in as changed; the end of the edit
  // does.
  EXPECT_FALSE(handler->IsDirty());
  EXPECT_EQ(handler->endEdit(3), resultOk);
  EXPECT_TRUE(handler->IsDirty());
  EXPECT_FALSE(handler->WasDirtyReported());
  ASSERT_EQ(owner.performed.size(), 1u);
  EXPECT_EQ(owner.performed[0], std::make_pair(Qbx::ParamID(3), 0.25));
  EXPECT_EQ(owner.ended, std::vector<Qbx::ParamID>{3});

  // Clearing the mark also counts as having reported it.
  EXPECT_EQ(second->setDirty(false), resultOk);
  EXPECT_TRUE(handler->WasDirtyReported());
  EXPECT_FALSE(handler->IsDirty());
  for (std::int32_t flags : {0, 1, 2, 0x7FFF})
    EXPECT_EQ(handler->restartComponent(flags), resultNotImplemented);
  EXPECT_EQ(second->requestOpenEditor("editor"), resultNotImplemented);
  EXPECT_EQ(second->startGroupEdit(), resultNotImplemented);
  // The queried interface shares the handler's count, so it goes first and the last release can
  // answer 0.
  second->release();
  EXPECT_EQ(handler->release(), 0u);
}

TEST(BinaryStream, ReadsWritesAndSeeksWithinItsBytes)
{
  auto* stream = new TBinaryStream;
  char bytes[] = "abcdef";
  std::int32_t done = 0;
  EXPECT_EQ(stream->write(bytes, 6, &done), resultOk);
  EXPECT_EQ(done, 6);
  std::int64_t at = 99;
  // A target before the start is moved to 0 and still succeeds; the 99 shows that the position was
  // written.
  EXPECT_EQ(stream->seek(-10, IBStream::kSeekSet, &at), resultOk);
  EXPECT_EQ(at, 0);
  // Two before the end of six bytes is 4, which leaves "ef" for the read below.
  EXPECT_EQ(stream->seek(-2, IBStream::kSeekEnd, &at), resultOk);
  EXPECT_EQ(at, 4);
  char back[8] = {};
  EXPECT_EQ(stream->read(back, 4, &done), resultFalse); // two were left
  EXPECT_EQ(done, 2);
  EXPECT_STREQ(back, "ef");
  EXPECT_EQ(stream->Bytes(), QByteArray("abcdef"));
  stream->release();

  // A stream made over given bytes refuses writing, and a seek beyond its three bytes fails.
  // Neither moves the position, which stays at 2.
  auto* reader = new TBinaryStream(QByteArray("xyz"));
  EXPECT_EQ(reader->seek(1, IBStream::kSeekCurrent, &at), resultOk);
  EXPECT_EQ(reader->seek(1, IBStream::kSeekCurrent, &at), resultOk);
  EXPECT_EQ(at, 2);
  EXPECT_EQ(reader->seek(5, IBStream::kSeekSet, &at), resultFalse);
  EXPECT_EQ(reader->write(bytes, 1, &done), resultFalse);
  EXPECT_EQ(reader->tell(&at), resultOk);
  EXPECT_EQ(at, 2);
  reader->release();
}

TEST(ParameterChanges, QueueKeepsOnePointPerOffsetInOrder)
{
  auto* queue = new TParamValueQueue(7);
  std::int32_t index = -1;
  // Offset 5 goes in at index 0, offset 0 is then sorted in before it, again at index 0, and the
  // second 5 replaces the value of the first, now at index 1. Two points remain, and offset 5 has
  // 0.3.
  const std::pair<std::int32_t, double> adds[] = {{5, 0.1}, {0, 0.2}, {5, 0.3}};
  const std::int32_t indices[] = {0, 0, 1};
  for (int i = 0; i < 3; ++i) {
    queue->addPoint(adds[i].first, adds[i].second, index);
    EXPECT_EQ(index, indices[i]);
  }
  ASSERT_EQ(queue->getPointCount(), 2);
  std::int32_t offset = 0;
  double value = 0;
  ASSERT_EQ(queue->getPoint(1, offset, value), resultOk);
  EXPECT_EQ(offset, 5);
  EXPECT_EQ(value, 0.3);
  EXPECT_EQ(queue->getPoint(2, offset, value), resultFalse);
  EXPECT_EQ(queue->getPoint(-1, offset, value), resultFalse);
  queue->release();
}

TEST(ParameterChanges, ReusesItsPoolAcrossBlocks)
{
  auto* changes = new TParameterChanges;
  changes->SetMaxParameters(2);
  std::int32_t index = -1;
  Qbx::IParamValueQueue* a = changes->addParameterData(10, index);
  EXPECT_EQ(index, 0);
  Qbx::IParamValueQueue* b = changes->addParameterData(11, index);
  EXPECT_EQ(index, 1);
  // An id already in use gives back its queue and its index, not a new queue.
  EXPECT_EQ(changes->addParameterData(10, index), a);
  EXPECT_EQ(index, 0);
  std::int32_t point = 0;
  // Gives the queue a point, so that the check after Clear has something that must be gone.
  a->addPoint(0, 0.5, point);
  // A third id grows the pool beyond the parameter count.
  Qbx::IParamValueQueue* c = changes->addParameterData(12, index);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(changes->getParameterCount(), 3);
  EXPECT_EQ(changes->getParameterData(3), nullptr);

  // Clear resets the count but keeps the queues: the first id of the next block gets the same
  // object as before, so pointers from an earlier block must not be used for their old id.
  changes->Clear();
  EXPECT_EQ(changes->getParameterCount(), 0);
  EXPECT_EQ(changes->addParameterData(20, index), a); // pooled, emptied, new id
  EXPECT_EQ(a->getParameterId(), 20u);
  EXPECT_EQ(a->getPointCount(), 0);
  EXPECT_NE(b, c);
  changes->SetMaxParameters(0);
  EXPECT_EQ(changes->getParameterCount(), 0);
  changes->release();
}

TEST(ParamChangeRing, KeepsTheNewestWhenFull)
{
  // With room for 40, the 41st entry pushes out the oldest, id 0, so ids 1 to 40 remain. The ids
  // all differ, so no entries are merged.
  TParamChangeRing ring(40);
  for (Qbx::ParamID id = 0; id < 41; ++id)
    ring.Push(id, 0, id / 100.0);
  std::vector<Qbx::ParamID> ids;
  ring.ForEach([&](const TParamChangeRing::TEntry& e) { ids.push_back(e.id); });
  ASSERT_EQ(ids.size(), 40u);
  EXPECT_EQ(ids.front(), 1u);
  EXPECT_EQ(ids.back(), 40u);

  // A ring without room drops the entry and stays empty.
  TParamChangeRing none(0);
  none.Push(1, 0, 0.5);
  EXPECT_EQ(none.Count(), 0);
}

TEST(ParamChangeRing, MergesARepeatOnlyWithinTheLastFive)
{
  TParamChangeRing ring(100);
  ring.Push(1, 0, 0.1);
  // Same id and same offset: the value is replaced and no entry is added.
  ring.Push(1, 0, 0.2);
  ASSERT_EQ(ring.Count(), 1);
  ring.ForEach([](const TParamChangeRing::TEntry& e) { EXPECT_EQ(e.value, 0.2); });
  ring.Push(1, 3, 0.3); // another offset is another entry
  EXPECT_EQ(ring.Count(), 2);

  ring.Clear();
  ring.Push(1, 0, 0.1);
  // Six other ids follow the first entry, so it lies outside the last five when id 1 returns. The
  // return is added as a new entry: 1 + 6 + 1 = 8.
  for (Qbx::ParamID other = 2; other < 8; ++other)
    ring.Push(other, 0, 0.0);
  ring.Push(1, 0, 0.9);
  EXPECT_EQ(ring.Count(), 8);
}

TEST(ParamChangeRing, PushAllTakesEveryPointOfEveryQueue)
{
  auto* changes = new TParameterChanges;
  std::int32_t index = 0;
  // The points of id 4 are added as 8 and then 2, but the queue sorts them, so the ring receives 2
  // before 8. The queues themselves follow in the order in which their ids were added.
  changes->addParameterData(4, index)->addPoint(8, 0.4, index);
  changes->addParameterData(4, index)->addPoint(2, 0.2, index);
  changes->addParameterData(9, index)->addPoint(0, 0.9, index);
  TParamChangeRing ring(10);
  ring.PushAll(*changes);
  std::vector<std::pair<Qbx::ParamID, std::int32_t>> seen;
  ring.ForEach([&](const TParamChangeRing::TEntry& e) { seen.emplace_back(e.id, e.sampleOffset); });
  const std::vector<std::pair<Qbx::ParamID, std::int32_t>> expected{{4, 2}, {4, 8}, {9, 0}};
  EXPECT_EQ(seen, expected);
  changes->release();
}

TEST(AttributeList, AnswersMissingIdsAsTheStandardSays)
{
  auto* message = new TQbxMessage;
  Qbx::IAttributeList* list = message->getAttributes();
  std::int64_t integer = 5;
  // A missing integer is reported as false and still sets the variable, from 5 to 0.
  EXPECT_EQ(list->getInt("n", integer), resultFalse);
  EXPECT_EQ(integer, 0);
  Qbx::TChar text[8] = {'x', 0};
  // A missing text, unlike a missing number, counts as a success and empties the buffer. The size
  // is given in bytes: 16 for the eight units.
  EXPECT_EQ(list->getString("s", text, sizeof text), resultOk);
  EXPECT_EQ(text[0], 0);
  const void* data = nullptr;
  std::uint32_t size = 0;
  EXPECT_EQ(list->getBinary("d", data, size), resultFalse);

  list->setInt("n", 1);
  // A second value under the same id replaces the first.
  list->setInt("n", -7);
  EXPECT_EQ(list->getInt("n", integer), resultOk);
  EXPECT_EQ(integer, -7);
  double real = 0;
  list->setFloat("SampleRate", 96000.0);
  EXPECT_EQ(list->getFloat("SampleRate", real), resultOk);
  EXPECT_EQ(real, 96000.0);
  // A text is cut to the buffer and stays terminated.
  list->setString("s", u"abcdefghij");
  EXPECT_EQ(list->getString("s", text, sizeof text), resultOk);
  // Seven units and the terminator fill the eight of the buffer.
  EXPECT_EQ(QString::fromUtf16(text), QStringLiteral("abcdefg"));
  // The zero in the middle shows that the length comes from the size and not from a terminator.
  const char bytes[] = {1, 0, 2};
  list->setBinary("d", bytes, 3);
  ASSERT_EQ(list->getBinary("d", data, size), resultOk);
  EXPECT_EQ(QByteArray(static_cast<const char*>(data), static_cast<int>(size)), QByteArray(bytes, 3));
  message->release();
}

namespace {

// A window that keeps the size it was told. Because Q_OBJECT is used in a source file, the moc
// output has to be included at the end.
class TWindowStandIn : public QObject
{
  Q_OBJECT
public:
  QSize reported;
public slots:
  void _PluginHasResizedItself(QSize size) { reported = size; }
};

} // namespace

TEST(PluginSizeListener, ForwardsResizesLaterAndForgetsAGoneWindow)
{
  auto* window = new TWindowStandIn;
  auto* listener = new TPluginSizeListener(window);
  EXPECT_EQ(listener->LastSize(), QSize(-1, -1));
  // The size is the difference of the edges: 650 - 10 = 640 and 500 - 20 = 480.
  Qbx::ViewRect rect{10, 20, 650, 500};
  // The listener does without the view, so null is accepted.
  EXPECT_EQ(listener->resizeView(nullptr, &rect), resultOk);
  EXPECT_EQ(listener->LastSize(), QSize(640, 480));
  EXPECT_FALSE(window->reported.isValid()); // queued, not yet delivered
  // Runs the event loop once, which delivers the queued call to the window.
  QCoreApplication::processEvents();
  EXPECT_EQ(window->reported, QSize(640, 480));
  // The window goes first, while the listener still refers to it; a later resize must answer false
  // and not reach the deleted object.
  delete window;
  EXPECT_EQ(listener->resizeView(nullptr, &rect), resultFalse);
  listener->release();
}

#include "HostObjectsTest.moc"
