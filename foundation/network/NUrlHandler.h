#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class NStream;

// A URL of the layer: a scheme, a host and a port (0 while the URL names none).
struct NUrl
{
  std::string scheme;
  std::string host;
  std::uint16_t port = 0;
};

// What opens the connection of one URL and gives its stream.
class NUrlHandler
{
public:
  explicit NUrlHandler(NUrl url) : m_url(std::move(url)) {}
  virtual ~NUrlHandler() = default;
  NUrlHandler(const NUrlHandler&) = delete;
  NUrlHandler& operator=(const NUrlHandler&) = delete;

  virtual bool open() = 0;
  virtual void close() = 0;
  virtual NStream* stream() = 0;
  const NUrl& url() const { return m_url; }

protected:
  NUrl m_url;
};

// The process-wide table of schemes and their handlers, in the order they
// were registered; a scheme registered again keeps its first entry. Any thread.
namespace NUrlHandlers {
using Factory = std::function<std::unique_ptr<NUrlHandler>(const NUrl&)>;
void Register(const std::string& scheme, std::uint16_t defaultPort, Factory factory);
void Unregister(const std::string& scheme);
// A new handler of the URL's scheme, or null when none is registered.
std::unique_ptr<NUrlHandler> Create(const NUrl& url);
bool IsRegistered(const std::string& scheme);
// 0 when the scheme is not registered.
std::uint16_t DefaultPort(const std::string& scheme);
} // namespace NUrlHandlers

// The handler of "stmp" URLs: one TCP connection to the URL's host and port,
// 6991 when the URL names none.
class NUrlMsgHandler : public NUrlHandler
{
public:
  explicit NUrlMsgHandler(NUrl url);
  ~NUrlMsgHandler() override;
  bool open() override;
  void close() override;
  NStream* stream() override;

  // The layer's init procedure "NUrlMsgHandler": registers "stmp".
  static bool registerScheme();

private:
  std::unique_ptr<NStream> m_stream;
};
