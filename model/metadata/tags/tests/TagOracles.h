#pragma once
// Independent readers and writers of tags that the cross-reading tests
// check against: the tag library of Debian's python3, exiftool and ffprobe,
// with carrier audio made by ffmpeg. Every file is made by the test run.
#include "foundation/testkit/TTestEnvironment.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// A short MP3 (without any tag) and a 16-bit WAVE file, made once per run.
QString CarrierMp3();
QString CarrierWave();
QString CarrierM4a();
// A new path in the run's folder, with a copy of the carrier when one is given.
QString NewFile(const QString& name, const QString& carrier = QString());
// A WAVE file with an "id3 " chunk appended and the RIFF size corrected.
QByteArray WaveWithId3Chunk(const QByteArray& wave, const QByteArray& tag);

// The tag library's script under the given command and arguments; its JSON
// answer. Commands: "write" (path, mp3|wav, 3|4, withV1) puts the reference
// frames into a file; "read" (path, mp3|wav, translate) gives the version
// and the frames it reads; "mp4write" (path) and "mp4atoms" (path) tag an
// m4a file and give its raw ilst values.
QJsonObject Mutagen(const QString& command, const QStringList& arguments);
// exiftool's tags of a file, by group and name ("ID3v2_3:Title").
QJsonObject ExifTool(const QString& path);
// ffprobe's format tags.
QJsonObject FfprobeTags(const QString& path);
