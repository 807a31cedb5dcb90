/*
 * Stands in for MIDI hardware by holding port lists, open inputs and sent messages in memory
 * behind one mutex. OpenInput files a plain pointer to the connection it hands out, Deliver passes
 * packets to that connection's receiver, and its destructor takes the pointer out again. Output
 * connections append to a list per port and wake whoever waits in WaitForSent. Both kinds of
 * connection refer to the backend, so it must outlive them.
 */
#include "engine/remote/TFakeMidiBackend.h"

#include <chrono>

class TFakeMidiBackend::TInput : public IMidiInputConnection
{
public:
  TInput(TFakeMidiBackend& backend, QString port, TPacketReceiver receiver)
      : m_backend(backend), m_port(std::move(port)), m_receiver(std::move(receiver))
  {
  }
  ~TInput() override
  {
    // Frees the port for another OpenInput. The lock is not recursive, so a thread that holds it
    // must not destroy an input connection.
    std::lock_guard lock(m_backend.m_lock);
    m_backend.m_openInputs.remove(m_port);
  }
  void Receive(const QByteArray& packet)
  {
    m_receiver(reinterpret_cast<const std::uint8_t*>(packet.constData()), size_t(packet.size()));
  }

private:
  TFakeMidiBackend& m_backend;
  QString m_port;
  TPacketReceiver m_receiver;
};

class TFakeMidiBackend::TOutput : public IMidiOutputConnection
{
public:
  TOutput(TFakeMidiBackend& backend, QString port) : m_backend(backend), m_port(std::move(port)) {}
  void Send(const std::uint8_t* bytes, std::size_t size) override
  {
    {
      std::lock_guard lock(m_backend.m_lock);
      m_backend.m_sent[m_port].push_back(QByteArray(reinterpret_cast<const char*>(bytes), int(size)));
    }
    m_backend.m_sentChanged.notify_all();
  }

private:
  TFakeMidiBackend& m_backend;
  QString m_port;
};

TFakeMidiBackend::TFakeMidiBackend(QStringList inputs, QStringList outputs)
    : m_inputs(std::move(inputs)), m_outputs(std::move(outputs))
{
}

TFakeMidiBackend::~TFakeMidiBackend() = default;

QStringList TFakeMidiBackend::InputPorts()
{
  std::lock_guard lock(m_lock);
  return m_inputs;
}

QStringList TFakeMidiBackend::OutputPorts()
{
  std::lock_guard lock(m_lock);
  return m_outputs;
}

std::unique_ptr<IMidiInputConnection> TFakeMidiBackend::OpenInput(const QString& port,
                                                                  TPacketReceiver receiver)
{
  std::lock_guard lock(m_lock);
  // An input port has at most one connection at a time; outputs have no such limit.
  if (!m_inputs.contains(port) || m_openInputs.contains(port))
    return nullptr;
  auto input = std::make_unique<TInput>(*this, port, std::move(receiver));
  m_openInputs.insert(port, input.get());
  return input;
}

std::unique_ptr<IMidiOutputConnection> TFakeMidiBackend::OpenOutput(const QString& port)
{
  std::lock_guard lock(m_lock);
  if (!m_outputs.contains(port))
    return nullptr;
  return std::make_unique<TOutput>(*this, port);
}

void TFakeMidiBackend::SetPorts(QStringList inputs, QStringList outputs)
{
  std::lock_guard lock(m_lock);
  // Connections already open stay open, even when their port is no longer listed.
  m_inputs = std::move(inputs);
  m_outputs = std::move(outputs);
}

bool TFakeMidiBackend::Deliver(const QString& port, const QByteArray& packet)
{
  TInput* input = nullptr;
  {
    std::lock_guard lock(m_lock);
    input = m_openInputs.value(port, nullptr);
  }
  // The test closes no input while it delivers to it.
  if (!input)
    return false;
  // Runs without the lock, since the receiver may send a reply through an output, which takes the
  // lock itself.
  input->Receive(packet);
  return true;
}

bool TFakeMidiBackend::IsInputOpen(const QString& port) const
{
  std::lock_guard lock(m_lock);
  return m_openInputs.contains(port);
}

std::vector<QByteArray> TFakeMidiBackend::Sent(const QString& port) const
{
  std::lock_guard lock(m_lock);
  return m_sent.value(port);
}

void TFakeMidiBackend::ClearSent(const QString& port)
{
  std::lock_guard lock(m_lock);
  m_sent.remove(port);
}

bool TFakeMidiBackend::WaitForSent(const QString& port, size_t count, int timeoutMs) const
{
  std::unique_lock lock(m_lock);
  // Messages sent before the wait count too, back to the last ClearSent, and a count of 0 succeeds
  // at once.
  return m_sentChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                [&] { return m_sent.value(port).size() >= count; });
}
