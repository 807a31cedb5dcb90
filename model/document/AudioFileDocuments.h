#pragma once
// Opening several audio files as documents at once, all or none, for the
// readers of files that name audio files (the montage reader).
#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"

#include <QList>

class TWave;
struct TOpenArguments;

// Opens each file in order as an audio-file document through the document
// manager (shown when visible, else hidden; a file already open gives its
// document) and appends it to documents. When one of them does not open as
// an audio file, every document that this call opened is closed again (the
// ones that were open stay), documents is emptied and the error names that
// file. Answers the number of documents.
TResult<int> OpenAudioFilesAsDocuments(const QList<TFileName>& names, QList<TWave*>& documents, bool visible,
                                       const TOpenArguments* arguments = nullptr);

// The two mono files as one stereo document, hidden (first the left
// channel); a document open already for the first file is answered as it
// is. When the second file cannot join the first (not mono, another rate,
// held by a document of its own), the first opens alone; the error names
// the first file when that cannot open.
TResult<TWave*> OpenMonoPairAsDocument(const TFileName& first, const TFileName& second);
