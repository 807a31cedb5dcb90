/*
 * Maps URL schemes to handler factories in a process-wide table under one mutex, and supplies the
 * handler that carries messages over TCP. Once registerScheme has run, Create finds the factory by
 * the URL's scheme and builds a handler, whose open then makes and connects the stream.
 */
#include "foundation/network/NUrlHandler.h"

#include "foundation/base/OneTimeProcedure.h"
#include "foundation/network/NMessenger.h"
#include "foundation/network/NStream.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct Entry
{
  std::string scheme;
  std::uint16_t defaultPort;
  NUrlHandlers::Factory factory;
};

// The lock and the table are function-local statics, built on first use, so registration during
// static initialisation does not depend on the order of source files.
std::mutex& TableLock()
{
  static std::mutex lock;
  return lock;
}

std::vector<Entry>& Table()
{
  static std::vector<Entry> table;
  return table;
}

// The caller must hold TableLock(). The pointer goes into the vector and is good only until the
// table changes.
const Entry* Find(const std::string& scheme)
{
  const auto& table = Table();
  const auto found =
      std::find_if(table.begin(), table.end(), [&](const Entry& entry) { return entry.scheme == scheme; });
  return found == table.end() ? nullptr : &*found;
}

constexpr std::int32_t kTcp = 6;

OneTimeProcedure s_registerMsgHandler(true, &NUrlMsgHandler::registerScheme, "NUrlMsgHandler", 50);

} // namespace

void NUrlHandlers::Register(const std::string& scheme, std::uint16_t defaultPort, Factory factory)
{
  std::lock_guard lock(TableLock());
  if (!Find(scheme))
    Table().push_back({scheme, defaultPort, std::move(factory)});
}

void NUrlHandlers::Unregister(const std::string& scheme)
{
  std::lock_guard lock(TableLock());
  std::erase_if(Table(), [&](const Entry& entry) { return entry.scheme == scheme; });
}

std::unique_ptr<NUrlHandler> NUrlHandlers::Create(const NUrl& url)
{
  Factory factory;
  {
    std::lock_guard lock(TableLock());
    // The factory is copied under the lock and called after it is released, so a factory may use
    // the table itself without deadlock.
    if (const Entry* entry = Find(url.scheme))
      factory = entry->factory;
  }
  return factory ? factory(url) : nullptr;
}

bool NUrlHandlers::IsRegistered(const std::string& scheme)
{
  std::lock_guard lock(TableLock());
  return Find(scheme) != nullptr;
}

std::uint16_t NUrlHandlers::DefaultPort(const std::string& scheme)
{
  std::lock_guard lock(TableLock());
  const Entry* entry = Find(scheme);
  return entry ? entry->defaultPort : 0;
}

NUrlMsgHandler::NUrlMsgHandler(NUrl url) : NUrlHandler(std::move(url)) {}

NUrlMsgHandler::~NUrlMsgHandler() = default;

bool NUrlMsgHandler::open()
{
  // Written back into m_url, so that url() reports the port really used.
  if (m_url.port == 0)
    m_url.port = NetMessages::kDefaultPort;
  // Opening again destroys the previous stream, and with it each pointer stream() gave out before.
  m_stream = std::make_unique<NStream>();
  return m_stream->open(m_url.host.c_str(), m_url.port, kTcp);
}

void NUrlMsgHandler::close()
{
  if (m_stream)
    m_stream->close();
}

NStream* NUrlMsgHandler::stream()
{
  return m_stream.get();
}

bool NUrlMsgHandler::registerScheme()
{
  NUrlHandlers::Register(NetMessages::kScheme, NetMessages::kDefaultPort,
                         [](const NUrl& url) { return std::make_unique<NUrlMsgHandler>(url); });
  return true;
}
