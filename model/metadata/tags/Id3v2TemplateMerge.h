#pragma once
// A template's ID3v2 tag merged into a target tag frame by frame, with the
// text rules of the template merge, and the ISRC of a tag. A frame is
// matched by its id and its description (the description of "TXXX" and
// "WXXX", the content descriptor of "COMM" and "USLT", else empty). Works on
// values; any thread.
#include <QByteArray>

// True when the target changed; it is then rewritten as an ID3v2.3 tag,
// otherwise left byte for byte as it was. Pictures of the template are taken
// only by a target without pictures.
bool MergeId3v2Template(QByteArray& target, const QByteArray& templateTag);
// The text of the first "TSRC" frame in file order as UTF-8, or empty.
QByteArray GetId3v2Isrc(const QByteArray& tag);
