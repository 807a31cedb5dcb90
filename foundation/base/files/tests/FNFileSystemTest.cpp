/*
 * Tests the native file system on real files below the test environment's home folder. The fixture
 * gives a test a fresh folder, and its recorder receives the change notices, which become lines in
 * s_changes. Files are mostly prepared and checked with plain system calls, so that the code under
 * test does not vouch for itself. Beyond reading, writing and copying, the tests cover the trash,
 * volumes, archive paths, which are handed on to a registered archive, and the removal of
 * listeners during a delivery.
 */
#include "foundation/base/files/FNFileSystem.h"
#include "foundation/base/files/FArchiveManager.h"
#include "foundation/base/files/FFileStream.h"
#include "foundation/base/files/FFileType.h"
#include "foundation/base/files/FNFileIterator.h"
#include "foundation/base/files/FNPath.h"
#include "foundation/base/objects/CmArray.h"
#include "foundation/base/objects/CmTime.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// One line per change: the kind, the item's path and the other path, with "-" where there is none.
// It is shared by the tests of this fixture, so SetUp clears it.
std::vector<std::string> s_changes;

// Takes the native file system's changes while it lives.
class TChangeRecorder : public IFileSystemChangeRouter
{
public:
  TChangeRecorder() { FNFileSystem::instance().routeChangesTo(this); }
  // The file system would otherwise keep a pointer to a recorder that no longer exists.
  ~TChangeRecorder() override { FNFileSystem::instance().routeChangesTo(nullptr); }
  // Takes over the change and must release it. That comes last, because the paths read in the loop
  // belong to the change.
  void routeChange(FileSystemChange* change) override
  {
    std::string line = std::to_string(change->kind());
    for (FObject* object : {change->item(), change->other()}) {
      // The "-" stays when the object is missing or is not a native path.
      char text[FNPath::kNativeLimit] = "-";
      if (auto* path = FCast<FNPath>(object))
        path->getNativePath(text);
      line += std::string(" ") + text;
    }
    s_changes.push_back(line);
    change->release();
  }
};

// A fresh folder under the test's home, with the changes recorded.
class FNFileSystemTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // A fresh folder each time, so that a repeated run starts as the first did.
    m_root = TTestEnvironment::NewFolder(QStringLiteral("home/fs-") +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name())
                 .toStdString();
    s_changes.clear();
  }

  TChangeRecorder m_recorder;

  // Widens the text character by character, which is right for ASCII names only.
  IPtr<FNPath> path(const std::string& relative, std::int16_t kind = FPath::kFile)
  {
    const std::string text = m_root + "/" + relative;
    const std::u16string wide(text.begin(), text.end());
    return IPtr<FNPath>::adopt(new FNPath(wide.c_str(), kind));
  }
  // Goes around the file system under test, so no change is recorded. A missing folder makes it
  // fail silently.
  void write(const std::string& relative, const std::string& content)
  {
    std::ofstream(m_root + "/" + relative, std::ios::binary) << content;
  }
  std::string read(const std::string& relative)
  {
    std::ifstream in(m_root + "/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  bool present(const std::string& relative)
  {
    struct stat info;
    // lstat does not follow links, so a dangling link counts as present.
    return ::lstat((m_root + "/" + relative).c_str(), &info) == 0;
  }
  bool writeThrough(FPath* target, std::int32_t mode, const std::string& content)
  {
    FNFileSystem& fs = FNFileSystem::instance();
    FStream* stream = fs.openWrite(target, mode, nullptr);
    if (!stream)
      return false;
    const bool written = stream->writeRaw(content.data(), static_cast<std::int32_t>(content.size())) ==
                         static_cast<std::int32_t>(content.size());
    // The close comes first in the condition, so the stream is closed even after a short write.
    return fs.closeStream(stream) && written;
  }

  std::string m_root;
  FNFileSystem& m_fs = FNFileSystem::instance();
};

} // namespace

TEST_F(FNFileSystemTest, WritingCreatesTheFoldersAndAnnouncesThem)
{
  IPtr<FNPath> file = path("a/b/c.txt");
  ASSERT_TRUE(writeThrough(file.get(), 2, "hello"));
  EXPECT_EQ(read("a/b/c.txt"), "hello");
  // The missing folders are made from the outside in, and each is announced before the file
  // itself.
  EXPECT_EQ(s_changes, (std::vector<std::string>{"1 " + m_root + "/a -", "1 " + m_root + "/a/b -",
                                                 "1 " + m_root + "/a/b/c.txt -"}));

  // Buffered writing truncates; direct writing keeps the bytes beyond.
  write("long.bin", "0123456789");
  // Two bytes written over ten: the uncached way leaves "23456789" standing, while the buffered
  // way below cuts the file to its new length.
  ASSERT_TRUE(writeThrough(path("long.bin").get(), 2 | FFileStream::kUncachedFlag, "ab"));
  EXPECT_EQ(read("long.bin"), "ab23456789");
  ASSERT_TRUE(writeThrough(path("long.bin").get(), 2, "xy"));
  EXPECT_EQ(read("long.bin"), "xy");

  std::int32_t error = 0;
  EXPECT_EQ(m_fs.openRead(path("missing").get(), 5, &error), nullptr);
  EXPECT_EQ(error, ENOENT);
  // A plain FPath is not a native path, so it is refused although its text would be usable.
  IPtr<FPath> plain = IPtr<FPath>::adopt(new FPath(u"/tmp/x", 0));
  EXPECT_EQ(m_fs.openWrite(plain.get(), 2, nullptr), nullptr);
  EXPECT_FALSE(m_fs.exists(plain.get()));
}

TEST_F(FNFileSystemTest, RenameMoveAndRemove)
{
  write("old.txt", "x");
  write("taken.txt", "y");
  IPtr<FNPath> file = path("old.txt");
  EXPECT_FALSE(m_fs.rename(file.get(), u"missing-folder/new.txt"));
  // A rename that fails on disk must not change the name in the path object.
  EXPECT_EQ(std::u16string(file->getName().text16()), u"old.txt");
  // Drops what was recorded so far, so that the comparison sees the rename alone.
  s_changes.clear();
  ASSERT_TRUE(m_fs.rename(file.get(), u"new.txt"));
  // A rename is reported as one change of kind 4, with the new path first and the old one second.
  EXPECT_EQ(s_changes, (std::vector<std::string>{"4 " + m_root + "/new.txt " + m_root + "/old.txt"}));

  IPtr<FNPath> taken = path("taken.txt");
  // An existing target is not replaced by a move.
  EXPECT_FALSE(m_fs.move(file.get(), taken.get(), true));
  IPtr<FNPath> moved = path("sub-moved.txt");
  ASSERT_TRUE(m_fs.move(file.get(), moved.get(), true));
  // After a successful move the caller's path object names the new place.
  EXPECT_EQ(file->fullPath().compare(moved->fullPath()), 0);
  EXPECT_EQ(read("sub-moved.txt"), "x");
  ASSERT_TRUE(m_fs.removeFile(moved.get()));
  EXPECT_FALSE(present("sub-moved.txt"));
  // The file is already gone, and removing it again reports failure.
  EXPECT_FALSE(m_fs.removeFile(moved.get()));
}

TEST_F(FNFileSystemTest, IteratorReportsKindsLinksAndHiddenEntries)
{
  write("file.txt", "12345");
  write(".hidden", "");
  ::mkdir((m_root + "/folder").c_str(), 0755);
  ::symlink("nowhere", (m_root + "/dangling").c_str());
  ::symlink((m_root + "/folder").c_str(), (m_root + "/to-folder").c_str());
  IPtr<FNPath> folder = path("", FPath::kFolder);
  IPtr<FFileIterator> iterator = IPtr<FFileIterator>::adopt(m_fs.newIterator(folder.get(), true));
  ASSERT_NE(iterator.get(), nullptr);
  std::map<std::u16string, std::string> seen;
  while (FPath* entry = iterator->next())
    seen[entry->getName().text16()] = std::to_string(entry->kind()) + (entry->isVisible() ? "" : " hidden");
  // Links have kind 2 whether they lead to a folder or nowhere, and names with a leading dot are
  // listed but not visible.
  EXPECT_EQ(seen, (std::map<std::u16string, std::string>{{u"file.txt", "0"},
                                                         {u".hidden", "0 hidden"},
                                                         {u"folder", "1"},
                                                         {u"dangling", "2"},
                                                         {u"to-folder", "2"}}));
  EXPECT_EQ(m_fs.getFileSize(path("file.txt").get()), 5);

  iterator->reset();
  ASSERT_NE(iterator->next(), nullptr);
  // The clone goes on from where the original stands, one entry in.
  auto* copy = static_cast<FFileIterator*>(iterator->clone());
  ASSERT_NE(copy->next(), nullptr);
  EXPECT_EQ(m_fs.countFiles(folder.get(), true, false, nullptr), 5);
  // Releases the original. The clone must still work, so it can't depend on the original's open
  // folder.
  iterator = nullptr;
  std::int32_t rest = 0;
  while (copy->next())
    ++rest;
  // Of five entries the original took one and the clone one before the loop. The count made in
  // between has its own walk and does not move the clone.
  EXPECT_EQ(rest, 3);
  copy->release();
}

TEST_F(FNFileSystemTest, CopiesFilesAndFolders)
{
  write("src.txt", "data");
  ::mkdir((m_root + "/into").c_str(), 0755);
  IPtr<FNPath> into = path("into", FPath::kFolder);
  // With a folder as target the file keeps its name inside it, and the caller receives and adopts
  // a path for the copy.
  IPtr<FPath> copied = IPtr<FPath>::adopt(m_fs.copyFile(path("src.txt").get(), into.get(), nullptr, false));
  ASSERT_NE(copied.get(), nullptr);
  EXPECT_EQ(read("into/src.txt"), "data");
  EXPECT_EQ(m_fs.copyFile(path("src.txt").get(), path("into/src.txt").get(), nullptr, false), nullptr);
  write("src.txt", "newer");
  IPtr<FNPath> target = path("into/src.txt");
  // When the target is itself a file path, that same object is returned, so it is not adopted a
  // second time here.
  EXPECT_EQ(m_fs.copyFile(path("src.txt").get(), target.get(), nullptr, true), target.get());
  EXPECT_EQ(read("into/src.txt"), "newer");

  write("into/deep/x.txt", "");
  ::mkdir((m_root + "/into/deep").c_str(), 0755);
  write("into/deep/x.txt", "x");
  ASSERT_TRUE(m_fs.copyFolder(into.get(), path("mirror", FPath::kFolder).get(), -1, false));
  EXPECT_EQ(read("mirror/deep/x.txt"), "x");
  EXPECT_EQ(read("mirror/src.txt"), "newer");

  CmArray found;
  // The array takes charge of the paths that findFiles puts in.
  found.setOwnership(CmContainer::kOwning);
  EXPECT_TRUE(m_fs.findFiles(u"x.txt", path("", FPath::kFolder).get(), found));
  // The file is found in "into/deep" and in its copy "mirror/deep", so the search goes down into
  // subfolders.
  EXPECT_EQ(found.count(), 2);

  ASSERT_TRUE(m_fs.removeFolder(path("mirror", FPath::kFolder).get(), true));
  EXPECT_FALSE(present("mirror"));
  ::mkdir((m_root + "/empty").c_str(), 0755);
  ::mkdir((m_root + "/empty/inner").c_str(), 0755);
  // The empty folder inside is removed, but the folder that was passed in stays.
  EXPECT_TRUE(m_fs.removeEmptyFolders(path("empty", FPath::kFolder).get()));
  EXPECT_FALSE(present("empty/inner"));
  EXPECT_TRUE(m_fs.isEmptyFolder(path("empty", FPath::kFolder).get()));
  // This one holds files, so the call reports that it is not empty.
  EXPECT_FALSE(m_fs.removeEmptyFolders(into.get()));
}

TEST_F(FNFileSystemTest, NamesAndSizes)
{
  struct Legal
  {
    const char16_t* name;
    bool trim;
    const char16_t* result;
    bool changed;
  };
  // With 0 as replacement, illegal characters become "_": " a/b*c? " is trimmed to "a/b*c?" and
  // ends as "a_b_c_". The result tells whether the name was changed, so " a " without trimming
  // gives false.
  for (const Legal& c : {Legal{u" a/b*c? ", true, u"a_b_c_", true}, Legal{u" a ", false, u" a ", false},
                         Legal{u"plain", true, u"plain", false}}) {
    String name(c.name);
    EXPECT_EQ(m_fs.makeLegalName(name, 0, c.trim), c.changed);
    EXPECT_EQ(std::u16string(name.text16()), c.result);
  }
  String longName(std::u16string(1500, u'n').c_str());
  EXPECT_TRUE(m_fs.makeLegalName(longName, u'-', false));
  // Names are cut to 1024 characters.
  EXPECT_EQ(longName.length(), 1024);

  write("500.bin", std::string(500, 'b'));
  write("3mb.bin", std::string(3 * 1024 * 1024, 'b'));
  struct Size
  {
    const char* file;
    std::int32_t largest;
    const char16_t* text;
  };
  // The last number limits the unit: 3 * 1024 * 1024 = 3145728 bytes are 3.000 MB without a limit
  // (0), 3072.000 KB up to 2 and plain bytes at 1.
  for (const Size& c : {Size{"500.bin", 0, u"500.000 Bytes"}, Size{"3mb.bin", 2, u"3072.000 KB"},
                        Size{"3mb.bin", 0, u"3.000 MB"}, Size{"3mb.bin", 1, u"3145728.000 Bytes"}}) {
    String text;
    ASSERT_TRUE(m_fs.formatFileSize(path(c.file).get(), text, c.largest));
    text.makeWide(0);
    EXPECT_EQ(std::u16string(text.text16()), c.text);
  }
  String unchanged(u"keep");
  EXPECT_FALSE(m_fs.formatFileSize(path("missing").get(), unchanged, 0));

  std::int64_t freeBytes = -1, total = -1;
  EXPECT_TRUE(m_fs.getFreeSpace(path("500.bin").get(), freeBytes, &total));
  EXPECT_GT(total, 0);
  IPtr<FNPath> nowhere = IPtr<FNPath>::adopt(new FNPath(u"/no-such-root/deeper/file", FPath::kFile));
  EXPECT_FALSE(m_fs.getFreeSpace(nowhere.get(), freeBytes, &total));
  // On failure the output is set to 0, so the earlier amount does not linger.
  EXPECT_EQ(freeBytes, 0);
  String volume;
  // The volume can be named for a file that does not exist yet.
  EXPECT_TRUE(m_fs.getVolumeName(path("not-yet").get(), volume));

  IPtr<FNPath> file = path("500.bin");
  ASSERT_TRUE(m_fs.setWritable(file.get(), false));
  struct stat info;
  ::stat((m_root + "/500.bin").c_str(), &info);
  // Looks at the mode bit instead of trying to write, because a privileged user could write
  // regardless.
  EXPECT_EQ(info.st_mode & S_IWUSR, 0u);
  ASSERT_TRUE(m_fs.setWritable(file.get(), true));

  IPtr<FNPath> wrongCase = path("500.BIN");
  // The path object takes the spelling found on disk; the file keeps its name.
  EXPECT_TRUE(m_fs.fixNameCase(wrongCase.get()));
  EXPECT_EQ(std::u16string(wrongCase->getName().text16()), u"500.bin");
}

TEST_F(FNFileSystemTest, TrashTakesATimeStampedNameOnACollision)
{
  const std::string trash = FNFileSystem::trashFolder();
  QDir(QString::fromStdString(trash)).removeRecursively(); // what an earlier run put there
  write("Take.wav", "first");
  ASSERT_TRUE(m_fs.moveToTrash(path("Take.wav").get()));
  EXPECT_FALSE(present("Take.wav"));
  // The trash keeps the item under "files" and a description under "info" with the original path,
  // which is what a restore needs.
  std::ifstream info(trash + "/info/Take.wav.trashinfo");
  std::string firstLine, pathLine;
  std::getline(info, firstLine);
  std::getline(info, pathLine);
  EXPECT_EQ(firstLine, "[Trash Info]");
  EXPECT_EQ(pathLine, "Path=" + m_root + "/Take.wav");

  write("Take.wav", "second");
  ASSERT_TRUE(m_fs.moveToTrash(path("Take.wav").get()));
  EXPECT_FALSE(present("Take.wav"));
  IPtr<FNPath> files = IPtr<FNPath>::adopt(
      new FNPath(std::u16string(trash.begin(), trash.end()).append(u"/files").c_str(), FPath::kFolder));
  CmArray found;
  found.setOwnership(CmContainer::kOwning);
  FNFileIterator iterator(files.get(), false, true);
  std::vector<std::u16string> names;
  while (FPath* entry = iterator.next())
    names.push_back(entry->getName().text16());
  ASSERT_EQ(names.size(), 2u);
  // A folder has no fixed listing order, so the stamped name is whichever is not the plain one.
  const std::u16string stamped = names[0] == u"Take.wav" ? names[1] : names[0];
  // The stamp goes between the name and the extension, so the file keeps its type.
  EXPECT_EQ(stamped.rfind(u"Take ", 0), 0u);
  EXPECT_EQ(stamped.substr(stamped.size() - 4), u".wav");
}

TEST_F(FNFileSystemTest, OneNameTrashedAgainAndAgainKeepsEveryItem)
{
  const std::string trash = FNFileSystem::trashFolder();
  QDir(QString::fromStdString(trash)).removeRecursively();
  // Quickly, so that most of them fall within one second and share a stamp.
  for (int round = 1; round <= 5; ++round) {
    write("Take.wav", "take " + std::to_string(round));
    ASSERT_TRUE(m_fs.moveToTrash(path("Take.wav").get())) << "round " << round;
    EXPECT_FALSE(present("Take.wav"));
  }
  QDir files(QString::fromStdString(trash + "/files"));
  // The contents are compared without regard to names or order. A lost item, or one that replaced
  // another, would show as a missing text.
  std::multiset<std::string> contents;
  for (const QString& name : files.entryList(QDir::Files)) {
    std::ifstream in(files.filePath(name).toStdString(), std::ios::binary);
    contents.insert({std::istreambuf_iterator<char>(in), {}});
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(trash) + "/info/" + name + ".trashinfo"))
        << name.toStdString();
  }
  EXPECT_EQ(contents, (std::multiset<std::string>{"take 1", "take 2", "take 3", "take 4", "take 5"}));
  // Nothing is left behind under a stamped name in the item's own folder.
  EXPECT_EQ(QDir(QString::fromStdString(m_root)).entryList(QDir::Files), QStringList());
}

TEST_F(FNFileSystemTest, ChangingTheTypeRenamesTheFile)
{
  write("song.txt", "x");
  const FFileType wave(u"Wave File", u"WAVE", u"wav", u"wav");
  IPtr<FNPath> file = path("song.txt");
  // The extension follows the type: "song.txt" becomes "song.wav".
  ASSERT_TRUE(m_fs.changeFileType(file.get(), wave));
  EXPECT_TRUE(present("song.wav"));
  EXPECT_FALSE(m_fs.changeFileType(path("absent.txt").get(), wave));
}

namespace {

// Removes the listeners named in m_remove when it is called.
class RemovingListener : public IFileSystemChangeListener
{
public:
  RemovingListener(ChangeListenerList& list, int& calls) : m_list(list), m_calls(calls) {}
  // Changes the list while the list is delivering to this very listener.
  void fileSystemChanged(const FileSystemChangeEvent&) override
  {
    ++m_calls;
    for (IFileSystemChangeListener* listener : m_remove)
      m_list.remove(listener);
  }
  ChangeListenerList& m_list;
  int& m_calls;
  std::vector<IFileSystemChangeListener*> m_remove;
};

} // namespace

TEST(ChangeListenerListTest, RemovalsDuringADeliveryTakeEffectAtItsEnd)
{
  ChangeListenerList list;
  int firstCalls = 0, secondCalls = 0;
  RemovingListener first(list, firstCalls);
  RemovingListener second(list, secondCalls);
  // The first listener removes itself and the one that is still waiting its turn.
  first.m_remove = {&first, &second};
  list.add(&first);
  list.add(&second);
  const FileSystemChangeEvent event{1, nullptr, nullptr, nullptr};
  EXPECT_EQ(list.deliver(event), 0);
  EXPECT_EQ(firstCalls, 1);
  // A listener removed before its turn is skipped in the running delivery, although its entry is
  // cleared from the list at the end.
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(list.count(), 0u);
  EXPECT_EQ(list.deliver(event), 0);
  EXPECT_EQ(firstCalls, 1);
}

TEST_F(FNFileSystemTest, DatesAndVolumes)
{
  write("dated.txt", "x");
  IPtr<CmTime> modified = IPtr<CmTime>::adopt(new CmTime);
  IPtr<CmTime> created = IPtr<CmTime>::adopt(new CmTime);
  IPtr<CmTime> now = IPtr<CmTime>::adopt(new CmTime);
  now->setNow();
  ASSERT_TRUE(m_fs.getDates(path("dated.txt").get(), modified.get(), created.get()));
  // The time of day of the change is now, in local time.
  const std::int64_t written = modified->hour() * 3600 + modified->minute() * 60 + modified->second();
  EXPECT_LE(std::abs(written - static_cast<std::int64_t>(now->seconds())) % 86395, 5) << written;
  // 86400 * 365 * 100 is 3153600000, which fits an unsigned 32-bit number but not a signed one;
  // hence the u. The seconds therefore count from a start more than a hundred years back.
  EXPECT_GT(modified->seconds(), 86400u * 365 * 100);
  // Leaves one second of room for rounding between the two dates.
  EXPECT_LE(created->seconds(), modified->seconds() + 1);
  EXPECT_FALSE(m_fs.getDates(path("missing").get(), modified.get(), created.get()));

  IPtr<FNPath> root = IPtr<FNPath>::adopt(new FNPath(u"/", FPath::kFolder));
  EXPECT_EQ(m_fs.getVolumeKind(root.get()), FNFileSystem::kVolumeHarddisk);
  IPtr<FNPath> volume = IPtr<FNPath>::adopt(m_fs.getVolumeRoot(path("dated.txt").get()));
  ASSERT_NE(volume.get(), nullptr);
  char text[FNPath::kNativeLimit];
  volume->getNativePath(text);
  // The volume root must be a leading part of the test folder. Its last character, the closing
  // slash, is cut off, so "/home/" is compared as "/home", but a lone "/" is kept.
  EXPECT_EQ(
      m_root.rfind(
          std::string(text).substr(0, std::string(text).size() > 1 ? std::string(text).size() - 1 : 1), 0),
      0u)
      << text;
  CmArray volumes;
  volumes.setOwnership(CmContainer::kOwning);
  // The result is a status and not a count: it is 0 while at least one volume is listed.
  EXPECT_EQ(m_fs.getVolumes(volumes, FNFileSystem::kVolumeHarddisk), 0);
  EXPECT_GE(volumes.count(), 1);

  struct Name
  {
    std::int32_t kind;
    const char16_t* text;
  };
  for (const Name& c : {Name{2, u"Harddisk"}, Name{4, u"Removable Drive"}, Name{8, u"Compact Disc"},
                        Name{32, u"Network Drive"}, Name{64, nullptr}, Name{0, nullptr}}) {
    const char16_t* name = m_fs.getVolumeKindName(c.kind);
    // A string can't be built from a null pointer, so a missing name is compared as the text
    // "(null)".
    EXPECT_EQ(name ? std::u16string(name) : u"(null)", c.text ? std::u16string(c.text) : u"(null)");
  }
}

namespace {

// An archive's file system that knows one file, "inside.txt", of 3 bytes.
class OneFileArchive : public FRemovableFileSystem
{
public:
  CmObject* clone() const override { return new OneFileArchive; }
  bool exists(FPath* path) override { return isInside(path); }
  std::int64_t getFileSize(FPath* path) override { return isInside(path) ? 3 : 0; }
  FStream* openRead(FPath* path, std::int32_t mode, std::int32_t*) override
  {
    // Notes the mode before returning null. The caller sees the same null in both cases, so this
    // list alone shows which requests reached the archive.
    m_modes.push_back(mode);
    return nullptr;
  }
  // Looks at the last name alone, so the folder part of the path plays no role.
  static bool isInside(FPath* path) { return std::u16string(path->getName().text16()) == u"inside.txt"; }
  std::vector<std::int32_t> m_modes;
};

} // namespace

TEST_F(FNFileSystemTest, PathsInsideArchivesGoToTheArchive)
{
  IPtr<OneFileArchive> archive = IPtr<OneFileArchive>::adopt(new OneFileArchive);
  ASSERT_TRUE(FArchiveManager::instance()->registerArchive(archive.get(), u"qbxsound", u"nativebox"));
  IPtr<FNPath> inside =
      IPtr<FNPath>::adopt(new FNPath(u"qbxsound://nativebox/folder/inside.txt", FPath::kFile));
  IPtr<FNPath> other =
      IPtr<FNPath>::adopt(new FNPath(u"qbxsound://nativebox/folder/other.txt", FPath::kFile));
  EXPECT_TRUE(m_fs.exists(inside.get()));
  EXPECT_FALSE(m_fs.exists(other.get()));
  EXPECT_EQ(m_fs.getFileSize(inside.get()), 3);
  EXPECT_EQ(m_fs.openRead(inside.get(), 2, nullptr), nullptr);
  EXPECT_EQ(m_fs.openRead(inside.get(), 5 | FFileStream::kUncachedFlag, nullptr), nullptr);
  // Mode 2 is refused before the archive is asked, and the uncached flag is stripped on the way,
  // so 5 is the one mode that arrives.
  EXPECT_EQ(archive->m_modes, (std::vector<std::int32_t>{5}));
  EXPECT_EQ(m_fs.getVolumeKind(inside.get()), FNFileSystem::kVolumeArchive);
  EXPECT_FALSE(m_fs.isWritable(inside.get()));
  std::int64_t freeBytes = -1;
  // Asking for free space inside an archive succeeds and reports 0.
  EXPECT_TRUE(m_fs.getFreeSpace(inside.get(), freeBytes, nullptr));
  EXPECT_EQ(freeBytes, 0);
  IPtr<FNPath> unknown = IPtr<FNPath>::adopt(new FNPath(u"qbxsound://nobox/inside.txt", FPath::kFile));
  EXPECT_FALSE(m_fs.exists(unknown.get()));
  FArchiveManager::releaseInstance(); // mounted archives stay until the manager goes
}

TEST_F(FNFileSystemTest, CopiesTheFolderStructureWithoutFiles)
{
  // Parents stand before their children, because mkdir makes a single level.
  for (const char* folder :
       {"tree", "tree/a", "tree/a/b", "tree/.hidden", "tree/.hidden/inner", "tree/Volumes"})
    ::mkdir((m_root + "/" + folder).c_str(), 0755);
  write("tree/a/file.txt", "x");
  ::symlink((m_root + "/tree/a").c_str(), (m_root + "/tree/link").c_str());
  ASSERT_TRUE(
      m_fs.copyFolderStructure(path("tree", FPath::kFolder).get(), path("copy", FPath::kFolder).get()));
  EXPECT_TRUE(present("copy/a/b"));
  EXPECT_TRUE(present("copy/Volumes"));
  EXPECT_FALSE(present("copy/a/file.txt"));
  // The link leads to a folder but is not copied as one.
  EXPECT_FALSE(present("copy/link"));
  // Hidden folders are made but not entered.
  EXPECT_TRUE(present("copy/.hidden"));
  EXPECT_FALSE(present("copy/.hidden/inner"));

  // A target inside the root is left out of the walk.
  ASSERT_TRUE(
      m_fs.copyFolderStructure(path("tree", FPath::kFolder).get(), path("tree/a/b", FPath::kFolder).get()));
  EXPECT_TRUE(present("tree/a/b/a"));
  // If the walk entered the target, it would find the folders it had just made and copy them into
  // themselves, one level deeper each time.
  EXPECT_FALSE(present("tree/a/b/a/b/a"));
}
