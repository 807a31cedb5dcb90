#include "model/document/TAbstractAudioFileSegment.h"
#include "model/document/TSegmentIndex.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {
// The index beside a plain vector of the same segments in order.
class SegmentIndexModel : public ::testing::Test
{
protected:
  TAbstractAudioFileSegment* Make(frame_t length)
  {
    m_owned.push_back(std::make_unique<TAbstractAudioFileSegment>(nullptr, 0, length));
    return m_owned.back().get();
  }

  void Insert(size_t place, frame_t length)
  {
    TAbstractAudioFileSegment* segment = Make(length);
    m_index.Link(segment, place < m_order.size() ? m_order[place] : nullptr);
    m_order.insert(m_order.begin() + long(place), segment);
  }

  void Remove(size_t place)
  {
    m_index.Unlink(m_order[place]);
    m_order.erase(m_order.begin() + long(place));
  }

  void Resize(size_t place, frame_t length)
  {
    m_order[place]->m_length = length;
    m_index.Resized(m_order[place]);
  }

  // The first segment of the model that ends at or after the position.
  const TAbstractAudioFileSegment* ModelFind(frame_t position) const
  {
    frame_t start = 0;
    for (const TAbstractAudioFileSegment* s : m_order) {
      if (start + s->m_length - 1 >= position)
        return s;
      start += s->m_length;
    }
    return nullptr;
  }

  // After Renumber: the list, the positions and every search agree with
  // the model.
  void ExpectAsModel()
  {
    m_index.Renumber();
    ASSERT_EQ(m_index.GetCount(), int(m_order.size()));
    EXPECT_EQ(m_index.GetFirst(), m_order.empty() ? nullptr : m_order.front());
    EXPECT_EQ(m_index.GetLast(), m_order.empty() ? nullptr : m_order.back());
    frame_t start = 0;
    const TAbstractAudioFileSegment* s = m_index.GetFirst();
    std::vector<frame_t> probes = {-1, 0};
    for (size_t i = 0; i < m_order.size(); ++i, s = s->m_next) {
      ASSERT_EQ(s, m_order[i]) << "segment " << i;
      EXPECT_EQ(s->m_previous, i ? m_order[i - 1] : nullptr);
      ASSERT_EQ(s->GetStart(), start) << "segment " << i;
      EXPECT_EQ(s->GetEnd(), start + s->m_length - 1);
      probes.insert(probes.end(), {start, start + s->m_length - 1, start + s->m_length / 2});
      start += s->m_length;
    }
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(m_index.GetLength(), start);
    probes.insert(probes.end(), {start, start + 1});
    for (const frame_t p : probes)
      ASSERT_EQ(m_index.FindEndingAtOrAfter(p), ModelFind(p)) << "position " << p;
  }

  TSegmentIndex m_index;
  std::vector<TAbstractAudioFileSegment*> m_order;
  std::vector<std::unique_ptr<TAbstractAudioFileSegment>> m_owned;
};
} // namespace

TEST_F(SegmentIndexModel, AnEmptyIndexFindsNothing)
{
  ExpectAsModel();
  EXPECT_EQ(m_index.FindEndingAtOrAfter(0), nullptr);
  Insert(0, 10);
  Remove(0);
  ExpectAsModel();
  EXPECT_EQ(m_index.GetLength(), 0);
}

// Appending and prepending past many chunk sizes, then taking from both
// ends until nothing is left, splits and joins chunks at the ends.
TEST_F(SegmentIndexModel, GrowingAndShrinkingAtTheEndsKeepsPositions)
{
  for (int i = 0; i < 5 * TSegmentChunk::kMaximum; ++i) {
    Insert(m_order.size(), 1 + i % 7);
    Insert(0, 2 + i % 5);
  }
  ExpectAsModel();
  while (!m_order.empty()) {
    Remove(0);
    if (!m_order.empty())
      Remove(m_order.size() - 1);
    if (m_order.size() % 37 == 0)
      ExpectAsModel();
  }
  ExpectAsModel();
}

// Random links, unlinks and length changes, several before each renumbering,
// through phases that grow the list to hundreds of segments and empty it
// again; some segments have no frames.
TEST_F(SegmentIndexModel, RandomChangesMatchAPlainList)
{
  std::mt19937 random(20240611);
  const auto below = [&](size_t n) { return size_t(random() % n); };
  for (int phase = 0; phase < 6; ++phase) {
    const bool growing = phase % 2 == 0;
    for (int round = 0; round < 300; ++round) {
      const int changes = 1 + int(below(6));
      for (int c = 0; c < changes; ++c) {
        const size_t kind = below(10);
        const frame_t length = below(8) == 0 ? 0 : frame_t(1 + below(1000));
        if (m_order.empty() || kind < (growing ? 6u : 3u))
          Insert(below(m_order.size() + 1), length);
        else if (kind < 8)
          Remove(below(m_order.size()));
        else
          Resize(below(m_order.size()), length);
      }
      ExpectAsModel();
      if (HasFatalFailure())
        return;
    }
    if (!growing)
      while (!m_order.empty())
        Remove(below(m_order.size()));
    ExpectAsModel();
  }
}
