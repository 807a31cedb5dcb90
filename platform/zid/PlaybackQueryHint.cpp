/*
 * Defines one shared string constant, so its users compare identical text.
 */
#include "platform/zid/PlaybackQueryHint.h"

const QString ks_playbackQueryHint = QStringLiteral("?playbackQueryHint?");
