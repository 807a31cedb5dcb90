#include "framework/shell/TGlobalNotifier.h"

#include <atomic>

namespace {

std::atomic<TGlobalNotifier*> s_notifier{nullptr};

} // namespace

TGlobalNotifier* TGlobalNotifier::Instance()
{
  return s_notifier;
}

void TGlobalNotifier::SetInstance(TGlobalNotifier* notifier)
{
  s_notifier = notifier;
}
