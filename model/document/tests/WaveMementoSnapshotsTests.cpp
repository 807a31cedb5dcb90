// The view snapshots an audio file's memento keeps: their list in the
// stored memento, kept as stored until a view reads one, and copied with
// the memento.
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "model/document/TWaveMemento.h"

#include <gtest/gtest.h>

namespace {

// A view snapshot that is one number, stored under "v".
struct TNumberSnapshot : IWaveViewSnapshot
{
  explicit TNumberSnapshot(int value) : value(value) {}
  std::unique_ptr<IWaveViewSnapshot> Clone() const override
  {
    return std::make_unique<TNumberSnapshot>(value);
  }
  void WriteState(TTaggedOutputStream& stream, const char* section, int index) const override
  {
    TTaggedSectionScope scope(stream, section, index);
    stream.SetValue(value, "v");
  }
  bool RestoreState(TTaggedInputStream& stream, const char* section, int index) override
  {
    TTaggedSectionScope scope(stream, section, index);
    if (!scope.Exists())
      return false;
    value = stream.GetValue(value, "v");
    return true;
  }
  int value;
};

// The value a view reads from the item; -100 when it reads none.
int ValueOf(const TMementoViewSnapshot& item)
{
  TNumberSnapshot read(-100);
  return item.ReadInto(read) ? read.value : -100;
}

TWaveMemento MementoWith(std::initializer_list<int> values)
{
  TWaveMemento memento;
  memento.m_cursor = 1234;
  for (const int value : values)
    memento.m_snapshots.emplace_back(std::make_unique<TNumberSnapshot>(value));
  return memento;
}

QByteArray Stored(const TWaveMemento& memento)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  memento.WriteState(out, "mem");
  return out.GetAsByteArray();
}

TEST(WaveMementoSnapshots, TheSnapshotsLieInTheListAfterTheCursorAndComeBackInOrder)
{
  const QByteArray stored = Stored(MementoWith({7, 8, 9}));
  TTaggedInputStream in(TTaggedStream::kBinaryMode, stored);
  {
    TTaggedSectionScope memento(in, "mem");
    EXPECT_EQ(in.GetValue(0LL, "cch"), 1234);
    TTaggedSectionScope list(in, "snp");
    ASSERT_TRUE(list.Exists());
    EXPECT_EQ(in.GetValue(0, "cnt"), 3);
    TTaggedSectionScope third(in, "itm", 2);
    EXPECT_EQ(in.GetValue(0, "v"), 9);
  }
  TWaveMemento read = MementoWith({1});
  ASSERT_TRUE(read.RestoreState(in, "mem"));
  ASSERT_EQ(read.m_snapshots.size(), 3u);
  EXPECT_EQ(ValueOf(read.m_snapshots[0]), 7);
  EXPECT_EQ(ValueOf(read.m_snapshots[1]), 8);
  EXPECT_EQ(ValueOf(read.m_snapshots[2]), 9);
}

TEST(WaveMementoSnapshots, NoSnapshotsWriteNoListAndAMementoWithoutOneReadsNone)
{
  TTaggedInputStream in(TTaggedStream::kBinaryMode, Stored(MementoWith({})));
  {
    TTaggedSectionScope memento(in, "mem");
    EXPECT_FALSE(in.ExistKey("snp"));
  }
  TWaveMemento read = MementoWith({5});
  ASSERT_TRUE(read.RestoreState(in, "mem"));
  EXPECT_TRUE(read.m_snapshots.empty());
  EXPECT_EQ(read.m_cursor, 1234);
}

// What no view has read yet goes back into a stored memento as it came,
// also from a copy of the memento and numbered anew in a shorter list.
TEST(WaveMementoSnapshots, SnapshotsReadBackAreStoredAgainUnchanged)
{
  const QByteArray stored = Stored(MementoWith({7, 8}));
  TTaggedInputStream in(TTaggedStream::kBinaryMode, stored);
  TWaveMemento read;
  ASSERT_TRUE(read.RestoreState(in, "mem"));
  ASSERT_EQ(read.m_snapshots.size(), 2u);
  EXPECT_EQ(read.m_cursor, 1234);
  EXPECT_EQ(Stored(read), stored);
  EXPECT_EQ(Stored(*read.Clone()), stored);

  read.m_snapshots.erase(read.m_snapshots.begin());
  TTaggedInputStream shorter(TTaggedStream::kBinaryMode, Stored(read));
  TWaveMemento again;
  ASSERT_TRUE(again.RestoreState(shorter, "mem"));
  ASSERT_EQ(again.m_snapshots.size(), 1u);
  EXPECT_EQ(ValueOf(again.m_snapshots[0]), 8);

  EXPECT_EQ(ValueOf(TMementoViewSnapshot()), -100) << "an empty item reads nothing";
}

TEST(WaveMementoSnapshots, AClonedMementoHasSnapshotsOfItsOwn)
{
  const TWaveMemento original = MementoWith({3, 4});
  const std::shared_ptr<TWaveMemento> clone = original.Clone();
  ASSERT_EQ(clone->m_snapshots.size(), 2u);
  EXPECT_NE(clone->m_snapshots[0].Get(), original.m_snapshots[0].Get());
  EXPECT_EQ(ValueOf(clone->m_snapshots[1]), 4);
  EXPECT_EQ(clone->m_cursor, 1234);
  EXPECT_EQ(clone->FactoryId(), original.FactoryId());
}

} // namespace
