#pragma once
// The texts an audio-file document reports after an edit step was
// performed, undone or redone.
#include <QString>

// The duration of an operation: "1 ms" for 0 and 1 ms (and for a negative
// value), "%1 ms" up to 99 ms, the long form from 100 ms on. Callers measure
// the elapsed time with a monotonic clock, so that a step across midnight
// does not come out as "1 ms".
QString OperationDurationText(qint64 elapsedMs);
// "\"name\" was performed in 50 ms".
QString OperationPerformedText(const QString& name, qint64 elapsedMs);
// "\"name\" was undone" or "\"name\" was redone".
QString OperationRestoredText(const QString& name, bool redo);
