#pragma once

// What playback reads of the transport for a document, and the text keys
// that identify a play request (a range or a position of one document or
// file), for example to tell whether a request repeats the last one.

#include "model/audio/TPlayRange.h"

#include <QString>

class TAudioObject;
class TFileName;

// The transport's loop switch for a document with an active view, its loop
// count going to loopCount (may be null); false without document or view.
bool IsLoopPlayback(const TAudioObject* document, qint32* loopCount);
// Whether the play-start position goes back to where the playback began:
// the transport's switch for playbacks without an anchor when the range
// being played has anchor kind 0, else the one for playbacks from an anchor.
bool IsReturnToStartAfterStop(const TAudioObject* document);

QString MakePlayRangeKey(const TAudioObject& document, frame_t start, frame_t end, int flags);
QString MakePlayPositionKey(const TAudioObject& document, frame_t position, int flags);
QString MakeFilePositionKey(const TFileName& fileName, frame_t position);
