/*
 * Runs the shared copy, count and iterator code of FFileSystem against file systems held in
 * memory, so no disk is involved. MemoryFileSystem keeps file contents in a map: openWrite hands
 * out a memory stream and closeStream stores its bytes back, so a written file has its content
 * only after the close. RecordingReporter turns the progress calls into one string that a test can
 * compare as a whole. TreeFileSystem adds a folder listing over the same map for the counting
 * test.
 */
#include "foundation/base/files/FFileSystem.h"
#include "foundation/base/files/FFileIterator.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FPath.h"
#include "foundation/base/files/ProgressReporter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

std::u16string key(FPath* path)
{
  return path->fullPath().text16();
}

// Files as texts in a map; folders are the paths that end in "/".
class MemoryFileSystem : public FFileSystem
{
public:
  // The clone starts with an empty map; the files are not carried over.
  CmObject* clone() const override { return new MemoryFileSystem; }

  // Returns a copy of the content, so later changes to the map don't reach an open reader. The
  // stream is not entered in m_open, and closeStream therefore just releases it.
  FStream* openRead(FPath* path, std::int32_t, std::int32_t*) override
  {
    const auto found = m_files.find(key(path));
    if (found == m_files.end())
      return nullptr;
    auto* stream = new FMemoryStream;
    stream->writeRaw(found->second.data(), static_cast<std::int32_t>(found->second.size()));
    // Writing left the position behind the last byte; without the rewind the first read would
    // return nothing.
    stream->rewind();
    return stream;
  }
  FStream* openWrite(FPath* path, std::int32_t, std::int32_t*) override
  {
    if (m_refuseWrites)
      return nullptr;
    // The destination exists, empty, from the moment it is opened. A copy that is given up must
    // therefore remove it again.
    m_files[key(path)].clear();
    auto* stream = new FMemoryStream;
    m_open[stream] = key(path);
    return stream;
  }
  // Commits a stream that openWrite handed out: its bytes go into the map under the remembered
  // key. The bytes are copied out before the release, which may free the memory they lie in.
  bool closeStream(FStream* stream) override
  {
    const auto open = m_open.find(stream);
    if (open != m_open.end()) {
      auto* memory = static_cast<FMemoryStream*>(stream);
      const std::string data(static_cast<const char*>(memory->getData()),
                             static_cast<std::size_t>(memory->getSize()));
      // With the default limit of npos the comparison is false and the whole data is stored; a
      // limit of 10 would store the first 10 of 25 bytes.
      m_files[open->second] = m_writeLimit < data.size() ? data.substr(0, m_writeLimit) : data;
      m_open.erase(open);
    }
    stream->release();
    return true;
  }
  bool exists(FPath* path) override { return m_files.count(key(path)) > 0; }
  bool removeFile(FPath* path) override { return m_files.erase(key(path)) > 0; }
  std::int64_t getFileSize(FPath* path) override
  {
    const auto found = m_files.find(key(path));
    return found == m_files.end() ? 0 : static_cast<std::int64_t>(found->second.size());
  }

  std::map<std::u16string, std::string> m_files;
  // Streams opened for writing and not yet closed, with the key each will be stored under. An
  // empty map means that no writer was left open.
  std::map<FStream*, std::u16string> m_open;
  bool m_refuseWrites = false;
  std::size_t m_writeLimit = std::string::npos;
};

// Records every call; cancels after a number of positions.
class RecordingReporter : public ProgressReporter
{
public:
  // Counts the poll before comparing: with m_cancelAfter at 2 the first poll gives 1 and answers
  // no, the second gives 2 and answers yes.
  bool isCancelled() override { return ++m_polls >= m_cancelAfter; }
  void begin() override { m_calls += "begin "; }
  void end() override { m_calls += "end "; }
  void setText(const char16_t* text) override { m_text = text; }
  void setCancelFlag(std::uint8_t* flag) override
  {
    m_flag = flag;
    m_calls += flag ? "flag " : "noflag ";
  }
  std::uint8_t* getCancelFlag() override { return m_flag; }
  void setMinimum(std::int32_t minimum) override { m_calls += "min" + std::to_string(minimum) + " "; }
  void setMaximum(std::int32_t maximum) override { m_calls += "max" + std::to_string(maximum) + " "; }
  void setPosition(std::int32_t position) override { m_calls += "pos" + std::to_string(position) + " "; }
  std::int32_t getScale() override { return 1024; }

  std::string m_calls;
  std::u16string m_text;
  std::uint8_t* m_flag = nullptr;
  std::int32_t m_polls = 0;
  std::int32_t m_cancelAfter = 1000;
};

IPtr<FPath> path(const char16_t* text)
{
  return IPtr<FPath>::adopt(new FPath(text, 0));
}

} // namespace

TEST(FFileSystemTest, CopiesInChunksWithProgressAndNeverOverwrites)
{
  IPtr<MemoryFileSystem> fs = IPtr<MemoryFileSystem>::adopt(new MemoryFileSystem);
  fs->m_files[u"/a/source.wav"] = std::string(150000, 's');
  fs->m_files[u"/a/taken.wav"] = "old";
  IPtr<FPath> source = path(u"/a/source.wav");
  IPtr<FPath> target = path(u"/a/copy.wav");
  IPtr<FPath> taken = path(u"/a/taken.wav");
  RecordingReporter reporter;

  EXPECT_EQ(fs->copy(source.get(), target.get(), &reporter, nullptr), target.get());
  EXPECT_EQ(fs->m_files[u"/a/copy.wav"], fs->m_files[u"/a/source.wav"]);
  // Positions are in units of getScale, 1024 bytes: 150000 / 1024 gives a maximum of 146, and
  // steps of 65536 bytes give 64 and 128 before the rest. The last position is reported twice, and
  // the cancel flag is taken out before the end.
  EXPECT_EQ(reporter.m_calls, "flag begin min0 max146 pos0 pos64 pos128 pos146 pos146 noflag end ");
  EXPECT_EQ(reporter.m_text, u"Copying File: source.wav");

  // Without permission to overwrite, an existing target makes the copy fail and keeps its old
  // content. copyFileAcross below is told to overwrite and replaces it.
  EXPECT_EQ(fs->copy(source.get(), taken.get(), nullptr, nullptr), nullptr);
  EXPECT_EQ(fs->m_files[u"/a/taken.wav"], "old");
  EXPECT_NE(FFileSystem::copyFileAcross(*fs, source.get(), *fs, taken.get(), nullptr, true, nullptr),
            nullptr);
  EXPECT_EQ(fs->m_files[u"/a/taken.wav"].size(), 150000u);
  // The temporary path lives until the end of the full expression, so the raw pointer stays valid
  // during the call.
  EXPECT_EQ(fs->copy(path(u"/a/missing").get(), target.get(), nullptr, nullptr), nullptr);
}

TEST(FFileSystemTest, AnEmptySourceIsCopiedWithoutProgress)
{
  IPtr<MemoryFileSystem> fs = IPtr<MemoryFileSystem>::adopt(new MemoryFileSystem);
  fs->m_files[u"/empty"] = "";
  RecordingReporter reporter;
  EXPECT_NE(fs->copy(path(u"/empty").get(), path(u"/copy").get(), &reporter, nullptr), nullptr);
  // The reporter is not even told to begin, yet the destination entry is made.
  EXPECT_EQ(reporter.m_calls, "");
  EXPECT_TRUE(fs->m_files.count(u"/copy"));
}

TEST(FFileSystemTest, ACancelledOrShortCopyLeavesNoDestination)
{
  IPtr<MemoryFileSystem> fs = IPtr<MemoryFileSystem>::adopt(new MemoryFileSystem);
  fs->m_files[u"/source"] = std::string(200000, 'x');
  RecordingReporter reporter;
  // 200000 bytes need more than one 65536-byte step, so the second poll comes before the copy is
  // complete.
  reporter.m_cancelAfter = 2;
  std::uint8_t callersFlag = 0;
  // A flag that is already installed must be left alone, so the copy may not put its own in place.
  reporter.m_flag = &callersFlag;
  EXPECT_EQ(fs->copy(path(u"/source").get(), path(u"/copy").get(), &reporter, nullptr), nullptr);
  EXPECT_FALSE(fs->m_files.count(u"/copy"));
  // The caller's own flag stays installed.
  EXPECT_EQ(reporter.m_flag, &callersFlag);
  // The search text is also part of "noflag", so one check covers both installing and removing.
  EXPECT_EQ(reporter.m_calls.find("flag"), std::string::npos);

  fs->m_refuseWrites = true;
  EXPECT_EQ(fs->copy(path(u"/source").get(), path(u"/copy").get(), nullptr, nullptr), nullptr);
  // Also covers the cancelled copy above: had its writer not been closed, its entry would still be
  // here.
  EXPECT_TRUE(fs->m_open.empty());
}

namespace {

// A folder tree given as a map from folder text to its entries.
class TreeIterator : public FFileIterator
{
public:
  explicit TreeIterator(std::vector<IPtr<FPath>> entries) : m_entries(std::move(entries)) {}
  // The pointer is borrowed; the iterator's own entry list keeps the path alive.
  FPath* peekNext() override { return m_position < m_entries.size() ? m_entries[m_position].get() : nullptr; }
  FPath* next() override
  {
    FPath* entry = peekNext();
    if (entry)
      ++m_position;
    return entry;
  }
  void reset() override { m_position = 0; }

private:
  std::vector<IPtr<FPath>> m_entries;
  std::size_t m_position = 0;
};

class TreeFileSystem : public MemoryFileSystem
{
public:
  // Lists the direct children of a folder. For "/r" the prefix is "/r/": "/r/sub" matches, while
  // "/r/sub/c" has a further slash behind the prefix and is skipped.
  FFileIterator* newIterator(FPath* folder, bool) override
  {
    std::vector<IPtr<FPath>> entries;
    const std::u16string prefix = key(folder) + u"/";
    for (const auto& [name, data] : m_files) {
      if (name.rfind(prefix, 0) != 0 || name.find(u'/', prefix.size()) != std::u16string::npos)
        continue;
      // The content "dir" marks an entry as a folder, kind 1; other content makes it a file, kind
      // 0.
      entries.push_back(IPtr<FPath>::adopt(new FPath(name.c_str(), data == "dir" ? 1 : 0)));
    }
    return new TreeIterator(std::move(entries));
  }
};

} // namespace

TEST(FFileSystemTest, CountsFilesAndFolders)
{
  IPtr<TreeFileSystem> fs = IPtr<TreeFileSystem>::adopt(new TreeFileSystem);
  fs->m_files = {{u"/r/a", "12"}, {u"/r/b", "345"}, {u"/r/sub", "dir"}, {u"/r/sub/c", "6789"}};
  IPtr<FPath> root = IPtr<FPath>::adopt(new FPath(u"/r", 1));
  struct Case
  {
    bool folders;
    bool recursive;
    std::int32_t count;
    std::int64_t size;
  };
  // Directly in the root lie two files of 2 and 3 bytes and one folder; recursion adds a file of 4
  // bytes. Folders can raise the count but not the size, so 4 entries come to 9 bytes.
  for (const Case& c :
       {Case{false, false, 2, 5}, Case{true, false, 3, 5}, Case{true, true, 4, 9}, Case{false, true, 3, 9}}) {
    // Starts at 100 to show that countFiles adds to the caller's value and does not replace it.
    std::int64_t size = 100;
    EXPECT_EQ(fs->countFiles(root.get(), c.folders, c.recursive, &size), c.count);
    EXPECT_EQ(size, 100 + c.size);
  }
}

TEST(FFileSystemTest, IteratorClonesAreIndependent)
{
  IPtr<FPath> folder = IPtr<FPath>::adopt(new FPath(u"/r", 1));
  auto* iterator = new FFileIterator(folder.get());
  auto* copy = static_cast<FFileIterator*>(iterator->clone());
  EXPECT_EQ(copy->folder(), folder.get());
  iterator->release();
  EXPECT_EQ(copy->folder(), folder.get());
  copy->release();
  // Both iterators held a reference of their own and gave it back, which leaves the one in this
  // test.
  EXPECT_EQ(folder->refCount(), 1);
}
