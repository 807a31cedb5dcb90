#include "engine/processing/GlobalPlayback.h"

#include "engine/processing/TPlaybackEngine.h"
#include "foundation/base/ThreadRole.h"
#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TView.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/TAudioObject.h"

#include <QPointer>

namespace {

// How long the queued work (a view's last cursor move, a finished stop) may
// run before playback is started or after it was stopped.
constexpr int kPendingEventsMs = 10;

} // namespace

bool GlobalStartPlayback(TAudioObject* document, QObject* fallbackView, EPlayRangeOptions options)
{
  AssertThreadRole(EThreadRole::kMain);
  // The events may close the document.
  const QPointer<TAudioObject> guard(document);
  ProcessApplicationEvents("void GlobalStartPlayback(TAudioObject *, QObject *, EPlayRangeOptions)",
                           kPendingEventsMs);
  if (!guard)
    return false;
  QObject* view = document->GetCurrentView();
  if (!view)
    view = fallbackView;
  if (options.testFlag(EPlayRangeOption::kRangeOnly) && document->HasSelection())
    return document->StartPlayback(true, EPlayKind::kRange, document->GetSelectionStart(),
                                   document->GetSelectionLength(), view);
  return document->StartPlayback(true, EPlayKind::kDefault, -1, 0, view);
}

void GlobalPlayStop(TAudioObject* document)
{
  AssertThreadRole(EThreadRole::kMain);
  if (IsPlaybackRunning()) {
    StopPlayback();
    ProcessApplicationEvents("void GlobalPlayStop(TAudioObject *)", kPendingEventsMs);
    return;
  }
  if (document && document == GetActiveAudioObject())
    document->DoAfterStopCommand(-1, -1, false, false, false, false);
}
