#include "app/AppEventTypes.h"

// Function-local statics give thread-safe one-time registration. The names in
// the header are the ones the core layer's name table will use once the
// shell registers through it.
#define SONMIRA_EVENT_TYPE(function)                                                                         \
  QEvent::Type function()                                                                                    \
  {                                                                                                          \
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());                              \
    return type;                                                                                             \
  }

SONMIRA_EVENT_TYPE(EventTypeAudioFileToDelete)
SONMIRA_EVENT_TYPE(EventTypeKillAudioQueue)
SONMIRA_EVENT_TYPE(EventTypeStopAudioQueue)
SONMIRA_EVENT_TYPE(EventTypeRearrangeAudioQueue)
SONMIRA_EVENT_TYPE(EventTypeRearrangeAudioQueue2)
SONMIRA_EVENT_TYPE(EventTypeRecordLevelHint)
SONMIRA_EVENT_TYPE(EventTypeSplitRecord)
SONMIRA_EVENT_TYPE(EventTypeSecureLock)
SONMIRA_EVENT_TYPE(EventTypeRecordError)
