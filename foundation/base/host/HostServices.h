#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// The reference count of the host's services: at zero the last-release hook
// runs, the count becomes -1000 and the object is deleted.
class HostReference
{
public:
  virtual ~HostReference() = default;
  std::int32_t addReference() { return ++m_count; }
  std::int32_t releaseReference()
  {
    const std::int32_t count = --m_count;
    if (count == 0) {
      lastRelease();
      m_count = -1000;
      delete this;
    }
    return count;
  }
  std::int32_t referenceCount() const { return m_count; }

protected:
  virtual void lastRelease() {}

private:
  std::atomic<std::int32_t> m_count{1};
};

namespace UI {
// Shows that the host is busy.
class IWaitStatus : public virtual HostReference
{
public:
  virtual std::int32_t getState() = 0;
  virtual void begin() = 0;
  virtual void end() = 0;
};

class NoWaitStatus : public IWaitStatus
{
public:
  std::int32_t getState() override { return 0; }
  void begin() override {}
  void end() override {}
};
} // namespace UI

// Lets the host process pending user-interface events.
class IEventQueue : public virtual HostReference
{
public:
  virtual bool flush() = 0;
};

class NoEventQueue : public IEventQueue
{
public:
  bool flush() override { return true; }
};

// The host's command manager; its operations are added by the application
// layer that drives commands.
class ICommandManager : public virtual HostReference
{
};

class NoCommandManager : public ICommandManager
{
};

namespace Alert {
struct DialogResult
{
  std::int32_t result = -1;
  std::int64_t value = 0;
  bool checked = false;
};

// What a dialog shows: the kind (1 a question), the message and up to
// three button texts (empty: no button). The first button answers 0.
struct DialogRequest
{
  std::int32_t kind = 0;
  std::u16string message;
  std::u16string buttons[3];
};

// Shows a message to the user and answers the choice.
class IDialog : public virtual HostReference
{
public:
  virtual DialogResult run() = 0;
  // Shows the request and answers the choice; a service that shows no
  // request of its own runs as it is.
  virtual DialogResult ask(const DialogRequest& request) { return run(); }
};

class NoDialog : public IDialog
{
public:
  DialogResult run() override { return {}; }
};
} // namespace Alert

// Hands file-selection requests to the host.
class IFileSelector : public virtual HostReference
{
};

namespace Resource {
struct Handle
{
  std::uint64_t first = 0;
  std::uint64_t second = 0;
};

class IManager
{
public:
  virtual ~IManager() = default;
  virtual Handle find() = 0;
};

class NoManager : public IManager
{
public:
  Handle find() override { return {}; }
};
} // namespace Resource
