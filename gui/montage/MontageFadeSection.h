#pragma once

#include "gui/ribbon/RibbonSectionBuilders.h"

class TClipEnvelopeRibbonState;
class TRibbonControl;

// The fade times the ribbon's Fade tab offers (settings group "FadeEditor").
struct TFadeEditorSettings
{
  int fadeInTime = 20;               // "fadeInTime", milliseconds
  int fadeOutTime = 20;              // "fadeOutTime", milliseconds
  bool restorePresetFadeTime = true; // "restorePresetFadeTime"
};
TFadeEditorSettings& FadeEditorSettings();

// The ribbon's Fade tab for montages ("MontageFade"): whether the fade-in or
// the fade-out is edited, the zoom to that fade, a gallery of the fade
// shapes, the fade time the set-time commands apply, the automatic
// crossfade mode and the automatic fades. Shown while a montage is the
// active document; its fade panels are enabled only while the montage has
// an active clip. Registered with the ribbon by the montage view's install
// function.
TRibbonSectionConfigure BuildMontageFadeSection(TRibbonControl& ribbon);

// The Fade tab's shape galleries draw the curve options of the active
// montage's focused clip; nothing without one.
void UpdateFadeShapeGalleries(TClipEnvelopeRibbonState& state);
