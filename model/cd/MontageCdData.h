#pragma once

// The montage's UPC/EAN code, the "ean" value of its CD wizard settings, as
// the CD editing commands and the cue sheets read and change it.

#include <QByteArray>

class TMontage;

QByteArray GetMontageUpcEan(const TMontage& montage);
// Stores the code when it differs, marks the montage changed and tells its
// views (no undo step); false when the code was already that.
bool SetMontageUpcEan(TMontage& montage, const QByteArray& code);
