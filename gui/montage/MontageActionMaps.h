#pragma once

#include <QByteArray>
#include <QList>

class TActionRegistry;
class TMontage;
class TMontageView;

// While a montage is the active document, the registry of its view's main
// window re-asks the montage commands whose state a montage signal changes:
// a map per signal (saving, both clipboards, the cursor, the marker and clip
// selections, the active clip and its envelope, the envelope points, the
// time selection), the view's history pairs, and the scroll commands
// whenever the view shows another range; and the commands and remote
// parameters of the montage's changes (MontageChangeCommands.h).
// Activating another montage first takes the maps of the previous one away.
// Main thread.
void RegisterMontageActionMaps(TActionRegistry& registry, TMontage& montage, TMontageView* view);
void UnregisterMontageActionMaps(TActionRegistry& registry, TMontage& montage, TMontageView* view);
// Follows the active montage view (the montage signaler) from now on.
void FollowActiveMontageForActionMaps();

// The commands a change of the active clip or of the clip selection re-asks.
const QList<QByteArray>& MontageClipCommandList();
