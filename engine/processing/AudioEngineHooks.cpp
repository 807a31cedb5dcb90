#include "engine/processing/AudioEngineHooks.h"

#include "engine/processing/TAudioEngine.h"
#include "framework/shell/AppLogging.h"

// The providing and answering subsystems are not all built yet, so each
// neutral answer below is a working configuration: errors are logged, finished background
// queues are disposed of, nothing is hosted.
TProvidedService<IAudioChainErrorReporter> g_audioChainErrors("engine/processing: audio chain errors");
THook<IAudioQueueStatusSink> g_audioQueueStatusHook("AudioQueueStatusSink", EHookNeed::kOptional);
TProvidedService<IBuiltInProcessorFactories> g_builtInProcessors("engine/processing: built-in processors");
TProvidedService<IHostedPlugins> g_hostedPlugins("engine/processing: hosted plug-ins");
THook<IPluginOwnEditors> g_pluginOwnEditorsHook("PluginOwnEditors", EHookNeed::kOptional);
THook<IGenericEditors> g_genericEditorsHook("GenericEditors", EHookNeed::kOptional);

TPluginFactories::FnCreateUi GenericEditorFactory()
{
  return [](TRefOpcodes* parameters, const TPluginRef& ref) {
    return g_genericEditorsHook->CreateGenericEditor(parameters, ref);
  };
}

void IAudioChainErrorReporter::ErrorTextOfAudioChainCode(int threadId, const QString& pluginName, int code,
                                                         const QString& detail)
{
  qCWarning(LogAudioQueue()) << "queue" << threadId << "plug-in" << pluginName << "error" << code << detail;
}

void IAudioQueueStatusSink::ReportQueueStatus(int queueId, int status, const QString& text)
{
  TAudioEngine* engine = GetAudioEngine();
  if (status == 3 && engine && queueId != engine->GetMasterQueueId())
    engine->CommandToQueue(queueId, TAudioEngine::kCommandKill, nullptr, 0, true);
}
