#pragma once

#include "engine/remote/IMidiBackend.h"

#include <QEvent>
#include <QMutex>
#include <QPointer>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <semaphore>
#include <thread>
#include <vector>

#include "foundation/core/TRealtimeRing.h"

class TMidiInputHandler;

// A received MIDI word that no device took, posted to the main-thread
// object that listens to an input (a shortcut, a learning editor).
class TMidiEvent : public QEvent
{
public:
  TMidiEvent(std::uint32_t word, std::uint64_t time) : QEvent(Type()), m_word(word), m_time(time) {}
  static QEvent::Type Type();
  std::uint32_t Word() const { return m_word; }
  std::uint64_t Time() const { return m_time; }

private:
  std::uint32_t m_word;
  std::uint64_t m_time;
};

// Who is offered every received word first (the remote-control manager).
class IMidiInputRouter
{
public:
  virtual ~IMidiInputRouter() = default;
  // The input thread: true when a device took the word.
  virtual bool RouteIncomingMessage(const TMidiInputHandler& input, std::uint32_t word,
                                    std::uint64_t time) = 0;
};

// How an input hands words to its target.
enum class EMidiInputMode
{
  kNormal = 0,    // devices first, the rest to the target
  kThrottled = 1, // at most one word in 100 ms, no velocities, pitch bends or controller 15
  kEverything = 2 // every channel message but note offs, with velocities
};

// One opened input port, shared by every device that names it.
class TMidiInputHandler
{
public:
  TMidiInputHandler(class TMidiPorts& ports, const QString& portName);
  ~TMidiInputHandler();

  const QString& PortName() const { return m_portName; }
  bool OpenPort();
  bool AllowsEditingAtMouse() const { return m_editingAtMouse; }

  void SetTarget(QObject* target, EMidiInputMode mode);
  void RemoveTarget(QObject* target);

  // The input thread: one packet as the port delivered it; only its first
  // message counts, and system messages but the real-time ones are skipped.
  void OnPacket(const std::uint8_t* bytes, std::size_t size);
  // The input thread: routes the word, then filters it for the target.
  void OnMidiIn(std::uint32_t word, std::uint64_t now);

private:
  TMidiPorts& m_ports;
  QString m_portName;
  bool m_editingAtMouse = false;
  std::unique_ptr<IMidiInputConnection> m_connection;
  QMutex m_targetLock;
  QPointer<QObject> m_target;
  std::atomic<EMidiInputMode> m_mode{EMidiInputMode::kNormal};
  std::uint64_t m_nextAcceptTime = 0;
};

// One opened output port: words are queued by the main thread and sent in
// their order by a thread of the port's own, started by the first send.
class TMidiOutputHandler
{
public:
  static constexpr std::size_t kPoolSize = 1000;

  TMidiOutputHandler(TMidiPorts& ports, const QString& portName);
  ~TMidiOutputHandler();

  const QString& PortName() const { return m_portName; }
  bool OpenPort();
  // Queues the words; those that find the queue full are dropped.
  void Send(const std::uint32_t* words, int count);
  // The bytes of a word as they go out: three for most messages, two for
  // program changes and channel pressure, none for system messages.
  static std::size_t BytesOfWord(std::uint32_t word, std::uint8_t bytes[3]);

private:
  void ThreadMain();

  TMidiPorts& m_ports;
  QString m_portName;
  std::unique_ptr<IMidiOutputConnection> m_connection;
  TRealtimeRing<std::uint32_t> m_queue{kPoolSize};
  std::counting_semaphore<> m_wake{0};
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

// The ports of the running program over one backend: one handler per port
// name, shared through its handles and closed with the last of them.
// Main thread, but for the router that the input threads ask.
class TMidiPorts
{
public:
  explicit TMidiPorts(std::unique_ptr<IMidiBackend> backend = nullptr);
  ~TMidiPorts();

  // Replaces the backend; every handler must be gone.
  void SetBackend(std::unique_ptr<IMidiBackend> backend);
  IMidiBackend& Backend() const { return *m_backend; }
  void SetRouter(IMidiInputRouter* router) { m_router.store(router); }
  IMidiInputRouter* Router() const { return m_router.load(); }

  QStringList ListMidiInputPorts() const { return m_backend->InputPorts(); }
  QStringList ListMidiOutputPorts() const { return m_backend->OutputPorts(); }

  // None when the port is not listed (exact name) or cannot be opened.
  std::shared_ptr<TMidiInputHandler> AcquireMidiInputHandler(const QString& portName);
  std::shared_ptr<TMidiOutputHandler> AcquireMidiOutputHandler(const QString& portName);
  int OpenInputCount() const;
  int OpenOutputCount() const;

private:
  std::unique_ptr<IMidiBackend> m_backend;
  std::atomic<IMidiInputRouter*> m_router{nullptr};
  std::vector<std::weak_ptr<TMidiInputHandler>> m_inputs;
  std::vector<std::weak_ptr<TMidiOutputHandler>> m_outputs;
};

// The program's ports.
TMidiPorts& MidiPorts();
