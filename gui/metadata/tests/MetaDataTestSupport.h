#pragma once
// What the metadata tests share: the dialog run by a script as a user would
// work it, blobs put together chunk by chunk, pictures made for the test,
// and the outside readers that judge the saved files.
#include "model/file/TFileTypeInfo.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>

class TRiffMetaDataDialog;

// Runs the dialog over the blob as RunMetaDataDialog does; the step works
// the dialog and answers whether to press OK (else Cancel). Answers what
// RunMetaDataDialog answered.
bool RunScriptedDialog(QByteArray& blob, TMetaDataProcessOptions& options, quint32 pages, bool id3Only,
                       const std::function<bool(TRiffMetaDataDialog&)>& step, int sampleRate = 48000);

// A blob of the chunks given as id (with "LIST/INFO" for a list) and payload.
QByteArray Blob(const QList<std::pair<QByteArray, QByteArray>>& chunks);
// An INFO list content of the ids and texts.
QByteArray InfoContent(const QList<std::pair<QByteArray, QByteArray>>& texts);

// The bytes of a small PNG or JPEG picture of the colour.
QByteArray PictureFile(const char* format, int width, int height, Qt::GlobalColor color);

// The outside readers; an empty answer when the tool is missing or fails.
QString MutagenPython();
bool RunTool(const QString& program, const QStringList& arguments, QByteArray* output = nullptr);
// Every tag mutagen finds, as key -> texts (ID3 frames by their hash key).
QJsonObject MutagenTags(const QString& path);
// The first APIC picture's data that mutagen reads from the file.
QByteArray MutagenPicture(const QString& path);
// RIFF INFO texts read as UTF-8, as the dialog stores them.
QJsonObject ExiftoolTags(const QString& path);
// Tag names in small letters.
QJsonObject FfprobeTags(const QString& path);
// The tool that is missing, or empty when all are there.
QString MissingTool(const QStringList& tools);
