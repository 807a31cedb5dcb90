#pragma once

#include "gui/ribbon/RibbonSectionBuilders.h"

class QColor;
class TRibbonControl;

// The ribbon's View tab for montages ("MontageView"): the panels it shares
// with the audio files' View section (its scroll mode during playback is the
// montage editor's), then the clip colour gallery with its Color button and
// the track commands. Shown while a montage is the focused document; the
// Color button is enabled while the active montage has a focused clip.
// Registered with the ribbon by the montage view's install function.
TRibbonSectionConfigure BuildMontageViewSection(TRibbonControl& ribbon);

// The colour the gallery shows for the user clip colour 1 to 20 of the
// current montage colour set.
QColor ClipColorSwatch(int color);
