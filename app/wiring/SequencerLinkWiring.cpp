#include "app/wiring/SequencerLinkWiring.h"

#include "app/shell/TSonmiraApplication.h"
#include "engine/link/SequencerRemote.h"
#include "engine/link/TriggerListener.h"
#include "framework/shell/AppLogging.h"

#include <QCoreApplication>

namespace {

// Through which another program asks for the audio driver.
constexpr char kReleaseDriverTrigger[] = "broadcast_release_kedu_driver";

TriggerListenerSlot s_releaseDriverListener;

// On the listener's thread: the engine is let go on the main thread.
void OnReleaseDriverTrigger(const char* triggerName)
{
  qCInfo(LogKeduSharing) << "Sxex remote trigger" << triggerName;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [] { ReleaseAudioDriver(kReleaseDriverTrigger); }, Qt::QueuedConnection);
}

} // namespace

void ConnectSequencerLink(TSonmiraApplication& application)
{
  SequencerRemote& link = SequencerRemote::instance();
  QObject::connect(&link, &SequencerRemote::SignalOpenFile, &application,
                   &TSonmiraApplication::_OpenFromSequencer, Qt::QueuedConnection);
  QObject::connect(&link, &SequencerRemote::SignalCancelFileEdit, &application,
                   &TSonmiraApplication::_CancelFromSequencer, Qt::QueuedConnection);
  QObject::connect(&link, &SequencerRemote::SignalRenderedFile, &application,
                   &TSonmiraApplication::_OnRenderedSequencerProject, Qt::QueuedConnection);
  StartTriggerListener(s_releaseDriverListener, kReleaseDriverTrigger, &OnReleaseDriverTrigger);
  // The listener ends before the application object it calls into.
  QObject::connect(&application, &QCoreApplication::aboutToQuit,
                   [] { ResetTriggerListener(s_releaseDriverListener); });
  QObject::connect(&application, &QObject::destroyed, [] { ResetTriggerListener(s_releaseDriverListener); });
}
