#include "engine/processing/GlobalPlayback.h"

#include "engine/processing/DocumentPlaybackStart.h"
#include "engine/processing/TPlaybackEngine.h"
#include "foundation/base/ThreadRole.h"
#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TView.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/TAudioObject.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace {

// How long the queued work of a finished stop may run after it.
constexpr int kPendingEventsMs = 10;

} // namespace

TStatus GlobalStartPlayback(TAudioObject* document, QObject* fallbackView, EPlayRangeOptions options)
{
  AssertThreadRole(EThreadRole::kMain);
  if (!document)
    return TError{};
  // No event runs here: a nested loop could close the document or start
  // another playback under this one. What the document's views posted to
  // it (a last cursor move) is delivered to the document and its view
  // alone, so that playback starts where the user left the cursor.
  const QPointer<TAudioObject> guard(document);
  QCoreApplication::sendPostedEvents(document, QEvent::MetaCall);
  QObject* view = guard ? document->GetCurrentView() : nullptr;
  if (view)
    QCoreApplication::sendPostedEvents(view, QEvent::MetaCall);
  if (!guard)
    return TError{};
  view = guard->GetCurrentView();
  if (!view)
    view = fallbackView;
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
    document->DoAfterStopCommand(-1, -1, false, false, false, false);
}
