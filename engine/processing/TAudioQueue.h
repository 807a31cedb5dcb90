#pragma once

#include "engine/processing/QueueDescription.h"
#include "engine/processing/QueueRecords.h"
#include "foundation/core/TCriticalSection.h"
#include "foundation/core/TThread.h"
#include "foundation/core/TThreadEvent.h"

#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TAudioBlockBuffer;
class TQbxShell;

// A worker thread that runs one ordered chain of processing elements block
// by block. It opens the chain from its element descriptions, then waits for
// commands: start (run until the first element's audio ends, in one or more
// passes), stop, quit and a new context object. Other threads may insert,
// replace and delete elements while it runs; a three-event handshake makes
// sure that no block is processed while the chain changes.
class TAudioQueue : public TThread
{
  Q_OBJECT

public:
  enum EStatus
  {
    kStatusUndefined = 0,
    kStatusIdle = 1,
    kStatusRunning = 2,
    kStatusWaiting = 5,
    kStatusError = 0x8000
  };
  enum ECommand
  {
    kCommandStart = 1,
    kCommandStop = 2,
    kCommandQuit = 3,
    kCommandContext = 4
  };
  // Events of the notify hook.
  enum ENotifyEvent
  {
    kNotifyBypassed = 1,
    kNotifyActive = 2,
    kNotifyHostRequest = 3,
    kNotifyStarted = 4
  };
  using TNotifyHook = std::function<void(int event, TPlugin* element)>;

  TAudioQueue(bool launchWithEvents, const QString& threadName, const TQueueDescription& description,
              const TQueuePassRecord* passRecord = nullptr, int typeTenCount = 0);
  ~TAudioQueue() override;

  // Starts the thread, registers the queue with the engine and waits until
  // its chain is open. False when the launch was cancelled by the queue's
  // end or the open phase did not end in time.
  bool LaunchAudioQueue(QThread::Priority priority = QThread::NormalPriority);
  // Any thread, the queue's own included. Answers the status afterwards, or
  // 0 when the queue was destroyed meanwhile.
  int CommandToAudioQueue(int command, const TAudioQueueContext* context = nullptr, int value = 0);
  // Any thread. Inserts a ready element, or one made from ref, before
  // `before` (at the end when null); with neither only re-opens the chain.
  // Answers the inserted handle, the value 1 when nothing was inserted, or
  // null on failure.
  TPlugin* RearrangeQueue(const TPlugin* before, const TPluginRef& ref, TPlugin* ready = nullptr,
                          TQbxShell* shell = nullptr, EPluginLocation location = -1,
                          EChannelProcessing channelProcessing = 0);
  // Any thread. Takes the element out and re-opens the others; destroys it
  // unless keep. 1, or 0 on failure.
  int DeletePlugIn(TPlugin* element, bool keep = false);

  // The status and its text; false for the waiting status.
  bool GetStatus(int& status, char* text = nullptr);
  int GetError();
  bool IsLaunched();
  int GetId() const { return GetUniqueId(); }
  int GetKind() const { return m_kind; }
  bool IsLaunchWaiting() const { return m_launchWaiting.load() != 0; }
  void CancelLaunch() { m_launchCancelled.store(1); }
  bool HasEnded() const { return m_ended.load() != 0; }
  int GetLatency();
  int GetTailLatency();
  int GetPass() const { return m_pass; }
  int GetPassCount() const { return m_passCount; }
  // The master section's hook; set before the queue is launched.
  void SetNotifyHook(TNotifyHook hook) { m_notifyHook = std::move(hook); }
  // The object told of every rearrangement of a master section's queue
  // ("EvRearrangeAudioQueue"): the master section.
  void SetRearrangeReceiver(QObject* receiver) { m_rearrangeReceiver = receiver; }

  TPlugin* FirstElement();
  TPlugin* FindByKey(const TPluginRef& ref);
  TPlugin* FindByLocation(int location);
  TPlugin* NextElement(const TPlugin* element);
  int CountElements();

  // The host callback of every element of a queue (user data: the queue).
  static qint64 OnHostRequest(void* userData, TPlugin* handle, int request, void* data, int value,
                              void* extra);
  // 1 while any queue rearranges or deletes an element.
  static int IsAnyQueueRearranging() { return s_rearranging.load(); }

  // The status texts.
  static const char* StatusText(int status);

  // Runs work while no block is processed, in turn with the commands, as
  // a command runs (an element's start or stop must not run beside its
  // Process); on the queue's own thread, which runs no other block
  // meanwhile, at once. Any thread.
  void RunBetweenBlocks(const std::function<void()>& work);

protected:
  // The thread body.
  uint MainLoop() override;

private:
  struct TOpenFailure
  {
    int code;
    QString name;
  };

  // Open phase; false when it ended the thread.
  bool OpenChain();
  void CreateElements();
  void OpenElements();
  void AssignPasses();
  void EndOpenPhaseByError(int code, const QString& name);
  void ProcessOneBlock();
  void EndOfPass();
  void ExitThread();
  // Every element gets opcode 4, type-ten elements opcode 66, then opcode 2.
  void CloseAllElements(bool openFailed);

  // The body of a command, under the queue's lock.
  void RunCommand(int command, const TAudioQueueContext* context);
  int Start(const TAudioQueueContext* context);
  void Stop();
  void SetContextObject(const TAudioQueueContext* context);
  // The latency sums and every element's meter delay.
  void ComputeLatencyAndMeterDelays();
  qint64 AnswerHostRequest(TPlugin* handle, int request, void* data, int value);
  bool GetChainLatency(TChainLatency* latency);
  qint64 Inject(const TInjectRequest* request);
  TPlugin* Rearrange(const TPlugin* before, const TPluginRef& ref, TPlugin* ready, TQbxShell* shell,
                     EPluginLocation location, EChannelProcessing channelProcessing);
  void Delete(TPlugin* element, bool keep);
  // Hands the first element's format down the chain with opcode 5 (and
  // opcode 3 for `fresh`); notices go to the notify hook.
  void ReopenChain(TPlugin* fresh);
  TQueueFormat FirstElementFormat();
  TPlugin* CreateElement(const TPluginRef& ref, TQbxShell* shell, TRefOpcodes* parameters,
                         EChannelProcessing channelProcessing);
  int IndexOf(const TPlugin* element) const;
  void Insert(int index, TPlugin* element, EPluginLocation location);
  void TakeOut(int index);
  void Notify(int event, TPlugin* element);
  // Sends an opcode to an element; what the element throws is traced with
  // the caller's signature and answered as error 1017.
  static int CallElement(TPlugin* element, int opcode, const char* signature, void* data = nullptr,
                         int value = 0);
  void ReportStatus(int status, const QString& text);
  void ReportError(const QString& name, int code, int value1 = 0, int value2 = 0);
  // Begins the handshake of a command with the block loop. False when the
  // queue's own thread asks from inside a block (an element's Process),
  // which would wait for itself.
  bool EnterCommand();
  void LeaveCommand();
  // Waits until every other thread has left CommandToAudioQueue: a quit
  // ends the queue, and its end event may have it deleted on the engine's
  // thread while the caller still reports the command's status.
  void WaitForCommandCallers() const;
  int RunCommandHandshake(int command, const TAudioQueueContext* context, int value,
                          const QPointer<TAudioQueue>& self);

  static std::atomic<int> s_rearranging;

  std::atomic<int> m_launched{0};
  int m_error = 0;
  // The commands between EnterCommand and LeaveCommand; the block loop
  // reads the chain only while it is 0.
  std::atomic<int> m_commandPending{0};
  // Makes the count's first rise and last fall one step with the reset and
  // the set of the command-done event.
  std::mutex m_commandGate;
  std::atomic<int> m_commandCallers{0};
  bool m_inputReplaced = false;
  TPluginRef m_inputRef;
  std::vector<TQueueElementSpec> m_specs;
  std::vector<std::unique_ptr<TQueueEntry>> m_chain;
  std::atomic<int> m_status{kStatusUndefined};
  std::atomic<int> m_command{0};
  int m_blockSize;
  // Written under the queue's lock as the chain starts, read without it: an
  // element asks for them from inside its processing, and the lock is held
  // around calls into the elements.
  std::atomic<int> m_latency{0};
  std::atomic<int> m_tailLatency{0};
  int m_pass = 0;
  int m_passCount = 0;
  std::atomic<int> m_ended{0};
  std::atomic<int> m_launchWaiting{0};
  std::atomic<int> m_launchCancelled{0};
  std::unique_ptr<TAudioBlockBuffer> m_block;
  TCriticalSection m_queueLock;
  TThreadEvent m_runEvent{false};
  TThreadEvent m_idleEvent{true};
  TThreadEvent m_commandDoneEvent{true};
  QPointer<QObject> m_owner;
  std::atomic<int> m_registered{0};
  int m_kind;
  TQueuePassRecord m_passRecord;
  bool m_useInjectFinal = false;
  int m_typeTenCount;
  TAudioQueueContext m_context;
  std::unique_ptr<TAudioQueueContextObject> m_contextObject;
  bool m_launchWithEvents;
  TPluginReportMap m_reports;
  TNotifyHook m_notifyHook;
  QPointer<QObject> m_rearrangeReceiver;
};
