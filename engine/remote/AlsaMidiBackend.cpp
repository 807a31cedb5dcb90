/*
 * Finds the MIDI ports of other sequencer clients and connects to them by name. The backend keeps
 * one client for queries; opening a port lists the ports anew, looks up the name and subscribes a
 * port of a new client to it. That client is then owned by the connection object, which closes it
 * when destroyed. Incoming events are turned into raw MIDI bytes and handed to the receiver from
 * the input's thread, while outgoing bytes are encoded and sent within the caller's own call.
 */
#include "engine/remote/AlsaMidiBackend.h"

#include <alsa/asoundlib.h>

#include <poll.h>
#include <unistd.h>

#include <thread>
#include <vector>

namespace {

constexpr const char* kClientName = "Sonmira";

struct TAlsaPort
{
  QString name;
  int client = 0;
  int port = 0;
};

// The result is also the key by which a port is opened, so a change here makes names stored
// earlier fail to match. The trim removes the trailing space left when the port has no name of its
// own.
QString PortName(const char* clientName, const char* portName)
{
  const QString client = QString::fromUtf8(clientName);
  const QString port = QString::fromUtf8(portName);
  return port.startsWith(client) ? port : (client + QLatin1Char(' ') + port).trimmed();
}

// The ports of other clients with the capabilities asked for.
std::vector<TAlsaPort> ListPorts(snd_seq_t* seq, unsigned capabilities)
{
  std::vector<TAlsaPort> ports;
  snd_seq_client_info_t* client;
  snd_seq_port_info_t* port;
  // Both info blocks lie on the stack of this function and vanish on return, so they need no free
  // and must not be handed out.
  snd_seq_client_info_alloca(&client);
  snd_seq_port_info_alloca(&port);
  const int self = snd_seq_client_id(seq);
  // Starting from -1 makes the first query return the lowest client; the port loop below does the
  // same for each client.
  snd_seq_client_info_set_client(client, -1);
  while (snd_seq_query_next_client(seq, client) >= 0) {
    const int id = snd_seq_client_info_get_client(client);
    if (id == self || id == SND_SEQ_CLIENT_SYSTEM)
      continue;
    snd_seq_port_info_set_client(port, id);
    snd_seq_port_info_set_port(port, -1);
    while (snd_seq_query_next_port(seq, port) >= 0) {
      const unsigned caps = snd_seq_port_info_get_capability(port);
      // All the requested bits must be present: a port that can be read but not subscribed to is
      // left out, since connections are made by subscription. Ports that ask not to be exported
      // are skipped too.
      if ((caps & capabilities) != capabilities || (caps & SND_SEQ_PORT_CAP_NO_EXPORT))
        continue;
      ports.push_back({PortName(snd_seq_client_info_get_name(client), snd_seq_port_info_get_name(port)), id,
                       snd_seq_port_info_get_port(port)});
    }
  }
  return ports;
}

// The caller owns the returned client and has to close it. The client starts in blocking mode.
snd_seq_t* OpenClient(int streams)
{
  snd_seq_t* seq = nullptr;
  if (snd_seq_open(&seq, "default", streams, 0) < 0)
    return nullptr;
  snd_seq_set_client_name(seq, kClientName);
  return seq;
}

// The pointer leads into the given vector and is valid only as long as that lives unchanged. With
// equal names the first port listed wins.
const TAlsaPort* Find(const std::vector<TAlsaPort>& ports, const QString& name)
{
  for (const TAlsaPort& port : ports)
    if (port.name == name)
      return &port;
  return nullptr;
}

// Owns the client passed in. The receiver runs on the thread started here, so it must be ready
// before the object is constructed.
class TAlsaInput : public IMidiInputConnection
{
public:
  TAlsaInput(snd_seq_t* seq, IMidiBackend::TPacketReceiver receiver)
      : m_seq(seq), m_receiver(std::move(receiver))
  {
    snd_midi_event_new(256, &m_decoder);
    // Turns running status off, so that each decoded message carries its status byte and can be
    // understood alone.
    snd_midi_event_no_status(m_decoder, 1);
    if (pipe(m_stopPipe) != 0)
      m_stopPipe[0] = m_stopPipe[1] = -1;
    // Started last, because Read uses the decoder and the pipe at once.
    m_thread = std::thread([this] { Read(); });
  }
  ~TAlsaInput() override
  {
    const char stop = 1;
    if (m_stopPipe[1] >= 0 && write(m_stopPipe[1], &stop, 1) != 1) {
      // the thread then ends with the closed client below
    }
    // The pipe, the decoder and the client are released after the join, since the thread uses them
    // until Read returns.
    m_thread.join();
    for (int fd : m_stopPipe)
      if (fd >= 0)
        close(fd);
    snd_midi_event_free(m_decoder);
    snd_seq_close(m_seq);
  }

private:
  // The input thread.
  void Read()
  {
    const int count = snd_seq_poll_descriptors_count(m_seq, POLLIN);
    // One slot more than the sequencer needs; the last one watches the stop pipe.
    std::vector<pollfd> fds(size_t(count) + 1);
    snd_seq_poll_descriptors(m_seq, fds.data(), unsigned(count), POLLIN);
    fds.back() = {m_stopPipe[0], POLLIN, 0};
    for (;;) {
      // A poll that fails, for instance when a signal interrupts it, is tried again.
      if (poll(fds.data(), fds.size(), -1) < 0)
        continue;
      // Looked at before the events, so a stop wins over input that is still waiting.
      if (fds.back().revents)
        return;
      snd_seq_event_t* event = nullptr;
      while (snd_seq_event_input(m_seq, &event) >= 0 && event) {
        unsigned char bytes[16];
        // An event without a MIDI form, or one that needs more than these 16 bytes, gives a
        // negative size and is passed over. The bytes are gone after the receiver returns, so it
        // has to copy what it keeps.
        const long size = snd_midi_event_decode(m_decoder, bytes, sizeof bytes, event);
        if (size > 0)
          m_receiver(bytes, size_t(size));
        // Counts just the events already fetched into the library's buffer. Any still in the
        // kernel make the next poll return at once, which also gives the stop pipe its turn.
        if (snd_seq_event_input_pending(m_seq, 0) <= 0)
          break;
      }
    }
  }

  snd_seq_t* m_seq;
  IMidiBackend::TPacketReceiver m_receiver;
  snd_midi_event_t* m_decoder = nullptr;
  int m_stopPipe[2] = {-1, -1};
  std::thread m_thread;
};

class TAlsaOutput : public IMidiOutputConnection
{
public:
  TAlsaOutput(snd_seq_t* seq, int port) : m_seq(seq), m_port(port) { snd_midi_event_new(256, &m_encoder); }
  ~TAlsaOutput() override
  {
    snd_midi_event_free(m_encoder);
    snd_seq_close(m_seq);
  }
  void Send(const std::uint8_t* bytes, std::size_t size) override
  {
    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    // Clears what an earlier incomplete message left behind, so that it cannot mix with this one.
    snd_midi_event_reset_encode(m_encoder);
    // The event type stays NONE while a message is incomplete, and then nothing is sent. Encoding
    // ends at the first complete message, so bytes after it would be ignored.
    if (snd_midi_event_encode(m_encoder, bytes, long(size), &event) <= 0 || event.type == SND_SEQ_EVENT_NONE)
      return;
    snd_seq_ev_set_source(&event, m_port);
    // Addresses the subscribers of the source port, which is how the event reaches the port
    // connected in OpenConnected. Direct means no queue and no delay, and the direct output needs
    // no drain afterwards.
    snd_seq_ev_set_subs(&event);
    snd_seq_ev_set_direct(&event);
    snd_seq_event_output_direct(m_seq, &event);
  }

private:
  snd_seq_t* m_seq;
  int m_port;
  snd_midi_event_t* m_encoder = nullptr;
};

class TAlsaMidiBackend : public IMidiBackend
{
public:
  explicit TAlsaMidiBackend(snd_seq_t* query) : m_query(query) {}
  ~TAlsaMidiBackend() override { snd_seq_close(m_query); }

  QStringList InputPorts() override { return Names(ListPorts(m_query, kReadable)); }
  QStringList OutputPorts() override { return Names(ListPorts(m_query, kWritable)); }

  std::unique_ptr<IMidiInputConnection> OpenInput(const QString& name, TPacketReceiver receiver) override
  {
    // The own port is writable because the other side writes into it; for an output the roles are
    // reversed.
    snd_seq_t* seq =
        OpenConnected(name, SND_SEQ_OPEN_INPUT, kReadable,
                      SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE, &snd_seq_connect_from, nullptr);
    if (!seq)
      return nullptr;
    // With nothing left to read, the input call now returns an error instead of blocking, which
    // would keep the thread from seeing the stop pipe.
    snd_seq_nonblock(seq, 1);
    return std::make_unique<TAlsaInput>(seq, std::move(receiver));
  }

  std::unique_ptr<IMidiOutputConnection> OpenOutput(const QString& name) override
  {
    int port = -1;
    snd_seq_t* seq =
        OpenConnected(name, SND_SEQ_OPEN_OUTPUT, kWritable,
                      SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ, &snd_seq_connect_to, &port);
    return seq ? std::make_unique<TAlsaOutput>(seq, port) : nullptr;
  }

private:
  static constexpr unsigned kReadable = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
  static constexpr unsigned kWritable = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
  using TConnect = int (*)(snd_seq_t*, int, int, int);

  // A client of its own with one port, connected to the named port of the
  // listing with those capabilities; none when it is not listed or does
  // not connect.
  snd_seq_t* OpenConnected(const QString& name, int streams, unsigned wanted, unsigned ownCapabilities,
                           TConnect connect, int* ownPort)
  {
    // The list has to outlive the pointer that Find returns into it.
    const auto ports = ListPorts(m_query, wanted);
    const TAlsaPort* other = Find(ports, name);
    if (!other)
      return nullptr;
    snd_seq_t* seq = OpenClient(streams);
    if (!seq)
      return nullptr;
    const int port =
        snd_seq_create_simple_port(seq, name.toUtf8().constData(), ownCapabilities,
                                   SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    // After a failure the new client is closed here, so the caller gets either a connected client
    // or nothing to clean up.
    if (port < 0 || connect(seq, port, other->client, other->port) < 0) {
      snd_seq_close(seq);
      return nullptr;
    }
    if (ownPort)
      *ownPort = port;
    return seq;
  }

  static QStringList Names(const std::vector<TAlsaPort>& ports)
  {
    QStringList names;
    for (const TAlsaPort& port : ports)
      names << port.name;
    return names;
  }

  snd_seq_t* m_query;
};

} // namespace

std::unique_ptr<IMidiBackend> MakeAlsaMidiBackend()
{
  snd_seq_t* query = OpenClient(SND_SEQ_OPEN_DUPLEX);
  if (!query)
    return nullptr;
  return std::make_unique<TAlsaMidiBackend>(query);
}
