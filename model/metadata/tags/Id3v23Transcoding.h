#pragma once
#include <QByteArray>

// ID3v2.3 knows the text encodings 0 and 1 only. A payload read from an
// ID3v2.4 tag in encoding 2 (UTF-16 big-endian) or 3 (UTF-8) is re-encoded
// as UTF-16 with byte order mark for the frames whose layout is known (text
// frames, "TXXX", "IPLS", "COMM", "USLT", "WXXX", "APIC"); every value of a
// multi-value text is kept. Other payloads come back unchanged.
QByteArray Id3PayloadForVersion23(const QByteArray& id, const QByteArray& payload);
