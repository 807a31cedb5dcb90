#include "framework/runtime/TAppSignals.h"

TAppSignals& TAppSignals::Instance()
{
  static TAppSignals* appSignals = [] {
    // Queued connections and signal spies carry the change by its type.
    qRegisterMetaType<TAppSignals::EStyleChange>("TAppSignals::EStyleChange");
    return new TAppSignals; // lives until exit: late senders find it
  }();
  return *appSignals;
}
