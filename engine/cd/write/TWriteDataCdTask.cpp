/*
 * Builds a data volume from the project's tree and writes it out on the task's thread. For a
 * CD-Extra session MainLoop opens the recorder first; BuildVolume then creates the volume and
 * fills it through CopyItemsToVolume. MainLoop writes it to the image file or the recorder,
 * verifies it if asked and deletes it. A failed opening, write or verification leaves the kit's
 * report as the error text.
 */
#include "engine/cd/write/TWriteDataCdTask.h"

#include "engine/cd/device/CdDeviceScan.h"
#include "engine/cd/device/CdKit.h"
#include "engine/cd/device/ICdProgressReceiver.h"
#include "engine/cd/device/TCdCommandResult.h"
#include "engine/cd/device/TOpenCdr.h"
#include "engine/cd/devo/DevoDataVolumes.h"
#include "model/cd/TDataCdProject.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr qint64 kBlockBytes = 2048;
constexpr uint32_t kMinVolumeBlocks = 2000;
constexpr int kMaxVolumeName = 32;
constexpr int kDataTrackMode = 30;
const QString kRefusedInVolumeName = QStringLiteral("\\\"%&'*,./:;<>?|");

void TraceFailure(const QString& what)
{
  if (IsCdDiagnosticsOn())
    CdTrace(QStringLiteral("Failed on: %1").arg(what));
}

} // namespace

// The entry and parameters are copied, but the project is kept by reference and has to outlive the
// task.
TWriteDataCdTask::TWriteDataCdTask(const TCdrEntry& entry, const TCdrWriteParams& params, bool cdExtra,
                                   const TDataCdProject& project)
    : TThread(QStringLiteral("WriteDataCdTask")), m_entry(entry), m_params(params), m_cdExtra(cdExtra),
      m_project(project)
{
}

TWriteDataCdTask::~TWriteDataCdTask()
{
  // The thread uses this class's members, so it has to end before they are destroyed.
  WaitForEnd();
}

QString TWriteDataCdTask::VolumeText(const QString& volumeName)
{
  const QString text = volumeName.trimmed();
  return text.isEmpty() ? QStringLiteral("Untitled") : text;
}

QString TWriteDataCdTask::KitVolumeName(const QString& text)
{
  // Each refused character becomes one underscore, so the length stays as cut: "Mix: A/B" gives
  // "Mix_ A_B".
  QString name = text.left(kMaxVolumeName);
  for (QChar& c : name)
    if (kRefusedInVolumeName.contains(c))
      c = QLatin1Char('_');
  return name;
}

uint32_t TWriteDataCdTask::VolumeBlocks(qint64 capacity)
{
  // An incomplete last block is dropped and small capacities are raised to the minimum: 680984576
  // bytes give 332512 blocks, while 1000000 bytes come to 488 and so get 2000.
  return uint32_t(std::max<qint64>(capacity / kBlockBytes, kMinVolumeBlocks));
}

uint TWriteDataCdTask::MainLoop()
{
  m_success = false;
  const uint16_t word = CdKitAccessWord();
  TCdCommandResult result;
  TDevoCdr* recorder = nullptr;
  // A CD-Extra session is laid out after the disc's audio, which the
  // recorder tells once it is open.
  if (m_cdExtra && !(recorder = TOpenCdr::Open(m_entry, &m_params, nullptr, result))) {
    m_errorText = result.reportText;
  } else if (TDevoVolume* volume = BuildVolume(recorder)) {
    if (m_entry.imageFile) {
      m_success = tk_physvol(word, &result, volume, m_entry.imagePath, 0, 0, 0, 0, 0) != 0;
      result.Report("tk_physvol", true);
    } else if (recorder || (recorder = TOpenCdr::Open(m_entry, &m_params, nullptr, result))) {
      // The recorder is the one opened for the CD-Extra session or, for a plain data disc, opened
      // just now, after the volume was built.
      m_success = tk_writecd_handle(word, &result, 0, volume, m_params.test ? 1 : 0, recorder) != 0;
      result.Report("tk_writecd_handle", true);
    }
    // A test run is not read back, and a failed comparison turns a finished write into a failure.
    if (m_success && m_verify && !m_params.test)
      m_success = Verify(volume, recorder, result);
    if (!m_success)
      m_errorText = result.reportText;
    TCdCommandResult deletion;
    tk_delvol(word, &deletion, volume, 1);
    deletion.Report("tk_delvol", true);
  }
  if (ICdProgressReceiver* receiver = CdProgressReceiver()) {
    // A cancel ends the window without a text even when the writing itself succeeded.
    if (receiver->IsCancelled() || !m_success)
      receiver->FinishWithoutText();
    else
      receiver->Finish(QCoreApplication::translate("Cd", "Operation was successful"));
  }
  return m_success ? 1 : 0;
}

bool TWriteDataCdTask::Verify(TDevoVolume* volume, TDevoCdr* recorder, TCdCommandResult& result)
{
  const uint16_t word = CdKitAccessWord();
  if (m_beforeVerify)
    m_beforeVerify();
  if (recorder && m_ejectBeforeVerify && !IsVirtualDevice(m_entry)) {
    // Unreported: a drive whose tray does not move is read back as it is.
    TCdCommandResult tray;
    tk_eject(word, &tray, recorder);
    tk_retract(word, &tray, recorder);
  }
  // The report goes into the caller's result, from which MainLoop takes the error text.
  const bool verified =
      tk_verifyvol(word, &result, volume, m_entry.imageFile ? m_entry.imagePath : nullptr, recorder) != 0;
  result.Report("tk_verifyvol", true);
  return verified;
}

// The returned volume belongs to the caller, which has to delete it; after a failure whatever was
// created is deleted here and null comes back.
TDevoVolume* TWriteDataCdTask::BuildVolume(TDevoCdr* recorder)
{
  const uint16_t word = CdKitAccessWord();
  const QString name = KitVolumeName(m_params.text);
  const TKitWideText wideName = MakeKitWideText(name);
  TCdCommandResult result;
  if (m_cdExtra) {
    TDevoVolume* session =
        tk_session(word, &result, 1, 0, 99, 0, 0, 110, KitWideTextData(wideName), recorder);
    result.Report("tk_session", true);
    if (!session) {
      // Rather than a session whose files point elsewhere on the disc.
      m_errorText =
          QCoreApplication::translate("Cd", "A CD-Extra session cannot be written to this recorder.") +
          QStringLiteral("\n\n") + result.reportText;
      TraceFailure(name);
      return nullptr;
    }
    if (CopyItemsToVolume(m_project.Root(), session))
      return session;
    tk_delvol(word, &result, session, 0);
    result.Report("tk_delvol", true);
    return nullptr;
  }
  // A volume already under this name is removed first; the outcome is only reported and does not
  // stop the build.
  tk_delvol_byname(word, &result, KitWideTextData(wideName), 0);
  result.Report("tk_delvol_byname", true);
  TDevoVolume* volume =
      tk_newvol(word, &result, KitWideTextData(wideName), VolumeBlocks(m_project.capacity), 0);
  result.Report("tk_newvol", true);
  if (!volume) {
    TraceFailure(name);
    return nullptr;
  }
  const bool track = tk_newtrk(word, &result, volume, 0, 0, kDataTrackMode, 1, nullptr) != 0;
  result.Report("tk_newtrk", true);
  if (track && CopyItemsToVolume(m_project.Root(), volume))
    return volume;
  tk_delvol(word, &result, volume, 0);
  result.Report("tk_delvol", true);
  return nullptr;
}

// Walks the tree depth first, relying on the volume's current folder: for a folder Docs holding
// a.txt it makes Docs, enters it, copies a.txt and goes back up. A folder passed in is not created
// here, so the root's children land at the top of the volume. The first failure ends the whole
// walk.
bool TWriteDataCdTask::CopyItemsToVolume(const TDataCdItem& item, TDevoVolume* volume)
{
  const uint16_t word = CdKitAccessWord();
  TCdCommandResult result;
  if (item.IsFile()) {
    const TKitWideText path = MakeKitWideText(item.FileName());
    const bool copied = tk_copy(word, &result, volume, KitWideTextData(path)) != 0;
    result.Report("tk_copy", true);
    if (!copied)
      TraceFailure(item.FileName().qString());
    return copied;
  }
  for (const auto& child : item.Children()) {
    if (child->IsFile()) {
      if (!CopyItemsToVolume(*child, volume))
        return false;
      continue;
    }
    const TKitWideText title = MakeKitWideText(child->Title());
    bool done = tk_newdir(word, &result, volume, KitWideTextData(title)) != 0;
    result.Report("tk_newdir", true);
    if (done) {
      done = tk_cd(word, &result, volume, KitWideTextData(title)) != 0;
      result.Report("tk_cd", true);
    }
    if (!done) {
      TraceFailure(child->Title());
      return false;
    }
    if (!CopyItemsToVolume(*child, volume))
      return false;
    const TKitWideText up = MakeKitWideText(QStringLiteral(".."));
    // Without this step back up, the next sibling would land inside the folder just filled.
    if (!tk_cd(word, &result, volume, KitWideTextData(up))) {
      result.Report("tk_cd", true);
      TraceFailure(child->Title() + QStringLiteral("/.."));
      return false;
    }
    result.Report("tk_cd", true);
  }
  return true;
}
