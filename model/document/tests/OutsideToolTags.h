#pragma once
// The tags of an audio file as ffprobe reads them, for tests that take the
// outside tools as judges of what the program writes.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace OutsideToolTags {

// Runs the tool to its end; true when it exited with 0. Its output and its
// error text go where asked.
inline bool Run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr,
                QByteArray* errors = nullptr)
{
  QProcess process;
  process.start(program, arguments);
  const bool ran = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
                   process.exitCode() == 0;
  if (output)
    *output = process.readAllStandardOutput();
  if (errors)
    *errors = process.readAllStandardError();
  return ran;
}

// Format and stream tags (Ogg Vorbis keeps its comments with the stream),
// names in small letters, the values of a repeated field joined as ffprobe
// joins them; empty when ffprobe fails.
inline QMap<QString, QString> FfprobeTags(const QString& path)
{
  QByteArray json;
  if (!Run("ffprobe", {"-v", "quiet", "-show_entries", "format_tags:stream_tags", "-of", "json", path},
           &json))
    return {};
  QMap<QString, QString> tags;
  const QJsonObject root = QJsonDocument::fromJson(json).object();
  QJsonArray holders = root.value("streams").toArray();
  holders.append(root.value("format"));
  for (const QJsonValue& holder : holders) {
    const QJsonObject object = holder.toObject().value("tags").toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
      tags[it.key().toLower()] = it.value().toString();
  }
  return tags;
}

} // namespace OutsideToolTags
