#include "model/file/AudioFileAnswers.h"

#include "framework/shell/AppHooks.h"
#include "model/file/PeakFiles.h"
#include "model/file/TAudioFile.h"
#include "model/file/TAudioFileLog.h"

namespace {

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
  static TAudioFileLogOperations audioFileLogOperations;
  g_fileOperationHook.Install(&audioFileLogOperations);
}

void RemoveAudioFileAnswers()
{
  g_fileOperationHook.Install(nullptr);
  g_shellAudioFileServices.Install(nullptr);
}
