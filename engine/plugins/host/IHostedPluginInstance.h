#pragma once

#include "foundation/core/TResult.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <memory>

// The instance of a hosted plug-in as the effect element drives it, whatever
// version of the standard it follows: it negotiates channels, is set up and
// switched on and off, processes blocks, moves its state and reports its
// latency. Calls may throw when the plug-in fails; the element catches them.
class IHostedPluginInstance
{
public:
  virtual ~IHostedPluginInstance() = default;

  virtual QString Name() const = 0;
  // Offers `channels` inputs and outputs with the layout code; answers false
  // when the plug-in cannot run so. `outputs` receives the outputs it keeps,
  // `refused` whether it declined the offer but still runs.
  virtual bool NegotiateChannels(int channels, int layout, int& outputs, bool& refused) = 0;
  // Whether a mono input may give a mono output.
  virtual bool CanMono() const = 0;
  virtual void SetupProcessing(int sampleRate, int blockSize, bool offline) = 0;
  virtual void Start(int sampleRate, bool realtime) = 0;
  virtual void Stop() = 0;
  virtual int Latency() const = 0;
  virtual int TailSamples() = 0;
  // How many input buffers Process reads (the element fills only those);
  // all it may be handed when the plug-in does not say.
  virtual int InputCount() const { return 8; }
  // Whether Process adds onto outputs that must hold the input first (or
  // leaves them as they were); plug-ins that write their outputs whole do not.
  virtual bool AddsToOutputs() const { return true; }
  // Audio thread. Inputs and outputs never share buffers.
  virtual void Process(float** inputs, float** outputs, int frames) = 0;

  virtual bool UsesChunks() const = 0;
  virtual QByteArray GetChunk(int& bankCode) = 0;
  virtual void SetChunk(const QByteArray& chunk, int bankCode) = 0;
  // The state of a controller kept apart from the processing part; plug-ins
  // without one have none.
  virtual QByteArray GetControllerState() { return {}; }
  virtual void SetControllerState(const QByteArray&) {}
  virtual QVector<float> GetParameterValues() = 0;
  virtual void SetParameterValues(const QVector<float>& values) = 0;
  virtual QString ProgramName() = 0;

  // Version 3 plug-ins renegotiate a mono input as stereo when a format
  // change refuses it.
  virtual bool IsVersion3() const { return false; }
  // Whether the parameter with the title is at most the threshold (the
  // master section asks it about "Freeze"); false when there is none.
  virtual bool IsParameterAtMost(const QString&, double) const { return false; }
};

class TPluginRef;
class TQbxShell;

// Creates the instance of the plug-in at `path` in the shell, by the
// version its type names (the one creation path of every holder).
TStatus InitHostedPlugin(TQbxShell& shell, const TPluginRef& ref, const QString& path, int blockSize,
                         int uiContext);
// The element's view of the instance a shell holds, for its version.
std::unique_ptr<IHostedPluginInstance> MakeHostedInstance(const TQbxShell& shell);
