/*
 * Checks the smart pointer's reference counting, the atomic helpers and the speaker index lookup.
 * The pointer tests follow the count through construction, copy, move, assignment and scope end,
 * and use a class that records its deletion to show when the last reference went. Raw pointers
 * stay usable in the tests as long as the creator's reference has not been handed to owned().
 */
#include "foundation/base/IPtr.h"
#include "foundation/base/Atomic.h"
#include "foundation/base/FObject.h"
#include "foundation/base/SpeakerArrangement.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class TCounted : public FObject
{
public:
  explicit TCounted(std::vector<TCounted*>* deleted) : m_deleted(deleted) {}
  // Stores just the address, for counting; the object behind it is already being destroyed and
  // must not be used through this list.
  ~TCounted() override { m_deleted->push_back(this); }

private:
  std::vector<TCounted*>* m_deleted;
};

} // namespace

TEST(IPtrTest, HoldsExactlyOneReference)
{
  std::vector<TCounted*> deleted;
  auto* a = new TCounted(&deleted);
  auto* b = new TCounted(&deleted);
  {
    IPtr<TCounted> first(a); // adds a reference
    EXPECT_EQ(a->refCount(), 2);
    IPtr<TCounted> copy = first;
    EXPECT_EQ(a->refCount(), 3);
    copy = a; // the same pointer changes nothing
    EXPECT_EQ(a->refCount(), 3);
    copy = b;
    EXPECT_EQ(a->refCount(), 2);
    EXPECT_EQ(b->refCount(), 2);
    // A move hands over the reference, so the count of b stays at 2 and the source is left null.
    IPtr<TCounted> moved = std::move(copy);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(b->refCount(), 2);
    IPtr<FObject> base = first; // converts to a base
    EXPECT_EQ(a->refCount(), 3);
    IPtr<TCounted> empty;
    empty = nullptr;
    EXPECT_FALSE(empty);
  }
  // The block held two references to a, through first and base, and one to b; all are returned,
  // leaving the creator's reference on each.
  EXPECT_TRUE(deleted.empty());
  {
    // Takes over the creator's references without adding any, so the end of this block deletes
    // both objects.
    IPtr<TCounted> adoptA = owned(a);
    IPtr<TCounted> adoptB = owned(b);
    EXPECT_EQ(a->refCount(), 1);
  }
  EXPECT_EQ(deleted.size(), 2u);
}

TEST(IPtrTest, AssigningAnObjectKeptAliveByTheOldOne)
{
  struct TOwner : FObject
  {
    IPtr<FObject> child = owned(new FObject);
  };
  IPtr<FObject> holder = owned(new TOwner);
  FObject* child = static_cast<TOwner*>(holder.get())->child.get();
  // The child's one reference belongs to the owner that this assignment destroys. The new pointer
  // must gain its reference before the old one is released: the child goes from 1 to 2 and back to
  // 1.
  holder = child; // releasing the owner must not free the child first
  EXPECT_EQ(holder->refCount(), 1);
}

TEST(AtomicTest, HelpersAnswerTheDocumentedValues)
{
  std::int32_t value = 5;
  // The add answers the new value, while the two calls below answer the value from before the
  // change: 8 (then 9 is stored) and 9 (then 8 is stored).
  EXPECT_EQ(AtomicAdd32(&value, 3), 8);
  EXPECT_EQ(AtomicIncrementOld(&value), 8);
  EXPECT_EQ(AtomicDecrementOld(&value), 9);
  EXPECT_EQ(value, 8);

  std::int32_t flag = 0;
  EXPECT_TRUE(AtomicCompareAndSwap(&flag, 0, 1));
  // Fails because the flag is now 1 and not the expected 0, and leaves it alone.
  EXPECT_FALSE(AtomicCompareAndSwap(&flag, 0, 1));
  EXPECT_EQ(flag, 1);
}

TEST(AtomicTest, ReferenceCountsSurviveConcurrentUse)
{
  std::vector<TCounted*> deleted;
  auto* object = new TCounted(&deleted);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([object] {
      for (int i = 0; i < 10000; ++i) {
        // The creator's reference keeps the count above zero throughout, so no thread can delete
        // the object; a lost update would show as a final count other than 1.
        object->addRef();
        object->release();
      }
    });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(object->refCount(), 1);
  EXPECT_EQ(object->release(), 0u);
  EXPECT_EQ(deleted.size(), 1u);
}

TEST(SpeakerArrangementTest, IndexCountsTheSpeakersBelow)
{
  struct Case
  {
    SpeakerArrangement arrangement;
    Speaker speaker;
    ResultCode result;
    std::int32_t index;
  };
  // The index is the number of set bits below the speaker's bit: in 1011 the speaker 1000 has two
  // below it, so it gets 2. A speaker that is absent or 0 gives resultFalse and -1, and bit 63
  // checks that the arithmetic uses the full 64 bits.
  const Case cases[] = {
      {0b1011, 0b0001, resultOk, 0},     {0b1011, 0b0010, resultOk, 1}, {0b1011, 0b1000, resultOk, 2},
      {0b1011, 0b0100, resultFalse, -1}, {0b1011, 0, resultFalse, -1},  {0, 0b0001, resultFalse, -1},
      {~0ull, 1ull << 63, resultOk, 63},
  };
  for (const Case& c : cases) {
    // A start value that no row expects, so a lookup that fails without writing -1 is noticed.
    std::int32_t index = 99;
    EXPECT_EQ(SpeakerIndexInArrangement(c.arrangement, c.speaker, index), c.result) << c.speaker;
    EXPECT_EQ(index, c.index) << c.speaker;
  }
}
