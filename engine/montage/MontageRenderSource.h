#pragma once
// What a rendering or an analysis reads of a montage: a rendering stream of
// it over each reader's range, made under the montage lock on the thread
// that renders. The montage's kind of playable document makes it.
#include "engine/processing/IRenderSource.h"

#include <memory>

class TMontage;

// The montage as the reading asks for it (a copy made for the reading is
// the reading's). The reading's observer, when it is a clip observer
// (IClipStreamObserver.h), is told of every clip the streams play.
std::shared_ptr<const IRenderSource> MakeMontageRenderSource(TMontage& montage,
                                                             const TRenderReading& reading);
