#pragma once
// What the drivers of block passes share: the progress report of a pass
// and the progress text of its later passes.
#include "model/document/TSampleBlock.h"

#include <QString>

class TScopedProgress;

// Asks the outer progress callback (with the fraction consumed / total),
// or reports consumed to the bar; false cancels.
bool ReportProgress(TExternalProgress progress, void* user, TScopedProgress& bar, qint64 sourceBytes,
                    qint64 writtenBytes, qint64 consumed, qint64 total);
// The text, followed by " (pass #n)" from the second pass on.
QString PassText(const QString& text, int pass);
