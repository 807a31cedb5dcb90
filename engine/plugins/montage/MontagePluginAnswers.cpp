#include "engine/plugins/montage/MontagePluginAnswers.h"

#include "engine/plugins/montage/IMontageEditedPlugin.h"
#include "engine/plugins/montage/IMontageOfPlugin.h"
#include "engine/plugins/montage/IMontageStreamPlugin.h"
#include "engine/plugins/montage/MontagePluginIdentities.h"
#include "engine/plugins/montage/TMontageQbxPlugin.h"
#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TOpcodes.h"
#include "engine/processing/TPlugin.h"
#include "engine/processing/TPluginUi.h"
#include "model/audio/TPluginState.h"
#include "model/montage/MontagePluginHooks.h"
#include "model/montage/TMontage.h"

namespace {

// The montage's rate, read each time: the montage can change it.
class TMontageRate : public IMontageOfPlugin
{
public:
  explicit TMontageRate(TMontage& montage) : m_montage(montage) {}
  int MontageSampleRate() const override { return m_montage.GetSampleRate(); }

private:
  TMontage& m_montage;
};

// One slot's running plug-in: the engine's element, which owns the plug-in
// instance, and the montage's host on the same instance. The element's
// editor, when one is open, goes with the element.
class TMontageSlotPlugin : public IMontageSlotPlugin, public IMontageStreamPlugin, public IMontageEditedPlugin
{
public:
  TMontageSlotPlugin(TMontage& montage, TPlugin* element) : m_rate(montage), m_element(element) {}
  ~TMontageSlotPlugin() override
  {
    CloseEditor(false);
    if (TOpcodes* parameters = TOpcodes::From(m_parameters))
      parameters->Release();
    m_host.reset();
    if (m_element)
      (void)m_element->Dispatch(kOpClose); // deletes the element
  }

  bool Host(const TQbxShell& shell, const TPluginRef& plugin)
  {
    m_host = TMontageQbxPlugin::Create(shell, &m_rate, plugin);
    return m_host != nullptr;
  }
  // The editor's parameter set shares the shell's instance: what the editor
  // changes is then what this host processes and takes as the slot's state.
  void ShareParameters(TAudioEngine& engine, TQbxShell& shell, const TPluginRef& plugin)
  {
    m_parameters = engine.CreateOpcodes(plugin, &shell, nullptr, 0);
  }

  void TakeState(TPluginState& state) override { m_host->TakeState(state); }
  void RestoreState(const TPluginState& state) override { m_host->RestoreState(state, nullptr, true, true); }
  void SwitchOff() override { m_host->SwitchPlugin(false, false, false); }
  int GetLatency() const override { return m_host->GetLatency(); }
  // The effects window opens the editor on the element; it closes here,
  // whether the slot is emptied, gets another plug-in or the montage goes.
  // A window of its own goes with it; a chain window stays, showing the
  // chain's other slots (it goes with its chain or its montage).
  void CloseEditor(bool saveParameters) override
  {
    // The editor goes with its slot whatever it answers.
    if (TPluginUi* editor = m_element ? m_element->GetEditor() : nullptr)
      (void)editor->_DestroyUi(saveParameters, true);
  }
  TPlugin* EditorHandle() const override { return m_element; }
  TRefOpcodes* EditorParameters() const override { return m_parameters; }

  int GetStreamInputCount() const override { return m_host->GetInputCount(); }
  int GetStreamOutputCount() const override { return m_host->GetOutputCount(); }
  bool CanProcessMono() const override { return m_host->CanMono(); }
  TStreamArrangement ConnectStreamChannels(int channels) override
  {
    return m_host->ConnectChannels(channels);
  }
  void SetStreamChannels(int inputs, int outputs) override
  {
    m_host->SetInputCount(inputs);
    m_host->SetOutputCount(outputs);
  }
  // A plug-in asks which of its inputs are connected as it is switched on:
  // a new carrier restarts it.
  void SwitchOnForStream() override
  {
    m_host->UpdateSampleRate(false);
    m_host->SwitchPlugin(true, m_carrierChanged, true);
    m_carrierChanged = false;
  }
  bool TakesCarrierInput() const override { return m_host->IsSideChainCapable(); }
  void SetCarrierChannels(int channels) override
  {
    m_carrierChanged = m_carrierChanged || channels != m_host->SideChainInputCount();
    m_host->SetSideChainInputCount(channels);
  }
  bool IsCarrierConnected() const override { return m_host->SideChainInputCount() != 0; }
  bool ProcessStreamBlock(float** inputs, float** outputs, int frames, int channelProcessing) override
  {
    return m_host->ProcessReplacing(inputs, outputs, frames, TMontageQbxPlugin::kQbx2BlockSize,
                                    channelProcessing);
  }

private:
  TMontageRate m_rate;
  TPlugin* m_element;
  TRefOpcodes* m_parameters = nullptr;
  std::unique_ptr<TMontageQbxPlugin> m_host;
  bool m_carrierChanged = false;
};

class TMontagePluginAnswer : public IMontagePluginHost
{
public:
  TPluginRef Resolve(const QByteArray& key, const QString& name, const QByteArray& uniqueId,
                     int type) override
  {
    return ResolveMontagePlugin(key, name, uniqueId, type);
  }
  bool IsKnown(const TPluginRef& plugin) override { return IsKnownMontagePlugin(plugin); }
  QString GetDisplayName(const TPluginRef& plugin) override { return MontagePluginDisplayName(plugin); }
  TPluginRef GetRemoveSlotIdentity() override { return RemoveSlotIdentity(); }

  std::unique_ptr<IMontageSlotPlugin> Create(TMontage& montage, const TPluginRef& plugin,
                                             int channelProcessing, EMontagePluginContext context) override
  {
    TAudioEngine* engine = GetAudioEngine();
    if (!engine || plugin.IsEmpty())
      return nullptr;
    TQbxShell shell;
    TPlugin* element = engine->CreatePlugIn(plugin, &shell, nullptr, nullptr, nullptr, channelProcessing,
                                            TMontageQbxPlugin::kQbx2BlockSize, int(context));
    std::unique_ptr<TMontageSlotPlugin> running;
    if (element) {
      running = std::make_unique<TMontageSlotPlugin>(montage, element);
      if (running->Host(shell, plugin))
        running->ShareParameters(*engine, shell, plugin);
      else
        running.reset();
    }
    shell.Release();
    return running;
  }
};

} // namespace

void InstallMontagePluginAnswers()
{
  static TMontagePluginAnswer answer;
  g_montagePluginHook.Install(&answer);
}

void RemoveMontagePluginAnswers()
{
  g_montagePluginHook.Install(nullptr);
}
