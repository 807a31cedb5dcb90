#pragma once
// The writing of a data disc project on its own thread: the project's tree
// becomes a data volume of the disc kit, which is then written as an ISO
// image file (for an entry with an image file) or to the recorder of the
// entry as a data session, on request read back and compared with its
// files, and deleted. The kit's progress reaches the
// current progress receiver (CdKit.h), set by the caller before the start;
// the task ends it with "Operation was successful", or without a text when
// it failed or the user cancelled. The project must not change while the
// task runs: the caller's modal progress window keeps the user from it.
#include "engine/cd/device/CdRecords.h"
#include "foundation/core/TThread.h"

#include <QString>

#include <functional>

struct TCdCommandResult;
class TDataCdItem;
class TDataCdProject;
struct TDevoCdr;
struct TDevoVolume;

class TWriteDataCdTask : public TThread
{
  Q_OBJECT
public:
  TWriteDataCdTask(const TCdrEntry& entry, const TCdrWriteParams& params, bool cdExtra,
                   const TDataCdProject& project);
  ~TWriteDataCdTask() override;

  // After a write that was no test, the volume is read back and compared
  // with its files; with ejectFirst a recorder's tray is opened and closed
  // before, to take the drive out of its writing state.
  void SetVerify(bool verify, bool ejectFirst)
  {
    m_verify = verify;
    m_ejectBeforeVerify = ejectFirst;
  }
  // Runs between the writing and its verification, on the task's thread.
  void SetBeforeVerify(std::function<void()> hook) { m_beforeVerify = std::move(hook); }

  bool Succeeded() const { return m_success; }
  // The report of opening the recorder or writing, when that failed; empty
  // when building the volume failed (its report went to the CD log).
  QString ErrorText() const { return m_errorText; }

  // The volume text of the writing parameters: trimmed, "Untitled" when
  // nothing is left.
  static QString VolumeText(const QString& volumeName);
  // The kit's name of the volume: the characters no volume name may hold
  // made underscores, at most the 32 an ISO 9660 volume takes.
  static QString KitVolumeName(const QString& text);
  // The volume's size in blocks of 2048 bytes for a medium's capacity.
  static uint32_t VolumeBlocks(qint64 capacity);

protected:
  // On the task thread.
  uint MainLoop() override;

private:
  TDevoVolume* BuildVolume(TDevoCdr* recorder);
  bool Verify(TDevoVolume* volume, TDevoCdr* recorder, TCdCommandResult& result);
  bool CopyItemsToVolume(const TDataCdItem& item, TDevoVolume* volume);

  TCdrEntry m_entry;
  TCdrWriteParams m_params;
  QString m_errorText;
  bool m_cdExtra;
  bool m_success = false;
  bool m_verify = false;
  bool m_ejectBeforeVerify = false;
  std::function<void()> m_beforeVerify;
  const TDataCdProject& m_project;
};
