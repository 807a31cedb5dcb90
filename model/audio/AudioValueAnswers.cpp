/*
 * Connects the marker message hook to stop boxes through one static object, which stays valid for
 * as long as the hook points to it.
 */
#include "model/audio/AudioValueAnswers.h"

#include "framework/appkit/TMessageBox.h"
#include "model/audio/TMarkerSequence.h"

namespace {

class TMarkerMessages : public IMarkerMessageHook
{
public:
  void ShowRefusal(const QString& text) override { StopMessage(text); }
};

} // namespace

void InstallAudioValueAnswers()
{
  static TMarkerMessages markerMessages;
  g_markerMessageHook.Install(&markerMessages);
}

void RemoveAudioValueAnswers()
{
  g_markerMessageHook.Install(nullptr);
}
