#pragma once

#include "gui/pluginwindow/IMontageChainAnswers.h"

class TDspUnit;
class TMontage;

// The navigation commands of a chain window: the effects window (and with
// it the window, while it is not locked) goes to the neighbour track or
// clip of the chain, to the active clip, or to the track of the clip.
// Nothing happens where there is no such neighbour.
void NavigateChainWindow(TMontage& montage, const TDspUnit& chain, EChainNavigation command);
