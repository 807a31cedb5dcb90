#pragma once
// What a rendering or an analysis reads of a montage: a rendering stream of
// it over each reader's range, made under the montage lock on the thread
// that renders. The montage's kind of playable document makes it.
#include "engine/processing/IRenderSource.h"

#include <memory>

class IClipStreamObserver;
class TMontage;

// The montage as the reading asks for it (a copy made for the reading is
// the reading's). A measuring rendering's observer is told of every clip
// the streams play and lives as long as the source's readers.
std::shared_ptr<const IRenderSource>
MakeMontageRenderSource(TMontage& montage, const TRenderReading& reading,
                        std::shared_ptr<IClipStreamObserver> observer = {});
