#pragma once
// One element of a batch's task list: the file (or the group of mono files)
// a task processes, the file it writes, where it stands and how far a
// running task has got. The progress is written by the worker thread and
// read by the list's views, a single atomic store and load.
#include "engine/batch/ETaskStatus.h"
#include "foundation/core/TFileName.h"
#include "foundation/core/TFileNameUnion.h"
#include "foundation/core/TObject.h"

#include <QStringList>
#include <QUuid>

#include <atomic>

class TVirtualTask : public TListElement
{
public:
  // An empty task with a new id.
  TVirtualTask();
  explicit TVirtualTask(const TFileNameUnion& source);
  // A copy processes the same source into the same name, as a new task: a
  // new id, Waiting, nothing done yet, marked new.
  TVirtualTask(const TVirtualTask& other);
  TVirtualTask& operator=(const TVirtualTask&) = delete;

  TObject* Clone() const override { return new TVirtualTask(*this); }
  TObject* CreateEmpty() const override { return new TVirtualTask; }

  // The section (tag, index): the source under "src", the output name under
  // "xml", the status under "sta". Reading takes a single file under "fn"
  // where there is no "src", and a stored Running as Waiting.
  void WriteState(TTaggedOutputStream& stream, void* context, const char* tag, int index) const override;
  bool RestoreState(TTaggedInputStream& stream, void* context, const char* tag, int index) override;

  const TFileNameUnion& Source() const { return m_source; }
  // The source's file names, every member of a group.
  TFileNameList SourceFileNames() const;
  // The source's own name: the union's folder and name.
  const TFileName& SourceName() const { return m_source.GetFileName(); }
  const TFileName& OutputFileName() const { return m_outputFileName; }
  void SetOutputFileName(const TFileName& name) { m_outputFileName = name; }
  const QUuid& Id() const { return m_id; }

  float Progress() const { return m_progress.load(std::memory_order_relaxed); }
  void SetProgress(float fraction) { m_progress.store(fraction, std::memory_order_relaxed); }

  ETaskStatus Status() const { return m_status; }
  // Sets the status as the list does: the outputs emptied; a success
  // counted, Done only once the passes required are done; the progress back
  // to 0 unless Running. False when the status was that already.
  bool ChangeStatus(ETaskStatus status);

  int PassesRequired() const { return m_passesRequired; }
  void SetPassesRequired(int passes) { m_passesRequired = passes; }
  int PassesDone() const { return m_passesDone; }

  bool IsNew() const { return m_new; }
  void SetNew(bool isNew) { m_new = isNew; }

  const QStringList& OutputFiles() const { return m_outputFiles; }
  void SetOutputFiles(const QStringList& files) { m_outputFiles = files; }

private:
  TFileNameUnion m_source;
  TFileName m_outputFileName; // set when the task is started
  QUuid m_id;
  std::atomic<float> m_progress{0.0f};
  int m_passesRequired = 1;
  int m_passesDone = 0;
  bool m_new = true;
  QStringList m_outputFiles;
  ETaskStatus m_status = ETaskStatus::kWaiting;
};
