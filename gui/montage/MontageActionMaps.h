#pragma once

#include <QByteArray>
#include <QList>

class TActionRegistry;
class TEventSubscriber;
class TMontage;
class TMontageView;

// While a montage is the active document, the registry of its view's main
// window re-asks the montage commands whose state a montage signal changes:
// a map per signal (saving, both clipboards, the cursor, the marker and clip
// selections, the active clip and its envelope, the envelope points, the
// time selection), the view's history pairs, and the scroll commands
// whenever the view shows another range. The main window also hears every
// change code the montage posts. Activating another montage first takes
// the maps of the previous one away. Main thread.
// window is the main window as the subscriber of the montage's change codes.
void RegisterMontageActionMaps(TActionRegistry& registry, TMontage& montage, TMontageView* view,
                               TEventSubscriber* window);
void UnregisterMontageActionMaps(TActionRegistry& registry, TMontage& montage, TMontageView* view,
                                 TEventSubscriber* window);
// Follows the active montage view (the montage signaler) from now on.
void FollowActiveMontageForActionMaps();

// The commands a change of the active clip or of the clip selection re-asks.
const QList<QByteArray>& MontageClipCommandList();
