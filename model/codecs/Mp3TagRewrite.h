#pragma once
// Replacing the ID3 tags of an MP3 file without encoding its audio again:
// the ID3v2 tags in front of the first frame and the ID3v1 tag at the end
// give way to those of a metadata blob. The new file is written beside the
// old one and renamed over it in one step, so that the name always holds a
// whole file; the old file is not deleted before the new one is in place.
#include "foundation/core/TResult.h"

#include <QByteArray>

class TFileName;

// The blob's ID3v2 chunk goes in front of the audio and its "id31" chunk
// behind it, as far as they hold whole tags; a blob without them leaves the
// file without tags. The bytes from the first frame to the end of the
// audio are copied as they are. A file that
// holds no MPEG frame is left as it is (a silent failure); a file that
// cannot be replaced (read-only, or held by another program) fails with
// the user's text.
TStatus RewriteMp3Tags(const TFileName& name, const QByteArray& blob);
