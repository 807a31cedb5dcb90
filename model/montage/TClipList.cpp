/*
 * Gives the base list a factory whose clips take the context's montage, or null without one.
 */
#include "model/montage/TClipList.h"

#include "model/montage/TMontageReadingContext.h"

TClipList::TClipList()
    : TFlexList<TClip>(true, [](void* context) {
        auto* reading = static_cast<TMontageReadingContext*>(context);
        return new TClip(reading ? reading->montage : nullptr);
      })
{
}
