/*
 * Makes a rename and a move through the file system and checks that a registered listener hears of
 * them when the messenger dispatches, not before. The listener turns every event into one line of
 * text, so the whole sequence can be compared with a list of strings. FileChangeMessages must be
 * started before the operations; once it is stopped and the listener removed, a further file
 * removal must add no event.
 */
#include "foundation/base/host/FileChangeMessages.h"
#include "foundation/base/files/FNFileSystem.h"
#include "foundation/base/files/FNPath.h"
#include "foundation/base/host/FMessage.h"
#include "foundation/base/host/FMessenger.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Whatever does not cast to a path is written as "-". The name is narrowed unit by unit, which
// suits the ASCII names used here.
std::string nameOf(FObject* object)
{
  auto* path = FCast<FNPath>(object);
  if (!path)
    return "-";
  const std::u16string name = path->getName().text16();
  return std::string(name.begin(), name.end());
}

class Recorder : public IFileSystemChangeListener
{
public:
  void fileSystemChanged(const FileSystemChangeEvent& event) override
  {
    m_events.push_back(std::to_string(event.kind) + " " + nameOf(event.item) + " " + nameOf(event.other) +
                       " " + nameOf(event.first));
    // The flag is cleared after the nested call, so if that delivery were accepted it would come
    // back in here with the flag still set.
    if (m_nest) {
      // A delivery from within a delivery is refused.
      m_nested = FNFileSystem::instance().changeListeners().deliver(event);
      m_nest = false;
    }
  }
  std::vector<std::string> m_events;
  bool m_nest = false;
  std::int32_t m_nested = -1;
};

IPtr<FNPath> homePath(const char* name)
{
  const std::string text = std::string(std::getenv("HOME")) + "/" + name;
  const std::u16string wide(text.begin(), text.end());
  return IPtr<FNPath>::adopt(new FNPath(wide.c_str(), FPath::kFile));
}

} // namespace

TEST(FileChangeMessagesTest, ChangesArriveAsMessagesWhenTheMessengerDispatches)
{
  FMessenger* messenger = FMessenger::instance();
  ASSERT_NE(messenger, nullptr);
  FNFileSystem& fs = FNFileSystem::instance();
  Recorder recorder;
  fs.changeListeners().add(&recorder);
  FileChangeMessages::start();

  std::ofstream(std::string(std::getenv("HOME")) + "/a.txt") << "x";
  IPtr<FNPath> file = homePath("a.txt");
  ASSERT_TRUE(fs.rename(file.get(), u"b.txt"));
  IPtr<FNPath> moved = homePath("c.txt");
  ASSERT_TRUE(fs.move(file.get(), moved.get(), false));
  // Nothing is delivered inside the operations themselves.
  EXPECT_TRUE(recorder.m_events.empty());
  recorder.m_nest = true;
  messenger->dispatch();
  // The fields are kind, item, other and first. The rename gives one event with both names, the
  // move gives two: one for b.txt and one for c.txt.
  EXPECT_EQ(recorder.m_events,
            (std::vector<std::string>{"4 b.txt a.txt b.txt", "2 b.txt - b.txt", "1 c.txt - c.txt"}));
  EXPECT_EQ(recorder.m_nested, 1);

  FMessage other("Other");
  EXPECT_EQ(FileChangeMessages::handle(&other), 0);
  // The right id alone is not enough: a message that carries no event is answered with 0 too.
  FMessage empty(FileChangeMessages::kMessageId);
  EXPECT_EQ(FileChangeMessages::handle(&empty), 0);

  FileChangeMessages::stop();
  fs.changeListeners().remove(&recorder);
  EXPECT_EQ(fs.changeListeners().count(), 0u);
  EXPECT_TRUE(fs.removeFile(moved.get()));
  messenger->dispatch();
  EXPECT_EQ(recorder.m_events.size(), 3u);
}
