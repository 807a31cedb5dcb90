#pragma once
// Editing the metadata of an audio-file document or a montage: the metadata
// dialog for Wave files, the format's own editor for files of a registered
// format (the ID3 page for MP3, the tag editor for FLAC and Ogg Vorbis). A
// change of an audio file is one undo step of the document ("Edit
// Meta-Data"), marks it changed and tells its windows; an MP3 file can have
// its new tags written into it at once instead. Main thread.
#include "model/file/TFileTypeInfo.h"

#include <QSharedPointer>

class QWidget;
class TContextualVariableSet;
class TMontage;
class TWave;

// Edits the record's metadata in place; true when it changed. For MP3
// records only a change of the ID3 chunks counts.
bool EditFileTypeMetaData(QWidget* parent, TFileTypeInfo& record, int sampleRate,
                          const QSharedPointer<TContextualVariableSet>& variables);

// The command for an audio file; true when the metadata changed. After an
// edit of an MP3 file's tags the user may have them written into the file
// now: the document then stays unchanged, and the file's companions take
// its new date when it closes.
bool EditWaveMetaData(QWidget* mainWindow, TWave& document);
// The command for a montage: the metadata its output format writes; true
// when it changed (the montage is then marked changed; the caller tells
// the windows).
bool EditMontageMetaData(QWidget* mainWindow, TMontage& montage);
