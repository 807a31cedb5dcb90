#include "foundation/base/host/HostAnswers.h"

#include "foundation/base/files/FFileStream.h"
#include "foundation/base/files/FNFileSystem.h"
#include "foundation/base/files/FileTexts.h"
#include "foundation/base/host/FileChangeMessages.h"
#include "foundation/base/host/Translator.h"

void InstallHostAnswers()
{
  static TranslatorFileTexts fileTexts;
  g_fileSystemChangeHook.Install(&FileChangeMessages::answer());
  g_fileTextsHook.Install(&fileTexts);
}

void RemoveHostAnswers()
{
  g_fileTextsHook.Install(nullptr);
  g_fileSystemChangeHook.Install(nullptr);
}
