#pragma once
// An audio range as clipboard and drag data: a file and a range of it, not
// the samples. Two forms travel side by side: the "AudioRange" block between
// views of this program, and a small XML text on the plain-text channel for
// other programs. From other programs the same XML text is accepted, and a
// single file.
#include <QString>

class QMimeData;
class TAudioRegion;
class TFileName;

// The mime format of the block: "AudioRange".
const QString& AudioRangeMimeFormat();

// Sets the block of the region and file, and the XML text as plain text when
// there is one (the file exists).
void BuildAudioRangeMimeData(QMimeData* data, const TFileName& file, const TAudioRegion& region);
// The XML text of the range; empty when the file does not exist.
QString AudioRangeToXml(const TFileName& file, const TAudioRegion& region);

// Whether the data carries range XML written by another program (plain text
// only, not HTML). Case-sensitive throughout.
bool HasForeignAudioRangeXml(const QMimeData* data);
// Whether the data carries an audio range: the block, or foreign XML
// (isXml tells which).
bool HasAudioRangeMimeData(const QMimeData* data, bool* isXml = nullptr);
// Reads the range and file of the data. The block is taken as it is; XML
// text and a single dropped or copied file come from other programs
// (external) and count only when they name an existing local file that
// opens as an audio file. A single file leaves the region as given (the
// whole file when its range is empty).
bool ParseAudioRangeMimeData(const QMimeData* data, TAudioRegion& region, TFileName& file,
                             bool* external = nullptr);

// Whether a name from another program may be opened as an audio file: an
// existing local regular file of a type the audio-file documents open.
bool IsOpenableForeignAudioFile(const TFileName& file);
