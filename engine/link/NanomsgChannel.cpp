/*
 * Carries messages over one nanomsg PAIR socket, which the first open creates and m_socket keeps.
 * Until then send and receive return without doing anything. request chains the two: a send that
 * doesn't wait, then a receive that waits up to the socket's timeout. Failures of opening, closing
 * and receiving go to stdout and come back as false or as empty bytes, so a caller can't tell an
 * empty message from none. The functions at the end build the per-user address a channel is
 * constructed with.
 */
#include "engine/link/NanomsgChannel.h"

#include "foundation/base/host/SystemInfo.h"
#include "foundation/core/PrivateFolders.h"

#include <nanomsg/nn.h>
#include <nanomsg/pair.h>

#include <cerrno>
#include <cstdio>

namespace {

constexpr const char kIpcScheme[] = "ipc://";

// The socket path of an IPC address fits the system's limit.
bool FitsSocketPath(const QByteArray& endpoint)
{
  // sizeof counts the terminating zero, hence the "- 1": the scheme is 6 bytes, so an endpoint of
  // 113 bytes leaves a path of 107 and fits, while one of 114 does not. Addresses of other schemes
  // are not measured.
  return !endpoint.startsWith(kIpcScheme) ||
         endpoint.size() - int(sizeof kIpcScheme - 1) <= NanomsgChannel::kMaxUnixPath;
}

} // namespace

NanomsgChannel::NanomsgChannel(QByteArray endpoint) : m_endpoint(std::move(endpoint)) {}

// The copy takes the socket number and the open flag as they are now; a later open or close of the
// source does not change them here.
NanomsgChannel::NanomsgChannel(const NanomsgChannel& other)
    : m_endpoint(other.m_endpoint), m_socket(other.m_socket), m_open(other.m_open.load()), m_owner(false)
{
}

NanomsgChannel& NanomsgChannel::operator=(const NanomsgChannel& other)
{
  if (this != &other) {
    // An open socket owned here is closed before its number is overwritten; afterwards nothing
    // could reach it.
    if (m_owner)
      close();
    m_endpoint = other.m_endpoint;
    m_socket = other.m_socket;
    m_open = other.m_open.load();
    m_owner = false;
  }
  return *this;
}

NanomsgChannel::~NanomsgChannel()
{
  if (m_owner && m_open)
    close();
}

QByteArray NanomsgChannel::DefaultEndpoint()
{
  return "ipc:///tmp/tavo_sxexcon.ipc";
}

bool NanomsgChannel::open(bool asConnector)
{
  if (m_open)
    return true;
  // A socket left by a failed connect or bind is used again, so a retry repeats only that step.
  if (m_socket < 0) {
    m_socket = nn_socket(AF_SP, NN_PAIR);
    if (m_socket < 0) {
      std::printf("nn_socket failed with error code %d\n", nn_errno());
      std::fflush(stdout);
      return false;
    }
    // This limit ends a receive that waits, and with it request, after 4000 ms.
    const int timeout = kTimeoutMs;
    nn_setsockopt(m_socket, NN_SOL_SOCKET, NN_SNDTIMEO, &timeout, sizeof timeout);
    nn_setsockopt(m_socket, NN_SOL_SOCKET, NN_RCVTIMEO, &timeout, sizeof timeout);
  }
  const bool fits = FitsSocketPath(m_endpoint);
  // An overlong address skips both calls and joins their failure path through -1. nn_errno knows
  // nothing of it, so ENAMETOOLONG is printed instead.
  const int endpoint = !fits         ? -1
                       : asConnector ? nn_connect(m_socket, m_endpoint.constData())
                                     : nn_bind(m_socket, m_endpoint.constData());
  if (endpoint < 0) {
    std::printf("nn_bind/nn_connect failed with error code %d\n", fits ? nn_errno() : ENAMETOOLONG);
    std::fflush(stdout);
    return false;
  }
  m_open = true;
  m_owner = true;
  return true;
}

bool NanomsgChannel::close()
{
  if (m_socket < 0 || !m_open)
    return true;
  // Cleared before nn_close, so that another thread reading isOpen does not see an open channel
  // while the socket is going away. For a copy this is all that closing does.
  m_open = false;
  if (!m_owner)
    return true;
  if (nn_close(m_socket) != 0) {
    std::printf("nn_close failed with error code %d\n", nn_errno());
    std::fflush(stdout);
    return false;
  }
  m_socket = -1;
  return true;
}

void NanomsgChannel::send(const QByteArray& message, bool wait)
{
  if (m_socket < 0)
    return;
  (void)nn_send(m_socket, message.constData(), static_cast<size_t>(message.size()), wait ? 0 : NN_DONTWAIT);
}

QByteArray NanomsgChannel::receive(bool wait)
{
  if (m_socket < 0)
    return QByteArray();
  // With NN_MSG nanomsg allocates the buffer itself. The bytes are copied into the QByteArray, and
  // the buffer must then go back through nn_freemsg.
  void* buffer = nullptr;
  const int received = nn_recv(m_socket, &buffer, NN_MSG, wait ? 0 : NN_DONTWAIT);
  if (received < 0) {
    const int error = nn_errno();
    // EAGAIN without wait only means that nothing has arrived; it stays silent, as a polling
    // caller meets it constantly.
    if (wait && error == ETIMEDOUT)
      std::printf("nn_recv timed out!\n");
    else if (wait || error != EAGAIN)
      std::printf("nn_recv failed with error code %d\n", error);
    std::fflush(stdout);
    return QByteArray();
  }
  QByteArray message(static_cast<const char*>(buffer), received);
  nn_freemsg(buffer);
  return message;
}

bool NanomsgChannel::isAttached() const
{
  return m_socket >= 0 && nn_get_statistic(m_socket, NN_STAT_CURRENT_CONNECTIONS) > 0;
}

QByteArray NanomsgChannel::request(const QByteArray& message)
{
  // If this send is dropped, the receive still waits out its full timeout before it returns empty.
  send(message, false);
  return receive(true);
}

QByteArray MakeLinkEndpoint(const QString& privateFolder, const QString& name)
{
  if (privateFolder.isEmpty())
    return QByteArray();
  QString safeName = name;
  safeName.replace('/', '_');
  return QByteArray(kIpcScheme) + (privateFolder + "/tavo_sxexcon_" + safeName + ".ipc").toUtf8();
}

QByteArray UserLinkEndpoint()
{
  // The record's texts are wide: read as they are, never converted in place.
  const char16_t* name = SystemInfo::instance().fullUserName.text16();
  return MakeLinkEndpoint(PrivateRuntimeFolder(), name ? QString::fromUtf16(name) : QString());
}
