#pragma once

#include <QString>

// The text with which the application's play command asks a widget what it
// would play, without playing it. A widget's _Play slot that receives it only
// answers the key of its play target.
extern const QString ks_playbackQueryHint;
