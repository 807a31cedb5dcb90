#pragma once

#include "gui/ribbon/RibbonSectionBuilders.h"

class TMontageView;
class TRibbonControl;

// The ribbon's Edit tab for montages ("EditMontage"): the clip's source,
// clipboard, split, removal, loudness, ripple, snapping with its magnets,
// and the clip's mute and cue point with the end offset; and the Process
// tab's "MontageProcess", which has no panels and applies to no document.
// Both are registered with the ribbon by the montage view's install function.
TRibbonSectionConfigure BuildMontageEditSection(TRibbonControl& ribbon);
TRibbonSectionConfigure BuildMontageProcessSection(TRibbonControl& ribbon);

// "End Offset...": asks for the end cue point offset of the active view's
// target clip and stores it; nothing without a view or a clip, or on Cancel.
void EditEndCueOffset(TMontageView& view);
