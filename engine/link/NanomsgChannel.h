#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>

// The message pipe to the sequencer: one nanomsg PAIR socket over IPC. The
// program always connects; the sequencer binds. Main thread only, but for
// isOpen.
class NanomsgChannel
{
public:
  static constexpr int kTimeoutMs = 4000;
  // nanomsg refuses addresses of this length and more, and a Unix socket
  // path has room for 107 bytes: longer ones are refused here, never cut.
  static constexpr int kMaxUnixPath = 107;

  explicit NanomsgChannel(QByteArray endpoint = DefaultEndpoint());
  NanomsgChannel(const NanomsgChannel& other);
  NanomsgChannel& operator=(const NanomsgChannel& other);
  ~NanomsgChannel();

  static QByteArray DefaultEndpoint();

  bool open(bool asConnector);
  bool close();
  void send(const QByteArray& message, bool wait);
  QByteArray receive(bool wait);
  QByteArray request(const QByteArray& message);

  // Also read by the device thread, to learn that no sequencer is there.
  bool isOpen() const { return m_open; }
  // A peer is attached: until then sends without wait are dropped.
  bool isAttached() const;
  const QByteArray& endpoint() const { return m_endpoint; }
  void setEndpoint(const QByteArray& endpoint) { m_endpoint = endpoint; }

private:
  QByteArray m_endpoint;
  int m_socket = -1;
  std::atomic<bool> m_open = false;
  // A copy shares the socket but never closes it: only its opener does.
  bool m_owner = true;
};

// "ipc://<private folder>/tavo_sxexcon_<name>.ipc": every user has an
// endpoint of his own, in a folder no other user may enter; a "/" in the
// name would name another folder and becomes "_". Empty without a private
// folder.
QByteArray MakeLinkEndpoint(const QString& privateFolder, const QString& name);
// The endpoint of the logged-in user: his full name in his private folder.
QByteArray UserLinkEndpoint();
