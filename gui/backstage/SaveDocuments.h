#pragma once

#include <QList>

class TDocument;

// Saves each document under its name (asking for one where it has none),
// whatever became of the others; the failures are told in one message that
// names each file and its cause, and those documents keep their unsaved
// changes. Answers how many were not saved (failed, or cancelled by the
// user).
int SaveDocuments(const QList<TDocument*>& documents);
