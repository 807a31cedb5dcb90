#pragma once

#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

// An opened input port: received packets reach its receiver until it is
// destroyed, which waits for a receiver call in progress.
class IMidiInputConnection
{
public:
  virtual ~IMidiInputConnection() = default;
};

// An opened output port.
class IMidiOutputConnection
{
public:
  virtual ~IMidiOutputConnection() = default;
  // The output thread: one complete message.
  virtual void Send(const std::uint8_t* bytes, std::size_t size) = 0;
};

// The computer's MIDI ports as remote control uses them: listed and opened
// by name. The ALSA sequencer is the real one; the tests script a fake.
class IMidiBackend
{
public:
  // Runs on the backend's input thread: the bytes of one packet.
  using TPacketReceiver = std::function<void(const std::uint8_t* bytes, std::size_t size)>;

  virtual ~IMidiBackend() = default;
  virtual QStringList InputPorts() = 0;
  virtual QStringList OutputPorts() = 0;
  // None when the port is not there or cannot be opened.
  virtual std::unique_ptr<IMidiInputConnection> OpenInput(const QString& port, TPacketReceiver receiver) = 0;
  virtual std::unique_ptr<IMidiOutputConnection> OpenOutput(const QString& port) = 0;
};
