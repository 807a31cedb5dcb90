/*
 * Runs the metadata dialog from a script, builds the blobs and pictures it works on, and reads
 * saved files back through outside programs. Mutagen, exiftool and ffprobe are started through
 * RunTool, which waits for the process, hands back its standard output and records a test failure
 * when the run goes wrong. The readers don't look for their tool first, so a test should ask
 * MissingTool before it calls them.
 */
#include "gui/metadata/tests/MetaDataTestSupport.h"

#include "foundation/testkit/TTestEnvironment.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/metadata/RunMetaDataDialog.h"
#include "gui/metadata/TRiffMetaDataDialog.h"
#include "model/formats/RiffMetadata.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

// The tests show dialogs and other widgets, and Qt needs a QApplication before a widget can be
// built.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}

bool RunScriptedDialog(QByteArray& blob, TMetaDataProcessOptions& options, quint32 pages, bool id3Only,
                       const std::function<bool(TRiffMetaDataDialog&)>& step, int sampleRate)
{
  TScriptedModalRunner runner;
  // The callback holds step by reference, so the runner must not outlive this call.
  runner.onDialog = [&](QDialog& dialog) {
    auto* metadata = dynamic_cast<TRiffMetaDataDialog*>(&dialog);
    // ASSERT_TRUE returns from the lambda alone, before step could be handed a null dialog.
    ASSERT_TRUE(metadata);
    if (step(*metadata))
      metadata->accept();
    else
      metadata->reject();
  };
  // id3Only picks the file type here and the dialog's mode below, so the two agree.
  TAudioFileFormatConfig preset(TFileTypeInfo(id3Only ? 8 : 3, id3Only ? 8 : 3));
  return RunMetaDataDialog(nullptr, preset, blob, pages, id3Only, options, sampleRate, nullptr);
}

QByteArray Blob(const QList<std::pair<QByteArray, QByteArray>>& chunks)
{
  QByteArray blob;
  for (const auto& [id, payload] : chunks) {
    // The list type is what follows the five characters "LIST/": "LIST/INFO" gives a LIST chunk of
    // type "INFO". Chunks join the blob in the order given, repeated ids included.
    if (id.startsWith("LIST/"))
      blob += RiffMetadata::BuildChunk(payload, "LIST", id.mid(5).constData());
    else
      blob += RiffMetadata::BuildChunk(payload, id.constData());
  }
  return blob;
}

QByteArray InfoContent(const QList<std::pair<QByteArray, QByteArray>>& texts)
{
  // The map sorts by id, so INAM and IART given in that order come out as IART, INAM. Of two texts
  // with the same id the later one stays.
  QMap<QByteArray, QByteArray> map;
  for (const auto& [id, text] : texts)
    map.insert(id, text);
  return RiffMetadata::ChunksFromMap(map);
}

QByteArray PictureFile(const char* format, int width, int height, Qt::GlobalColor color)
{
  QImage image(width, height, QImage::Format_RGB32);
  // QImage leaves new pixels uninitialised, so the fill is what makes the picture the same on each
  // run.
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

QString MutagenPython()
{
  // The probe runs once per process and its answer is kept, the empty one too. A Python that is
  // absent, lacks mutagen or takes over 30 seconds gives the empty string.
  static const QString python = [] {
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"), {"-c", "import mutagen"});
    return probe.waitForFinished(30000) && probe.exitCode() == 0 ? QStringLiteral("/usr/bin/python3")
                                                                 : QString();
  }();
  return python;
}

bool RunTool(const QString& program, const QStringList& arguments, QByteArray* output)
{
  QProcess process;
  process.start(program, arguments);
  // The exit code means something only after a normal exit, so a timeout, a failed start and a
  // crash are ruled out first.
  const bool ran = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
                   process.exitCode() == 0;
  // Output is handed over after a failed run too; callers that parse it look at the result first.
  if (output)
    *output = process.readAllStandardOutput();
  if (!ran)
    ADD_FAILURE() << program.toStdString() << " " << arguments.join(' ').toStdString() << ": "
                  << process.readAllStandardError().toStdString();
  return ran;
}

namespace {

// Tags that have getall are ID3 frames, and a frame without texts, such as a picture, gets an
// empty list. Other tags come as pairs whose keys are put in capitals, with repeated keys
// collected in one list. When mutagen finds no tags through the file type, the ID3 reader is tried
// on the file directly.
const char* const kMutagenReader = R"(
import json, sys, mutagen
from mutagen.id3 import ID3
f = mutagen.File(sys.argv[1])
out = {}
tags = f.tags if f is not None else None
if tags is None:
    try:
        tags = ID3(sys.argv[1])
    except Exception:
        tags = None
if tags is not None and hasattr(tags, 'getall'):
    for frame in tags.values():
        out[frame.HashKey] = [str(t) for t in getattr(frame, 'text', [])]
elif tags is not None:
    for key, value in tags:
        out.setdefault(key.upper(), []).append(value)
print(json.dumps(out))
)";

// The picture goes out through the byte buffer, since text output would try to encode it. No
// picture means empty output and still a successful run.
const char* const kMutagenPicture = R"(
import sys, mutagen
f = mutagen.File(sys.argv[1])
tags = f.tags
pictures = tags.getall('APIC') if tags is not None and hasattr(tags, 'getall') else []
sys.stdout.buffer.write(pictures[0].data if pictures else b'')
)";

} // namespace

QJsonObject MutagenTags(const QString& path)
{
  QByteArray json;
  // With "-c" Python puts the arguments after the script into sys.argv from index 1, which is
  // where the script looks for the path.
  if (!RunTool(MutagenPython(), {"-c", kMutagenReader, path}, &json))
    return {};
  return QJsonDocument::fromJson(json).object();
}

QByteArray MutagenPicture(const QString& path)
{
  QByteArray data;
  RunTool(MutagenPython(), {"-c", kMutagenPicture, path}, &data);
  return data;
}

QJsonObject ExiftoolTags(const QString& path)
{
  QByteArray json;
  if (!RunTool("exiftool", {"-j", "-a", "-G1", "-charset", "RIFF=UTF8", path}, &json))
    return {};
  // Exiftool's JSON is an array with one object per file, and one file was asked for. An empty
  // array gives an empty object.
  return QJsonDocument::fromJson(json).array().first().toObject();
}

QJsonObject FfprobeTags(const QString& path)
{
  QByteArray json;
  if (!RunTool("ffprobe", {"-v", "quiet", "-show_entries", "format_tags:stream_tags", "-of", "json", path},
               &json))
    return {};
  QJsonObject tags;
  const QJsonObject root = QJsonDocument::fromJson(json).object();
  QJsonArray holders = root.value("streams").toArray();
  // The format goes last, so its tags replace stream tags of the same name. Names are compared in
  // small letters: "TITLE" in a stream gives way to "title" in the format.
  holders.append(root.value("format"));
  for (const QJsonValue& holder : holders) {
    const QJsonObject object = holder.toObject().value("tags").toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
      tags[it.key().toLower()] = it.value();
  }
  return tags;
}

// Tools are looked up in the order given and the first one absent is returned. Mutagen is tested
// last whatever the list holds, even when it is empty.
QString MissingTool(const QStringList& tools)
{
  for (const QString& tool : tools)
    if (QStandardPaths::findExecutable(tool).isEmpty())
      return tool;
  return MutagenPython().isEmpty() ? QStringLiteral("mutagen") : QString();
}
