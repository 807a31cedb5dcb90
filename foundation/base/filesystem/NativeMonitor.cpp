/*
 * Turns inotify events into batches of changes on a thread of its own. Callers edit the counted
 * paths and the listeners under the process-wide lock. When the set of paths changes, it is handed
 * over as a request under a second lock, and an eventfd wakes the thread. The thread rebuilds its
 * watches, one per folder, gathers raw events in a pending list and, once the latency has passed,
 * sends them through CollectChanges to the listeners. While the thread runs, watches and pending
 * events are touched by it alone and need no lock.
 */
#include "foundation/base/filesystem/NativeMonitor.h"

#include "foundation/base/filesystem/ChangeEvents.h"
#include "foundation/base/filesystem/DirectoryIterator.h"

#include <cerrno>
#include <map>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FS::Detail {

namespace {

// Guards the paths and listeners of every monitor. Never destroyed: the
// last monitor may go at process exit, after other statics.
std::mutex& monitorLock()
{
  static std::mutex* lock = new std::mutex;
  return *lock;
}

// Orders listeners by address, so the same object added twice is held once. std::less gives a
// total order even for unrelated pointers, which a plain < does not promise.
struct ListenerLess
{
  bool operator()(const std::shared_ptr<IChangeListener>& a, const std::shared_ptr<IChangeListener>& b) const
  {
    return std::less<IChangeListener*>()(a.get(), b.get());
  }
};

// IN_EXCL_UNLINK ends the events for a file once it is unlinked from its folder, even if a process
// still holds it open and writes to it.
constexpr std::uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM |
                                     IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_EXCL_UNLINK;

// lstat looks at the item itself, so a symbolic link whose target is missing still counts as
// existing.
bool pathExists(const Zodu::Path& path)
{
  struct stat status;
  return ::lstat(path.c_str(), &status) == 0;
}

// The slash test keeps siblings apart: /a/b/c is under /a/b, but /a/bc is not. A folder is not
// under itself.
bool isUnder(const std::string& path, const std::string& folder)
{
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '/';
}

} // namespace

// Shared by the monitor and its thread through a shared_ptr. The paths and listeners belong to the
// process-wide lock, the request fields to m_control, and the rest to the thread. Where both locks
// are needed, the process-wide one is taken first; the thread never takes it while holding
// m_control.
class NativeMonitor::State
{
public:
  State()
  {
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    m_forwarder =
        std::make_shared<GenericChangeListener<>>([this](const ChangeBatch& batch) { forward(batch); });
  }

  ~State()
  {
    closeStream();
    if (m_wake >= 0)
      ::close(m_wake);
  }

  // Under the process-wide lock.
  Structures::TreeMap<Zodu::Path, std::uint32_t> paths;
  Structures::TreeSet<std::shared_ptr<IChangeListener>, ListenerLess> listeners;

  // Asks the thread to watch exactly these paths (none: stop watching).
  void request(std::vector<Zodu::Path> paths)
  {
    {
      // A request replaces one the thread has not taken yet; just the newest set matters. The lock
      // is released before the wake, so the thread does not wake into a held lock.
      std::lock_guard<std::mutex> guard(m_control);
      m_wanted = std::move(paths);
      m_restartPending = true;
    }
    wake();
  }

  void quit()
  {
    {
      std::lock_guard<std::mutex> guard(m_control);
      m_quit = true;
    }
    wake();
  }

  bool isWatching() const
  {
    // While a restart is pending, m_watching still describes the previous set, so both flags are
    // needed.
    std::lock_guard<std::mutex> guard(m_control);
    return !m_restartPending && m_watching;
  }

  // The body of the monitor's thread.
  void run();

private:
  // inotify reports a descriptor and a bare name; this is what turns them back into a full path. A
  // root is a requested path, as opposed to a folder found below one.
  struct Watch
  {
    Zodu::Path path;
    bool isRoot;
  };

  void wake()
  {
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(m_wake, &one, sizeof one);
  }

  void forward(const ChangeBatch& batch)
  {
    // The copies keep each listener alive for the whole call. A listener removed after the copy
    // was made can therefore still receive this batch.
    std::vector<std::shared_ptr<IChangeListener>> targets;
    {
      std::lock_guard<std::mutex> guard(monitorLock());
      targets.assign(listeners.items().begin(), listeners.items().end());
    }
    for (const auto& listener : targets)
      listener->onChanges(batch);
  }

  void openStream(const std::vector<Zodu::Path>& roots);
  void closeStream();
  void watchTree(const Zodu::Path& path, bool isRoot, bool reportContents);
  void readEvents();
  void addEvent(const Zodu::Path& path, std::uint32_t flags, std::uint32_t cookie);
  void renameWatches(const Zodu::Path& from, const Zodu::Path& to);
  void deliver();

  mutable std::mutex m_control;
  std::vector<Zodu::Path> m_wanted;
  bool m_restartPending = false;
  bool m_watching = false;
  bool m_quit = false;
  int m_wake = -1;

  // Owned by the thread.
  std::shared_ptr<GenericChangeListener<>> m_forwarder;
  int m_inotify = -1;
  std::vector<Zodu::Path> m_roots;
  std::map<int, Watch> m_watches;
  std::vector<RawEvent> m_pending;
  std::uint32_t m_lastCookie = 0;
  // Fresh ids are odd (1, 3, 5); the even one after each is kept for the second half of a move.
  std::uint64_t m_nextId = 1;
  std::chrono::steady_clock::time_point m_firstPending;
};

void NativeMonitor::State::run()
{
  for (;;) {
    int timeout = -1;
    if (!m_pending.empty()) {
      // The wait runs from the first pending event, so steady activity cannot put off delivery.
      // With a first event at 0 ms and a second at 400 ms, poll waits 600 ms more. Rounding up
      // avoids spinning with a timeout of zero during the last fraction of a millisecond.
      auto left = m_firstPending + kLatency - std::chrono::steady_clock::now();
      timeout = int(std::max<std::int64_t>(0, std::chrono::ceil<std::chrono::milliseconds>(left).count()));
    }
    pollfd fds[2] = {{m_wake, POLLIN, 0}, {m_inotify, POLLIN, 0}};
    int ready = ::poll(fds, m_inotify >= 0 ? 2 : 1, timeout);
    if (ready < 0 && errno != EINTR)
      break;
    if (ready > 0 && (fds[0].revents & POLLIN)) {
      std::uint64_t count;
      // Reading resets the eventfd's counter, so several wakes collapse into one; left unread, it
      // would make every poll return at once.
      [[maybe_unused]] ssize_t got = ::read(m_wake, &count, sizeof count);
      std::vector<Zodu::Path> wanted;
      bool restart = false;
      {
        std::lock_guard<std::mutex> guard(m_control);
        // Events still pending are dropped here; the destructor has already removed the listeners
        // by then.
        if (m_quit)
          break;
        if (m_restartPending) {
          // Copied, not moved: m_wanted is compared with this copy once the watches stand, to tell
          // whether a newer request came in.
          wanted = m_wanted;
          restart = true;
        }
      }
      if (restart) {
        if (m_inotify >= 0)
          readEvents(); // what the old watches saw still counts
        closeStream();
        openStream(wanted);
        std::lock_guard<std::mutex> guard(m_control);
        // A newer request may have come meanwhile; it wakes us again.
        if (m_wanted == wanted) {
          m_restartPending = false;
          m_watching = m_inotify >= 0;
        }
      }
    }
    if (m_inotify >= 0 && ready > 0 && (fds[1].revents & POLLIN))
      readEvents();
    if (!m_pending.empty() && std::chrono::steady_clock::now() >= m_firstPending + kLatency)
      deliver();
  }
  closeStream();
}

void NativeMonitor::State::openStream(const std::vector<Zodu::Path>& roots)
{
  m_roots = roots;
  if (roots.empty())
    return;
  // Non-blocking, because readEvents reads until nothing is left and would otherwise hang on the
  // last read.
  m_inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (m_inotify < 0)
    return; // no events then; nothing to report to
  for (const Zodu::Path& root : roots)
    watchTree(root, true, false);
}

// Can be called repeatedly, as the descriptor is reset to -1. Events already pending are kept and
// are still delivered when due.
void NativeMonitor::State::closeStream()
{
  if (m_inotify >= 0)
    ::close(m_inotify);
  m_inotify = -1;
  m_watches.clear();
}

void NativeMonitor::State::watchTree(const Zodu::Path& path, bool isRoot, bool reportContents)
{
  // The watch comes before the listing: an item created in between is seen by at least one of
  // them, and if both see it, addEvent merges the two within a batch. A root may be a symbolic
  // link and is followed; links below it are not.
  int watch = ::inotify_add_watch(m_inotify, path.c_str(), kWatchMask | (isRoot ? 0 : IN_DONT_FOLLOW));
  if (watch < 0)
    return; // gone already, or not ours to read
  // inotify answers the same descriptor for a folder it already watches. The newer path replaces
  // the old one, but a root must stay a root, or its own removal would no longer be reported.
  auto found = m_watches.find(watch);
  bool wasRoot = found != m_watches.end() && found->second.isRoot;
  m_watches[watch] = Watch{path, isRoot || wasRoot};
  // inotify sees one folder per watch: every folder below gets its own.
  DirectoryIterator end;
  for (DirectoryIterator entry(path, IterationOption::none); entry != end; ++entry) {
    // Items that arrived before the watch did are announced here.
    if (reportContents)
      addEvent(entry->path, EventFlag::created, 0);
    if (entry->type == FileType::directory)
      watchTree(entry->path, false, reportContents);
  }
}

// A watch follows the folder, not its name, so after a move the stored paths are rewritten. Moving
// /a/x to /a/y turns /a/x/sub into /a/y/sub and leaves /a/xy alone.
void NativeMonitor::State::renameWatches(const Zodu::Path& from, const Zodu::Path& to)
{
  const std::string& old = from.string().stdString();
  for (auto& [watch, entry] : m_watches) {
    const std::string& path = entry.path.string().stdString();
    if (path == old)
      entry.path = to;
    else if (isUnder(path, old))
      entry.path = Zodu::Path(to.string().stdString() + path.substr(old.size()));
  }
}

void NativeMonitor::State::addEvent(const Zodu::Path& path, std::uint32_t flags, std::uint32_t cookie)
{
  if (m_pending.empty())
    m_firstPending = std::chrono::steady_clock::now();
  // Like the system's own coalescing: one event per item and batch, with
  // the flags of everything that happened to it. Renames stay apart, as
  // their halves pair by id.
  if (!(flags & EventFlag::renamed)) {
    for (RawEvent& earlier : m_pending)
      if (earlier.path == path && !(earlier.flags & EventFlag::renamed)) {
        earlier.flags |= flags;
        return;
      }
  }
  // If the first half of a move took id 5, m_nextId is 7; the second half then gets 6, and the
  // next fresh id is 9. The halves pair just when they are adjacent in the same batch.
  std::uint64_t id = m_nextId;
  m_nextId += 2;
  // The second half of a move continues the first one's id.
  if (cookie != 0 && cookie == m_lastCookie && !m_pending.empty() &&
      (m_pending.back().flags & EventFlag::renamed))
    id = m_pending.back().id + 1;
  m_lastCookie = cookie;
  m_pending.push_back(RawEvent{path, flags, id});
}

void NativeMonitor::State::readEvents()
{
  alignas(inotify_event) char buffer[64 * 1024];
  for (;;) {
    ssize_t length = ::read(m_inotify, buffer, sizeof buffer);
    if (length <= 0)
      return;
    for (char* next = buffer; next < buffer + length;) {
      auto* event = reinterpret_cast<inotify_event*>(next);
      next += sizeof(inotify_event) + event->len;
      // Must come before the lookup, since an overflow event belongs to no watch and would be
      // skipped there.
      if (event->mask & IN_Q_OVERFLOW) {
        for (const Zodu::Path& root : m_roots)
          addEvent(root, 0, 0); // too much happened: "something changed"
        continue;
      }
      auto found = m_watches.find(event->wd);
      if (found == m_watches.end())
        continue;
      // The kernel has already dropped this watch, for instance because the folder was deleted.
      if (event->mask & IN_IGNORED) {
        m_watches.erase(found);
        continue;
      }
      const Watch watch = found->second;
      bool self = event->mask & (IN_DELETE_SELF | IN_MOVE_SELF);
      if (self && !watch.isRoot)
        continue; // its folder above reports it
      // A name means an item inside the watched folder: a watch on /a with the name b gives /a/b.
      // Without a name the event concerns the watched item itself.
      Zodu::Path path = event->len > 0 ? watch.path.join(event->name) : watch.path;
      std::uint32_t flags = 0;
      if (event->mask & IN_CREATE)
        flags |= EventFlag::created;
      if (event->mask & (IN_DELETE | IN_DELETE_SELF))
        flags |= EventFlag::removed;
      if (event->mask & IN_MODIFY)
        flags |= EventFlag::modified;
      if (event->mask & IN_ATTRIB)
        flags |= EventFlag::inodeMetadata;
      if (event->mask & (IN_MOVED_FROM | IN_MOVED_TO | IN_MOVE_SELF))
        flags |= EventFlag::renamed;
      // Worked out before addEvent, which appends the second half and so changes what
      // m_pending.back() is. The test mirrors the one addEvent uses for the ids.
      bool pairedMove = (event->mask & IN_MOVED_TO) && event->cookie != 0 && event->cookie == m_lastCookie &&
                        !m_pending.empty() && (m_pending.back().flags & EventFlag::renamed);
      Zodu::Path movedFrom = pairedMove ? m_pending.back().path : Zodu::Path();
      addEvent(path, flags, event->mask & (IN_MOVED_FROM | IN_MOVED_TO) ? event->cookie : 0);
      // A folder moved within the watched tree keeps its watches and needs just new paths. One
      // that is new, or whose first half was not seen in this batch, is walked, and its contents
      // are announced as created.
      if (event->mask & IN_ISDIR) {
        if (pairedMove)
          renameWatches(movedFrom, path);
        else if (event->mask & (IN_CREATE | IN_MOVED_TO))
          watchTree(path, false, true);
      }
    }
  }
}

void NativeMonitor::State::deliver()
{
  // Swapping leaves m_pending empty, so the next event starts a new latency window.
  std::vector<RawEvent> events;
  events.swap(m_pending);
  ChangeBatch batch;
  batch.time = std::chrono::system_clock::now();
  CollectChanges(events, pathExists, batch.changes);
  if (!batch.changes.isEmpty())
    m_forwarder->onChanges(batch);
}

// The thread gets its own reference to the state, which keeps the detached case in the destructor
// valid.
NativeMonitor::NativeMonitor() : m_state(std::make_shared<State>())
{
  m_queue = std::thread([state = m_state] { state->run(); });
}

NativeMonitor::~NativeMonitor()
{
  {
    // This lock must be released before the join: the thread takes it in forward, and the two
    // would wait for each other.
    std::lock_guard<std::mutex> guard(monitorLock());
    m_state->listeners.removeAll();
    m_state->paths.removeAll();
  }
  m_state->quit();
  // The last owner may be a listener running on the monitor's own thread;
  // that thread then ends by itself and keeps its state until it does.
  if (m_queue.get_id() == std::this_thread::get_id())
    m_queue.detach();
  else
    m_queue.join();
}

// The registered paths and their counts stay. The next call that changes the set asks for watching
// again, with all paths it then holds.
void NativeMonitor::stop()
{
  m_state->request({});
}

void NativeMonitor::restart()
{
  std::vector<Zodu::Path> roots;
  for (const auto& [path, count] : m_state->paths.items())
    roots.push_back(path);
  m_state->request(std::move(roots));
}

bool NativeMonitor::addPaths(const Paths& paths)
{
  std::lock_guard<std::mutex> guard(monitorLock());
  bool changed = false;
  for (const Zodu::Path& path : paths.items()) {
    // A new path starts at count 0. Adding /a twice gives 2 but one restart; removing it twice
    // gives 1 without a restart, then erases it and restarts.
    std::uint32_t& count = m_state->paths.items()[path];
    changed = changed || count == 0;
    ++count;
  }
  if (changed)
    restart();
  return true;
}

bool NativeMonitor::removePaths(const Paths& paths)
{
  std::lock_guard<std::mutex> guard(monitorLock());
  bool changed = false;
  for (const Zodu::Path& path : paths.items()) {
    auto found = m_state->paths.items().find(path);
    if (found == m_state->paths.items().end())
      continue;
    if (found->second >= 2) {
      --found->second;
    } else {
      m_state->paths.items().erase(found);
      changed = true;
    }
  }
  if (changed)
    restart();
  return true;
}

void NativeMonitor::addListener(const std::shared_ptr<IChangeListener>& listener)
{
  std::lock_guard<std::mutex> guard(monitorLock());
  if (listener)
    m_state->listeners.add(listener);
}

void NativeMonitor::removeListener(const std::shared_ptr<IChangeListener>& listener)
{
  std::lock_guard<std::mutex> guard(monitorLock());
  m_state->listeners.remove(listener);
}

std::vector<std::pair<Zodu::Path, std::uint32_t>> NativeMonitor::watchedPaths() const
{
  std::lock_guard<std::mutex> guard(monitorLock());
  return {m_state->paths.items().begin(), m_state->paths.items().end()};
}

bool NativeMonitor::isWatching() const
{
  return m_state->isWatching();
}

} // namespace FS::Detail
