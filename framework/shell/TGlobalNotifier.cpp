/*
 * Passes the notice of a changed audio file on to the notifier set by SetInstance, which stores
 * the pointer without owning it.
 */
#include "framework/shell/TGlobalNotifier.h"

#include "framework/appkit/TDocument.h"

#include <atomic>

namespace {

std::atomic<TGlobalNotifier*> s_notifier{nullptr};

} // namespace

TGlobalNotifier::TGlobalNotifier()
{
  // A receiver in another thread gets the notice queued.
  static const bool registered = [] {
    qRegisterMetaType<TDocument*>("TDocument*");
    return true;
  }();
  (void)registered;
}

TGlobalNotifier* TGlobalNotifier::Instance()
{
  return s_notifier;
}

void TGlobalNotifier::SetInstance(TGlobalNotifier* notifier)
{
  s_notifier = notifier;
}

void TGlobalNotifier::NotifyAudioFileContentChanged(TDocument& document)
{
  // The pointer is loaded once, so the test and the emission use the same notifier.
  if (TGlobalNotifier* notifier = Instance())
    emit notifier->SignalAudioFileContentChanged(&document);
}
