/*
 * Answers the audio engine's requests for hosted plug-ins with one static object that is put into
 * a hook and taken out again. Effect elements and parameter sets both come from an instance in a
 * shell: the caller's when it holds one, else a newly created one. A failed creation comes back as
 * null.
 */
#include "engine/plugins/host/HostedPluginAnswers.h"

#include "engine/plugins/host/QBXWrapper.h"
#include "engine/plugins/host/TQbxOpcodes.h"
#include "engine/plugins/qbx3/TQbxModuleRef.h"
#include "engine/processing/AudioEngineHooks.h"
#include "foundation/core/Logging.h"

namespace {

class THostedPluginsAnswer : public IHostedPlugins
{
public:
  TPlugin* CreateWrapper(const TPluginRef& ref, const QString& path, TQbxShell* shell,
                         CBQueueDispatcher callback, void* userData, TRefOpcodes* parameters,
                         EChannelProcessing channelProcessing, int blockSize,
                         EPluginUiContext context) override
  {
    QBXWrapper::TRequest request;
    request.ref = ref;
    request.path = path;
    request.shell = shell;
    request.callback = callback;
    request.userData = userData;
    request.initial = parameters;
    request.channelProcessing = channelProcessing;
    request.blockSize = blockSize;
    request.uiContext = int(context);
    auto created = QBXWrapper::Create(request);
    if (!created) {
      Trace(kTraceError, "%s", qUtf8Printable(created.Error().text));
      return nullptr;
    }
    QBXWrapper* element = created.Value().release();
    // An empty shell of the caller takes on the new element's instance, so a later CreateOpcodes
    // with that shell reads this one instead of creating another.
    if (shell && !shell->HasInstance())
      shell->Assign(element->Shell());
    return &element->Handle();
  }

  TRefOpcodes* CreateOpcodes(const TPluginRef& ref, const QString& path, TQbxShell* shell, int) override
  {
    // Declared outside the branch because `shell` may point to it until the state has been read.
    TQbxShell own;
    if (!shell || !shell->HasInstance()) {
      if (!InitHostedPlugin(own, ref, path, 2048, 0))
        return nullptr;
      shell = &own;
    }
    auto* set = new TQbxOpcodes(ref, shell);
    const std::unique_ptr<IHostedPluginInstance> instance = MakeHostedInstance(*shell);
    if (instance->UsesChunks()) {
      int bank = 0;
      const QByteArray chunk = instance->GetChunk(bank);
      // An empty chunk leaves the set without one, but the controller state is still taken.
      if (!chunk.isEmpty())
        set->SetChunk(chunk, bank);
      set->SetControllerState(instance->GetControllerState());
    } else {
      set->SetParameterValues(instance->GetParameterValues());
    }
    set->SetProgramName(instance->ProgramName());
    return &set->GetRef();
  }
};

} // namespace

void InstallHostedPluginAnswers()
{
  static THostedPluginsAnswer answer;
  g_hostedPlugins.Provide(&answer);
}

void RemoveHostedPluginAnswers()
{
  // Emptied before the modules go, so that the hook no longer hands out this object during the
  // unloading.
  g_hostedPlugins.Provide(nullptr);
  // The plug-in wrapper and the modules kept until exit go now, while the
  // application still runs the events their unloading waits for.
  CleanupQbxDlls();
}
