/*
 * Subscribes static handlers to the peak-file signaler's progress, begin and end signals on
 * construction.
 */
#include "model/document/TWavePeakFileNotices.h"

#include "model/document/TWave.h"
#include "model/file/TAudioFile.h"
#include "model/file/TPeakFileSignaler.h"

TWavePeakFileNotices::TWavePeakFileNotices()
{
  TPeakFileSignaler& signaler = TPeakFileSignaler::Instance();
  // A static handler has no object, so m_receiver gives Qt the context: notices emitted in another
  // thread are queued to the receiver's.
  QObject::connect(&signaler, &TPeakFileSignaler::SignalProgress, &m_receiver,
                   &TWavePeakFileNotices::PeakFileProgress);
  QObject::connect(&signaler, &TPeakFileSignaler::SignalBeginProcessing, &m_receiver,
                   &TWavePeakFileNotices::PeakBuildBegun);
  QObject::connect(&signaler, &TPeakFileSignaler::SignalEndProcessing, &m_receiver,
                   &TWavePeakFileNotices::PeakBuildEnded);
}
