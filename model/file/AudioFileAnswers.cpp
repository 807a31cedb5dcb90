#include "model/file/AudioFileAnswers.h"

#include "foundation/core/TFileOperationNotices.h"
#include "framework/shell/AppHooks.h"
#include "model/file/PeakFiles.h"
#include "model/file/TAudioFile.h"
#include "model/file/TAudioFileLog.h"

namespace {

// The log hears every file operation on the thread that did it.
QMetaObject::Connection s_fileOperationsHeard;

class TShellAudioFiles : public IShellAudioFileServices
{
public:
  void InitAudioFileLog() override { ::InitAudioFileLog(); }
  void DeletePendingAudioFiles() override { TAudioFile::DeletePendingAudioFiles(); }
};

} // namespace

void InstallAudioFileAnswers()
{
  static TShellAudioFiles shellAudioFiles;
  g_shellAudioFileServices.Install(&shellAudioFiles);
  RegisterPeakFileSystem();
  QObject::disconnect(s_fileOperationsHeard);
  s_fileOperationsHeard = QObject::connect(&TFileOperationNotices::Instance(),
                                           &TFileOperationNotices::SignalFileOperation, &AudioFileLogHook);
}

void RemoveAudioFileAnswers()
{
  QObject::disconnect(s_fileOperationsHeard);
  g_shellAudioFileServices.Install(nullptr);
}
