/*
 * Registers the argument types of the signals with Qt, then turns each Post call into its signal
 * on the calling thread.
 */
#include "model/audio/TMediaChanges.h"

#include "model/audio/TAbstractMedia.h"

TMediaChanges::TMediaChanges(TAbstractMedia& medium) : m_medium(medium)
{
  // A change posted on a worker thread crosses to the main thread queued.
  static const bool registered = [] {
    qRegisterMetaType<EMediaContent>("EMediaContent");
    qRegisterMetaType<TFileName>("TFileName");
    qRegisterMetaType<TAbstractMedia*>("TAbstractMedia*");
    return true;
  }();
  (void)registered;
}

void TMediaChanges::PostContentChanged(EMediaContent content)
{
  emit SignalContentChanged(content);
}

void TMediaChanges::PostFileNameChanged(const TFileName& oldName, const TFileName& newName)
{
  emit SignalFileNameChanged(oldName, newName);
}

void TMediaChanges::PostGoing()
{
  emit SignalGoing(&m_medium);
}
