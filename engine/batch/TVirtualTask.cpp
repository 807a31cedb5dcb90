/*
 * Keeps one batch task's source, status and passes, and saves them to or reads them from a tagged
 * stream. WriteState and RestoreState must use the same tags, the source nested in a section of
 * its own. Id, progress, passes and output files are not stored, so a restored task keeps those it
 * had. RestoreState sets the status directly, without ChangeStatus, and so counts no pass.
 */
#include "engine/batch/TVirtualTask.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"

namespace {
// A file-name union as the section (tag): its folder and name, display name
// and members.
void WriteUnion(TTaggedOutputStream& stream, const TFileNameUnion& source, const char* tag)
{
  TTaggedSectionScope scope(stream, tag);
  stream.SetValue(source.GetFileName(), "fn");
  stream.SetValue(source.GetDisplayName(), "dn");
  stream.SetValue(source.Members(), "mem");
}

bool ReadUnion(TTaggedInputStream& stream, TFileNameUnion& source, const char* tag)
{
  TTaggedSectionScope scope(stream, tag);
  if (!scope.Exists())
    return false;
  source.SetFileName(stream.GetValue(TFileName(), "fn"));
  source.SetDisplayName(stream.GetValue(QString(), "dn"));
  source.SetMembers(stream.GetValue(QStringList(), "mem"));
  return true;
}
} // namespace

TVirtualTask::TVirtualTask() : m_id(QUuid::createUuid()) {}

TVirtualTask::TVirtualTask(const TFileNameUnion& source) : m_source(source), m_id(QUuid::createUuid()) {}

// Members left out here take their defaults from the class, so a new field that copies should
// carry must be added.
TVirtualTask::TVirtualTask(const TVirtualTask& other)
    : TListElement(other), m_source(other.m_source), m_outputFileName(other.m_outputFileName),
      m_id(QUuid::createUuid()), m_passesRequired(other.m_passesRequired)
{
}

TFileNameList TVirtualTask::SourceFileNames() const
{
  TFileNameList names;
  for (int i = 0; i < m_source.Count(); ++i)
    names.append(m_source.FileName(i));
  return names;
}

bool TVirtualTask::ChangeStatus(ETaskStatus status)
{
  if (status == m_status)
    return false;
  m_status = status;
  // Output files must be set after the status change, or they are lost here.
  m_outputFiles.clear();
  // With two passes required, the first Done gives 1 < 2 and becomes PartlyDone; the second gives
  // 2 < 2, false, and stays Done.
  if (status == ETaskStatus::kDone && ++m_passesDone < m_passesRequired)
    m_status = ETaskStatus::kPartlyDone;
  if (status != ETaskStatus::kRunning)
    SetProgress(0.0f);
  return true;
}

void TVirtualTask::WriteState(TTaggedOutputStream& stream, void*, const char* tag, int index) const
{
  TTaggedSectionScope scope(stream, tag, index);
  WriteUnion(stream, m_source, "src");
  stream.SetValue(m_outputFileName, "xml");
  stream.SetValue(int(m_status), "sta");
}

bool TVirtualTask::RestoreState(TTaggedInputStream& stream, void*, const char* tag, int index)
{
  TTaggedSectionScope scope(stream, tag, index);
  if (!scope.Exists())
    return false;
  // With neither section nor single name, the source stays as it was.
  if (!ReadUnion(stream, m_source, "src")) {
    const TFileName single = stream.GetValue(TFileName(), "fn");
    if (!single.IsEmpty())
      m_source = TFileNameUnion(single);
  }
  m_outputFileName = stream.GetValue(m_outputFileName, "xml");
  // A number outside Waiting to Error also becomes Waiting, so the cast never makes an unknown
  // status.
  const int status = stream.GetValue(0, "sta");
  // A task cannot still run when it is read: it is to be done again.
  m_status = status >= int(ETaskStatus::kWaiting) && status <= int(ETaskStatus::kError) &&
                     status != int(ETaskStatus::kRunning)
                 ? ETaskStatus(status)
                 : ETaskStatus::kWaiting;
  return true;
}
