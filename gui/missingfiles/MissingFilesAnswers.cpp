#include "gui/missingfiles/MissingFilesAnswers.h"

#include "gui/missingfiles/TMissingFileDialog.h"
#include "model/medialinks/MissingMediaFilesHook.h"

#include <QApplication>

namespace {

class TMissingFilesQuestion : public IMissingMediaFilesHook
{
public:
  bool AskForReplacements(const TFileName& montageFileName, TMediaFileLinkList& links) override
  {
    return RunMissingFileDialog(QApplication::activeWindow(), montageFileName, links);
  }
};

} // namespace

void InstallMissingFilesAnswers()
{
  static TMissingFilesQuestion question;
  g_missingMediaFilesHook.Install(&question);
}

void RemoveMissingFilesAnswers()
{
  g_missingMediaFilesHook.Install(nullptr);
}
