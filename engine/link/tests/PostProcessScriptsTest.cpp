/*
 * Checks how PostProcessScripts turns the .aepp descriptions of a folder into a list of installed
 * programs. load reads the folder, select narrows the result to one kind, Newest picks one entry
 * from that, and read parses a single file. The tests work in a private folder with a small
 * program of their own, because a description is accepted only if the program it names exists, and
 * the permissions of folder, description and program count as well as the content.
 */
#include "LinkTestSupport.h"

#include "engine/link/PostProcessScripts.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class Scripts : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_folder = NewPrivateFolder("scripts");
    m_program = m_folder + "/sequencer";
    // The program has to exist before load runs. Its mode is then set to 0755, so that only the
    // owner can write it; a copy with mode 0777 is refused further down.
    ASSERT_TRUE(TTestEnvironment::WriteFile(m_program, "#!/bin/sh\n"));
    ::chmod(QFile::encodeName(m_program).constData(), 0755);
  }
  void Add(const char* file, const QByteArray& content)
  {
    ASSERT_TRUE(TTestEnvironment::WriteFile(m_folder + '/' + file, content));
  }
  QByteArray Program() const { return QFile::encodeName(m_program); }

  QString m_folder;
  QString m_program;
};

TEST_F(Scripts, ListedProductsOfSufficientVersionAreAccepted)
{
  // Version parts compare as numbers: 8.5.10 is accepted and 8.5.9 is not, although as text
  // "8.5.10" would sort first. The minimum belongs to the product, and a name that is not listed
  // fails at any version, even 99.
  const struct
  {
    const char* file;
    QByteArray name;
    QByteArray version;
    bool accepted;
  } cases[] = {
      {"a.aepp", "Hexmor", "8.5.10", true},     {"b.aepp", "Hexmor", "8.5.9", false},
      {"c.aepp", "Hexmor Pro", "12.0.1", true}, {"d.aepp", "Palrix", "7.1.20", true},
      {"e.aepp", "Palrix", "7.1", false},       {"f.aepp", "Unknown", "99", false},
      {"g.aepp", "Hexmor", "", false}, // no version: 0.0.0.0
  };
  // The files are all written before the single load, so a refused description must not keep its
  // neighbours out.
  for (const auto& c : cases)
    Add(c.file, AeppDescription(c.name, c.version, Program()));
  const PostProcessScripts::Map all = PostProcessScripts::load(m_folder);
  for (const auto& c : cases) {
    const auto [first, last] = all.equal_range(QString::fromUtf8(c.name));
    // Several files share the name Hexmor, so finding the name is not enough: the entry with this
    // case's version is looked for among them.
    const bool found = std::any_of(first, last, [&](const auto& entry) {
      return entry.second.version == ParseVersionNumber(Zodu::StringView(c.version.constData()));
    });
    EXPECT_EQ(found, c.accepted) << c.name.constData() << " " << c.version.constData();
  }
}

TEST_F(Scripts, TheNewestSequencerIsChosenAndItsArgumentsKeepTheirOrder)
{
  Add("old.aepp", AeppDescription("Hexmor", "9.0.30", Program()));
  Add("new.aepp", AeppDescription("Hexmor", "9.5.0", Program()));
  Add("own.aepp", AeppDescription("Sonmira", "10.0", Program()));
  const auto sequencers =
      PostProcessScripts::select(PostProcessScripts::load(m_folder), PostProcessScripts::EKind::kSequencers);
  // Sonmira 10.0 has the highest version of the three but is of the other kind, so it is neither
  // counted here nor chosen as newest.
  EXPECT_EQ(sequencers.size(), 2u);
  const SequencerApplicationInfo newest = PostProcessScripts::Newest(sequencers);
  // 9.5.0 wins over 9.0.30 because the second part, 5 against 0, decides before the third. The
  // absent fourth part is 0.
  EXPECT_EQ(newest.version, (VersionNumber{9, 5, 0, 0}));
  EXPECT_EQ(newest.executable, m_program);
  // The templates are stored unfilled: the quotes and $PATH are still in place.
  EXPECT_EQ(newest.argumentTemplates, (QStringList{"-open", "\"$PATH\""}));
  EXPECT_EQ(
      PostProcessScripts::select(PostProcessScripts::load(m_folder), PostProcessScripts::EKind::kOwnEditions)
          .size(),
      1u);
}

TEST_F(Scripts, BrokenOrForeignDescriptionsGiveNothing)
{
  const QString file = m_folder + "/x.aepp";
  const struct
  {
    QByteArray content;
    const char* why;
  } cases[] = {
      {AeppDescription("Hexmor", "9.0.0", "/p", "SomethingElse"), "another root"},
      {AeppDescription("Hexmor", "9.0.0", "/p").left(80), "truncated"},
      {"not xml at all", "no XML"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(TTestEnvironment::WriteFile(file, c.content));
    const PostProcessScript script = PostProcessScripts::read(file);
    // read returns a script even when it fails, so a caller has to look at the name or at
    // IsChosen.
    EXPECT_TRUE(script.name.isEmpty()) << c.why;
    EXPECT_FALSE(script.IsChosen()) << c.why;
  }
  // Only the last run of digits counts.
  ASSERT_TRUE(TTestEnvironment::WriteFile(file, AeppDescription("Hexmor", "9.0.30 (build 7)", Program())));
  // 9.0.30 is passed over; 7 becomes the first part and zeros fill the other three.
  EXPECT_EQ(PostProcessScripts::read(file).version, (VersionNumber{7, 0, 0, 0}));
}

TEST_F(Scripts, DescriptionsOthersCouldHaveWrittenAreNotTrusted)
{
  Add("open.aepp", AeppDescription("Hexmor", "12.0", Program()));
  ::chmod(QFile::encodeName(m_folder + "/open.aepp").constData(), 0666);
  Add("relative.aepp", AeppDescription("Hexmor", "12.1", "bin/sequencer"));
  Add("missing.aepp", AeppDescription("Hexmor", "12.2", "/no/such/program"));
  const QString writable = m_folder + "/writable";
  // A copy is opened to others rather than m_program itself, which good.aepp still needs with its
  // strict mode.
  ASSERT_TRUE(QFile::copy(m_program, writable));
  ::chmod(QFile::encodeName(writable).constData(), 0777);
  Add("writable.aepp", AeppDescription("Hexmor", "12.3", QFile::encodeName(writable)));
  // The four versions, 12.0 to 12.3, are high enough, so each file is refused only for its mode or
  // for its program's path or mode.
  EXPECT_TRUE(PostProcessScripts::load(m_folder).empty());

  Add("good.aepp", AeppDescription("Hexmor", "12.4", Program()));
  EXPECT_EQ(PostProcessScripts::load(m_folder).size(), 1u);
  ::chmod(QFile::encodeName(m_folder).constData(), 0777); // a folder anyone may fill
  // The same good.aepp no longer counts once others can write to the folder.
  EXPECT_TRUE(PostProcessScripts::load(m_folder).empty());
  EXPECT_TRUE(PostProcessScripts::load(m_folder + "/none").empty());
}

} // namespace
