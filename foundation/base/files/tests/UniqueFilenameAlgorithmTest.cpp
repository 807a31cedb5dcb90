#include "foundation/base/files/UniqueFilenameAlgorithm.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::string narrow(const String& text)
{
  String copy(text);
  copy.makeNarrow(65001);
  return copy.text8() ? copy.text8() : "";
}

// Names in a set are taken; names longer than a limit are unusable.
class Client : public IUniqueFilenameClient
{
public:
  std::set<std::string> taken;
  std::size_t limit = 1000;
  int questions = 0;

  bool isNameTaken(const String& base, const String&) override
  {
    ++questions;
    return taken.count(narrow(base)) != 0;
  }
  bool isNameUsable(const String& base, const String&) override { return narrow(base).size() <= limit; }
};

std::string unique(Client& client, const char16_t* base, std::uint32_t options = 0, bool* found = nullptr)
{
  UniqueFilenameAlgorithm algorithm(options);
  String result;
  const bool ok = algorithm.makeUniqueName(client, String(base), String(u"wav"), result);
  if (found)
    *found = ok;
  return narrow(result);
}

TEST(UniqueFilenameAlgorithm, FreeNameAndNumberedCandidates)
{
  Client client;
  EXPECT_EQ(unique(client, u"take"), "take");
  client.taken = {"take"};
  EXPECT_EQ(unique(client, u"take"), "take-01");
  // Taken 1..5: doubling reaches 8, bisecting finds the first free one.
  client.taken = {"take", "take-01", "take-02", "take-03", "take-04", "take-05"};
  EXPECT_EQ(unique(client, u"take"), "take-06");
}

TEST(UniqueFilenameAlgorithm, ManyCopiesNeedFewQuestions)
{
  Client client;
  client.taken.insert("a");
  for (int i = 1; i <= 1000; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "a-%02d", i);
    client.taken.insert(name);
  }
  EXPECT_EQ(unique(client, u"a"), "a-1001");
  EXPECT_LT(client.questions, 40);
}

TEST(UniqueFilenameAlgorithm, StripsAnOldNumberOnlyWhenAsked)
{
  Client client;
  client.taken = {"take-07"};
  EXPECT_EQ(unique(client, u"take-07", UniqueFilenameAlgorithm::kStripNumber), "take-01");
  EXPECT_EQ(unique(client, u"take-07"), "take-07-01");
  client.taken = {"take-"};
  EXPECT_EQ(unique(client, u"take-", UniqueFilenameAlgorithm::kStripNumber), "take--01");
}

TEST(UniqueFilenameAlgorithm, UnusableNamesFailWithAnEmptyResult)
{
  Client client;
  client.limit = 4;
  bool found = true;
  EXPECT_EQ(unique(client, u"toolong", 0, &found), "");
  EXPECT_FALSE(found);
  client.taken = {"take"};
  EXPECT_EQ(unique(client, u"take", 0, &found), "");
  EXPECT_FALSE(found);
}

} // namespace
