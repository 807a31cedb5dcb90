#include "foundation/base/filesystem/ChangeEvents.h"
#include "foundation/base/filesystem/NativeFilesystem.h"
#include "foundation/base/filesystem/NativeMonitor.h"
#include "foundation/base/filesystem/tests/FsTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <vector>

using FS::Change;
using FS::ChangeKind;
namespace Flag = FS::Detail::EventFlag;

namespace {

// Collects what a monitor delivers; safe to read from the test thread.
class Recorder : public FS::IChangeListener
{
public:
  void onChanges(const FS::ChangeBatch& batch) override
  {
    std::lock_guard<std::mutex> guard(m_lock);
    ++m_batches;
    for (const Change& change : batch.changes.items())
      m_changes.push_back(change);
  }

  // The old path takes part in the comparison even when left out, so a rename is found only if its
  // former path is given.
  bool has(ChangeKind kind, const Zodu::Path& path, const Zodu::Path& oldPath = {}) const
  {
    std::lock_guard<std::mutex> guard(m_lock);
    for (const Change& change : m_changes)
      if (change == Change{kind, path, oldPath})
        return true;
    return false;
  }
  int batches() const
  {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_batches;
  }
  std::string dump() const
  {
    std::lock_guard<std::mutex> guard(m_lock);
    std::string text;
    for (const Change& change : m_changes)
      text += std::to_string(int(change.kind)) + " " + change.path.string().stdString() + " " +
              change.oldPath.string().stdString() + "\n";
    return text;
  }

private:
  // Mutable because the const readers must lock it too.
  mutable std::mutex m_lock;
  int m_batches = 0;
  std::vector<Change> m_changes;
};

// Repeated paths are passed on as they are; the counting test needs that.
FS::Detail::IMonitorImpl::Paths PathsOf(std::initializer_list<Zodu::Path> paths)
{
  FS::Detail::IMonitorImpl::Paths list;
  for (const Zodu::Path& path : paths)
    list.add(path);
  return list;
}

// A monitor already at work on a new folder. The listener is added before the path so that it
// cannot miss the first changes, and the constructor waits because watching does not start within
// addPaths itself.
struct WatchedFolder
{
  Zodu::Path folder;
  FS::Detail::NativeMonitor monitor;
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();

  explicit WatchedFolder(const char* name) : folder(NewTestFolder(name))
  {
    monitor.addListener(recorder);
    monitor.addPaths(PathsOf({folder}));
    EXPECT_TRUE(WaitFor([&] { return monitor.isWatching(); }));
  }
};

} // namespace

TEST(ChangeEventsTest, FlagsBecomeKinds)
{
  const Zodu::Path here("/there/now"), gone("/gone"), other("/other");
  // Only "/there/now" exists. Created and removed flags may arrive merged in one event without
  // their order, so this check decides between added and removed.
  auto exists = [&](const Zodu::Path& path) { return path == here; };
  struct Case
  {
    const char* what;
    std::vector<FS::Detail::RawEvent> events;
    std::vector<Change> changes;
  } cases[] = {
      {"created, exists", {{here, Flag::created, 1}}, {{ChangeKind::added, here, {}}}},
      {"created and removed, gone",
       {{gone, Flag::created | Flag::removed, 1}},
       {{ChangeKind::removed, gone, {}}}},
      {"created and removed, back again",
       {{here, Flag::created | Flag::removed, 1}},
       {{ChangeKind::added, here, {}}}},
      {"modified", {{here, Flag::modified, 1}}, {{ChangeKind::modified, here, {}}}},
      {"attributes", {{here, Flag::extendedAttributes, 1}}, {{ChangeKind::modified, here, {}}}},
      {"metadata wins over created",
       {{here, Flag::created | Flag::inodeMetadata, 1}},
       {{ChangeKind::modified, here, {}}}},
      {"no known flag", {{here, 0, 1}}, {{ChangeKind::other, here, {}}}},
      {"rename pair",
       {{gone, Flag::renamed, 5}, {here, Flag::renamed, 6}},
       {{ChangeKind::renamed, here, gone}}},
      {"created then renamed",
       {{gone, Flag::created | Flag::renamed, 5}, {here, Flag::renamed, 6}},
       {{ChangeKind::added, here, {}}}},
      {"ids apart do not pair",
       {{gone, Flag::renamed, 5}, {here, Flag::renamed, 7}},
       {{ChangeKind::removed, gone, {}}, {ChangeKind::added, here, {}}}},
      {"partner modified does not pair",
       {{gone, Flag::renamed, 5}, {here, Flag::renamed | Flag::modified, 6}},
       {{ChangeKind::removed, gone, {}}, {ChangeKind::modified, here, {}}}},
      {"lone rename", {{other, Flag::renamed, 1}}, {{ChangeKind::removed, other, {}}}},
  };
  for (const Case& c : cases) {
    Structures::ArrayList<Change> changes;
    // Two rename events form a pair when their ids are adjacent: 5 and 6 give one rename, while 5
    // and 7 are judged separately as a removal and an addition. If the first was also created, the
    // pair becomes a plain addition at the new path.
    FS::Detail::CollectChanges(c.events, exists, changes);
    EXPECT_EQ(changes.items(), c.changes) << c.what;
  }
}

TEST(NativeMonitorTest, PathsAreCounted)
{
  Zodu::Path a = NewTestFolder("counted-a"), b = NewTestFolder("counted-b");
  FS::Detail::NativeMonitor monitor;
  EXPECT_TRUE(monitor.addPaths(PathsOf({a, a, b})));
  // "a" was added twice, so one removal leaves it watched with a count of 1. The path that was
  // never added does not make the call fail.
  EXPECT_TRUE(monitor.removePaths(PathsOf({a, Zodu::Path("/not/watched")})));
  using Watched = std::vector<std::pair<Zodu::Path, std::uint32_t>>;
  EXPECT_EQ(monitor.watchedPaths(), (Watched{{a, 1}, {b, 1}}));
  EXPECT_TRUE(monitor.removePaths(PathsOf({a, b})));
  EXPECT_TRUE(monitor.watchedPaths().empty());
}

TEST(NativeMonitorTest, ReportsChangesBelowTheWatchedFolder)
{
  WatchedFolder watched("monitored");
  Zodu::Path folder = watched.folder;
  auto& native = FS::NativeFilesystem::instance();
  WriteTextFile(folder.join("existing"), "x");
  // Waits for the creation to be delivered before the file is renamed. Seen together, the two
  // could be merged into an addition at the new name, and the rename expected below would never
  // come.
  ASSERT_TRUE(WaitFor([&] { return watched.recorder->batches() > 0; }));

  ASSERT_TRUE(native.createFile(folder.join("new")));
  ASSERT_TRUE(native.move(folder.join("existing"), folder.join("renamed")));
  ASSERT_TRUE(native.createDirectory(folder.join("sub"), false));
  ASSERT_TRUE(native.createFile(folder.join("sub/inside")));
  // The changes may be spread over several batches, so all three are awaited together. "sub" was
  // made after watching began, which shows that new folders are covered as well.
  EXPECT_TRUE(WaitFor([&] {
    return watched.recorder->has(ChangeKind::added, folder.join("new")) &&
           watched.recorder->has(ChangeKind::renamed, folder.join("renamed"), folder.join("existing")) &&
           watched.recorder->has(ChangeKind::added, folder.join("sub/inside"));
  })) << watched.recorder->dump();

  WriteTextFile(folder.join("sub/inside"), "more");
  ASSERT_TRUE(native.remove(folder.join("new"), false));
  EXPECT_TRUE(WaitFor([&] {
    return watched.recorder->has(ChangeKind::modified, folder.join("sub/inside")) &&
           watched.recorder->has(ChangeKind::removed, folder.join("new"));
  })) << watched.recorder->dump();
}

TEST(NativeMonitorTest, ListenerRegisteredTwiceIsCalledOnce)
{
  WatchedFolder watched("twice");
  auto second = std::make_shared<Recorder>();
  // The constructor of WatchedFolder has already added this recorder. Were it called twice for a
  // batch, its count would run ahead of the second recorder's.
  watched.monitor.addListener(watched.recorder);
  watched.monitor.addListener(second);
  WriteTextFile(watched.folder.join("f"), "x");
  ASSERT_TRUE(WaitFor([&] { return watched.recorder->batches() > 0 && second->batches() > 0; }));
  EXPECT_EQ(watched.recorder->batches(), second->batches());
  watched.monitor.removeListener(second);
}

TEST(NativeMonitorTest, ListenerMayCallTheMonitorBack)
{
  WatchedFolder watched("reentrant");
  Zodu::Path more = NewTestFolder("reentrant-more");
  bool calledBack = false;
  std::mutex lock;
  auto listener = std::make_shared<FS::GenericChangeListener<>>([&](const FS::ChangeBatch&) {
    // Adds a path, and removes itself, while its own delivery runs.
    watched.monitor.addPaths(PathsOf({more}));
    watched.monitor.removeListener(nullptr);
    std::lock_guard<std::mutex> guard(lock);
    calledBack = true;
  });
  watched.monitor.addListener(listener);
  WriteTextFile(watched.folder.join("f"), "x");
  // The callback runs on another thread, so the flag is read under the same lock that guards its
  // writing.
  EXPECT_TRUE(WaitFor([&] {
    std::lock_guard<std::mutex> guard(lock);
    return calledBack;
  }));
  // The callback refers to locals that are destroyed before the monitor in "watched", so the
  // listener has to be taken off first.
  watched.monitor.removeListener(listener);
  // The watched folder and the added one. Further deliveries would raise the count of the second
  // path without listing it again.
  EXPECT_EQ(watched.monitor.watchedPaths().size(), 2u);
}

TEST(NativeMonitorTest, ProcessWideMonitorComesAndGoes)
{
  auto& native = FS::NativeFilesystem::instance();
  // A weak pointer does not keep the monitor alive, so its expiry after stopMonitor proves that
  // the file system held the last reference. The next request then creates a new monitor.
  std::weak_ptr<FS::Detail::IMonitorImpl> first = native.monitor();
  EXPECT_FALSE(first.expired());
  EXPECT_EQ(native.monitor().lock(), first.lock());
  native.stopMonitor();
  EXPECT_TRUE(first.expired());
  std::weak_ptr<FS::Detail::IMonitorImpl> second = native.monitor();
  EXPECT_FALSE(second.expired());
  native.stopMonitor();
}

// Stopping keeps the path list and the listeners. Adding a path starts the watch again for all of
// them, so a file in the first folder is reported just like one in the new folder.
TEST(NativeMonitorTest, StoppedMonitorWatchesAgainWhenThePathsChange)
{
  WatchedFolder watched("restart");
  watched.monitor.stop();
  EXPECT_TRUE(WaitFor([&] { return !watched.monitor.isWatching(); }));
  Zodu::Path other = NewTestFolder("restart-other");
  watched.monitor.addPaths(PathsOf({other}));
  ASSERT_TRUE(WaitFor([&] { return watched.monitor.isWatching(); }));
  FS::NativeFilesystem::instance().createFile(other.join("seen"));
  FS::NativeFilesystem::instance().createFile(watched.folder.join("seen"));
  EXPECT_TRUE(WaitFor([&] {
    return watched.recorder->has(ChangeKind::added, other.join("seen")) &&
           watched.recorder->has(ChangeKind::added, watched.folder.join("seen"));
  })) << watched.recorder->dump();
}
