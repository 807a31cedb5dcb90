#pragma once

#include <functional>

class TRibbonControl;
class TRibbonSection;

// What the View tab's sections of audio files and montages share: the
// Navigate, Zoom, Cursor, Scroll and Playback panels, whose commands differ
// by the kind of document. The montage's section adds its own panels after
// them (its builder comes from the montage view's folder).
enum class EViewSectionKind
{
  kAudioFile = 1,
  kMontage = 2,
};

// How the views of the kind follow playback now: 0 steady view, 1 the view
// follows the cursor, 3 the view scrolls. The Playback panel checks its radio
// button from it whenever one of the three scroll-mode commands is updated.
using TScrollModeReader = std::function<int()>;

// A hidden View section under the key with the shared panels, in this order.
TRibbonSection* CreateViewSection(TRibbonControl& ribbon, const char* name, int key, EViewSectionKind kind,
                                  TScrollModeReader scrollMode);
