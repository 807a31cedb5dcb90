// The view snapshots of an audio file's memento as the view layer stores
// them and reads them back from the memento: each in its own numbered item.
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "gui/waveview/TWaveControlSnapshot.h"
#include "model/document/TWaveMemento.h"

#include <gtest/gtest.h>

namespace {

TEST(WaveMementoViewSnapshots, EverySnapshotComesBackAsItWasKept)
{
  TWaveMemento memento;
  for (const int i : {1, 2, 3}) {
    TWaveControlSnapshot snapshot;
    snapshot.m_name = QStringLiteral("view %1").arg(i);
    snapshot.m_cursor = 1000 * i;
    snapshot.m_visibleRange = {100 * i, 100 * i + 50};
    snapshot.m_kind = 1;
    memento.m_snapshots.emplace_back(std::make_unique<TWaveViewSnapshot>(snapshot));
  }
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  memento.WriteState(out, "mem");
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  TWaveMemento read;
  ASSERT_TRUE(read.RestoreState(in, "mem"));
  ASSERT_EQ(read.m_snapshots.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    TWaveViewSnapshot snapshot{TWaveControlSnapshot()};
    ASSERT_TRUE(read.m_snapshots[size_t(i)].ReadInto(snapshot));
    EXPECT_EQ(snapshot.m_snapshot.m_name, QStringLiteral("view %1").arg(i + 1));
    EXPECT_EQ(snapshot.m_snapshot.m_cursor, 1000 * (i + 1));
    EXPECT_EQ(snapshot.m_snapshot.m_visibleRange.first, 100 * (i + 1));
    EXPECT_EQ(snapshot.m_snapshot.m_kind, 1);
  }
}

} // namespace
