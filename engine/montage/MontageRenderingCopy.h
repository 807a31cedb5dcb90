#pragma once
// The copy of a montage that a rendering or a CD writing works on when the
// montage is set to render from a copy ("rod"): the montage stays open for
// editing and playing while the copy is read. A playback of the montage is
// stopped first and its plug-ins switched off; the copy runs plug-ins of
// its own, made from the states in the montage's slots.
#include "foundation/core/TResult.h"

#include <memory>

class TClip;
class TMontage;

// Whether a start that may work on a copy does so for this montage.
bool RendersFromCopy(const TMontage& montage);

// The copy of the whole montage, or of its one clip when given, with its
// plug-ins instantiated. Fails with the user's text when they cannot be
// where the montage's own had not been loaded yet (a montage whose slots
// are already loaded renders without the ones that failed, as it plays).
// Main thread.
[[nodiscard]] TResult<std::unique_ptr<TMontage>> CreateRenderingCopy(TMontage& montage,
                                                                     const TClip* clip = nullptr);
