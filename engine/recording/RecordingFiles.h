#pragma once

#include <QString>

#include <functional>

class TAudioFileFormatConfig;
class TRecordConfig;

// A named recording in a format whose sizes are 32-bit begins a new file
// before one channel's data reaches this many bytes.
constexpr qint64 kMaxRecordedChannelBytes = 0x7FF5FFFF;

// The frames after which the recorder begins a new file, 0 for no limit:
// only named files of AIFF, Sun/NeXT, or Wave without RF64 have one. The
// frames of one channel that fit, in whole 65,536-frame steps, halved when
// the file holds the channels interleaved.
qint64 MaxFramesPerRecordedFile(const TAudioFileFormatConfig& format, bool namedFile, bool riff64);

// The frames after which a recording goes on in its next file, 0 for never:
// the format's limit, and for a named file in split mode ("spm") the split
// size ("sas" set: "sps" megabytes of audio data of the format's frames) or
// the split duration ("spT" seconds at the format's rate), whichever is
// reached first. channels is the count the input channel mask records.
qint64 SplitFramesOfRecording(const TRecordConfig& preset, const TAudioFileFormatConfig& format, int channels,
                              bool namedFile, bool riff64);

// The name of a named recording file: the folder and title, with the running
// number (plus the offset) as at least three digits when numbered, "#" and
// the attempt from the second attempt on, and the format's extension.
QString NumberedRecordingName(const QString& fullName, bool numbered, int number, int offset, int attempt,
                              const QString& extension);

// The name of the next file of a split recording, replacing what lies
// there: up to five attempts, each deleting a file of that name; the name
// whose file could be deleted (or did not exist) is taken, else the last.
QString ReplacingRecordingName(const QString& fullName, int number, int offset, const QString& extension,
                               const std::function<bool(const QString&)>& removeFile = {});
