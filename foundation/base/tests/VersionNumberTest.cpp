/*
 * Checks version parsing, the text view, the owning string and the containers by comparing their
 * answers with literal values. The version, number and path-like checks feed small tables through
 * a loop and print the input that failed. The container checks drain a new iterator into a vector,
 * so contents and order are compared in one step. The tests share no objects, so they can run in
 * any order.
 */
#include "foundation/base/VersionNumber.h"
#include "foundation/base/Structures.h"
#include "foundation/base/ZoduString.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

TEST(VersionNumberTest, ReadsTheLastRunOfDigitsPointsAndDashes)
{
  struct Case
  {
    const char* text;
    VersionNumber expected;
  };
  // The last run wins even if an earlier one looks more like a version: "10.0 build 123" gives
  // 123.0.0.0. Empty parts are skipped, so "1..2" gives 1.2, and a fifth number is dropped. A part
  // too large for 32 bits counts as 0: 4294967295 still fits, 99999999999 does not.
  const Case cases[] = {
      {"8.5.10", {8, 5, 10, 0}},
      {"9.0.0", {9, 0, 0, 0}},
      {"Vantorell Sequencer 1.2.3-beta", {1, 2, 3, 0}},
      {"10.0 build 123", {123, 0, 0, 0}},
      {"1..2", {1, 2, 0, 0}},
      {"-1-2-", {1, 2, 0, 0}},
      {"no digits here", {0, 0, 0, 0}},
      {"", {0, 0, 0, 0}},
      {"1.2.3.4.5", {1, 2, 3, 4}},
      {"v7", {7, 0, 0, 0}},
      {"4294967295.99999999999", {4294967295u, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    VersionNumber v = ParseVersionNumber(c.text);
    EXPECT_EQ(v, c.expected) << c.text << " gave " << v.first << "." << v.second << "." << v.third << "."
                             << v.fourth;
  }
  // Compared as text, "8.5.9" would come after "8.5.10"; the parts must be compared as numbers.
  EXPECT_LT(ParseVersionNumber("8.5.9"), ParseVersionNumber("8.5.10"));
}

TEST(ZoduStringViewTest, SearchesAndCuts)
{
  Zodu::StringView view("a1b2c3");
  const auto npos = Zodu::StringView::npos;
  EXPECT_EQ(view.findFirstOf("0123456789"), 1u);
  EXPECT_EQ(view.findFirstOf("0123456789", 2), 3u);
  EXPECT_EQ(view.findFirstOf("xyz"), npos);
  EXPECT_EQ(view.findLastOf("abc"), 4u);
  // The second argument is the last position looked at: going back from 3, the first match is the
  // b at 2, and the c at 4 is out of reach.
  EXPECT_EQ(view.findLastOf("abc", 3), 2u);
  EXPECT_EQ(view.findLastNotOf("0123456789"), 4u);
  EXPECT_EQ(Zodu::StringView("123").findLastNotOf("0123456789"), npos);

  EXPECT_EQ(view.substr(2).toStdString(), "b2c3");
  EXPECT_EQ(view.substr(2, 2).toStdString(), "b2");
  // A count past the end is cut to what is left. A position equal to the length gives an empty
  // view, and one beyond it throws.
  EXPECT_EQ(view.substr(4, 100).toStdString(), "c3");
  EXPECT_TRUE(view.substr(6).isEmpty());
  try {
    view.substr(7);
    FAIL() << "a position past the length must throw";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "string_ref::substr");
  }

  struct Number
  {
    const char* text;
    std::uint32_t value;
  };
  // Leading blanks are skipped and reading stops at the first non-digit. Text without a number, a
  // minus sign and a value one past the 32-bit maximum all give 0, so a caller can't tell these
  // from a real zero.
  for (Number n :
       {Number{"  42abc", 42}, Number{"abc", 0}, Number{"", 0}, Number{"-5", 0}, Number{"4294967296", 0}})
    EXPECT_EQ(Zodu::StringView(n.text).toUInt32(), n.value) << n.text;

  Zodu::StringView nullView(static_cast<const char*>(nullptr));
  EXPECT_TRUE(nullView.isEmpty());
}

TEST(ZoduStringTest, ValueAndSearch)
{
  Zodu::String text("path/to/file");
  EXPECT_EQ(text.find("/"), 4u);
  EXPECT_EQ(text.find("/", 5), 7u);
  EXPECT_EQ(text.find("x"), Zodu::String::npos);
  EXPECT_EQ(Zodu::String(static_cast<const char*>(nullptr)), Zodu::String());
  EXPECT_EQ(Zodu::String(std::string("a")), Zodu::String("a"));
  EXPECT_FALSE(Zodu::String("a") == Zodu::String("ab"));
  Zodu::StringView view(text);
  // Equal pointers show that the view refers to the string's own characters, so it must not
  // outlive them.
  EXPECT_EQ(view.data(), text.stdString().data());
  EXPECT_EQ(view.length(), 12u);
}

TEST(StructuresTest, CollectionsIterateInTheirOwnOrder)
{
  // The item type is taken from next(); decay drops a reference or const so that a vector can hold
  // it.
  auto itemsOf = [](const auto& iterable) {
    using Item = std::decay_t<decltype(iterable.newIterator()->next())>;
    std::vector<Item> items;
    for (auto iterator = iterable.newIterator(); iterator->hasNext();)
      items.push_back(iterator->next());
    return items;
  };

  Structures::ArrayList<std::string> array;
  for (const char* text : {"b", "a", "b"})
    array.add(text);
  EXPECT_EQ(array.count(), 3);
  EXPECT_EQ(itemsOf(array), (std::vector<std::string>{"b", "a", "b"}));
  EXPECT_EQ(array.indexOf("a"), 1);
  EXPECT_EQ(array.indexOf("z"), -1);
  // Only the first equal item goes: b, a, b becomes a, b.
  EXPECT_TRUE(array.remove("b"));
  EXPECT_EQ(itemsOf(array), (std::vector<std::string>{"a", "b"}));

  Structures::LinkedList<int> list;
  list.add(2);
  list.prepend(1);
  EXPECT_EQ(itemsOf(list), (std::vector<int>{1, 2}));
  EXPECT_TRUE(list.contains(2));

  Structures::TreeMap<std::string, int> map;
  map.put("zeta", 1);
  map.put("alpha", 2);
  // Putting a key again replaces its value without adding an entry, so the count stays 2.
  map.put("zeta", 3);
  EXPECT_EQ(map.count(), 2);
  std::vector<std::pair<const std::string, int>> pairs = itemsOf(map);
  // ASSERT ends the test on a wrong size, before the indexing below could run out of range.
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].first, "alpha");
  EXPECT_EQ(pairs[1].second, 3);
  EXPECT_EQ(map.get("beta"), nullptr);

  Structures::TreeSet<int> set;
  EXPECT_TRUE(set.add(5));
  EXPECT_TRUE(set.add(1));
  EXPECT_FALSE(set.add(5));
  EXPECT_EQ(itemsOf(set), (std::vector<int>{1, 5}));
}
