#pragma once
// What an audio document tells its text variables: its file name as the
// source, the sample pattern (given, or the document's own), its CD data
// and its sampler keys. Main thread, as the documents are.
#include "foundation/variables/TContextualVariableSet.h"

#include <QSharedPointer>

class TAudioObject;
class TSamplePattern;

TVariableAudioFormat VariableAudioFormatOf(const TSamplePattern& pattern);

// With a document: its file name, the pattern or else its own, its CD data.
// Without one: the pattern or else the default pattern, no CD data.
void SetVariableDocument(TContextualVariableSet& context, const TAudioObject* document,
                         const TSamplePattern* pattern = nullptr);

// A context of the global store for a document and the file being written
// (empty when none is).
QSharedPointer<TContextualVariableSet> MakeDocumentVariables(EVariableUsage usage,
                                                             const TAudioObject* document,
                                                             const TSamplePattern* pattern = nullptr,
                                                             const QString& destination = QString());
