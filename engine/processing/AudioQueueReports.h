#pragma once

#include <QString>

// Hands a chain error to the plug-in management's reporter, with the detail
// "%d %d" of the two values for the codes whose texts name a format.
void ReportAudioEngineError(int queueId, const QString& pluginName, int code, int value1, int value2);
