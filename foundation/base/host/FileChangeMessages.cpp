#include "foundation/base/host/FileChangeMessages.h"

#include "foundation/base/files/FNFileSystem.h"
#include "foundation/base/files/FileSystemChange.h"
#include "foundation/base/host/FMessage.h"
#include "foundation/base/host/FMessenger.h"

namespace FileChangeMessages {

namespace {

// The receiver of the posted changes, alive for the whole process.
class Receiver : public CmObject
{
public:
  std::uint32_t addRef() override { return 1; }
  std::uint32_t release() override { return 1; }
  std::intptr_t handleMessage(FMessage* message) override { return handle(message); }
};

Receiver& receiver()
{
  static Receiver object;
  return object;
}

void post(FileSystemChange* change)
{
  FMessenger* messenger = FMessenger::instance();
  if (!messenger) {
    change->release();
    return;
  }
  auto* message = new FMessage(kMessageId);
  message->setObject(kChangeAttribute, change, 1);
  messenger->postMessage(&receiver(), message, false, 0);
}

// Posts each change to the receiver.
class Router : public IFileSystemChangeRouter
{
public:
  void routeChange(FileSystemChange* change) override { post(change); }
};

Router& router()
{
  static Router object;
  return object;
}

} // namespace

void start()
{
  FNFileSystem::instance().routeChangesTo(&router());
}

void stop()
{
  FNFileSystem::instance().routeChangesTo(nullptr);
  if (FMessenger* messenger = FMessenger::instance())
    messenger->cancelMessages(&receiver());
}

std::intptr_t handle(FMessage* message)
{
  if (!message || !message->isMessage(kMessageId))
    return 0;
  const FileSystemChange* change = FCast<FileSystemChange>(message->getObject(kChangeAttribute));
  if (!change)
    return 0;
  FNFileSystem::instance().handleChange(*change);
  return 1;
}

} // namespace FileChangeMessages
