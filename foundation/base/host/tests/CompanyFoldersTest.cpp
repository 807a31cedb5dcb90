/*
 * Checks the company name and the folders that CompanyFolders and SpecialFolders answer with. The
 * name test changes the application info shared by the whole process, so it sets it again at the
 * end.
 */
#include "foundation/base/host/CompanyFolders.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/files/FNPath.h"
#include "foundation/base/host/HostContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string native(const FNPath* path)
{
  char text[FNPath::kNativeLimit];
  path->getNativePath(text);
  std::string result = text;
  // Trailing slashes are cut so that paths compare equal: "/tmp//" becomes "/tmp", while a lone
  // "/" stays.
  while (result.size() > 1 && result.back() == '/')
    result.pop_back();
  return result;
}

} // namespace

TEST(CompanyFoldersTest, CompanyNameIsFixedOnceKnown)
{
  HostContext& host = HostContext::instance();
  // Held in a String of its own, because the calls below replace the host's company.
  const String company = host.companyName();
  host.setApplicationInfo(u"App", u"Title", u"", u"");
  EXPECT_EQ(std::u16string(CompanyFolders::companyName()), u"Vantorell");
  host.setApplicationInfo(u"App", u"Title", u"", u"Other");
  EXPECT_EQ(std::u16string(CompanyFolders::companyName()), u"Vantorell");
  host.setApplicationInfo(u"Uninitialized", u"Uninitialized", u"", company.text16());
}

TEST(CompanyFoldersTest, DomainFoldersFollowThePlatformConventions)
{
  FNPath* user = CompanyFolders::folder(CompanyFolders::kUserDomain);
  ASSERT_NE(user, nullptr);
  const char* data = std::getenv("XDG_DATA_HOME");
  // An empty XDG_DATA_HOME counts as unset. HOME must then exist: "/home/u" gives
  // "/home/u/.local/share".
  const std::string expected = data && *data ? data : std::string(std::getenv("HOME")) + "/.local/share";
  EXPECT_EQ(native(user), expected);
  EXPECT_TRUE(user->isFolder());
  // The same pointer comes back each time, so the folder is shared and not released here, unlike
  // the adopted SpecialFolders results.
  EXPECT_EQ(CompanyFolders::folder(CompanyFolders::kUserDomain), user);
  EXPECT_EQ(CompanyFolders::folder(CompanyFolders::kNetworkDomain), nullptr);
  EXPECT_EQ(CompanyFolders::folder(4), nullptr);
  EXPECT_EQ(CompanyFolders::folder(-1), nullptr);
  EXPECT_NE(CompanyFolders::folder(CompanyFolders::kHostFolder), nullptr);
}

TEST(CompanyFoldersTest, SpecialFoldersAreFreshCopies)
{
  IPtr<FNPath> first = IPtr<FNPath>::adopt(SpecialFolders::temporaryItems());
  IPtr<FNPath> second = IPtr<FNPath>::adopt(SpecialFolders::temporaryItems());
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(native(first.get()), native(second.get()));
  EXPECT_FALSE(native(first.get()).empty());
  IPtr<FNPath> empty = IPtr<FNPath>::adopt(SpecialFolders::emptyFolder());
  EXPECT_TRUE(empty->isFolder());
  EXPECT_EQ(native(empty.get()), "");
}
