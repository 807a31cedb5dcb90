#pragma once
// Drags that carry an open audio-file document of this process (the
// document drag data of the views).
class QMimeData;
class TWave;

// Whether the data carries an audio-file document; with a document to
// exclude, only when the dragged one is another (told by their ids).
bool IsWaveDocumentDrag(const QMimeData* data, const TWave* exclude = nullptr);
// The dragged audio-file document; none when the data carries no audio-file
// document or it has been closed.
TWave* GetDraggedWave(const QMimeData* data);
