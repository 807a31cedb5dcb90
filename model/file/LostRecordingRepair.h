#pragma once
// What a killed recording leaves: a Wave file whose header still says that
// it holds no audio (the header is finished only when the take ends). Its
// sizes are put right from the length of the file before it is opened.
#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"

// Sets the data and RIFF sizes of the Wave file to the whole frames that
// follow its header, and cuts off a last partial frame. A file whose sizes
// already fit what it holds, or that is no Wave file, stays as it is.
// Fails, naming the file, when it cannot be read or written or holds no
// format or data chunk.
TStatus RepairRecordedWaveSizes(const TFileName& name);

// The name under which a lost recording is offered back: a file with the
// form of the program's temporary files (which a later start would delete)
// becomes "Recovered recording.wav" beside it, numbered when that exists.
// Other names stay.
TResult<TFileName> GiveLostRecordingItsName(const TFileName& name);
