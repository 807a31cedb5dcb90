#include "app/wiring/NotBuiltAnswers.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/waveview/WaveEditorServices.h"

#include <QCoreApplication>

void InstallNotBuiltAnswers()
{
  // The audio-file editor's tools of offline processing, analysis, montages,
  // podcasts and sharing that no subsystem answers do not exist yet.
  WaveEditorServices().unanswered = [] {
    AutoCloseMessage_Info(QCoreApplication::translate("TWaveControl", "This tool is not available yet."),
                          2000);
  };
}

void RemoveNotBuiltAnswers()
{
  WaveEditorServices().unanswered = nullptr;
}
