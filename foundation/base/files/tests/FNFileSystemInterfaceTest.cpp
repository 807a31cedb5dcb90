/*
 * Exercises the file system through its plug-in interface, where paths, streams and times travel
 * as FUnknown pointers and outcomes as result codes. The tests distinguish an argument of the
 * wrong class, which gives resultInvalidArgument, from a valid request that finds nothing, which
 * gives resultFalse. Real files are used, in a temporary folder that the fixture makes before a
 * test and removes after it.
 */
#include "foundation/base/files/FNFileSystemInterface.h"
#include "foundation/base/ClassFactory.h"
#include "foundation/base/IBStream.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/files/FNPath.h"
#include "foundation/base/objects/CmTime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Converts to the interface's argument type without adding a reference; the caller's IPtr has to
// keep the object alive during the call.
FUnknown* unknown(FObject* object)
{
  return object;
}

class FileSystemInterfaceTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/sonmira-fsi-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_root = pattern;
  }
  // remove_all deletes symbolic links themselves and does not go into their targets.
  void TearDown() override { fs::remove_all(m_root); }

  IPtr<FNPath> path(const fs::path& where, std::int16_t kind = FPath::kFile)
  {
    auto* result = new FNPath(kind);
    result->setNativePath(where.c_str());
    return IPtr<FNPath>::adopt(result);
  }

  IFileSystem& files = FNFileSystemInterface::instance();
  fs::path m_root;
};

TEST_F(FileSystemInterfaceTest, FactoryAnswersOneInterfaceForAllThreeIds)
{
  for (const FUID* id : {&IFileSystem::iid, &IFileSystem2::iid, &IFileSystem3::iid}) {
    FObject* made = ClassFactory::instance()->createInstanceById(*id);
    ASSERT_NE(made, nullptr);
    void* answer = nullptr;
    ASSERT_EQ(made->queryInterface(*id, &answer), resultOk);
    // The three ids lead to one and the same address. The cast matters, because the comparison is
    // with the interface part of the object and not with its start.
    EXPECT_EQ(answer, static_cast<IFileSystem3*>(&FNFileSystemInterface::instance()));
  }
  FObject* iterator = ClassFactory::instance()->createInstanceById(IFileIterator::iid);
  ASSERT_NE(iterator, nullptr);
  EXPECT_TRUE(iterator->isKindOf("IFileIteratorImpl"));
  iterator->release();
}

TEST_F(FileSystemInterfaceTest, ArgumentsAreCheckedAndResultsForwarded)
{
  // The temporary stream is closed at the end of the statement, so the content is on disk before
  // the first call.
  std::ofstream(m_root / "a.txt") << "abc";
  IPtr<FNPath> a = path(m_root / "a.txt");
  IPtr<FNPath> missing = path(m_root / "missing.txt");
  IPtr<CmTime> time = IPtr<CmTime>::adopt(new CmTime);

  bool found = false;
  EXPECT_EQ(files.exists(unknown(a.get()), &found), resultOk);
  EXPECT_TRUE(found);
  // The result pointer is optional: the code alone says that the file is missing.
  EXPECT_EQ(files.exists(unknown(missing.get()), nullptr), resultFalse);
  EXPECT_EQ(files.exists(nullptr, nullptr), resultInvalidArgument);
  EXPECT_EQ(files.exists(unknown(time.get()), nullptr), resultInvalidArgument);

  IBStream* stream = nullptr;
  ASSERT_EQ(files.openRead(unknown(a.get()), 0x35, &stream), resultOk);
  // Four zeroed characters for three bytes read, so the text stays terminated for the comparison.
  char text[4] = {};
  std::int32_t read = 0;
  stream->read(text, 3, &read);
  EXPECT_STREQ(text, "abc");
  EXPECT_EQ(files.closeStream(stream), resultOk);
  // A path is a valid object but no stream, so it is turned down as an argument.
  EXPECT_EQ(files.closeStream(unknown(a.get())), resultInvalidArgument);
  EXPECT_EQ(files.openRead(unknown(missing.get()), 0, &stream), resultFalse);

  // Starts at 99 so that the 0 reported for the plain, visible file must have come from the call.
  std::uint32_t bits = 99;
  EXPECT_EQ(files.getAttributes(unknown(missing.get()), &bits), resultFalse);
  EXPECT_EQ(files.getAttributes(unknown(a.get()), &bits), resultOk);
  EXPECT_EQ(bits, 0u);

  // A copy of the time, to show that a rejected date kind leaves the caller's object untouched.
  const CmTime before(*time);
  EXPECT_EQ(files.getFileDate(unknown(a.get()), 2, unknown(time.get())), resultInvalidArgument);
  EXPECT_TRUE(time->isEqual(&before));

  std::uint32_t serial = 0;
  EXPECT_EQ(files.getVolumeSerial(unknown(a.get()), &serial), resultOk);
  EXPECT_EQ(files.getVolumeSerial(unknown(time.get()), &serial), resultInvalidArgument);

  IPath2* fromText = nullptr;
  // A file URL is turned into a plain path, and %20 is decoded to a space.
  EXPECT_EQ(files.pathFromText(u"file:///tmp/a%20b.txt", &fromText), resultOk);
  char16_t buffer[IPath2::kBufferUnits] = {};
  fromText->getPath(buffer);
  EXPECT_EQ(std::u16string(buffer), u"/tmp/a b.txt");
  fromText->release();
}

TEST_F(FileSystemInterfaceTest, RemovingAFolderTakesItsContentsButNeverFollowsLinks)
{
  fs::create_directories(m_root / "tree" / "inner");
  std::ofstream(m_root / "tree" / "inner" / "f.txt") << "x";
  fs::create_directories(m_root / "kept");
  std::ofstream(m_root / "kept" / "precious.txt") << "x";
  // One link lies inside the tree and one stands alone; both lead to a folder whose file must
  // survive.
  fs::create_directory_symlink(m_root / "kept", m_root / "tree" / "link");
  fs::create_directory_symlink(m_root / "kept", m_root / "toplink");

  EXPECT_EQ(files.remove(unknown(path(m_root / "tree", FPath::kFolder).get())), resultOk);
  EXPECT_FALSE(fs::exists(m_root / "tree"));
  EXPECT_TRUE(fs::exists(m_root / "kept" / "precious.txt"));

  // A folder path that is a link: only the link goes.
  EXPECT_EQ(files.remove(unknown(path(m_root / "toplink", FPath::kFolder).get())), resultOk);
  // symlink_status looks at the link itself. A plain exists would follow it and also report false
  // for a link left dangling.
  EXPECT_FALSE(fs::exists(fs::symlink_status(m_root / "toplink")));
  EXPECT_TRUE(fs::exists(m_root / "kept" / "precious.txt"));

  // The root folder is refused.
  EXPECT_EQ(files.remove(unknown(path("/", FPath::kFolder).get())), resultFalse);
}

TEST_F(FileSystemInterfaceTest, IteratorCodes)
{
  std::ofstream(m_root / "one.txt") << "1";
  IFileIteratorImpl iterator;
  EXPECT_EQ(iterator.reset(), resultNotInitialized);
  EXPECT_EQ(iterator.next(), nullptr);
  // The temporary path is released by its IPtr at the end of this statement, so the iterator can't
  // rely on the caller to keep it.
  ASSERT_EQ(iterator.setFolder(unknown(path(m_root, FPath::kFolder).get()), 0), resultOk);
  IPtr<CmTime> notAPath = IPtr<CmTime>::adopt(new CmTime);
  // A failed setFolder leaves the earlier folder in place: the next call still finds one.txt.
  EXPECT_EQ(iterator.setFolder(unknown(notAPath.get()), 0), resultInvalidArgument);
  IPath2* entry = iterator.next();
  ASSERT_NE(entry, nullptr);
  char16_t name[IPath2::kBufferUnits] = {};
  entry->getName(name);
  EXPECT_EQ(std::u16string(name), u"one.txt");
  EXPECT_EQ(iterator.next(), nullptr);
  // After the end was reached, reset makes the same folder deliver its entries again.
  EXPECT_EQ(iterator.reset(), resultOk);
  EXPECT_NE(iterator.next(), nullptr);
}

TEST_F(FileSystemInterfaceTest, SelectionsWithoutASelectorChooseNothing)
{
  IPath2* chosen = nullptr;
  PathFileTypeRecord type{};
  // With no selector to ask, the result is the same as if the user had chosen nothing, and the
  // output pointer stays null.
  EXPECT_EQ(files.selectFile(0, u"Open", &type, &chosen), resultFalse);
  EXPECT_EQ(chosen, nullptr);
  EXPECT_EQ(files.selectFolder(0, u"Folder", nullptr, &chosen), resultFalse);
  FUnknown* list = nullptr;
  EXPECT_EQ(files.selectFiles(u"Open", &type, 1, 0, nullptr, 0, &list), resultFalse);
  EXPECT_EQ(list, nullptr);
}

} // namespace
