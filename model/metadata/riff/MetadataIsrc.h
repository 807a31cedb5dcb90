#pragma once

// The ISRC that a metadata blob names: the identifier "ISRC:..." of its aXML
// chunk, else the "TSRC" frame of its ID3 tag. Audio files and montages
// read their ISRC from their metadata this way.

#include <QByteArray>

// The code, or empty when the metadata names none (or a malformed one).
QByteArray IsrcOfMetadata(const QByteArray& metadata);
