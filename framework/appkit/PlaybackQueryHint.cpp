/*
 * Defines the marker text that turns a play command into a question.
 */
#include "framework/appkit/PlaybackQueryHint.h"

const QString ks_playbackQueryHint = QStringLiteral("?playbackQueryHint?");
