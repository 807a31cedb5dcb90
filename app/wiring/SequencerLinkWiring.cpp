#include "app/wiring/SequencerLinkWiring.h"

#include "app/shell/TSonmiraApplication.h"
#include "engine/link/SequencerRemote.h"

void ConnectSequencerLink(TSonmiraApplication& application)
{
  SequencerRemote& link = SequencerRemote::instance();
  QObject::connect(&link, &SequencerRemote::SignalOpenFile, &application,
                   &TSonmiraApplication::_OpenFromSequencer, Qt::QueuedConnection);
  QObject::connect(&link, &SequencerRemote::SignalCancelFileEdit, &application,
                   &TSonmiraApplication::_CancelFromSequencer, Qt::QueuedConnection);
  QObject::connect(&link, &SequencerRemote::SignalRenderedFile, &application,
                   &TSonmiraApplication::_OnRenderedSequencerProject, Qt::QueuedConnection);
}
