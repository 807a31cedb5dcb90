#pragma once

// The checks a podcast passes before its feed is shown or published: the
// first field that is not properly set, item by item, or no enabled
// episode, answers the message naming it.

#include "foundation/core/TResult.h"

class TPodcast;

TResult<void> ValidatePodcast(const TPodcast& podcast);
