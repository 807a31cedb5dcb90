/*
 * Exercises the object base class: reference counting, interface queries, class-name tests,
 * virtual table layout and change notification. Small probe classes write what happens to them
 * into a log owned by the test, so the log has to outlive the probe. The update handler is shared
 * by the whole process, so the test that installs one takes it out again before its local handler
 * goes away.
 */
#include "foundation/base/FObject.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/IUpdateHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An interface beside FObject, to check pointer adjustment and the shared count.
class ITestExtra : public FUnknown
{
public:
  virtual int extraValue() = 0;
  static inline const FUID iid{0x5A5A0001, 0x12345678, 0x9ABCDEF0, 0x0FEDCBA9};

protected:
  // Protected and not virtual: code holding this interface cannot delete through it and has to
  // call release(), which ends in the object's own virtual destructor.
  ~ITestExtra() = default;
};

// Writes its deletion and the messages reaching changeDone() into the log. Both pointers may be
// null, in which case nothing is recorded; neither is owned.
class TProbe : public FObject
{
public:
  explicit TProbe(std::vector<std::string>* log = nullptr, std::int32_t* countInDestructor = nullptr)
      : m_log(log), m_countInDestructor(countInDestructor)
  {
  }
  ~TProbe() override
  {
    // Read while the destructor runs, this shows the value the count holds during deletion, which
    // the test compares with kDeletingCount.
    if (m_countInDestructor)
      *m_countInDestructor = refCount();
    if (m_log)
      m_log->push_back("deleted");
  }
  void changeDone(std::int32_t message) override
  {
    if (m_log)
      m_log->push_back("done " + std::to_string(message));
  }

  FOBJECT_CLASS(TProbe, FObject)

private:
  std::vector<std::string>* m_log;
  std::int32_t* m_countInDestructor;
};

// Has two bases that each derive from FUnknown, so its ITestExtra part lies at another address
// than the object itself, yet both parts must work on one count.
class TDerivedProbe : public TProbe, public ITestExtra
{
public:
  using TProbe::TProbe;
  int extraValue() override { return 42; }

  // The name given here differs from the C++ class name, so the kind tests show that the string
  // decides and not the type's spelling.
  FOBJECT_CLASS_NAMED(TProbe, "Probe::Derived")
  FOBJECT_INTERFACES(TProbe, ITestExtra)
};

// Records what FObject forwards to the process-wide handler.
class TRecordingHandler : public IUpdateHandler
{
public:
  // Clears the caller's pointer as well as refusing, so that no stale value is left behind.
  ResultCode queryInterface(const TUID, void** object) override
  {
    *object = nullptr;
    return resultNoInterface;
  }
  // A constant count: the handler lives on the test's stack, so release() must never lead to a
  // deletion.
  std::uint32_t addRef() override { return 1; }
  std::uint32_t release() override { return 1; }
  // Like the other notification calls, this records the operation but does not touch the pointers,
  // which is why the test may pass null dependents.
  ResultCode addDependent(FUnknown* object, IDependent* dependent) override
  {
    calls.push_back("add");
    return resultOk;
  }
  ResultCode removeDependent(FUnknown* object, IDependent* dependent) override
  {
    calls.push_back("remove");
    return resultOk;
  }
  ResultCode notifyDependents(FUnknown* object, std::int32_t message) override
  {
    calls.push_back("notify " + std::to_string(message));
    return resultOk;
  }
  ResultCode deferNotification(FUnknown* object, std::int32_t message) override
  {
    calls.push_back("defer " + std::to_string(message));
    return resultOk;
  }
  std::vector<std::string> calls;
};

} // namespace

TEST(FObjectTest, ReleaseDeletesAtZeroWithTheDeletingCount)
{
  std::vector<std::string> log;
  std::int32_t countInDestructor = 0;
  auto* probe = new TProbe(&log, &countInDestructor);
  // A new object already carries one reference that belongs to its creator, so two releases are
  // needed after the extra addRef().
  EXPECT_EQ(probe->refCount(), 1);
  EXPECT_EQ(probe->addRef(), 2u);
  EXPECT_EQ(probe->release(), 1u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(probe->release(), 0u);
  EXPECT_EQ(log, std::vector<std::string>{"deleted"});
  EXPECT_EQ(countInDestructor, FObject::kDeletingCount);
}

TEST(FObjectTest, QueryInterfaceAnswersTheObjectItselfWithAReference)
{
  // owned() takes over the creator's reference without adding one, so the count is 1 here and 2
  // after a successful query.
  IPtr<TProbe> probe = owned(new TProbe);
  for (const FUID* id : {&FUnknown::iid, &IDependent::iid, &FObject::iid}) {
    void* answer = nullptr;
    ASSERT_EQ(probe->queryInterface(*id, &answer), resultOk);
    EXPECT_EQ(answer, static_cast<void*>(probe.get()));
    EXPECT_EQ(probe->refCount(), 2);
    // Gives back the reference the query added; otherwise the next round would see 3 instead of 2.
    probe->release();
  }
  // Starts as a non-null pointer so that the null check below proves that a failed query writes to
  // it.
  void* answer = probe.get();
  EXPECT_EQ(probe->queryInterface(ITestExtra::iid, &answer), resultNoInterface);
  EXPECT_EQ(answer, nullptr);
  EXPECT_EQ(probe->refCount(), 1);
  EXPECT_TRUE(FObject::iid.isValid());
}

TEST(FObjectTest, SecondaryInterfaceSharesTheCount)
{
  std::vector<std::string> log;
  auto* derived = new TDerivedProbe(&log);
  void* answer = nullptr;
  ASSERT_EQ(derived->queryInterface(ITestExtra::iid, &answer), resultOk);
  // The void pointer holds the address of the ITestExtra part, so it must be cast to exactly that
  // type; casting it to the derived class would give a wrong address.
  auto* extra = static_cast<ITestExtra*>(answer);
  EXPECT_EQ(extra, static_cast<ITestExtra*>(derived));
  // Compared as void pointers because a typed comparison would convert the derived pointer first
  // and find the two equal.
  EXPECT_NE(static_cast<void*>(extra), static_cast<void*>(derived));
  EXPECT_EQ(extra->extraValue(), 42);
  EXPECT_EQ(derived->refCount(), 2);

  // The base ids still come from FObject, through the secondary interface too.
  void* unknown = nullptr;
  ASSERT_EQ(extra->queryInterface(FUnknown::iid, &unknown), resultOk);
  // FUnknown is reachable through both bases, so the expected address is named by way of FObject.
  EXPECT_EQ(unknown, static_cast<void*>(static_cast<FObject*>(derived)));
  EXPECT_EQ(derived->refCount(), 3);

  // Leads from the secondary interface back to the object and adds a reference, which takes the
  // count from 3 to 4.
  FObject* object = FObject::unknownToObject(extra);
  EXPECT_EQ(object, derived);
  EXPECT_EQ(derived->refCount(), 4);
  // The four references are returned through three kinds of pointer: 4 to 3 here, then 2, then 1
  // and 0 through the secondary interface. The log stays empty until the last one.
  object->release();
  static_cast<FUnknown*>(unknown)->release();
  EXPECT_EQ(extra->release(), 1u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(extra->release(), 0u);
  EXPECT_EQ(log, std::vector<std::string>{"deleted"});
}

TEST(FObjectTest, KindTestsFollowTheBaseClassNames)
{
  IPtr<TDerivedProbe> derived = owned(new TDerivedProbe);
  struct Case
  {
    const char* name;
    bool askBase;
    bool expected;
  };
  // With askBase false just the object's own name matches; with it true the names of the base
  // classes match too. Names are case sensitive, and a null name matches nothing.
  const Case cases[] = {
      {"Probe::Derived", false, true}, {"Probe::Derived", true, true}, {"TProbe", false, false},
      {"TProbe", true, true},          {"FObject", false, false},      {"FObject", true, true},
      {"fobject", true, false},        {nullptr, true, false},         {nullptr, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(derived->isKindOf(c.name, c.askBase), c.expected)
        << (c.name ? c.name : "(null)") << " askBase " << c.askBase;
  EXPECT_STREQ(derived->className(), "Probe::Derived");
  EXPECT_TRUE(derived->isClass("Probe::Derived"));
  EXPECT_FALSE(derived->isClass("FObject"));

  IPtr<FObject> plain = owned(new FObject);
  EXPECT_STREQ(plain->className(), "FObject");
  EXPECT_TRUE(plain->isKindOf("FObject", false));
  // The cast answers null for an object that is not of the asked kind, while the line below
  // reaches the same object again from its base pointer.
  EXPECT_EQ(FCast<TProbe>(plain.get()), nullptr);
  EXPECT_EQ(FCast<TProbe>(static_cast<FObject*>(derived.get())), derived.get());
  EXPECT_TRUE(derived->isSameInstance(static_cast<FObject*>(derived.get())));
  EXPECT_FALSE(derived->isSameInstance(plain.get()));
}

TEST(FObjectTest, VirtualSlotOrderIsFixed)
{
  // Modules built elsewhere call these operations by position in the table:
  // queryInterface, addRef, release, update, the destructor (two entries in
  // this ABI), className, isClass, isKindOf, ... changeDone, isSameInstance.
  std::vector<std::string> log;
  auto* probe = new TProbe(&log);
  FObject* object = probe;
  // Takes the first pointer stored in the object as the address of its function table, which holds
  // for the ABI the slot numbers below were counted for.
  void** table = *reinterpret_cast<void***>(object);

  using AddRef = std::uint32_t (*)(FObject*);
  using ClassName = const char* (*)(const FObject*);
  using IsKindOf = bool (*)(const FObject*, const char*, bool);
  using ChangeDone = void (*)(FObject*, std::int32_t);
  using IsSameInstance = bool (*)(const FObject*, FUnknown*);

  // The functions are called as plain ones with the object as first argument. Slots 0 to 3 are the
  // first four operations and the destructor fills 4 and 5, so className is slot 6 and isKindOf
  // slot 8. Adding or moving a virtual function in FObject shifts these numbers.
  EXPECT_EQ(reinterpret_cast<AddRef>(table[1])(object), 2u);
  EXPECT_STREQ(reinterpret_cast<ClassName>(table[6])(object), "TProbe");
  EXPECT_TRUE(reinterpret_cast<IsKindOf>(table[8])(object, "FObject", true));
  reinterpret_cast<ChangeDone>(table[13])(object, 7);
  EXPECT_TRUE(reinterpret_cast<IsSameInstance>(table[14])(object, object));
  EXPECT_EQ(log, std::vector<std::string>{"done 7"});
  // release has the same signature as addRef, so the same function type serves; it undoes the
  // reference from slot 1 and leaves the creator's for the call below.
  EXPECT_EQ(reinterpret_cast<AddRef>(table[2])(object), 1u);
  object->release();
}

TEST(FObjectTest, ChangesGoToTheUpdateHandlerOrStraightToChangeDone)
{
  std::vector<std::string> log;
  IPtr<TProbe> probe = owned(new TProbe(&log));
  // The rest of the test relies on starting without a handler, so one left installed elsewhere
  // stops it here.
  ASSERT_EQ(FObject::updateHandler(), nullptr);
  probe->addDependent(nullptr);
  probe->removeDependent(nullptr);
  // With no handler, both the immediate and the deferred change arrive in changeDone() before the
  // call returns.
  probe->changed(3);
  probe->deferChange(4);
  EXPECT_EQ(log, (std::vector<std::string>{"done 3", "done 4"}));

  TRecordingHandler handler;
  FObject::setUpdateHandler(&handler);
  probe->addDependent(nullptr);
  probe->removeDependent(nullptr);
  probe->changed(5);
  probe->deferChange(6);
  // Must come before the end of the test, since the handler is a local object and FObject would
  // keep pointing at it.
  FObject::setUpdateHandler(nullptr);
  EXPECT_EQ(handler.calls, (std::vector<std::string>{"add", "remove", "notify 5", "defer 6"}));
  // Still the two entries from before: with a handler installed, the object passes the change on
  // and does not call changeDone() itself.
  EXPECT_EQ(log.size(), 2u);
}
