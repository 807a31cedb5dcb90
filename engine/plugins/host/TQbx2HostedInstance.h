/*
 * Declares the adapter that lets the audio element run a version 2 effect through the same
 * interface as a version 3 plug-in, turning its calls into dispatcher and function-pointer calls
 * on the effect.
 */
#pragma once

#include "engine/plugins/host/IHostedPluginInstance.h"
#include "engine/plugins/qbx2/TQbxShell.h"

struct AEffect;

// A version 2 plug-in behind the element's instance interface, through the
// element's share of the instance. Every call holds the instance lock.
class TQbx2HostedInstance : public IHostedPluginInstance
{
public:
  explicit TQbx2HostedInstance(const TQbxShell& shell);

  QString Name() const override;
  bool NegotiateChannels(int channels, int layout, int& outputs, bool& refused) override;
  bool CanMono() const override;
  void SetupProcessing(int sampleRate, int blockSize, bool offline) override;
  void Start(int sampleRate, bool realtime) override;
  void Stop() override;
  int Latency() const override;
  int TailSamples() override;
  int InputCount() const override;
  bool AddsToOutputs() const override;
  void Process(float** inputs, float** outputs, int frames) override;
  bool UsesChunks() const override { return m_shell.UsesChunks(); }
  QByteArray GetChunk(int& bankCode) override;
  void SetChunk(const QByteArray& chunk, int bankCode) override;
  QVector<float> GetParameterValues() override;
  void SetParameterValues(const QVector<float>& values) override;
  QString ProgramName() override;

  // Null when the shell holds no instance; looked up anew on each call rather than cached.
  AEffect* Effect() const;
  const TQbxShell& Shell() const { return m_shell; }

private:
  // This object's own share, which keeps the instance, and with it the effect, alive as long as
  // the adapter.
  TQbxShell m_shell;
};
