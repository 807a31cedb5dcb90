/*
 * Exercises path values built from a folder text, a name and a kind: splitting and joining,
 * comparing, extensions, native texts, archive records and lookups on disk. Most tests set up a
 * path, call one operation and compare the parts as UTF-8 text through the small converters at the
 * top. The interface tests reach the same object through its IPath2 view, partly by raw slot. The
 * disk tests work inside a temporary folder made for each test. Some tests change process-wide
 * state, namely TMPDIR, the standard folders and the archive resolver, and put it back before they
 * end.
 */
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FNPath.h"
#include "foundation/base/files/FSimpleArchive.h"
#include "foundation/base/files/IPathFileSystem.h"
#include "foundation/base/files/StandardFolders.h"
#include "foundation/base/files/UniqueFilenameAlgorithm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Converts a copy, because makeNarrow changes the string in place and the argument is const. 65001
// is the UTF-8 code page, so the expectations can be plain byte literals. A string without text
// gives "" rather than a null pointer, which std::string must not be built from.
std::string narrow(const String& text)
{
  String copy(text);
  copy.makeNarrow(65001);
  return copy.text8() ? copy.text8() : "";
}

// The reverse of narrow: the bytes are taken as UTF-8 and widened to UTF-16. The result owns its
// text, so a caller that passes c_str() on must do so within the same full expression.
std::u16string wide(const std::string& text)
{
  String copy(text.c_str(), 65001, -1);
  copy.makeWide(65001);
  return copy.text16() ? std::u16string(copy.text16()) : std::u16string();
}

std::string full(const FPath& path)
{
  return narrow(path.fullPath());
}

TEST(FPath, FullTextJoinsFolderAndName)
{
  EXPECT_EQ(full(FPath(u"b", u"/a/", 0)), "/a/b");
  // A folder given without its closing slash gets one in the joined text, so "/a" and "/a/" both
  // lead to "/a/b".
  EXPECT_EQ(full(FPath(u"b", u"/a", 0)), "/a/b");
  EXPECT_EQ(full(FPath(u"", u"/a/", 1)), "/a/");
  // Null for both texts is accepted and reads as an empty path.
  EXPECT_EQ(full(FPath(nullptr, nullptr, 0)), "");
}

// Ascending drops the name and makes the last folder component the new name: folder "/a/b/" with
// name "c" becomes folder "/a/" with name "b", now of folder kind.
TEST(FPath, AscendAndDescend)
{
  FPath path(u"c", u"/a/b/", 0);
  EXPECT_TRUE(path.ascend());
  EXPECT_EQ(narrow(path.getFolder()), "/a/");
  EXPECT_EQ(narrow(path.getName()), "b");
  EXPECT_TRUE(path.isFolder());

  // At the top the first ascend only drops the name and leaves "/". The second has nothing left to
  // drop and reports false without looping.
  FPath top(u"x", u"/", 0);
  EXPECT_TRUE(top.ascend());
  EXPECT_EQ(narrow(top.getFolder()), "/");
  EXPECT_EQ(narrow(top.getName()), "");
  EXPECT_FALSE(top.ascend());

  FPath empty;
  EXPECT_FALSE(empty.ascend());
  // Descending from an empty path starts at the root. The next descend turns the old name into a
  // folder, so "x" and then "y" give "/x/y".
  empty.descend(u"x", 0);
  EXPECT_EQ(narrow(empty.getFolder()), "/");
  EXPECT_EQ(narrow(empty.getName()), "x");
  empty.descend(u"y", 0);
  EXPECT_EQ(full(empty), "/x/y");
}

TEST(FPath, SetPathSplitsAtTheLastSlash)
{
  struct Case
  {
    const char16_t* text;
    const char* folder;
    const char* name;
    // The kind expected after the path was set with kind 0.
    std::int16_t kind;
  };
  // A trailing slash does not produce an empty name: "/a/b/" splits like "/a/b" and keeps the kind
  // passed in. Only "/" has no name, and it becomes kind 1 although 0 was passed.
  const Case cases[] = {
      {u"/a/b.wav", "/a/", "b.wav", 0},
      {u"/a/b/", "/a/", "b", 0},
      {u"/", "/", "", 1},
      {u"/x", "/", "x", 0},
  };
  for (const Case& c : cases) {
    FPath path(c.text, 0);
    EXPECT_EQ(narrow(path.getFolder()), c.folder) << narrow(String(c.text));
    EXPECT_EQ(narrow(path.getName()), c.name) << narrow(String(c.text));
    EXPECT_EQ(path.kind(), c.kind);
  }
}

TEST(FNPath, NativeTextsAreCleanedAndSplit)
{
  struct Case
  {
    const char* text;
    const char* folder;
    const char* name;
  };
  // Covers a leading "./" and a trailing slash being removed, backslashes turned into slashes, and
  // a drive letter raised to upper case. A text without any slash is all name and leaves the
  // folder empty.
  const Case cases[] = {
      {"./docs/", "", "docs"}, {"C:\\x\\y.wav", "C:/x/", "y.wav"},
      {"c:/x", "C:/", "x"},    {"/home/u/take.wav", "/home/u/", "take.wav"},
      {"plain", "", "plain"},
  };
  for (const Case& c : cases) {
    FNPath path;
    path.setNativePath(c.text);
    EXPECT_EQ(narrow(path.getFolder()), c.folder) << c.text;
    EXPECT_EQ(narrow(path.getName()), c.name) << c.text;
  }
  FNPath root;
  root.setNativePath("/");
  EXPECT_TRUE(root.isFolder());
  EXPECT_TRUE(root.isRoot());

  // Decomposed input is stored composed.
  FNPath composed;
  // The first letter is an e followed by the combining accent U+0301, the last one is already the
  // single character U+00E9. Both must come out as U+00E9, otherwise the same visible name could
  // compare as two different ones.
  composed.setNativePath("/e\xCC\x81t\xC3\xA9");
  EXPECT_EQ(narrow(composed.getName()), "\xC3\xA9t\xC3\xA9");
}

TEST(FNPath, NativePathIsEmptyWhenItWouldNotFit)
{
  char buffer[FNPath::kNativeLimit];
  FNPath fits;
  // The slash and 1022 letters make 1023 bytes, which leaves room for the terminator. One letter
  // more gives an empty text instead of a shortened one, since a cut path could name another file.
  fits.setNativePath(("/" + std::string(1022, 'a')).c_str());
  fits.getNativePath(buffer);
  EXPECT_EQ(std::strlen(buffer), 1023u);
  FNPath tooLong;
  tooLong.setNativePath(("/" + std::string(1023, 'a')).c_str());
  tooLong.getNativePath(buffer);
  EXPECT_STREQ(buffer, "");
}

TEST(FPath, Extensions)
{
  String extension;
  EXPECT_TRUE(FPath(u"take 2.wav", u"/", 0).getExtension(extension));
  EXPECT_EQ(narrow(extension), "wav");
  // The text after the last dot is "2 final", and with a space in it this does not count as an
  // extension. The space in "take 2.wav" stands before the dot and does no harm.
  EXPECT_FALSE(FPath(u"take.2 final", u"/", 0).getExtension(extension));
  EXPECT_FALSE(FPath(u"noext", u"/", 0).getExtension(extension));

  FPath typed(u"a.wav", u"/", 0);
  // Once a file type is set, only its own extensions count: "wav" is neither "aif" nor "aiff" and
  // is refused, while "AIFF" matches regardless of case.
  typed.setFileType(FFileType(u"AIFF", nullptr, u"aif", u"aiff"));
  EXPECT_FALSE(typed.getExtension(extension));
  typed.setName(u"a.AIFF");
  EXPECT_TRUE(typed.getExtension(extension));

  String base;
  // Only the last extension is taken off, and a name without one comes back whole.
  FPath(u"song.final.wav", u"/", 0).getBaseName(base, false);
  EXPECT_EQ(narrow(base), "song.final");
  FPath(u"song", u"/", 0).getBaseName(base, false);
  EXPECT_EQ(narrow(base), "song");
}

TEST(FPath, ComparisonIgnoresCaseAndSortsTheSeparatorFirst)
{
  const FPath ab(u"/a/b", 0), aDashB(u"/a-b", 0), upper(u"/A/B", 0), abc(u"/a/bc", 0);
  // By character code '-' (0x2D) comes before '/' (0x2F), so a plain text comparison would put
  // "/a-b" first. Ranking the separator lowest keeps a folder's contents next to the folder when
  // sorted.
  EXPECT_LT(ab.compare(&aDashB), 0);
  EXPECT_GT(aDashB.compare(&ab), 0);
  EXPECT_EQ(upper.compare(&ab), 0);
  EXPECT_TRUE(upper.isEqual(&ab));
  // With true as second argument the comparison respects case, so "/A/B" and "/a/b" differ here
  // although compare calls them equal.
  EXPECT_NE(upper.comparePaths(ab, true), 0);
  EXPECT_LT(ab.compare(&abc), 0);
  EXPECT_EQ(ab.hash(97), FPath(u"/a/b", 0).hash(97));
  // An object that is no path cannot be ordered by text and gives a fixed -1.
  CmObject stranger;
  EXPECT_EQ(ab.compare(&stranger), -1);
  EXPECT_FALSE(FPath::isCaseSensitive());
}

TEST(FPath, IsInside)
{
  const FPath child(u"/a/b/c", 0);
  // The container may be given as folder and name or as a bare folder text. Both describe "/a/b/",
  // and case is ignored.
  EXPECT_TRUE(child.isInside(FPath(u"b", u"/a/", 1)));
  EXPECT_TRUE(child.isInside(FPath(u"", u"/a/b/", 1)));
  EXPECT_TRUE(child.isInside(FPath(u"B", u"/A/", 1)));
  // "/a/bc" starts with the characters of "/a/b" but is a sibling, so the match must end at a
  // separator. A path is not inside itself, and an empty path contains nothing.
  EXPECT_FALSE(FPath(u"/a/bc", 0).isInside(FPath(u"b", u"/a/", 1)));
  EXPECT_FALSE(child.isInside(child));
  EXPECT_FALSE(child.isInside(FPath()));
}

TEST(FPath, InterfaceGettersNeverWritePastTheirBuffer)
{
  IPtr<FNPath> path = owned(new FNPath);
  const std::string longName(2000, 'n');
  path->setName(wide(longName).c_str());
  path->setFolder(u"/f");

  // The 16 extra units filled with '#' are a guard zone: a getter that writes beyond kBufferUnits
  // changes the first of them.
  std::u16string buffer(IPath2::kBufferUnits + 16, u'#');
  IPath2* view = path->asIPath2();
  EXPECT_EQ(view->getName(buffer.data()), resultOk);
  // A name of 2000 units is cut to kBufferUnits - 1, with the terminator in the last unit allowed.
  EXPECT_EQ(buffer[IPath2::kBufferUnits - 1], 0);
  EXPECT_EQ(buffer[IPath2::kBufferUnits], u'#');
  EXPECT_EQ(std::u16string(buffer.c_str()).size(), std::size_t(IPath2::kBufferUnits - 1));

  buffer.assign(IPath2::kBufferUnits + 16, u'#');
  EXPECT_EQ(view->getPath(buffer.data()), resultOk);
  EXPECT_EQ(buffer[IPath2::kBufferUnits], u'#');

  // Extensions longer than 31 characters are refused whole.
  path->setName(wide("a." + std::string(32, 'e')).c_str());
  buffer.assign(8, u'#');
  EXPECT_EQ(view->getExtension(buffer.data()), resultFalse);
  EXPECT_EQ(buffer[0], u'#');
}

TEST(FPath, InterfaceViewSharesTheCountAndForwards)
{
  IPtr<FNPath> path = owned(new FNPath);
  IPath2* view = nullptr;
  ASSERT_EQ(path->queryInterface(IPath::iid, reinterpret_cast<void**>(&view)), resultOk);
  // One reference belongs to the IPtr and one to the view just queried. Both sit on the same
  // counter, so the view needs its own release at the end.
  EXPECT_EQ(path->refCount(), 2);
  EXPECT_EQ(FPath::fromIPath2(view), path.get());
  // 9 is not a valid kind and is stored as 0. The -5 below makes a getter that writes nothing show
  // up.
  view->setPath(u"/x/y.wav", 9);
  std::int32_t kind = -5;
  view->getKind(&kind);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(full(*path), "/x/y.wav");

  PathFileTypeRecord record{};
  record.macType = 0x57415645;
  std::strcpy(record.dosType, "WAV");
  std::strcpy(record.name, "Wave");
  view->setFileType(&record);
  // The extension is lowered when the record is taken over, so "WAV" goes in and "wav" comes back
  // out.
  EXPECT_EQ(narrow(path->fileType().getDosType()), "wav");
  PathFileTypeRecord back{};
  view->getFileType(&back);
  EXPECT_EQ(back.macType, 0x57415645u);
  EXPECT_STREQ(back.dosType, "wav");
  EXPECT_STREQ(back.name, "Wave");

  IPath2* copy = nullptr;
  ASSERT_EQ(view->clone(&copy), resultOk);
  EXPECT_EQ(FPath::fromIPath2(copy)->compare(path.get()), 0);
  // The clone arrives with a reference of its own, separate from the original's count.
  copy->release();
  view->release();
}

// Plug-ins call the path interface by slot: getPath, setPath, setName,
// getName, getFolder, getKind, descend, ascend, ... after the counting three.
TEST(FPath, InterfaceSlotOrder)
{
  IPtr<FNPath> path = owned(new FNPath);
  IPath2* view = path->asIPath2();
  // Reads the table of virtual functions through the first pointer of the object. Slots 0 to 2 are
  // the counting methods, so getPath is 3 and ascend is 10. Reordering or inserting virtual
  // methods in IPath2 shifts these numbers and breaks callers built against the old order.
  void** table = *reinterpret_cast<void***>(view);
  using SetPath = ResultCode (*)(IPath2*, const char16_t*, std::int32_t);
  using GetText = ResultCode (*)(IPath2*, char16_t*);
  using Plain = ResultCode (*)(IPath2*);
  reinterpret_cast<SetPath>(table[4])(view, u"/a/b/c.wav", 0);
  std::u16string buffer(IPath2::kBufferUnits, u'#');
  reinterpret_cast<GetText>(table[6])(view, buffer.data());
  EXPECT_EQ(std::u16string(buffer.c_str()), u"c.wav");
  reinterpret_cast<GetText>(table[7])(view, buffer.data());
  EXPECT_EQ(std::u16string(buffer.c_str()), u"/a/b/");
  EXPECT_EQ(reinterpret_cast<Plain>(table[10])(view), resultOk);
  reinterpret_cast<GetText>(table[3])(view, buffer.data());
  EXPECT_EQ(std::u16string(buffer.c_str()), u"/a/b");
  reinterpret_cast<GetText>(table[17])(view, buffer.data());
  EXPECT_EQ(std::u16string(buffer.c_str()), u"b");
}

TEST(FNPath, AdjustExtension)
{
  FNPath path(u"/x/take.tmp", 0);
  path.setFileType(FFileType(u"Wave", nullptr, u"wav"));
  // True replaces the present extension, false appends to the whole name. Repeating the call
  // changes nothing, so "take.wav" does not grow into "take.wav.wav".
  path.adjustExtension(true);
  EXPECT_EQ(narrow(path.getName()), "take.wav");
  path.adjustExtension(true);
  EXPECT_EQ(narrow(path.getName()), "take.wav");

  FNPath keep(u"/x/take.tmp", 0);
  keep.setFileType(FFileType(u"Wave", nullptr, u"wav"));
  keep.adjustExtension(false);
  EXPECT_EQ(narrow(keep.getName()), "take.tmp.wav");

  // A type without extension leaves no bare dot behind.
  FNPath bare(u"/x/take", 0);
  bare.setFileType(FFileType(u"Code only", u"TEXT"));
  bare.adjustExtension(true);
  EXPECT_EQ(narrow(bare.getName()), "take");

  // A name of 1100 units exceeds the limit and ends at 1023.
  FNPath longName(wide("/x/" + std::string(1100, 'n')).c_str(), 0);
  longName.setFileType(FFileType(u"Wave", nullptr, u"wav"));
  longName.adjustExtension(false);
  EXPECT_EQ(longName.getName().length(), 1023);
}

TEST(FNPath, ArchiveRecordRoundTripAndOlderFormats)
{
  FNPath path(u"/music/take.wav", 0);
  path.setFileType(FFileType(u"Wave", u"WAVE", u"wav"));
  FMemoryStream stream;
  {
    // The writer is confined to a block so that it is gone before the stream is rewound and read.
    FSimpleArchive writer(&stream, 1);
    ASSERT_TRUE(path.writeArchive(writer));
  }
  stream.rewind();
  FSimpleArchive reader(&stream, 0);
  FNPath read;
  EXPECT_TRUE(read.readArchive(reader));
  EXPECT_EQ(full(read), "/music/take.wav");
  EXPECT_EQ(read.fileType().getMacType(), FFileType::macTypeFromText(u"WAVE"));

  // Format 1 kept backslashes.
  FMemoryStream old;
  {
    FSimpleArchive writer(&old, 1);
    // Builds the old record by hand in the order the reader expects: name, file type, format
    // number 1, a 16-bit value, then the folder. On reading, "C:\\x" becomes "C:/x/", with slashes
    // and a closing one.
    FSimpleArchive::writeString(String(u"y.wav"), writer);
    FFileType().writeArchive(writer);
    old.writeInt32(1);
    old.writeInt16(0);
    FSimpleArchive::writeString(String(u"C:\\x"), writer);
  }
  old.rewind();
  FSimpleArchive oldReader(&old, 0);
  FNPath fromOld;
  EXPECT_TRUE(fromOld.readArchive(oldReader));
  EXPECT_EQ(narrow(fromOld.getFolder()), "C:/x/");
}

// A scratch folder, removed afterwards.
class FNPathOnDisk : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // mkdtemp writes the final name into this array, so it must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/sonmira-path-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_folder = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + m_folder + "'").c_str()); }
  // The temporary stream closes at the end of the statement, so the file is on disk when the
  // function returns.
  void touch(const std::string& name) { std::ofstream(m_folder + "/" + name) << "x"; }
  FNPath at(const std::string& name) const { return FNPath(wide(m_folder + "/" + name).c_str(), 0); }

  std::string m_folder;
};

TEST_F(FNPathOnDisk, MakeUniqueAsksTheDisk)
{
  touch("take.wav");
  touch("take-01.wav");
  FNPath path = at("take.wav");
  UniqueFilenameAlgorithm algorithm(UniqueFilenameAlgorithm::kStripNumber);
  // "take.wav" and "take-01.wav" exist, so the first free name is "take-02.wav". A path without a
  // name starts from "Untitled", which is free here and needs no number.
  EXPECT_TRUE(path.makeUnique(&algorithm));
  EXPECT_EQ(narrow(path.getName()), "take-02.wav");

  FNPath unnamed = at("");
  unnamed.setName(u"");
  EXPECT_TRUE(unnamed.makeUnique(&algorithm));
  EXPECT_EQ(narrow(unnamed.getName()), "Untitled");
}

TEST_F(FNPathOnDisk, KindDetectionAndSpecialFolders)
{
  touch("file.wav");
  mkdir((m_folder + "/sub").c_str(), 0700);
  IPtr<FNPath> path = owned(new FNPath);
  // Kind -1 asks the disk what the path is. Something that does not exist counts as a file.
  path->asIPath2()->setPath(wide(m_folder + "/sub").c_str(), -1);
  EXPECT_TRUE(path->isFolder());
  path->asIPath2()->setPath(wide(m_folder + "/file.wav").c_str(), -1);
  EXPECT_TRUE(path->isFile());
  path->asIPath2()->setPath(wide(m_folder + "/missing").c_str(), -1);
  EXPECT_TRUE(path->isFile());

  FNPath special;
  ::setenv("TMPDIR", m_folder.c_str(), 1);
  // Without create the sub-folder is only named, not asked for.
  EXPECT_TRUE(special.setSpecialFolder(2, u"later", false));
  struct stat info;
  EXPECT_NE(stat((m_folder + "/later").c_str(), &info), 0);
  // TMPDIR points at the scratch folder, so selector 2 resolves there. Only one missing level is
  // created: "made" succeeds, while "no/such/parent" fails because its parents do not exist.
  EXPECT_TRUE(special.setSpecialFolder(2, u"made", true));
  EXPECT_EQ(narrow(special.getFolder()), m_folder + "/made/");
  FNPath missing;
  EXPECT_FALSE(missing.setSpecialFolder(2, u"no/such/parent", true));
  EXPECT_EQ(stat((m_folder + "/made").c_str(), &info), 0);
  ::unsetenv("TMPDIR");

  // A standard folder the application has not filled in is no folder at all.
  StandardFolders& folders = StandardFolders::instance();
  // The standard folders are one instance shared by the whole process, so the entry is saved here
  // and restored below for later tests.
  const FNPath kept = folders.folders[2];
  folders.folders[2] = FNPath(FPath::kFolder);
  EXPECT_FALSE(FNPath().setSpecialFolder(1, u"Defaults", true));
  folders.folders[2] = kept;
}

TEST(FNPath, DetermineFileTypeFromTheRegistryOrTheName)
{
  // Static, because the registry is handed its address and the test returns before the process
  // ends.
  static FFileType aiff(u"AIFF", u"AIFF", u"aif", u"aiff");
  FFileType::registerFileType(&aiff);
  FNPath registered(u"/x/take.AIFF", 0);
  registered.determineFileType(false);
  EXPECT_EQ(registered.fileType().getMacType(), FFileType::macTypeFromText(u"AIFF"));

  FNPath unknown(u"/x/.notes.Txt", 0);
  // No registered type matches, so one is made from the name: the extension "Txt" lowered to
  // "txt", with no type identifier. The leading dot is what makes the path invisible.
  unknown.determineFileType(false);
  EXPECT_EQ(narrow(unknown.fileType().getDosType()), "txt");
  EXPECT_FALSE(unknown.isVisible());
  EXPECT_TRUE(unknown.fileType().getTypeIdentifier().isEmpty());

  FNPath bare(u"/x/README", 0);
  EXPECT_EQ(narrow(bare.getFileType().getUnixType()), "???");
  FNPath folder(u"/x/sub", 1);
  EXPECT_EQ(narrow(folder.getFileType().getName()), "Directory");
}

TEST(FNPath, ArchivePathsAreForwarded)
{
  FNPath archive(u"vfs://library/", 0);
  EXPECT_TRUE(archive.isRoot());
  EXPECT_TRUE(archive.isAbsolute());
  // With no resolver installed an archive path does not exist. The same question is answered true
  // once the resolver below is in place.
  EXPECT_FALSE(IPathFileSystem::native().exists(FNPath(u"vfs://library/a.wav", 0)));

  struct Resolver : IArchivePathResolver
  {
    bool exists(const FPath&) override { return true; }
    bool folderExists(const FPath&) override { return false; }
    std::int16_t itemKind(const FPath&) override { return FPath::kFile; }
  } resolver;
  IArchivePathResolver::install(&resolver);
  EXPECT_TRUE(IPathFileSystem::native().exists(FNPath(u"vfs://library/a.wav", 0)));
  // The resolver is a local object, so it must be uninstalled before the test returns or the
  // global pointer would dangle.
  IArchivePathResolver::install(nullptr);
  EXPECT_FALSE(FNPath(u"/", 0).isInside(FNPath(u"/", 0)));
}

} // namespace
