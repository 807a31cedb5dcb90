#pragma once
// The local files the system clipboard names (as URLs), opened as shown
// documents like the files of TDocManager::OpenMultipleFiles. Main thread.
#include "foundation/core/TResult.h"

#include <QList>

class TDocument;

// None when the clipboard names no local file; the error of each file that
// did not open goes to failures.
QList<TDocument*> OpenClipboardFiles(QList<TError>& failures);
bool ClipboardHasFiles();
