#pragma once

#include "engine/plugins/host/IHostedPluginInstance.h"
#include "engine/plugins/qbx2/TQbxShell.h"
#include "foundation/core/TResult.h"

class TPluginRef;
class TQbx3Plugin;

// Creates an instance of the version 3 plug-in in the module at `path` (a
// file ending in ".qbx3" or an internal pseudo-path) with its controller,
// and places it in the shell (releasing what the shell held). Runs on the
// main thread; a call from elsewhere waits for it. The error names the
// plug-in file and the cause.
TStatus InitQbx3Plugin(TQbxShell& shell, const TPluginRef& ref, const QString& path);

// The version 3 plug-in a shell holds, or null (no instance, or a version 2
// effect).
TQbx3Plugin* GetQbx3Plugin(const TQbxShell& shell);

// A version 3 plug-in behind the element's instance interface, through the
// element's share of the instance. The plug-in holds its own instance mutex
// around processing and state transfer, so state never moves mid-block.
class TQbx3HostedInstance : public IHostedPluginInstance
{
public:
  explicit TQbx3HostedInstance(const TQbxShell& shell);

  QString Name() const override;
  bool NegotiateChannels(int channels, int layout, int& outputs, bool& refused) override;
  bool CanMono() const override { return false; }
  bool IsVersion3() const override { return true; }
  void SetupProcessing(int sampleRate, int blockSize, bool offline) override;
  void Start(int sampleRate, bool realtime) override;
  void Stop() override;
  int Latency() const override;
  int TailSamples() override;
  int InputCount() const override;
  bool AddsToOutputs() const override { return false; }
  void Process(float** inputs, float** outputs, int frames) override;
  // The component's state is the chunk; there is no bank code.
  bool UsesChunks() const override { return true; }
  QByteArray GetChunk(int& bankCode) override;
  void SetChunk(const QByteArray& chunk, int bankCode) override;
  QByteArray GetControllerState() override;
  void SetControllerState(const QByteArray& state) override;
  QVector<float> GetParameterValues() override { return {}; }
  void SetParameterValues(const QVector<float>&) override {}
  QString ProgramName() override { return {}; }

  TQbx3Plugin* Plugin() const { return m_plugin; }

private:
  TQbxShell m_shell;
  // Asked several times a block; the shell's share keeps the instance, and
  // with it the plug-in, for as long as this object lives.
  TQbx3Plugin* m_plugin;
};
