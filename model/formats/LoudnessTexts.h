#pragma once

// Loudness values as texts, relative to the user's reference loudness, and
// the loudness fields of a broadcast-extension record.

#include <QString>

struct BextChunk;

// The user's reference loudness in LUFS, -23 unless the user chose another;
// read without locking.
float GetReferenceLoudness();
void SetReferenceLoudness(float lufs);

// `flags` are those of the level texts (1: one decimal); mode 0 adds the
// distance to the reference, mode 2 shows the value without a sign. The
// unit text is handed to the level formatter, which shows it alone for a
// value without level (-144 LUFS).
QString LoudnessText(int flags, const QString& unit, int mode, float lufs);

// A field given in hundredths: type 0 a loudness (as LoudnessText), 1 the
// loudness range in LU, 2 a true-peak level in dB. Empty when the field is
// not set (0x7fff), the record's version is below 2, or the type is another.
QString BextLoudnessText(const BextChunk& record, qint16 hundredths, int type, const QString& unit, int mode);
