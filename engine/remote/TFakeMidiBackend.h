#pragma once

#include "engine/remote/IMidiBackend.h"

#include <QByteArray>
#include <QHash>

#include <condition_variable>
#include <mutex>
#include <vector>

// A scripted MIDI backend: the ports it lists, the packets a test delivers
// to an opened input (on the caller's thread, which stands for the port's
// input thread), and the messages sent to each output, which a test can
// wait for.
class TFakeMidiBackend : public IMidiBackend
{
public:
  TFakeMidiBackend(QStringList inputs, QStringList outputs);
  ~TFakeMidiBackend() override;

  QStringList InputPorts() override;
  QStringList OutputPorts() override;
  std::unique_ptr<IMidiInputConnection> OpenInput(const QString& port, TPacketReceiver receiver) override;
  std::unique_ptr<IMidiOutputConnection> OpenOutput(const QString& port) override;

  void SetPorts(QStringList inputs, QStringList outputs);
  // False when the port is not open.
  bool Deliver(const QString& port, const QByteArray& packet);
  bool IsInputOpen(const QString& port) const;
  // The messages sent to the output so far, each as its bytes.
  std::vector<QByteArray> Sent(const QString& port) const;
  void ClearSent(const QString& port);
  // Waits until the output has received at least count messages; false
  // after the time-out.
  bool WaitForSent(const QString& port, size_t count, int timeoutMs = 10000) const;

private:
  class TInput;
  class TOutput;

  mutable std::mutex m_lock;
  mutable std::condition_variable m_sentChanged;
  QStringList m_inputs;
  QStringList m_outputs;
  QHash<QString, TInput*> m_openInputs;
  QHash<QString, std::vector<QByteArray>> m_sent;
};
