#include "model/file/AudioFileAnswers.h"

#include "foundation/core/TFileOperationNotices.h"
#include "model/file/PeakFiles.h"
#include "model/file/TAudioFile.h"
#include "model/file/TAudioFileLog.h"

namespace {

// The log hears every file operation on the thread that did it.
QMetaObject::Connection s_fileOperationsHeard;

} // namespace

void InstallAudioFileAnswers()
{
  RegisterPeakFileSystem();
  QObject::disconnect(s_fileOperationsHeard);
  s_fileOperationsHeard = QObject::connect(&TFileOperationNotices::Instance(),
                                           &TFileOperationNotices::SignalFileOperation, &AudioFileLogHook);
}

void RemoveAudioFileAnswers()
{
  QObject::disconnect(s_fileOperationsHeard);
}
