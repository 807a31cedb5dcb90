#pragma once
// Writing an MP3 file's new tags into the file at once, without encoding
// its audio again, after the user agreed to it. Main thread.
#include <QByteArray>
#include <QString>

class TFileName;

// The question put before the update: with the blob's ReplayGain option on,
// a note that the option only works when encoding.
QString Mp3InPlaceUpdateQuestion(const QByteArray& blob);

// Rewrites the file's ID3 tags from the blob's under a wait cursor; true on
// success. A failure is shown to the user (what went wrong, and the file)
// and leaves the file as it was.
bool UpdateMp3TagsInPlace(const TFileName& fileName, const QByteArray& blob);
