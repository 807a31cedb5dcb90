#pragma once
// Editing the metadata of an audio-file document: the metadata dialog for
// Wave files, the format's own editor for files of a registered format
// (the ID3 page for MP3, the tag editor for FLAC and Ogg Vorbis). A change is
// one undo step of the document ("Edit Meta-Data"), marks it changed and
// tells its windows. Main thread.
#include "model/file/TFileTypeInfo.h"

#include <QSharedPointer>

class QWidget;
class TContextualVariableSet;
class TWave;

// Edits the record's metadata in place; true when it changed. For MP3
// records only a change of the ID3 chunks counts.
bool EditFileTypeMetaData(QWidget* parent, TFileTypeInfo& record, int sampleRate,
                          const QSharedPointer<TContextualVariableSet>& variables);

// The command for an audio file; true when the metadata changed.
bool EditWaveMetaData(QWidget* mainWindow, TWave& document);
