#pragma once

#include "engine/processing/QueueDescription.h"
#include "engine/processing/QueueRecords.h"
#include "engine/processing/TPluginRegistry.h"
#include "foundation/core/TCriticalSection.h"
#include "foundation/core/TThread.h"
#include "foundation/core/TThreadEvent.h"

#include <QMap>

#include <memory>
#include <vector>

class TAbstractMasterSection;
class TAbstractThreadController;
class TAudioQueue;
class TPlugin;
class TPluginUi;
class TQbxShell;

// The one object through which the program makes processing elements,
// parameter sets and editors and reaches the audio queues. It keeps every
// running queue by id, knows the master section and its playback queue,
// launches background queues and shuts all of them down at the end. Its own
// thread only runs an event loop, which receives the queues' end and stop
// events; every other operation runs on the caller's thread.
class TAudioEngine : public TThread
{
  Q_OBJECT

public:
  static constexpr int kKillWaitMs = 3000;
  // The commands of CommandToQueue.
  enum ECommand
  {
    kCommandStart = 1,
    kCommandKill = 2,
    kCommandContext = 3
  };

  TAudioEngine();
  ~TAudioEngine() override;

  // Starts the engine's thread and registers the master-section volume.
  void Start();
  void Stop();
  bool IsStarted() const { return m_started.load() != 0; }

  // Any thread. The new element's handle, or null; never throws.
  TPlugin* CreatePlugIn(const TPluginRef& ref, TQbxShell* shell, CBQueueDispatcher callback, void* userData,
                        TRefOpcodes* parameters, EChannelProcessing channelProcessing, int blockSize,
                        EPluginUiContext context);
  // Main thread. Makes the editor of a plug-in, attached to the handle when
  // there is one; null when none results.
  TPluginUi* CreatePluginUi(const TPluginRef& ref, TPlugin* handle, TRefOpcodes* parameters,
                            EPluginUiContext context, QObject* parent = nullptr);
  // A new parameter set for the identity, or null; `failed` tells whether
  // the identity has no known kind of set.
  TRefOpcodes* CreateOpcodes(const TPluginRef& ref, TQbxShell* shell, bool* failed, int value);
  void ReleaseOpcodes(TRefOpcodes* parameters);
  void AddInternalPlugIn(const TPluginRef& ref, const QString& vendor, const QString& category,
                         const TPluginFactories& factories, const QString& specialGroup = QString());
  void AddExternalPlugIn(const TPluginRef& ref, const QString& filePath, const QString& vendor,
                         const QString& category, const QString& specialGroup = QString(),
                         bool showVendorPrefix = false, bool isNew = false);
  const TPluginRegistry& GetRegistry() const { return m_registry; }

  void RegisterQueue(TAudioQueue* queue);
  // Takes the queue out of the map (a queue being deleted by its owner).
  void UnregisterQueue(TAudioQueue* queue);
  TAudioQueue* FindQueue(int id);
  bool IsQueueRegistered(int id);
  bool IsQueueFinished(int id);
  bool GetQueueStatus(int id, int& status, char* text);
  // 1 when the command reached a queue (the start command: the status).
  int CommandToQueue(int id, int command, const TAudioQueueContext* context = nullptr, int value = 0,
                     bool noWait = false);
  // Waits, at most kKillWaitMs, while the queue is still registered.
  void WaitAudioQueueAlmostKilled(int id);
  // Launches a background queue; id stays 0 on failure.
  void LaunchBackgroundQueue(int& id, TAbstractThreadController* controller, bool launchWithEvents,
                             const std::vector<TQueueElementSpec>& specs, int kind, int priority,
                             int blockSize, const TQueuePassRecord* passRecord = nullptr,
                             int typeTenCount = 0);
  // Hands the playback queue's description to the master section, which the
  // engine owns from now on.
  void StartMasterSectionQueue(int& id, TAbstractMasterSection* masterSection,
                               const std::vector<TQueueElementSpec>& specs, int blockSize, qint64 value1,
                               qint64 value2);
  int KillMasterSectionQueue();
  void KillAllQueues();
  int GetMasterQueueId();

protected:
  // On the engine's thread: the queues' end, stop and re-open events.
  void customEvent(QEvent* event) override;
  // The engine's thread: its event loop.
  uint MainLoop() override;

private:
  TAudioQueue* TakeQueue(int id);
  bool HasQueues();

  std::unique_ptr<TAbstractMasterSection> m_masterSection;
  int m_masterQueueId = 0;
  TCriticalSection m_engineLock;
  TThreadEvent m_startedEvent;
  QMap<int, TAudioQueue*> m_queues;
  TPluginRegistry m_registry;
  std::atomic<int> m_started{0};
};

// The process-wide engine ("AAudioEngineGlobal"); null before the global
// objects are made and after they are deleted.
TAudioEngine* GetAudioEngine();
// Tests put an engine of their own in place and back.
TAudioEngine* SetAudioEngine(TAudioEngine* engine);
