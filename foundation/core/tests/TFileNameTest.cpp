/*
 * Checks file names as text: splitting, changing extensions, shortening for messages, cleaning
 * names and relating them to folders. Further tests cover the mapping of bundle-style names onto
 * the installed tree, the application key and groups of files that share a folder. Most cases use
 * paths that need not exist, because the expected results follow from the text alone.
 */
#include "foundation/core/TFileName.h"
#include "foundation/core/ApplicationPaths.h"
#include "foundation/core/TFileNameUnion.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(TFileName, SplitsFolderTitleAndExtension)
{
  struct Case
  {
    const char* name;
    const char* path;
    const char* title;
    const char* titleEx;
    const char* ext;
  };
  // Only the last dot starts an extension, so "archive.tar.gz" has "gz". A dot at the start of the
  // title starts none, and a name ending in a slash is all path.
  const Case cases[] = {
      {"/home/u/Take 1.wav", "/home/u/", "Take 1", "Take 1.wav", "wav"},
      {"/home/u/archive.tar.gz", "/home/u/", "archive.tar", "archive.tar.gz", "gz"},
      {"relative/noext", "relative/", "noext", "noext", ""},
      {"/home/u/.hidden", "/home/u/", ".hidden", ".hidden", ""},
      {"plain.aif", "", "plain", "plain.aif", "aif"},
      {"/folder/", "/folder/", "", "", ""},
  };
  for (const Case& c : cases) {
    const TFileName name(c.name);
    EXPECT_EQ(name.GetPath(), QString(c.path)) << c.name;
    EXPECT_EQ(name.GetTitleQ(), QString(c.title)) << c.name;
    EXPECT_EQ(name.GetTitleExQ(), QString(c.titleEx)) << c.name;
    EXPECT_EQ(name.GetExtension(), QString(c.ext)) << c.name;
  }
}

TEST(TFileName, ExtensionTestsCompareWholeExtensionsIgnoringCase)
{
  const TFileName name("/x/Song.WAV");
  // The list may be separated by semicolons, spaces or commas, and its entries may carry a star
  // and a dot.
  EXPECT_TRUE(name.HasExtension("aif;wav"));
  EXPECT_TRUE(name.HasExtension("*.aif *.wav"));
  EXPECT_TRUE(name.HasExtension(".wav,.mp3"));
  // "wave" contains "wav" and "av" is its tail, so a plain text search would wrongly accept one of
  // them.
  EXPECT_FALSE(name.HasExtension("wave;av"));
  // Here "a" is the title and not an extension.
  EXPECT_FALSE(TFileName("/x/a").HasExtension("a;if"));
  EXPECT_FALSE(TFileName("/x/noext").HasExtension("wav"));
}

TEST(TFileName, SetExtensionReplacesOnlyKnownExtensions)
{
  TFileName known("/x/Take.wav");
  // The second argument lists the extensions that may be replaced; any other ending is kept and
  // the new one is added behind it.
  known.SetExtensionA("aif", "wav;aif");
  EXPECT_EQ(known.qString(), "/x/Take.aif");

  // "1" is not a known extension, so it stays part of the title.
  TFileName dotted("/x/Take.1");
  dotted.SetExtensionA("wav", "wav;aif");
  EXPECT_EQ(dotted.qString(), "/x/Take.1.wav");

  TFileName any("/x/Take.1");
  // Without such a list whatever follows the last dot is replaced, and the dot in ".mp3" is not
  // doubled.
  any.SetExtension(".mp3");
  EXPECT_EQ(any.qString(), "/x/Take.mp3");
}

TEST(TFileName, MessageTexts)
{
  const TFileName name("/data/Take.wav");
  QString folder;
  EXPECT_EQ(name.GetAsTitleExThenPath(&folder), "Take.wav (/data/)");
  EXPECT_EQ(folder, "/data/");
  // The folder output may be null, and false leaves the extension out of the title.
  EXPECT_EQ(name.GetAsTitleExThenPath(nullptr, false), "Take (/data/)");
  EXPECT_EQ(name.FormatForMessage(), "\"/data/Take.wav\"");

  // The third name gives the base folder /p/, so L.wav is shown as "a/L.wav", and R.wav, in the
  // same folder, by its title alone.
  EXPECT_EQ(
      TFileName::GetCompactFileName(TFileName("/p/a/L.wav"), TFileName("/p/a/R.wav"), TFileName("/p/m.mon")),
      "a/L.wav | R.wav");
  // /q/ lies outside /p/, so the name stays whole, and an empty second name adds no separator.
  EXPECT_EQ(TFileName::GetCompactFileName(TFileName("/q/L.wav"), TFileName(), TFileName("/p/m.mon")),
            "/q/L.wav");
}

TEST(TFileName, ElementFormatMakesOneSafeElement)
{
  struct Case
  {
    QString in;
    QString out; // empty: refused
  };
  // Leading dots are dropped, and slashes, backslashes and control characters each become a dash.
  // So "../../etc/passwd" loses its first two dots and its three slashes turn into dashes, which
  // gives "-..-etc-passwd". Outer spaces are trimmed, and a name with nothing left is refused.
  const Case cases[] = {
      {"Track 01", "Track 01"},
      {"AC/DC", "AC-DC"},
      {"back\\slash", "back-slash"},
      {"..", ""},
      {".", ""},
      {"../../etc/passwd", "-..-etc-passwd"},
      {".hidden", "hidden"},
      {QString("tab\there") + QChar(0) + "nul", "tab-here-nul"},
      {"   ", ""},
      {"  padded  ", "padded"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TFileName::MakeGoodElementFormat(c.in), c.out) << c.in.toStdString();
    TFileName name(c.in);
    EXPECT_EQ(name.ImposeGoodElementFormat(), !c.out.isEmpty()) << c.in.toStdString();
    EXPECT_EQ(name.qString(), c.out.isEmpty() ? c.in : c.out) << "a refused name is left unchanged";
    // A name has good format exactly when cleaning it would change nothing.
    EXPECT_EQ(TFileName(c.in).HasGoodElementFormat(), c.in == c.out) << c.in.toStdString();
  }
}

TEST(TFileName, PathFormatRefusesElementsThatLeaveTheFolder)
{
  EXPECT_TRUE(TFileName("/home/u/.config/x.wav").HasGoodFormat());
  EXPECT_TRUE(TFileName("sub/folder/").HasGoodFormat());
  EXPECT_FALSE(TFileName("").HasGoodFormat());
  EXPECT_FALSE(TFileName("a/../b").HasGoodFormat());
  // An empty element between two slashes is refused, while a single slash at the end is accepted
  // above.
  EXPECT_FALSE(TFileName("a//b").HasGoodFormat());
  EXPECT_FALSE(TFileName(QString("a/b") + QChar(7)).HasGoodFormat());

  TFileName sub("../Mixes/./2024\\final//");
  // The ".." and "." elements and the empty ones at the end are dropped, and the backslash becomes
  // a dash, so "Mixes" and "2024-final" remain.
  ASSERT_TRUE(sub.ImposeGoodFormat());
  EXPECT_EQ(sub.qString(), "Mixes/2024-final");
  EXPECT_TRUE(sub.HasGoodFormat());

  TFileName nothing("../..");
  // Nothing remains once both ".." are dropped, so the call reports failure and leaves the name as
  // it was.
  EXPECT_FALSE(nothing.ImposeGoodFormat());
  EXPECT_EQ(nothing.qString(), "../..");
}

TEST(TFileName, FolderRelations)
{
  const TFileName file("/a/b/c.wav");
  EXPECT_TRUE(file.IsEqualOrInSubFolderOf(TFileName("/a/b")));
  EXPECT_TRUE(file.IsEqualOrInSubFolderOf(TFileName("/a/b/")));
  EXPECT_TRUE(TFileName("/a/b").IsEqualOrInSubFolderOf(TFileName("/a/b/")));
  // "/a/bc" begins with the text "/a/b" but is another folder, so the match has to end at a
  // separator.
  EXPECT_FALSE(TFileName("/a/bc/d.wav").IsEqualOrInSubFolderOf(TFileName("/a/b")));
  // The ".." leads to /a/x.wav, outside /a/b, although the text starts with that folder.
  EXPECT_FALSE(TFileName("/a/b/../x.wav").IsEqualOrInSubFolderOf(TFileName("/a/b")));

  EXPECT_EQ(file.GetRelativeFileName(TFileName("/a/project.mon")), "b/c.wav");
  // A file outside the project's folder keeps its full path instead of getting one with "..".
  EXPECT_EQ(file.GetRelativeFileName(TFileName("/z/project.mon")), "/a/b/c.wav");

  TFileName messy("/a//b///c.wav");
  messy.EnsureNativeSeparators();
  EXPECT_EQ(messy.qString(), "/a/b/c.wav");
  EXPECT_NE(TFileName("/a/B.wav"), TFileName("/a/b.wav"));
}

TEST(ApplicationPaths, BundleNamesMapOntoTheInstalledTree)
{
  // Tests run from the staged bin/ folder, so the root is its parent.
  const QString root = QDir::cleanPath(TTestEnvironment::ExecutableFolder() + "/..");
  EXPECT_EQ(ApplicationRootPath(), root);
  // Names under MacOS go to two places: helpers like this one to libexec/sonmira, the main program
  // to bin.
  EXPECT_EQ(TFileName::CreateApplicationRelative("MacOS/PluginChecker").qString(),
            root + "/libexec/sonmira/PluginChecker");
  EXPECT_EQ(TFileName::CreateApplicationRelative("MacOS/sonmira").qString(), root + "/bin/sonmira");
  EXPECT_EQ(TFileName::CreateApplicationRelative(SystemLibraryRelPath("Fio")).qString(),
            root + "/lib/sonmira/Fio");
  EXPECT_EQ(TFileName::CreateApplicationRelative("Resources/Presets/Intern").qString(),
            root + "/share/sonmira/Presets/Intern");
  // A relative name without a mapped first folder lands directly under the root, and an absolute
  // name is returned unchanged.
  EXPECT_EQ(TFileName::CreateApplicationRelative("Settings").qString(), root + "/Settings");
  EXPECT_EQ(TFileName::CreateApplicationRelative("/abs/x").qString(), "/abs/x");

  EXPECT_EQ(OsLibraryFileName("vada"), "libvada.so");
  // The "lib" prefix is added only where the name does not have it yet.
  EXPECT_EQ(OsLibraryFileName("libmp3lame"), "libmp3lame.so");
  EXPECT_EQ(OsLibraryExt(), "so");
}

TEST(ApplicationPaths, UniqueKeyIsStableAndFollowsTheTag)
{
  const QString plain = TFileName::GetAppUniqueHexKey(false, nullptr);
  EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}$").match(plain).hasMatch()) << plain.toStdString();
  // The tag counts only when the flag is set; with false the key equals the one made without a
  // tag.
  EXPECT_EQ(plain, TFileName::GetAppUniqueHexKey(false, "ignored without the flag"));
  const QString v4 = TFileName::GetAppUniqueHexKey(true, "v4");
  EXPECT_EQ(v4, TFileName::GetAppUniqueHexKey(true, "v4"));
  EXPECT_NE(v4, plain);
  EXPECT_NE(v4, TFileName::GetAppUniqueHexKey(true, "v5"));
}

TEST(TFileNameUnion, MembersAreNamesInTheUnionsFolder)
{
  TFileNameUnion pair;
  // This call supplies the folder; the members below are bare titles that FileName joins to it.
  pair.SetFileName(TFileName("/rec/Take-R.wav"));
  pair.SetMembers({"Take-L.wav", "Take-R.wav"});
  EXPECT_EQ(pair.FileName(0).qString(), "/rec/Take-L.wav");
  EXPECT_EQ(pair.FileName(1).qString(), "/rec/Take-R.wav");
  // An index past the last member gives an empty name.
  EXPECT_TRUE(pair.FileName(2).IsEmpty());

  // Each name becomes a union of its own with its own folder, so /a/ and /b/ do not mix.
  const auto singles =
      TFileNameUnion::FileNameUnionsFromFileNames({TFileName("/a/x.wav"), TFileName("/b/y.aif")});
  ASSERT_EQ(singles.size(), 2);
  EXPECT_EQ(singles[1].GetDisplayName(), "y.aif");
  EXPECT_EQ(singles[1].FileName(0).qString(), "/b/y.aif");
}
