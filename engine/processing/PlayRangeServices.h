#pragma once

// What playback reads of the transport for a document, and the text keys
// that identify a play request (a range or a position of one document or
// file), for example to tell whether a request repeats the last one.

#include "model/audio/TPlayRange.h"
#include "model/document/AudioFileRequests.h"

#include <QString>

class TAudioObject;
class TFileName;

// The range a play request of the document plays with: the given one, else
// its last request; where the transport has options for the document's
// kind, with their skip mode, loop and loop count, starting from the
// request's reference position.
TPlayRange DefaultPlayRange(const TAudioObject& document, const TPlayRange* given = nullptr);
// The transport's loop switch for a document with an active view, its loop
// count going to loopCount (may be null); false without document or view.
bool IsLoopPlayback(const TAudioObject* document, qint32* loopCount);
// Whether the play-start position goes back to where the playback began:
// the transport's switch for playbacks without an anchor when the range
// being played has anchor kind 0, else the one for playbacks from an anchor.
bool IsReturnToStartAfterStop(const TAudioObject* document);
// Whether a stop of the document sends its play-start position back to
// where the playback began by the transport's switches: the one for
// playbacks from an anchor while a selection is set, else the one without;
// false without an active view.
bool IsReturnToStartAfterThisStop(const TAudioObject& document);

// The keys that tell one playback of a document from another: the same key
// again stops what it started.
QString MakePlayRangeKey(const TAudioObject& document, frame_t start, frame_t end, EPlayRangeOptions options);
QString MakePlayPositionKey(const TAudioObject& document, frame_t position, EPlayRangeOptions options);
QString MakeFilePositionKey(const TFileName& fileName, frame_t position);
