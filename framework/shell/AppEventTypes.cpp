#include "framework/shell/AppEventTypes.h"

#include "foundation/core/CustomEvents.h"

// Registered by name, so that code posting an event under its name gets the
// same number as these functions.
#define SONMIRA_EVENT_TYPE(function, name)                                                                   \
  QEvent::Type function()                                                                                    \
  {                                                                                                          \
    static const QEvent::Type type = RegisterNewCustomEventType(name);                                       \
    return type;                                                                                             \
  }

SONMIRA_EVENT_TYPE(EventTypeAudioFileToDelete, "EvAudioFileToDelete")
SONMIRA_EVENT_TYPE(EventTypeKillAudioQueue, "EvKillAudioQueue")
SONMIRA_EVENT_TYPE(EventTypeStopAudioQueue, "EvStopAudioQueue")
SONMIRA_EVENT_TYPE(EventTypeRearrangeAudioQueue, "EvRearrangeAudioQueue")
SONMIRA_EVENT_TYPE(EventTypeRearrangeAudioQueue2, "EvRearrangeAudioQueue2")
SONMIRA_EVENT_TYPE(EventTypeRecordLevelHint, "EvRecordLevelHint")
SONMIRA_EVENT_TYPE(EventTypeSplitRecord, "EvSplitRecord")
SONMIRA_EVENT_TYPE(EventTypeSecureLock, "EvSecureLock")
SONMIRA_EVENT_TYPE(EventTypeRecordError, "EvRecordError")
