// Saving the document: the new file is written completely under a temporary
// name beside the destination before anything on disk is replaced, so that
// a cancel, a full disk or a write error leaves the original and the
// document as they were.
#include "audio/file/PeakFileFormat.h"
#include "audio/file/TAudioFile.h"
#include "audio/file/TFileReplacement.h"
#include "audio/formats/TAudioFileFormatConfig.h"
#include "platform/zid/TApplication.h"
#include "platform/zid/TMessageBox.h"
#include "platform/zid/TSaveMode.h"
#include "platform/zid/TScopedProgressBar.h"
#include "platform/zodu/TException.h"
#include "platform/zodu/TFile.h"
#include "wave/TSafeAudioFileWriter.h"
#include "wave/TWave.h"
#include "wave/WaveMarkerFiles.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace {

// Holds the playback engine's mutex (when the engine exists) and then the
// document mutex, released in reverse order.
class TSaveLocks
{
public:
  explicit TSaveLocks(TWave& wave) : m_wave(wave)
  {
    LockAudioFilePlayback();
    m_wave.Lock();
  }
  ~TSaveLocks()
  {
    m_wave.Unlock();
    UnlockAudioFilePlayback();
  }

private:
  TWave& m_wave;
};

// The document's own file moved out of the way of the new one, still open
// for the document's reads until the new file is in place.
struct TMovedOwnFile
{
  TAudioFile* file = nullptr;
  TFileName name;
  TFileName aside;
  int kind = -1;
};

void MoveOwnFileAside(TMovedOwnFile& own, TFileReplacement& replacement)
{
  QMutexLocker lock(own.file->GetMutex());
  own.kind = own.file->GetKind();
  own.file->CloseFiles(false);
  own.aside = replacement.MoveAside(own.name);
  own.file->OpenFile(own.kind, own.aside, TAudioFile::kModeSampleAccess);
  replacement.MoveAside(GetPeakFileName(-1, own.name, false));
  replacement.MoveAside(GetPeakFileName(2, own.name, false));
}

// After the replacement was undone: the file reads from its own name again.
void ReopenOwnFile(TMovedOwnFile& own)
{
  if (own.aside.IsEmpty())
    return;
  try {
    QMutexLocker lock(own.file->GetMutex());
    own.file->CloseFiles(false);
    own.file->OpenFile(own.kind, own.name, TAudioFile::kModeSampleAccess);
  } catch (...) {
  }
}

void DeleteIfAside(const TFileReplacement& replacement, const TFileName& name)
{
  const TFileName aside = replacement.AsideName(name);
  if (!aside.IsEmpty())
    TFile::Delete(aside);
}

} // namespace

bool TWave::SaveToFile(QWidget*, const TFileFormat* format, const TFileName& destination, TSaveMode& mode,
                       int)
{
  if (mode.kind == TSaveMode::kExport)
    return false;
  if (IsBeingProcessed()) {
    StopMessage(QCoreApplication::translate("QFile", "This file is already being processed."));
    return false;
  }
  const auto* config = dynamic_cast<const TAudioFileFormatConfig*>(format);
  auto preset = config ? std::make_shared<TAudioFileFormatConfig>(*config)
                       : std::make_shared<TAudioFileFormatConfig>(m_fileType);
  bool saved = false;
  try {
    saved = WriteToFile(*preset, destination, mode);
  } catch (const TException& error) {
    TApplication::WarnUser(error, true);
  } catch (const std::exception&) {
    // Everything was put back; only our own errors carry a text for the user.
  }
  if (saved) {
    const double ratio = preset->SampleRate() > 0 ? double(preset->SampleRate()) / GetSampleRate() : 1.0;
    const bool other = mode.kind != TSaveMode::kSave;
    WriteWaveMarkersScaled(*this, destination, other, other, mode.kind != TSaveMode::kSaveCopy, ratio);
    if (mode.kind != TSaveMode::kSaveCopy)
      SetChangedStatus(false);
  }
  NotifyViews(0);
  return saved;
}

bool TWave::WriteToFile(const TAudioFileFormatConfig& preset, const TFileName& destination,
                        const TSaveMode& mode)
{
  TAudioWriteRequest request;
  request.destination = destination;
  request.format.type = preset.FileType();
  request.format.formatId = preset.Format();
  request.format.writeMetadata = preset.MetadataMode() >= 2;
  request.format.encoderSettings = preset.EncoderSettings();
  request.pattern = preset.GetSamplePattern(GetChannelCount());
  request.frames = GetLength();
  request.sourceChunks =
      m_mainFile && m_fileType.type == preset.FileType() && m_fileType.formatId == preset.Format()
          ? &m_mainFile->GetChunks()
          : nullptr;
  request.samplerInfo = BuildWaveSamplerInfo(*this);

  TFileReplacement replacement;
  TFileName written;
  {
    TScopedProgressBar bar(
        request.frames,
        QCoreApplication::translate("QFile", "Writing file: %1").arg(destination.GetAsTitleExThenPath()),
        TScopedProgressBar::kCanCancel);
    written = TSafeAudioFileWriter::WriteTemporary(
        request, TSafeAudioFileWriter::DocumentSource(*this, GetChannelMask(), request.frames),
        [&bar](int64_t done, int64_t) {
          bar.Report(done, 1);
          return !bar.IsCancelled();
        },
        replacement);
  }
  if (written.IsEmpty())
    return false;
  if (mode.kind == TSaveMode::kSaveCopy) {
    // A copy leaves the document on its own files.
    TSafeAudioFileWriter::PutInPlace(replacement, written, destination);
    replacement.Commit();
    return true;
  }

  const TSamplePattern keptPattern = *this;
  TMovedOwnFile own;
  std::unique_ptr<TAudioFile> opened;
  {
    TSaveLocks locks(*this);
    try {
      if (m_mainFile && m_mainFile->GetFile() && m_mainFile->GetFile()->GetFileName() == destination) {
        own.file = m_mainFile;
        own.name = destination;
        MoveOwnFileAside(own, replacement);
      }
      TSafeAudioFileWriter::PutInPlace(replacement, written, destination);
      opened.reset(TAudioFile::OpenOrDecode(nullptr, -1, destination, TFileName(), false, false, nullptr, -1,
                                            kOriginOrdinary, false, nullptr, false, true, false));
      if (!opened)
        throw TException(QCoreApplication::translate("QFile", "The file \"%1\" could not be opened.")
                             .arg(destination.qString()));
    } catch (...) {
      replacement.Restore();
      ReopenOwnFile(own);
      TSamplePattern::operator=(keptPattern);
      throw;
    }
    DeleteIfAside(replacement, GetPeakFileName(-1, destination, false));
    DeleteIfAside(replacement, GetPeakFileName(2, destination, false));
    replacement.Commit();

    // The document reads the new file; the old one goes once no segment
    // (an undo step, say) uses it any more.
    TAudioFile* old = m_mainFile;
    TSamplePattern::operator=(request.pattern);
    m_mainFile = opened.release();
    m_mainFile->SetOwner(this);
    BuildChannelsFromFiles(true, -1);
    if (old) {
      if (own.file == old)
        old->SetDeleteOnClose(true);
      old->GetChunks().Clear();
      old->DetachFromDocument();
    }
    m_fileType.AssignFromAudioFile(*m_mainFile);
    m_mainFile->RefreshSizeAndDate();
    m_compressedFormat.clear();
  }
  return true;
}
