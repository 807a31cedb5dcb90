#pragma once
// The fade commands' block callback for range processing.
#include "model/document/FadeShapes.h"
#include "model/document/TSampleBlock.h"

// user is the TFadeState. The output is the input times the fade's gain at
// each frame's place in the range; the end of the input answers kDone and
// touches nothing; output buffers that cannot be made big enough fail the
// processing rather than drop audio.
int FadeBlockCallback(void* user, TSampleBlock& input, TSampleBlock& output, int callFlag);
