/*
 * Opens MIDI ports through a backend and carries words between them and the program. Acquire gives
 * out one shared handler per port name; the lists hold only weak pointers, so a port closes with
 * its last owner. An incoming packet passes on the input thread through OnPacket and OnMidiIn,
 * first to the router, then filtered to the target as a posted TMidiEvent. Outgoing words go
 * through a queue to a thread of the port's own. Handlers keep a reference to their TMidiPorts,
 * which must outlive them.
 */
#include "engine/remote/MidiPorts.h"

#include "engine/remote/FactoryModels.h"
#include "foundation/core/CustomEvents.h"
#include "foundation/core/GetMacMilliseconds.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace {

// The backend of a program without MIDI: no ports.
class TNoMidiBackend : public IMidiBackend
{
public:
  QStringList InputPorts() override { return {}; }
  QStringList OutputPorts() override { return {}; }
  std::unique_ptr<IMidiInputConnection> OpenInput(const QString&, TPacketReceiver) override
  {
    return nullptr;
  }
  std::unique_ptr<IMidiOutputConnection> OpenOutput(const QString&) override { return nullptr; }
};

// Drops the expired entries first, so the list does not grow with ports that are opened and closed
// again. The lock holds the handler while its name is compared.
template <class T> std::shared_ptr<T> FindOpen(std::vector<std::weak_ptr<T>>& handlers, const QString& name)
{
  std::erase_if(handlers, [](const std::weak_ptr<T>& handler) { return handler.expired(); });
  for (const std::weak_ptr<T>& handler : handlers)
    if (std::shared_ptr<T> open = handler.lock(); open && open->PortName() == name)
      return open;
  return nullptr;
}

// The open handler of the port, else a new one that opened it, else none.
template <class T>
std::shared_ptr<T> Acquire(TMidiPorts& ports, std::vector<std::weak_ptr<T>>& handlers, const QString& name)
{
  if (name.isEmpty())
    return nullptr;
  if (std::shared_ptr<T> open = FindOpen(handlers, name))
    return open;
  // Listed only once the port is open; a handler that fails is destroyed on return, and the next
  // request tries again.
  auto handler = std::make_shared<T>(ports, name);
  if (!handler->OpenPort())
    return nullptr;
  handlers.push_back(handler);
  return handler;
}

template <class T> int CountOpen(const std::vector<std::weak_ptr<T>>& handlers)
{
  return int(std::count_if(handlers.begin(), handlers.end(),
                           [](const auto& handler) { return !handler.expired(); }));
}

} // namespace

QEvent::Type TMidiEvent::Type()
{
  // The static makes the registration run once, even if the first event is built on an input
  // thread.
  static const QEvent::Type type = RegisterNewCustomEventType("TMidiEvent");
  return type;
}

TMidiInputHandler::TMidiInputHandler(TMidiPorts& ports, const QString& portName)
    : m_ports(ports), m_portName(portName)
{
  if (const TFactoryModel* model = FactoryModels::MatchFactoryModel(portName))
    m_editingAtMouse = model->editingAtMouse;
}

TMidiInputHandler::~TMidiInputHandler()
{
  // Closing waits for a packet in progress, so nothing reaches this handler
  // once it goes.
  m_connection.reset();
}

bool TMidiInputHandler::OpenPort()
{
  if (m_connection)
    return true;
  if (!m_ports.ListMidiInputPorts().contains(m_portName))
    return false;
  // The callback holds a bare this, so the connection must not outlive the handler.
  m_connection = m_ports.Backend().OpenInput(
      m_portName, [this](const std::uint8_t* bytes, std::size_t size) { OnPacket(bytes, size); });
  return m_connection != nullptr;
}

void TMidiInputHandler::SetTarget(QObject* target, EMidiInputMode mode)
{
  // The lock guards the target against the input thread. The mode is atomic besides, because
  // OnMidiIn reads it before it takes the lock.
  QMutexLocker lock(&m_targetLock);
  m_target = target;
  m_mode.store(mode);
}

void TMidiInputHandler::RemoveTarget(QObject* target)
{
  QMutexLocker lock(&m_targetLock);
  // A former listener that signs off late must not remove the one that has replaced it.
  if (m_target.data() != target)
    return;
  m_target.clear();
  m_mode.store(EMidiInputMode::kNormal);
}

void TMidiInputHandler::OnPacket(const std::uint8_t* bytes, std::size_t size)
{
  if (size == 0)
    return;
  const std::uint32_t status = bytes[0];
  if (status == 0xF0 || status < 0x80)
    return;
  // The status goes into the lowest byte: 90 3C 64 becomes 0x643C90. Bytes a short message lacks
  // stay 0.
  std::uint32_t word = status;
  if (size >= 2)
    word |= std::uint32_t(bytes[1]) << 8;
  if (size >= 3)
    word |= std::uint32_t(bytes[2]) << 16;
  OnMidiIn(word, std::uint64_t(GetMacMilliseconds()));
}

void TMidiInputHandler::OnMidiIn(std::uint32_t word, std::uint64_t now)
{
  // Read once, so that one mode governs the whole passage of the word. Outside kNormal the router
  // is not asked, and a word meant for learning moves no device.
  const EMidiInputMode mode = m_mode.load();
  if (mode == EMidiInputMode::kNormal)
    if (IMidiInputRouter* router = m_ports.Router(); router && router->RouteIncomingMessage(*this, word, now))
      return;
  const std::uint32_t type = word & 0xF0;
  const std::uint32_t d1 = (word >> 8) & 0xFF, d2 = (word >> 16) & 0xFF;
  switch (type) {
  case 0x80:
  case 0xF0:
    return;
  case 0x90:
    if (d2 == 0)
      return;
    break;
  case 0xB0:
    // Only kEverything lets controller 15 through, which ReadControlChange needs in front of 47 to
    // recognise a HUI switch.
    if (d1 == 15 && mode != EMidiInputMode::kEverything)
      return;
    break;
  case 0xE0:
    if (mode != EMidiInputMode::kEverything)
      return;
    break;
  default:
    break;
  }
  // A rejected word does not extend the wait: after one accepted at 1000, a word at 1050 is
  // dropped and one at 1100 passes.
  if (mode == EMidiInputMode::kThrottled && now < m_nextAcceptTime)
    return;
  m_nextAcceptTime = now + 100;
  // Held until the event is posted, so once RemoveTarget returns no further event is queued for
  // that object.
  QMutexLocker lock(&m_targetLock);
  if (!m_target)
    return;
  // Cuts off the velocity, so a key gives the same word however hard it is struck: 0x643C90
  // becomes 0x3C90.
  if (type == 0x90 && mode != EMidiInputMode::kEverything)
    word &= 0xFFFF;
  QCoreApplication::postEvent(m_target.data(), new TMidiEvent(word, now), Qt::NormalEventPriority);
}

TMidiOutputHandler::TMidiOutputHandler(TMidiPorts& ports, const QString& portName)
    : m_ports(ports), m_portName(portName)
{
}

TMidiOutputHandler::~TMidiOutputHandler()
{
  if (m_thread.joinable()) {
    // The flag is set before the wake-up, so that the thread finds it. Words still queued are not
    // sent. The join must precede the reset, as the thread sends through the connection.
    m_stop.store(true);
    m_wake.release();
    m_thread.join();
  }
  m_connection.reset();
}

bool TMidiOutputHandler::OpenPort()
{
  if (m_connection)
    return true;
  if (!m_ports.ListMidiOutputPorts().contains(m_portName))
    return false;
  m_connection = m_ports.Backend().OpenOutput(m_portName);
  return m_connection != nullptr;
}

void TMidiOutputHandler::Send(const std::uint32_t* words, int count)
{
  if (!m_connection)
    return;
  if (!m_thread.joinable())
    m_thread = std::thread([this] { ThreadMain(); });
  // One release for each word pushed, and after the push, so that a wake-up finds its word. At a
  // full queue the rest of the call is dropped as well.
  for (int k = 0; k < count; ++k) {
    if (!m_queue.Push(words[k]))
      break;
    m_wake.release();
  }
}

std::size_t TMidiOutputHandler::BytesOfWord(std::uint32_t word, std::uint8_t bytes[3])
{
  bytes[0] = std::uint8_t(word & 0xFF);
  bytes[1] = std::uint8_t((word >> 8) & 0xFF);
  bytes[2] = std::uint8_t((word >> 16) & 0xFF);
  switch (word & 0xF0) {
  case 0xC0:
  case 0xD0:
    return 2;
  case 0xF0:
    return 0;
  default:
    // A word without a status bit yields no bytes, and ThreadMain then sends nothing.
    return (word & 0x80) ? 3 : 0;
  }
}

void TMidiOutputHandler::ThreadMain()
{
  for (;;) {
    m_wake.acquire();
    if (m_stop.load())
      return;
    std::uint32_t* word = m_queue.Front();
    if (!word)
      continue;
    const std::uint32_t value = *word;
    m_queue.PopFront();
    std::uint8_t bytes[3];
    if (const std::size_t size = BytesOfWord(value, bytes))
      m_connection->Send(bytes, size);
  }
}

// The fallback keeps m_backend from being null, which Backend() and the port lists rely on.
TMidiPorts::TMidiPorts(std::unique_ptr<IMidiBackend> backend)
    : m_backend(backend ? std::move(backend) : std::make_unique<TNoMidiBackend>())
{
}

TMidiPorts::~TMidiPorts() = default;

void TMidiPorts::SetBackend(std::unique_ptr<IMidiBackend> backend)
{
  m_inputs.clear();
  m_outputs.clear();
  m_backend = backend ? std::move(backend) : std::make_unique<TNoMidiBackend>();
}

std::shared_ptr<TMidiInputHandler> TMidiPorts::AcquireMidiInputHandler(const QString& portName)
{
  return Acquire(*this, m_inputs, portName);
}

std::shared_ptr<TMidiOutputHandler> TMidiPorts::AcquireMidiOutputHandler(const QString& portName)
{
  return Acquire(*this, m_outputs, portName);
}

int TMidiPorts::OpenInputCount() const
{
  return CountOpen(m_inputs);
}
int TMidiPorts::OpenOutputCount() const
{
  return CountOpen(m_outputs);
}

TMidiPorts& MidiPorts()
{
  static TMidiPorts ports;
  return ports;
}
