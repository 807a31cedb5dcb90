/*
 * Runs the native file system against real files in folders that NewTestFolder supplies, and
 * checks the mount table parser on fixed text. Calls under test return a result that holds a value
 * or an error, so a test asserts success before it reads a value, and asserts failure before it
 * compares an errno code. Table-driven tests name the failing case in their message. The trash
 * test also reads the home trash folder, and one test changes the current folder and puts it back.
 */
#include "foundation/base/filesystem/IFSResolver.h"
#include "foundation/base/filesystem/NativeFilesystem.h"
#include "foundation/base/filesystem/Trash.h"
#include "foundation/base/filesystem/Volumes.h"
#include "foundation/base/filesystem/WildcardPattern.h"
#include "foundation/base/filesystem/tests/FsTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

FS::NativeFilesystem& Native()
{
  return FS::NativeFilesystem::instance();
}

// Reduces a listing to the last components of its paths. A set makes the comparison independent of
// the order in which the folder is listed, but it would also hide an entry listed twice.
std::set<std::string> Names(const FS::DirectoryEntries& entries)
{
  std::set<std::string> names;
  for (const FS::DirectoryEntry& entry : entries.items())
    names.insert(entry.path.fileName().string().stdString());
  return names;
}

} // namespace

// The two long names sit on either side of the limit: 255 characters pass and 256 do not. "." and
// ".." are refused as whole names, while "..." is an ordinary one.
TEST(NativeFilesystemTest, ValidNames)
{
  struct Case
  {
    std::string name;
    bool valid;
  } cases[] = {{"", false},
               {".", false},
               {"..", false},
               {"a:b", false},
               {"a/b", false},
               {"a*", false},
               {"a?", false},
               {std::string(256, 'x'), false},
               {"...", true},
               {"take 1.wav", true},
               {std::string(255, 'x'), true}};
  for (const Case& c : cases)
    EXPECT_EQ(Native().isValidName(c.name), c.valid) << c.name.substr(0, 20);
  // The table above has one refused name for each of these four characters.
  EXPECT_EQ(Native().invalidNameCharacters().stdString(), "/:*?");
}

// Replacement goes character by character, so ".." becomes "__" and keeps its length, while an
// empty name becomes a single replacement character. The replacement is taken as given: with ':'
// the name "x:*" turns into "x::".
TEST(NativeFilesystemTest, MakeValidName)
{
  struct Case
  {
    std::string name;
    char replacement;
    std::string result;
  } cases[] = {{"", '_', "_"},          {"..", '_', "__"},   {".", '_', "_"},
               {"a/b?c", '-', "a-b-c"}, {"x:*", ':', "x::"}, {"ok", '_', "ok"}};
  for (const Case& c : cases)
    EXPECT_EQ(Native().makeValidName(c.name, c.replacement).stdString(), c.result) << c.name;
  // A name that is too long is cut to the limit, here from 300 characters to 255.
  EXPECT_EQ(Native().makeValidName(std::string(300, 'y'), '_').length(), 255u);
}

// "C:" comes back unchanged, as a path with a leading slash does; "x/y" is joined to the current
// folder.
TEST(NativeFilesystemTest, AbsolutePath)
{
  EXPECT_EQ(Native().absolutePath("C:").string().stdString(), "C:");
  EXPECT_EQ(Native().absolutePath("/x").string().stdString(), "/x");
  EXPECT_EQ(Native().absolutePath("x/y"), Native().currentDirectory().join("x/y"));
  EXPECT_FALSE(Native().temporaryDirectory().isEmpty());
}

// The folder holds near misses for the patterns. "a.wave" must fail "*.wav" because the whole name
// has to match, and "awav" because the dot is literal. Unescaped, "file.name" would also match
// "fileXname", and "a+b" would match "ab" and "aab" but not itself.
TEST(NativeFilesystemTest, GlobMatchesWholeNamesLiterally)
{
  struct Case
  {
    const char* pattern;
    std::set<std::string> matches;
  } cases[] = {
      {"*.wav", {"a.wav", "(x).wav"}},
      {"?.txt", {"a.txt"}},
      {"[!a]*", {"b", "file.name", "fileXname", "(x).wav"}},
      {"[ab]", {"a", "b"}},
      {"file.name", {"file.name"}},
      // Characters with a meaning in expressions stand for themselves.
      {"a+b", {"a+b"}},
      {"(x).*", {"(x).wav"}},
  };
  Zodu::Path folder = NewTestFolder("glob");
  for (const char* name : {"a.wav", "a.wave", "awav", "a.txt", "ab.txt", "a", "b", "file.name", "fileXname",
                           "ab", "aab", "a+b", "(x).wav"})
    WriteTextFile(folder.join(name), "");
  for (const Case& c : cases) {
    auto found = Native().glob(folder, c.pattern, FS::IterationOption::none);
    ASSERT_TRUE(found) << c.pattern;
    // On failure the message shows the translated expression beside the pattern, which tells a
    // wrong translation from a wrong match.
    EXPECT_EQ(Names(found.value()), c.matches)
        << c.pattern << " as " << FS::WildcardToRegEx(c.pattern).stdString();
  }
}

TEST(NativeFilesystemTest, MalformedPatternsAreErrors)
{
  Zodu::Path folder = NewTestFolder("badglob");
  WriteTextFile(folder.join("a"), "");
  // The translation copies the unclosed set through as it is, so the fault only appears when the
  // expression is used, and it has to come back as an error result.
  auto unclosed = Native().glob(folder, "[abc", FS::IterationOption::none);
  ASSERT_FALSE(unclosed);
  EXPECT_EQ(unclosed.error().code, EINVAL);
  EXPECT_FALSE(Native().globRegEx(folder, "(a", FS::IterationOption::none));
  // globRegEx takes the expression as written, so "|" separates alternatives here, whereas glob
  // would escape it. Only "a" exists in the folder, hence the single name.
  auto regex = Native().globRegEx(folder, "a|b", FS::IterationOption::none);
  ASSERT_TRUE(regex);
  EXPECT_EQ(Names(regex.value()), std::set<std::string>{"a"});
  // A missing folder is an error, not an empty list of matches.
  EXPECT_FALSE(Native().glob(folder.join("missing"), "*", FS::IterationOption::none));
}

TEST(NativeFilesystemTest, KindsAndEmptiness)
{
  Zodu::Path folder = NewTestFolder("kinds");
  Zodu::Path empty = folder.join("empty"), hidden = folder.join("hidden"), file = folder.join("file");
  ASSERT_TRUE(Native().createDirectory(empty, false));
  ASSERT_TRUE(Native().createDirectory(hidden, false));
  // A folder whose only entry is a dot file must not count as empty.
  WriteTextFile(hidden.join(".only"), "x");
  ASSERT_TRUE(Native().createFile(file));
  ASSERT_TRUE(Native().createSymlink(file, folder.join("link")));

  EXPECT_TRUE(Native().isEmpty(empty).value());
  EXPECT_FALSE(Native().isEmpty(hidden).value());
  // For a file, empty means zero bytes: the new file is empty until five characters are written to
  // it below.
  EXPECT_TRUE(Native().isEmpty(file).value());
  WriteTextFile(file, "12345");
  EXPECT_FALSE(Native().isEmpty(file).value());
  // The size is that of the file behind the link, the five bytes just written.
  EXPECT_EQ(Native().fileSize(folder.join("link")).value(), 5u);
  auto missing = Native().isEmpty(folder.join("missing"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().code, ENOENT);
  EXPECT_FALSE(missing.error().message.empty());

  // The second argument decides whether a link is followed: the same path is a symlink with false
  // and a regular file with true.
  EXPECT_EQ(Native().status(folder.join("link"), false).value(), FS::FileType::symlink);
  EXPECT_EQ(Native().status(folder.join("link"), true).value(), FS::FileType::regular);
  // isSymlink looks at the link itself while isRegularFile looks through it, so both hold for one
  // path.
  EXPECT_TRUE(Native().isSymlink(folder.join("link")).value());
  EXPECT_TRUE(Native().isRegularFile(folder.join("link")).value());
  EXPECT_TRUE(Native().isDirectory(empty).value());
  EXPECT_FALSE(Native().status(folder.join("missing"), true));
  EXPECT_EQ(Native().readSymlink(folder.join("link")).value(), file);

  // For a missing path isOther answers false as a value, where status above gives an error.
  EXPECT_FALSE(Native().isOther(folder.join("missing")).value());
  EXPECT_FALSE(Native().isOther(file).value());
  // Binding a Unix domain socket creates an entry in the folder that is neither a file, a folder
  // nor a link, which gives isOther something to find.
  Zodu::Path socketPath = folder.join("socket");
  int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path is a fixed array. The strict comparison leaves room for the terminating null, and the
  // assertion ends the test before strcpy could write past the array.
  ASSERT_LT(socketPath.length(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketPath.c_str());
  ASSERT_EQ(::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(Native().status(socketPath, true).value(), FS::FileType::socket);
  EXPECT_TRUE(Native().isOther(socketPath).value());
  ::close(descriptor);
}

TEST(NativeFilesystemTest, UnreadableFolderIsNotCalledEmpty)
{
  // A folder whose walk fails, as an unreadable one does for anyone but root.
  struct Unreadable : FS::NativeFilesystem
  {
    // The test depends on isEmpty walking a folder through this virtual method. The error must
    // reach the caller unchanged, since a walk that found nothing because it failed would
    // otherwise look like an empty folder.
    FS::Result<void> forEach(const Zodu::Path&, FS::IterationOption, const FS::EntryCallback&) const override
    {
      return FS::Error::fromSystem(EACCES);
    }
  } unreadable;
  auto empty = unreadable.isEmpty(NewTestFolder("locked"));
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error().code, EACCES);
}

TEST(NativeFilesystemTest, RemoveAndCopyHonourRecursion)
{
  Zodu::Path folder = NewTestFolder("removecopy");
  Zodu::Path source = folder.join("source");
  // Creating with parents makes "source" as well, so it needs no call of its own.
  ASSERT_TRUE(Native().createDirectory(source.join("sub/deeper"), true));
  WriteTextFile(source.join("file"), "data");
  WriteTextFile(source.join("sub/deeper/leaf"), "leaf");
  ASSERT_TRUE(Native().createSymlink("file", source.join("link")));

  // Without recursion a folder is copied as an empty folder, and its entries are left behind.
  ASSERT_TRUE(Native().copy(source, folder.join("flat"), false));
  EXPECT_TRUE(Native().isEmpty(folder.join("flat")).value());
  ASSERT_TRUE(Native().copy(source, folder.join("deep"), true));
  EXPECT_EQ(ReadTextFile(folder.join("deep/sub/deeper/leaf")), "leaf");
  // The link is copied as a link with its relative text unchanged, so the copy refers to the
  // "file" beside it in "deep".
  EXPECT_EQ(Native().readSymlink(folder.join("deep/link")).value(), Zodu::Path("file"));
  EXPECT_FALSE(Native().copy(source.join("file"), folder.join("deep/file"), false))
      << "never over an existing file";

  // Refusal must come before anything is deleted, which is why the content of "file" is read again
  // afterwards.
  auto refused = Native().remove(source, false);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().code, ENOTEMPTY);
  EXPECT_EQ(ReadTextFile(source.join("file")), "data");
  // "flat" is an empty folder, so it can go without recursion.
  EXPECT_TRUE(Native().remove(folder.join("flat"), false));
  EXPECT_TRUE(Native().remove(source, true));
  EXPECT_FALSE(Native().exists(source).value());
  EXPECT_FALSE(Native().remove(source, true)) << "a missing item is an error";
}

// A plain POSIX rename replaces an existing destination file without an error. Here the move has
// to fail with EEXIST and leave the destination's text as it was.
TEST(NativeFilesystemTest, MoveNeverReplaces)
{
  Zodu::Path folder = NewTestFolder("move");
  WriteTextFile(folder.join("a"), "a");
  WriteTextFile(folder.join("b"), "b");
  auto refused = Native().move(folder.join("a"), folder.join("b"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().code, EEXIST);
  EXPECT_EQ(ReadTextFile(folder.join("b")), "b");
  ASSERT_TRUE(Native().move(folder.join("a"), folder.join("c")));
  EXPECT_EQ(ReadTextFile(folder.join("c")), "a");
  EXPECT_FALSE(Native().exists(folder.join("a")).value());
}

TEST(NativeFilesystemTest, FilesLinksAndTimes)
{
  Zodu::Path folder = NewTestFolder("files");
  Zodu::Path file = folder.join("f");
  // "x" does not exist yet, so creating "x/y" works only when parents are allowed.
  EXPECT_FALSE(Native().createDirectory(folder.join("x/y"), false));
  EXPECT_TRUE(Native().createDirectory(folder.join("x/y"), true));
  EXPECT_TRUE(Native().createDirectory(folder.join("x/y"), true))
      << "an existing folder is fine with parents";
  auto badFile = Native().createFile(folder.join("missing/f"));
  ASSERT_FALSE(badFile);
  EXPECT_EQ(badFile.error().code, ENOENT);
  // This error carries the code alone, unlike the one isEmpty gives for a missing path, which has
  // a message too.
  EXPECT_TRUE(badFile.error().message.empty());

  WriteTextFile(file, "abc");
  ASSERT_TRUE(Native().createHardLink(file, folder.join("hard")));
  EXPECT_EQ(ReadTextFile(folder.join("hard")), "abc");
  auto link = Native().createSymlink("f", folder.join("soft"));
  ASSERT_TRUE(link);
  // The value returned is the path of the new link, not its destination.
  EXPECT_EQ(link.value(), folder.join("soft"));
  EXPECT_FALSE(Native().createSymlink("f", folder.join("soft")));

  // Modification times are kept in whole seconds here: 1500000000.7 is set and 1500000000 is read
  // back, so the fraction is dropped and not rounded up.
  auto when = std::chrono::system_clock::from_time_t(1500000000) + std::chrono::milliseconds(700);
  ASSERT_TRUE(Native().setModificationTime(file, when));
  EXPECT_EQ(Native().modificationTime(file).value(), std::chrono::system_clock::from_time_t(1500000000));
  EXPECT_FALSE(Native().modificationTime(folder.join("missing")));

  // The current folder is shared by the whole process, so it is remembered and restored; later
  // relative paths would otherwise start from this test's folder.
  Zodu::Path here = Native().currentDirectory();
  ASSERT_TRUE(Native().setCurrentDirectory(folder));
  // "soft" is resolved from the folder just entered. Both sides are made canonical because the
  // test folder's own path may contain links.
  EXPECT_EQ(Native().canonicalPath("soft").value(), Native().canonicalPath(file).value());
  EXPECT_TRUE(Native().setCurrentDirectory(here));
  EXPECT_FALSE(Native().setCurrentDirectory(folder.join("missing")));
  // A path need not exist to be made canonical: the existing part is resolved and the remaining
  // "missing/z" is appended to it.
  EXPECT_EQ(Native().canonicalPath(folder.join("missing/z")).value(),
            Native().canonicalPath(folder).value().join("missing/z"));
}

TEST(NativeFilesystemTest, StreamsOpenedThroughTheFileSystem)
{
  Zodu::Path path = NewTestFolder("streams").join("s");
  auto stream = Native().openStream(path, FS::OpenMode::write);
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream.value()->write("xyz", 3), 3u);
  // Releasing the stream finishes the write before the file is read through another route.
  stream.value().reset();
  EXPECT_EQ(ReadTextFile(path), "xyz");
  // Opening with this mode still yields a stream object, so callers have to ask isGood as well as
  // check the result.
  auto bad = Native().openStream(path, FS::OpenMode(2));
  ASSERT_TRUE(bad);
  EXPECT_FALSE(bad.value()->isGood());
}

// Returning false ends the walk after the first of three entries, and the walk still counts as a
// success.
TEST(NativeFilesystemTest, ForEachStopsWhenAsked)
{
  Zodu::Path folder = NewTestFolder("foreach");
  for (const char* name : {"a", "b", "c"})
    WriteTextFile(folder.join(name), "");
  int calls = 0;
  EXPECT_TRUE(Native().forEach(folder, FS::IterationOption::none, [&](const FS::DirectoryEntry&) {
    ++calls;
    return false;
  }));
  EXPECT_EQ(calls, 1);
  // Calling an empty std::function throws, and the exception passes through forEach. The folder
  // needs an entry for the callback to be reached.
  EXPECT_THROW(Native().forEach(folder, FS::IterationOption::none, FS::EntryCallback()),
               std::bad_function_call);
}

TEST(NativeFilesystemTest, TrashKeepsTheWayBack)
{
  Zodu::Path folder = NewTestFolder("trash");
  // One name trashed again and again, quickly: each keeps a name of its own.
  for (int round = 0; round < 5; ++round) {
    WriteTextFile(folder.join("take 1.wav"), "audio" + std::to_string(round));
    ASSERT_TRUE(Native().moveToTrash(folder.join("take 1.wav"))) << "round " << round;
    EXPECT_FALSE(Native().exists(folder.join("take 1.wav")).value());
  }
  Zodu::Path trash = FS::HomeTrashFolder();
  // The first item keeps its plain name and later ones get a number starting at 2: round 1 is
  // "take 1.wav.2" and round 4 is "take 1.wav.5". These exact names require a trash that held no
  // "take 1.wav" before the test.
  EXPECT_EQ(ReadTextFile(trash.join("files/take 1.wav")), "audio0");
  for (int round = 1; round < 5; ++round)
    EXPECT_EQ(ReadTextFile(trash.join("files/take 1.wav." + std::to_string(round + 1))),
              "audio" + std::to_string(round));
  std::string info = ReadTextFile(trash.join("info/take 1.wav.trashinfo"));
  // The space in the name is written as %20 in the info file. The folder's path is compared as it
  // is, so it must contain nothing that needs encoding. The date varies and is left out of the
  // comparison.
  EXPECT_NE(info.find("[Trash Info]\nPath=" + folder.string().stdString() + "/take%201.wav\nDeletionDate="),
            std::string::npos)
      << info;
  EXPECT_FALSE(Native().moveToTrash(folder.join("missing")));
}

// The lines vary in the optional fields before the "-", with one such field or none. "\\040"
// reaches the parser as \040, the table's octal form of a space, and must come out as a space. An
// iso9660 system on /dev/loop0 is a disk image, while /dev/sr0 gives an optical disc.
TEST(VolumesTest, MountTableLinesAndKinds)
{
  struct Case
  {
    const char* line;
    const char* mountPoint;
    FS::VolumeKind kind;
    bool readOnly;
    bool userVolume;
  } cases[] = {
      {"36 35 98:0 / /mnt1 rw,noatime master:1 - ext3 /dev/sda1 rw,errors=continue", "/mnt1",
       FS::VolumeKind::disk, false, true},
      {"40 22 7:0 / /media/My\\040Image ro,relatime shared:5 - iso9660 /dev/loop0 ro", "/media/My Image",
       FS::VolumeKind::diskImage, true, true},
      {"41 22 11:0 / /media/cd ro - udf /dev/sr0 ro", "/media/cd", FS::VolumeKind::opticalDisc, true, true},
      {"50 22 0:50 / /net/share rw - nfs4 server:/export rw,vers=4.2", "/net/share", FS::VolumeKind::network,
       false, true},
      {"23 1 0:21 / /proc rw,nosuid - proc proc rw", "/proc", FS::VolumeKind::unknown, false, false},
  };
  for (const Case& c : cases) {
    FS::MountEntry entry;
    ASSERT_TRUE(FS::ParseMountInfoLine(c.line, entry)) << c.line;
    EXPECT_EQ(entry.mountPoint.string().stdString(), c.mountPoint);
    EXPECT_EQ(FS::VolumeKindOf(entry), c.kind) << c.line;
    EXPECT_EQ(entry.readOnly, c.readOnly) << c.line;
    EXPECT_EQ(FS::IsUserVolume(entry), c.userVolume) << c.line;
  }
  FS::MountEntry entry;
  // The line stops before the separator, so the file system type and source are absent.
  EXPECT_FALSE(FS::ParseMountInfoLine("36 35 98:0 / /mnt1 rw", entry));
}

TEST(VolumesTest, TheRootIsAVolumeWhenTheTableLeavesItOutOrCannotBeRead)
{
  // A chroot whose root is a plain folder lists the mounts below it only.
  std::istringstream chroot("25 24 0:22 / /proc rw,nosuid - proc proc rw\n"
                            "27 24 8:1 /srv /data ro - ext4 /dev/sda1 ro\n");
  std::vector<FS::MountEntry> mounts = FS::ParseMountTable(chroot);
  // Two lines give three mounts: the root is added in front of those read, and it is writable.
  ASSERT_EQ(mounts.size(), 3u);
  EXPECT_EQ(mounts[0].mountPoint, Zodu::Path("/"));
  EXPECT_TRUE(FS::IsUserVolume(mounts[0]));
  EXPECT_FALSE(mounts[0].readOnly);

  // A stream without any lines gives the same table as one that cannot be read: the root alone.
  std::istringstream none;
  mounts = FS::ParseMountTable(none);
  ASSERT_EQ(mounts.size(), 1u);
  EXPECT_EQ(mounts[0].mountPoint, Zodu::Path("/"));

  std::istringstream listed("22 1 8:2 / / rw - ext4 /dev/sda2 rw\n");
  mounts = FS::ParseMountTable(listed);
  // A root that is listed must not be added a second time; the source shows that the entry comes
  // from the line.
  ASSERT_EQ(mounts.size(), 1u);
  EXPECT_EQ(mounts[0].source, "/dev/sda2");
}

// The figures differ between machines, so only relations that hold on any of them are checked. The
// volume is asked for by a folder inside it, not by its mount point.
TEST(VolumesTest, VolumesOfThisMachine)
{
  auto volumes = Native().mountedVolumes();
  ASSERT_TRUE(volumes);
  EXPECT_TRUE(volumes.value().contains(Zodu::Path("/")));
  auto info = Native().volumeInfo(NewTestFolder("volume"));
  ASSERT_TRUE(info);
  EXPECT_GT(info.value().totalCapacity, 0u);
  EXPECT_LE(info.value().availableCapacity, info.value().totalCapacity);
  EXPECT_FALSE(Native().volumeInfo(Zodu::Path("/no/such/folder")));
}

// Addresses are compared, so a plain path and a "file" scheme must both lead to the one shared
// instance. A scheme without a file system gives a null pointer.
TEST(ResolverTest, NativeFilesystemServesPlainPathsAndFiles)
{
  EXPECT_EQ(FS::FilesystemForScheme(""), &Native());
  EXPECT_EQ(FS::FilesystemForScheme("file"), &Native());
  EXPECT_EQ(FS::FilesystemForScheme("http"), nullptr);
}
