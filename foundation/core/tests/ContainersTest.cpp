/*
 * Checks the container templates with small element types that can be counted, compared and
 * streamed. The list and map tests write a container into a tagged stream, read it back into one
 * that already holds something, and compare. The other tests compare the order of the elements
 * after moving, cutting or sorting with results worked out by hand or by the standard library. The
 * list test also relies on a shared count of living entries, so each part must leave that count as
 * the next expects it.
 */
#include "foundation/core/TDoubleList.h"
#include "foundation/core/TFlexHashMap.h"
#include "foundation/core/TPointerArray.h"
#include "foundation/core/TSlotSequence.h"
#include "foundation/core/TVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Raised by the constructor and lowered by the destructor of TEntry, so a leak or a double delete
// in an owning list shows as a number other than the expected one.
int s_alive = 0;

// Equality looks at the name alone. That lets DeleteEqual find entries with different positions,
// and means a position has to be checked separately after a round trip.
class TEntry : public TListElement
{
public:
  explicit TEntry(QString name = QString(), qint64 position = 0) : m_name(name), m_position(position)
  {
    ++s_alive;
  }
  ~TEntry() override { --s_alive; }

  bool IsEqual(const TObject& other) const override
  {
    // An object of another class gives a null pointer here and so counts as unequal.
    auto* entry = dynamic_cast<const TEntry*>(&other);
    return entry && entry->m_name == m_name;
  }
  void WriteState(TTaggedOutputStream& stream, void*, const char* tag, int index) const override
  {
    TTaggedSectionScope section(stream, tag, index);
    stream.SetValue(m_name, "fn");
    stream.SetValue(m_position, "pos");
  }
  bool RestoreState(TTaggedInputStream& stream, void*, const char* tag, int index) override
  {
    TTaggedSectionScope section(stream, tag, index);
    // Leaves before touching the fields, and the false result tells the caller that no entry is
    // stored at this index.
    if (!section.Exists())
      return false;
    m_name = stream.GetValue(m_name, "fn");
    m_position = stream.GetValue(m_position, "pos");
    return true;
  }

  QString m_name;
  qint64 m_position;
};

// A plain struct without a base class: TVector needs just the two stream methods from its
// elements.
struct TPoint
{
  int x = 0;
  void WriteState(TTaggedOutputStream& stream, void*, const char* tag, int index) const
  {
    TTaggedSectionScope section(stream, tag, index);
    stream.SetValue(x, "x");
  }
  bool RestoreState(TTaggedInputStream& stream, void*, const char* tag, int index)
  {
    TTaggedSectionScope section(stream, tag, index);
    x = stream.GetValue(x, "x");
    return section.Exists();
  }
};

} // namespace

TEST(TFlexList, OwningListsDeleteTheirEntriesAndRoundTripThroughStreams)
{
  for (auto mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    {
      // The factory's values differ from all those written below, so a field that was not read
      // back would show.
      TFlexList<TEntry> list(true, [](void*) { return new TEntry("default", -1); });
      list.Append(new TEntry("a.wav", 10));
      list.Append(new TEntry("b.wav", 20));
      list.Append(new TEntry("a.wav", 30));
      EXPECT_EQ(list.DeleteEqual(TEntry("a.wav")), 2);
      // Three entries were appended and two deleted; the temporary used for the comparison is
      // already gone, which leaves b.wav.
      EXPECT_EQ(s_alive, 1);
      list.Insert(0, new TEntry("c.wav", 5));

      TTaggedOutputStream out(mode, "AudioFileLogEntry");
      list.WriteState(out, nullptr, "sta", 0);

      TTaggedInputStream in(mode, out.GetAsByteArray());
      TFlexList<TEntry> back(true, [](void*) { return new TEntry("default", -1); });
      // Restoring must drop this entry, otherwise the count below would be 3.
      back.Append(new TEntry("replaced"));
      ASSERT_TRUE(back.RestoreState(in, nullptr, "sta", 0));
      ASSERT_EQ(back.Count(), 2);
      EXPECT_EQ(back.At(0)->m_name, "c.wav");
      EXPECT_EQ(back.At(1)->m_position, 20);
      // Back at level 0, the stream can be read again from the same place; the next two restores
      // depend on it.
      EXPECT_EQ(in.GetLevel(), 0);

      EXPECT_FALSE(back.RestoreState(in, nullptr, "missing", 0));
      EXPECT_EQ(back.Count(), 2) << "a missing section leaves the list as it was";
      // Without a factory the list cannot make entries, so restoring fails although the section
      // exists.
      TFlexList<TEntry> noFactory;
      EXPECT_FALSE(noFactory.RestoreState(in, nullptr, "sta", 0));
    }
    EXPECT_EQ(s_alive, 0) << "owning lists delete every entry";
  }

  // Lives on the stack until the test ends, which is why the last count is 1 and not 0.
  TEntry kept("x");
  {
    TFlexList<TEntry> borrowing(false);
    borrowing.Append(&kept);
    borrowing.Append(new TEntry("x")); // deleted below by hand
    // Fetched before DeleteEqual, because the list gives up its pointer there without deleting the
    // object.
    TListElement* second = borrowing.At(1);
    EXPECT_EQ(borrowing.DeleteEqual(kept), 1) << "the object compared with is never taken out";
    delete second;
  }
  EXPECT_EQ(s_alive, 1);
}

TEST(TFlexList, ACountBeyondTheEntriesStopsAtTheFirstMissingEntry)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "X");
  out.MoveDown("sta");
  // The stored count claims a billion entries while a single one follows. Restoring must neither
  // trust the number nor fail, but keep what it found.
  out.SetValue(1000000000, "Cnt");
  out.MoveDown("E", 0);
  out.SetValue(QStringLiteral("only"), "fn");
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  TFlexList<TEntry> list(true, [](void*) { return new TEntry; });
  ASSERT_TRUE(list.RestoreState(in, nullptr, "sta", 0));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.At(0)->m_name, "only");
}

TEST(TVector, MoveAtSortAndStreams)
{
  TVector<int> v{0, 1, 2, 3, 4};
  // The second index is the place after the move: 0 leaves the front and ends at index 3, with 1,
  // 2 and 3 shifted down by one.
  v.MoveAt(0, 3);
  EXPECT_EQ(v, (TVector<int>{1, 2, 3, 0, 4}));
  v.MoveAt(4, 0);
  EXPECT_EQ(v, (TVector<int>{4, 1, 2, 3, 0}));
  // The target lies beyond the end. The sorted result below shows that no value is lost or doubled
  // by it.
  v.MoveAt(2, 9);
  v.Sort([](int a, int b) { return a < b; });
  EXPECT_EQ(v, (TVector<int>{0, 1, 2, 3, 4}));

  TVector<TPoint> points{{3}, {-1}};
  TTaggedOutputStream out(TTaggedStream::kXmlMode, "P");
  // Written and read under index 1, so the index has to be part of the section's address in both
  // directions.
  points.WriteState(out, nullptr, "pts", 1);
  TTaggedInputStream in(TTaggedStream::kXmlMode, out.GetAsByteArray());
  TVector<TPoint> back;
  ASSERT_TRUE(back.RestoreState(in, nullptr, "pts", 1));
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back[1].x, -1);
}

TEST(TSlotSequence, InsertCutAndGrowth)
{
  // Starts with 2 and receives five elements, which forces it to grow.
  TSlotSequence<std::pair<QString, qint64>> choices(2);
  for (int i = 0; i < 5; ++i)
    choices.Append({QString::number(i), i});
  choices.Insert(1, {"match", 0});
  // The sequence is now 0, match, 1, 2, 3, 4. Cutting two from index 3 removes 2 and 3, so 4 moves
  // up to index 3.
  choices.Cut(3, 2);
  ASSERT_EQ(choices.Count(), 4);
  EXPECT_EQ(choices[1].first, "match");
  EXPECT_EQ(choices[3].second, 4);
}

TEST(TPointerArray, QuickSortOrdersAscendingAndDescending)
{
  // The fixed seed makes each run sort the same data.
  std::mt19937 random(7);
  std::vector<int> values(500);
  // 500 values drawn from the 50 numbers -25 to 24 must contain many equal ones, and their
  // differences cannot overflow the comparison below.
  for (int& v : values)
    v = int(random() % 50) - 25;
  for (bool descending : {false, true}) {
    TPointerArray<int> array;
    for (int& v : values)
      array.Append(&v);
    // Both bounds are inclusive, hence Count() - 1.
    array.QuickSort(
        0, array.Count() - 1, [](const int* a, const int* b) { return *a - *b; }, descending);
    std::vector<int> sorted;
    for (int* p : array)
      sorted.push_back(*p);
    std::vector<int> expected = values;
    std::sort(expected.begin(), expected.end());
    if (descending)
      std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
  }
  TPointerArray<int> single;
  int one = 1;
  single.Append(&one);
  // First and last index are the same: a run of one element must come through untouched.
  single.QuickSort(0, 0, [](const int*, const int*) { return 0; });
  EXPECT_EQ(single[0], &one);
}

namespace {

// A keyed entry: equal by key, whatever its value.
class TKeyed : public THashableElement
{
public:
  explicit TKeyed(int key = 0, QString value = {}) : m_key(key), m_value(std::move(value)) {}
  // Casts without a check, so it may be given nothing but another TKeyed.
  int Compare(const TObject& other) const override { return m_key - static_cast<const TKeyed&>(other).m_key; }
  TObject* Clone() const override { return new TKeyed(*this); }
  // Keys 1 and 101 share a bucket.
  unsigned GetHashedValue() const override { return unsigned(m_key % 100); }
  void WriteState(TTaggedOutputStream& stream, void*, const char* tag, int index) const override
  {
    TTaggedSectionScope section(stream, tag, index);
    stream.SetValue(m_key, "k");
    stream.SetValue(m_value, "v");
  }
  bool RestoreState(TTaggedInputStream& stream, void*, const char* tag, int index) override
  {
    TTaggedSectionScope section(stream, tag, index);
    m_key = stream.GetValue(m_key, "k");
    m_value = stream.GetValue(m_value, "v");
    return section.Exists();
  }
  int m_key;
  QString m_value;
};

} // namespace

TEST(TFlexHashMap, FindsByKeyReplacesEqualEntriesAndRoundTripsThroughStreams)
{
  for (auto mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    TFlexHashMap<TKeyed> map([] { return new TKeyed; });
    TKeyed* one = map.FindEqualOrCreate(TKeyed(1, "one"));
    // An equal key returns the entry already held; its value stays "one", as checked below.
    EXPECT_EQ(map.FindEqualOrCreate(TKeyed(1, "other")), one);
    map.Add(std::make_unique<TKeyed>(101, "same bucket"));
    map.Add(std::make_unique<TKeyed>(7, "seven"));
    // Unlike FindEqualOrCreate, Add puts the new entry in the place of the equal one, so the count
    // stays at 3.
    map.Add(std::make_unique<TKeyed>(7, "seven again"));
    EXPECT_EQ(map.Count(), 3);
    EXPECT_EQ(map.FindEqual(TKeyed(1))->m_value, "one");
    EXPECT_EQ(map.FindEqual(TKeyed(101))->m_value, "same bucket");
    EXPECT_EQ(map.FindEqual(TKeyed(7))->m_value, "seven again");
    EXPECT_EQ(map.FindEqual(TKeyed(2)), nullptr);

    TTaggedOutputStream out(mode, "Map");
    map.WriteState(out, nullptr, "sta", 0);
    TTaggedInputStream in(mode, out.GetAsByteArray());
    TFlexHashMap<TKeyed> back([] { return new TKeyed; });
    back.Add(std::make_unique<TKeyed>(50, "replaced"));
    ASSERT_TRUE(back.RestoreState(in, nullptr, "sta", 0));
    EXPECT_EQ(back.Count(), 3);
    EXPECT_EQ(back.FindEqual(TKeyed(101))->m_value, "same bucket");
    EXPECT_EQ(back.FindEqual(TKeyed(50)), nullptr);
    EXPECT_EQ(in.GetLevel(), 0);
    EXPECT_FALSE(back.RestoreState(in, nullptr, "missing", 0));
    EXPECT_EQ(back.Count(), 3) << "a missing section leaves the map as it was";
    // Taking 1 out of the bucket it shares with 101 must not lose the other entry.
    back.Remove(TKeyed(1));
    EXPECT_EQ(back.FindEqual(TKeyed(1)), nullptr);
    EXPECT_NE(back.FindEqual(TKeyed(101)), nullptr);
  }
}
