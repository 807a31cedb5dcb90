/*
 * Creates the master section and its playback queue, and takes both down again.
 * CreateMasterSection enters the built-in processors and the four playback nodes in the engine
 * before it asks for a queue made of those nodes. The engine receives a TMasterSectionQueueOwner,
 * which launches the queue and opens the section on it. g_owned and the global pointer name the
 * same section, so they are set and cleared together. Shutdown goes the opposite way: section
 * reset, queue killed, global pointer cleared, section deleted.
 */
#include "engine/master/MasterSectionPlayback.h"

#include "engine/master/MasterSectionBuiltIns.h"
#include "engine/master/MasterSectionSaveOptions.h"
#include "engine/master/PluginPlacements.h"
#include "engine/master/TMasterSection.h"
#include "engine/master/TMasterSectionOptions.h"
#include "engine/master/TMasterSectionPresetBank.h"
#include "engine/processing/AudioEngineHooks.h"
#include "engine/processing/PlaybackChainNodes.h"
#include "engine/processing/TAbstractMasterSection.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TAudioQueue.h"
#include "engine/processors/builtin/MasteringRegistration.h"
#include "foundation/core/TAutoSetting.h"

#include <QPointer>

void SetGlobalMasterSection(TMasterSection* master);

namespace {

constexpr int kPlaybackBlockSize = 2048;

// What the engine owns of the master section: the launch, start and quit of
// its queue. The section itself outlives it (it lives until the process
// ends); the engine deletes this part when it kills the queue.
class TMasterSectionQueueOwner : public TAbstractMasterSection
{
public:
  explicit TMasterSectionQueueOwner(TMasterSection& master) : m_master(&master) {}

  TAudioQueue* LaunchQueue(const TQueueDescription& description, qint64 finalPanel, qint64 openFlag) override
  {
    auto* queue = new TAudioQueue(false, QStringLiteral("Playback Audio Queue"), description);
    // A queue that fails to launch is deleted here and never reaches m_queue, so GetQueue does not
    // answer a dangling pointer and the section is not opened.
    if (!queue->LaunchAudioQueue(QThread::TimeCriticalPriority)) {
      delete queue;
      return nullptr;
    }
    m_queue = queue;
    if (m_master)
      m_master->Open(queue, finalPanel != 0, openFlag != 0);
    return queue;
  }
  TAudioQueue* GetQueue() const override { return m_queue; }
  void StartQueue(const TAudioQueueContext* context) override
  {
    // Without a launched queue the command is dropped, here and in QuitQueue.
    if (m_queue)
      m_queue->CommandToAudioQueue(TAudioQueue::kCommandStart, context);
  }
  void QuitQueue() override
  {
    if (m_queue)
      m_queue->CommandToAudioQueue(TAudioQueue::kCommandQuit);
  }

private:
  // Becomes null by itself when the section is deleted, hence the test before Open.
  QPointer<TMasterSection> m_master;
  TAudioQueue* m_queue = nullptr;
};

std::unique_ptr<TMasterSection> g_owned;

class TBuiltInFactoriesAnswer : public IBuiltInProcessorFactories
{
public:
  bool GetMasterVolumeFactories(TPluginFactories& factories) override
  {
    ::GetMasterVolumeFactories(factories);
    return true;
  }
};

TBuiltInFactoriesAnswer g_factoriesAnswer;

} // namespace

bool CreateMasterSection()
{
  // A second call creates nothing; it answers whether the existing section has a queue.
  if (TMasterSection::Global())
    return TMasterSection::Global()->GetQueue() != nullptr;
  TAudioEngine* engine = GetAudioEngine();
  if (!engine)
    return false;
  if (!engine->IsStarted())
    engine->Start();
  // The built-ins are entered through the engine, which owns its registry.
  TPluginRegistry builtIns;
  RegisterMasterSectionBuiltIns(builtIns);
  for (const TPluginInfo& entry : builtIns.GetEntries())
    engine->AddInternalPlugIn(entry.Ref, entry.Vendor, entry.Category, entry.Factories(), entry.SpecialGroup);
  RegisterPlaybackChainNodes(*engine);
  g_owned = std::make_unique<TMasterSection>();
  SetGlobalMasterSection(g_owned.get());
  int id = 0;
  // The id stays 0 when no queue came up. The call then answers false, but the section stays
  // global and owned until ShutdownMasterSection.
  engine->StartMasterSectionQueue(id, new TMasterSectionQueueOwner(*g_owned),
                                  {{PlaybackInputRef(), kPlaybackInputLocation},
                                   {PostReaderRef(), kPostReaderLocation},
                                   {PrePlaybackRef(), kPrePlaybackLocation},
                                   {PlaybackOutputRef(), kPlaybackOutputLocation}},
                                  kPlaybackBlockSize, 1, 1);
  return id != 0;
}

void ShutdownMasterSection()
{
  TMasterSection* master = TMasterSection::Global();
  if (!master)
    return;
  TAudioEngine* engine = GetAudioEngine();
  // A queue that already ended took its elements with it: nothing to reset.
  const int id = engine ? engine->GetMasterQueueId() : 0;
  if (id != 0 && engine->IsQueueRegistered(id)) {
    master->Reset();
    engine->KillMasterSectionQueue();
  }
  // Cleared before the section is deleted, so that Global() does not hand out a deleted object.
  SetGlobalMasterSection(nullptr);
  g_owned.reset();
}

void InstallMasterSectionAnswers()
{
  TMasterSectionOptions::RegisterSetting();
  MasterSectionSaveOptions::RegisterSetting();
  RegisterPluginPlacementsSetting();
  TMasterSectionPresetConfig::RegisterSetting();
  g_builtInProcessors.Provide(&g_factoriesAnswer);
}

void RemoveMasterSectionAnswers()
{
  // Withdraws the factories only; the settings registered at installation stay registered.
  g_builtInProcessors.Provide(nullptr);
}
