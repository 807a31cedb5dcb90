#pragma once

#include "gui/ribbon/RibbonSectionBuilders.h"

class TClip;
class TClipEnvelopeRibbonState;
class TRibbonControl;

// The ribbon's Envelope tab for montages ("MontageEnvelope"): which
// envelope of the clips the user edits (the volume envelope with its fades,
// the pan envelope, the level envelope of one of the clip's effects, or
// none), the pan law of the pan envelope, the zoom to the envelope and the
// two level commands. Shown while a montage is the focused document; it
// follows the active montage through the montage signaler. Registered with
// the ribbon by the montage view's install function.
TRibbonSectionConfigure BuildMontageEnvelopeSection(TRibbonControl& ribbon);

// Lists "Hide All", "Volume/Fades", "Pan" and the clip's effects that have
// a level envelope (null: the fixed entries only), and selects the clip's
// selected envelope, else "Hide All". A selected envelope the list lacks is
// deselected, and the montage told.
void FillEnvelopeSelector(TClipEnvelopeRibbonState& state, TClip* clip);
// Enables the Zoom and Level panels when the clip has the chosen envelope
// (else its selected one), and the pan-law box for the pan envelope, showing
// the clip's law.
void UpdateEnvelopeControls(TClipEnvelopeRibbonState& state, TClip* clip);
// The selector's choice: the chosen envelope is selected on every audio
// clip of the active montage and becomes the one its views edit.
void SelectEnvelopeFunction(TClipEnvelopeRibbonState& state, int itemData);
