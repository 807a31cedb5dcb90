#include "engine/processing/GlobalPlayback.h"

#include "engine/processing/DocumentPlaybackStart.h"
#include "engine/processing/PlayRangeServices.h"
#include "engine/processing/TPlaybackEngine.h"
#include "foundation/base/ThreadRole.h"
#include "framework/appkit/CallSlotAsync.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/TAudioObject.h"

namespace {

// How long the queued work of a finished stop may run after it.
constexpr int kPendingEventsMs = 10;

} // namespace

TStatus GlobalStartPlayback(TAudioObject* document, QObject* view, EPlayRangeOptions options)
{
  AssertThreadRole(EThreadRole::kMain);
  if (!document)
    return TError{};
  if (options.testFlag(EPlayRangeOption::kRangeOnly) && document->HasSelection())
    return StartPlayingDocument(*document, true, EPlayKind::kRange, document->GetSelectionStart(),
                                document->GetSelectionLength(), view);
  return StartPlayingDocument(*document, true, EPlayKind::kDefault, -1, 0, view);
}

void GlobalPlayStop(TAudioObject* document)
{
  AssertThreadRole(EThreadRole::kMain);
  if (IsPlaybackRunning()) {
    StopPlayback();
    // The stop's queued end reaches the document; user input waits (flag
    // 1), so no command can start or stop playback under this one.
    ProcessApplicationEvents("void GlobalPlayStop(TAudioObject *)", kPendingEventsMs, 1);
    return;
  }
  if (document && document == GetActiveAudioObject())
    document->DoAfterStopCommand(-1, -1, false, false, false, IsReturnToStartAfterThisStop(*document));
}
