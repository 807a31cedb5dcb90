#pragma once

#include "foundation/base/plugins/AEffect.h"

// The host callbacks of version 2 effects. They run on whatever thread the
// effect calls from. The montage one serves the montage's chains; the other
// serves every other context and answers the pin request from the element.
QbxIntPtr CB_AudioMasterQbxMontage(AEffect* effect, std::int32_t request, std::int32_t index, QbxIntPtr value,
                                   void* pointer, float option);
QbxIntPtr AudioMasterMS(AEffect* effect, std::int32_t request, std::int32_t index, QbxIntPtr value,
                        void* pointer, float option);

// Switches the trace of every host request on or off.
void SetQbxHostCallbackTrace(bool on);
