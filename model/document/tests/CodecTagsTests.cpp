// The tags of FLAC, Ogg Vorbis, WavPack and MPEG-1 Layer 2 files across a
// save: files that flac, oggenc, wavpack and ffmpeg (with mutagen for the
// ID3v2 tag) made are opened as documents, saved, and mutagen and ffprobe
// read the saved tags back. Tags with text beyond ASCII, a value with "="
// in it and a field given twice must come back as they went in; a tag set
// for the save is written; a damaged tag block never takes the file down.
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TSaveMode.h"
#include "model/codecs/AacFormat.h"
#include "model/codecs/FlacFormat.h"
#include "model/codecs/Mp2Format.h"
#include "model/codecs/Mp3Format.h"
#include "model/codecs/OggFormat.h"
#include "model/codecs/WavPackFormat.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSaver.h"
#include "model/document/tests/OutsideToolTags.h"
#include "model/document/tests/WaveSaveFixtures.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TFileProperties.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/RiffMetadata.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace savefixtures;

// Texts in failure messages as text, not as code units.
inline void PrintTo(const QString& text, std::ostream* out)
{
  *out << '"' << text.toStdString() << '"';
}

namespace {

const QString kTitle = QString::fromUtf8("Grüße aus Köln ☃");
const QString kNote = QStringLiteral("key=value=more");
const QStringList kArtists = {QStringLiteral("One"), QString::fromUtf8("Zwei Ö")};

// Tag name → values, as mutagen reads the file: Vorbis comment and APEv2
// names in capitals, ID3v2 frames by mutagen's key ("TIT2", "TXXX:NOTE"),
// MP4 atoms by their names ("\u00a9nam").
using TTags = QMap<QString, QStringList>;

constexpr const char* kMutagenReader = R"(
import json, sys, mutagen
from mutagen.id3 import ID3
from mutagen.apev2 import APEv2
from mutagen.mp4 import MP4Tags
f = mutagen.File(sys.argv[1])
tags = f.tags if f is not None else None
out = {}
if isinstance(tags, ID3):
    for frame in tags.values():
        out[frame.HashKey] = [str(t) for t in getattr(frame, 'text', [])]
elif isinstance(tags, APEv2):
    for key, value in tags.items():
        out[key.upper()] = list(value) if value.kind == 0 else []
elif isinstance(tags, MP4Tags):
    for key, values in tags.items():
        out[key] = [v.decode('utf-8', 'replace') if isinstance(v, bytes) else str(v) for v in values]
elif tags is not None:
    for key, value in tags:
        out.setdefault(key.upper(), []).append(value)
print(json.dumps(out))
)";

// The Python that has mutagen (the distribution's, not a user's own).
QString MutagenPython()
{
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    QProcess probe;
    probe.start(QString::fromLatin1(python), {"-c", "import mutagen"});
    if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
      return QString::fromLatin1(python);
  }
  return {};
}

bool RunTool(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
  QByteArray errors;
  const bool ran = OutsideToolTags::Run(program, arguments, output, &errors);
  if (!ran)
    ADD_FAILURE() << program.toStdString() << " failed: " << errors.toStdString();
  return ran;
}

TTags MutagenTags(const QString& path)
{
  QByteArray json;
  if (!RunTool(MutagenPython(), {"-c", kMutagenReader, path}, &json))
    return {};
  TTags tags;
  const QJsonObject object = QJsonDocument::fromJson(json).object();
  for (auto it = object.begin(); it != object.end(); ++it)
    for (const QJsonValue& value : it.value().toArray())
      tags[it.key()] << value.toString();
  return tags;
}

// The three tags the fixtures carry, as the outside tools write them into
// a file made from the tone.
void MakeTaggedFlac(const QString& tone, const QString& path)
{
  const QString artist0 = "ARTIST=" + kArtists[0], artist1 = "ARTIST=" + kArtists[1];
  RunTool("flac", {"-s", "-f", "-T", "TITLE=" + kTitle, "-T", "COMMENT=" + kNote, "-T", artist0, "-T",
                   artist1, "-o", path, tone});
}

void MakeTaggedOgg(const QString& tone, const QString& path)
{
  const QString artist0 = "ARTIST=" + kArtists[0], artist1 = "ARTIST=" + kArtists[1];
  RunTool("oggenc", {"-Q", "-c", "TITLE=" + kTitle, "-c", "COMMENT=" + kNote, "-c", artist0, "-c", artist1,
                     "-o", path, tone});
}

void MakeTaggedWavPack(const QString& tone, const QString& path)
{
  RunTool("wavpack", {"-q", "-y", "-w", "Title=" + kTitle, "-w", "Comment=" + kNote, tone, "-o", path});
  RunTool(MutagenPython(), {"-c",
                            "import sys, mutagen.apev2 as a; t = a.APEv2(sys.argv[1]); "
                            "t['Artist'] = sys.argv[2:]; t.save()",
                            path, kArtists[0], kArtists[1]});
}

void MakeTaggedMp2(const QString& tone, const QString& path)
{
  RunTool("ffmpeg", {"-v", "error", "-y", "-i", tone, "-c:a", "mp2", "-b:a", "192k", path});
  RunTool(MutagenPython(), {"-c",
                            "import sys; from mutagen.id3 import ID3, TIT2, TXXX, TPE1; t = ID3(); "
                            "t.add(TIT2(encoding=3, text=sys.argv[2])); t.add(TXXX(encoding=3, "
                            "desc='NOTE', text=sys.argv[3])); "
                            "t.add(TPE1(encoding=3, text=sys.argv[4:])); t.save(sys.argv[1])",
                            path, kTitle, kNote, kArtists[0], kArtists[1]});
}

// How each format names the three tags the fixtures carry, and how its own
// tools make a file with them.
struct TFormatCase
{
  const char* label;
  int type;
  const char* extension;
  const char* titleKey;
  const char* noteKey;
  const char* artistKey;
  void (*makeTagged)(const QString& tone, const QString& path);
};

const TFormatCase kFlac{"FLAC", kFileTypeFlac, "flac", "TITLE", "COMMENT", "ARTIST", MakeTaggedFlac};
const TFormatCase kOgg{"Ogg Vorbis", kFileTypeOgg, "ogg", "TITLE", "COMMENT", "ARTIST", MakeTaggedOgg};
const TFormatCase kWavPack{"WavPack", kFileTypeWavPack, "wv", "TITLE", "COMMENT",
                           "ARTIST",  MakeTaggedWavPack};
const TFormatCase kMp2{"MPEG-1 Layer 2", kFileTypeMpeg2, "mp2", "TIT2", "TXXX:NOTE", "TPE1", MakeTaggedMp2};
const TFormatCase kAllFormats[] = {kFlac, kOgg, kWavPack, kMp2};

TTags ExpectedTags(const TFormatCase& format, const QString& title = kTitle)
{
  return {{format.titleKey, {title}}, {format.noteKey, {kNote}}, {format.artistKey, kArtists}};
}

// The fixture's tags among what was read (other tags, such as an encoder's
// own, are left aside).
TTags Only(const TTags& read, const TTags& wanted)
{
  TTags kept;
  for (auto it = wanted.begin(); it != wanted.end(); ++it)
    if (read.contains(it.key()))
      kept[it.key()] = read[it.key()];
  return kept;
}

// An ID3v2.4 tag of one UTF-8 title frame, made here byte by byte.
QByteArray Id3v2TitleTag(const QString& title)
{
  const auto synchsafe = [](uint32_t size) {
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
      bytes[3 - i] = char((size >> (7 * i)) & 0x7F);
    return bytes;
  };
  const QByteArray text = '\x03' + title.toUtf8();
  const QByteArray frame = "TIT2" + synchsafe(uint32_t(text.size())) + QByteArray(2, '\0') + text;
  return QByteArray("ID3\x04\x00\x00", 6) + synchsafe(uint32_t(frame.size())) + frame;
}

// Puts the checksum of the Ogg page that holds the byte at back in order,
// so that only the changed length is wrong, not the page.
void ResealOggPage(QByteArray& bytes, int at)
{
  const int page = bytes.lastIndexOf("OggS", at);
  const int segments = uchar(bytes[page + 26]);
  int length = 27 + segments;
  for (int i = 0; i < segments; ++i)
    length += uchar(bytes[page + 27 + i]);
  for (int i = 22; i < 26; ++i)
    bytes[page + i] = 0;
  uint32_t crc = 0;
  for (int i = page; i < page + length; ++i) {
    crc ^= uint32_t(uchar(bytes[i])) << 24;
    for (int bit = 0; bit < 8; ++bit)
      crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  qToLittleEndian(crc, bytes.data() + page + 22);
}

// Opened as the program opens a file the user names: codec files decode
// into a cached copy.
TAudioFile* OpenDecoded(const QString& path)
{
  return TAudioFile::OpenOrDecode({.name = TFileName(path)}).ValueOr(nullptr);
}

class CodecTagsTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    for (const char* tool : {"sox", "flac", "oggenc", "wavpack", "ffmpeg", "ffprobe"})
      if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
        s_missing = tool;
    if (s_missing.isEmpty() && MutagenPython().isEmpty())
      s_missing = "mutagen";
  }
  void SetUp() override
  {
    if (!s_missing.isEmpty())
      GTEST_SKIP() << s_missing.toStdString() << " is missing";
    InstallAudioFormats();
    RegisterFioFormats(RegisterOggFormat);
    RegisterFioFormats(RegisterFlacFormat);
    RegisterFioFormats(RegisterMp2Format);
    RegisterFioFormats(RegisterMp3Format);
    RegisterFioFormats(RegisterAacFormat);
    RegisterFioFormats(RegisterWavPackFormat);
    ASSERT_TRUE(RunTool("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", Path("tone.wav"), "synth", "0.5",
                                "sine", "440", "sine", "660"}));
  }
  void TearDown() override
  {
    m_wave.reset();
    TAudioFile::DeletePendingAudioFiles();
    DeleteFioFormats();
  }

  QString Path(const QString& file) const { return m_folder.filePath(file); }

  // A file of the format with the three tags, made by the format's own tools.
  QString MakeTaggedFile(const TFormatCase& format)
  {
    const QString path = Path(QStringLiteral("tagged.") + format.extension);
    format.makeTagged(Path("tone.wav"), path);
    return path;
  }

  void Open(const QString& path)
  {
    m_wave.reset();
    TAudioFile* file = OpenDecoded(path);
    ASSERT_TRUE(file) << path.toStdString();
    m_wave = std::make_unique<TWave>(file, "tagged", true);
  }

  // A preset of the type with conformed encoder settings, as the format
  // dialog leaves one.
  static std::shared_ptr<TAudioFileFormatConfig> PresetOf(int type)
  {
    auto preset = std::make_shared<TAudioFileFormatConfig>();
    preset->ResetToType(type);
    preset->RefreshFormatInfo();
    TFileProperties properties;
    properties.channels = 2;
    properties.sampleRate = 44100;
    if (const FIO_TFormatInfo* format = FindFioFormat(type); format && format->editSettings) {
      EXPECT_EQ(format->editSettings(0, &properties, 1, nullptr), 0);
    }
    preset->SetEncoderSettings(properties.GetEncoderSettings());
    return preset;
  }

  bool SaveAs(const QString& path, const TAudioFileFormatConfig* preset)
  {
    TFileName name(path);
    TSaveMode mode(TSaveMode::kSaveAs);
    return TWaveSaver::SaveDocumentToFile(*m_wave, preset, name, mode).IsOk();
  }

  static QString s_missing;
  QTemporaryDir m_folder;
  std::unique_ptr<TWave> m_wave;
  TScopedScriptedMessages m_messages;
};

QString CodecTagsTest::s_missing;

// Open, change nothing, save over the file: the tags are the tools' own.
TEST_F(CodecTagsTest, TagsReadFromAFileSurviveASave)
{
  for (const TFormatCase& format : kAllFormats) {
    SCOPED_TRACE(format.label);
    const QString path = MakeTaggedFile(format);
    ASSERT_EQ(Only(MutagenTags(path), ExpectedTags(format)), ExpectedTags(format)) << "the fixture itself";
    ASSERT_NO_FATAL_FAILURE(Open(path));
    EXPECT_FALSE(m_wave->GetFileType().properties.GetMetadata().isEmpty()) << "the tags were read";

    TFileName name(path);
    TSaveMode mode(TSaveMode::kSave);
    m_wave->SetChangedStatus(true);
    ASSERT_TRUE(TWaveSaver::SaveDocumentToFile(*m_wave, nullptr, name, mode));
    m_wave.reset();
    TAudioFile::DeletePendingAudioFiles();

    EXPECT_EQ(Only(MutagenTags(path), ExpectedTags(format)), ExpectedTags(format));
    const QMap<QString, QString> probed = OutsideToolTags::FfprobeTags(path);
    EXPECT_EQ(probed.value("title"), kTitle);
    EXPECT_TRUE(probed.value("comment") == kNote || probed.value("note") == kNote)
        << probed.keys().join(' ').toStdString();
    // Opened again, the saved file hands the same tags on.
    ASSERT_NO_FATAL_FAILURE(Open(path));
    const QByteArray again = m_wave->GetFileType().properties.GetMetadata();
    EXPECT_FALSE(again.isEmpty());
  }
}

// A tag set for the save (metadata specific to the preset) is what the
// file gets: the title changed, the other tags as they were.
TEST_F(CodecTagsTest, ATagSetForTheSaveIsWritten)
{
  const QString changed = QString::fromUtf8("Neuer Titel – ñ=ü");
  for (const TFormatCase& format : kAllFormats) {
    SCOPED_TRACE(format.label);
    ASSERT_NO_FATAL_FAILURE(Open(MakeTaggedFile(format)));
    auto preset = PresetOf(format.type);
    preset->SetMetadataMode(3);
    TFileProperties properties;
    properties.SetMetadata(m_wave->GetFileType().properties.GetMetadata());
    if (format.type == kFileTypeMpeg2) {
      properties.SetMetadata(RiffMetadata::BuildChunk(Id3v2TitleTag(changed), "id3 "));
    } else {
      // The format's own tag editing, by the generic key the program uses.
      const FIO_TFormatInfo* record = FindFioFormat(format.type);
      ASSERT_TRUE(record && record->metadata);
      TFileProperties text;
      text.SetMetadata(changed.toUtf8());
      ASSERT_EQ(record->metadata(0, &properties, 3, "title", &text.metadata), 0);
    }
    preset->SetMetadata(properties.GetMetadata());
    const QString path = Path(QStringLiteral("changed.") + format.extension);
    ASSERT_TRUE(SaveAs(path, preset.get()));

    const TTags read = MutagenTags(path);
    EXPECT_EQ(read.value(format.titleKey), QStringList{changed});
    if (format.type != kFileTypeMpeg2) {
      EXPECT_EQ(read.value(format.noteKey), QStringList{kNote});
      EXPECT_EQ(read.value(format.artistKey), kArtists);
    }
    EXPECT_EQ(OutsideToolTags::FfprobeTags(path).value("title"), changed);
  }
}

// Vorbis comment names are case-insensitive: a file whose tools spelled
// the fields in small letters (as oggenc and flac keep them) gets its title
// replaced, not a second one beside it, in FLAC and Ogg alike; metaflac and
// vorbiscomment list each field once.
TEST_F(CodecTagsTest, ATagSetForTheSaveReplacesAFieldSpelledInSmallLetters)
{
  const QString changed = QStringLiteral("New title");
  for (const TFormatCase& format : {kFlac, kOgg}) {
    SCOPED_TRACE(format.label);
    const QString path = Path(QStringLiteral("small.") + format.extension);
    if (format.type == kFileTypeFlac)
      RunTool("flac", {"-s", "-f", "-T", "title=Old title", "-T", "Artist=" + kArtists[0], "-o", path,
                       Path("tone.wav")});
    else
      RunTool("oggenc",
              {"-Q", "-c", "title=Old title", "-c", "Artist=" + kArtists[0], "-o", path, Path("tone.wav")});
    ASSERT_NO_FATAL_FAILURE(Open(path));
    auto preset = PresetOf(format.type);
    preset->SetMetadataMode(3);
    TFileProperties properties;
    properties.SetMetadata(m_wave->GetFileType().properties.GetMetadata());
    const FIO_TFormatInfo* record = FindFioFormat(format.type);
    ASSERT_TRUE(record && record->metadata);
    TFileProperties text;
    ASSERT_EQ(record->metadata(0, &properties, 2, "artist", &text.metadata), 0);
    EXPECT_EQ(QString::fromUtf8(text.GetMetadata()), kArtists[0]) << "a field is found whatever its case";
    text.SetMetadata(changed.toUtf8());
    ASSERT_EQ(record->metadata(0, &properties, 3, "title", &text.metadata), 0);
    preset->SetMetadata(properties.GetMetadata());
    const QString saved = Path(QStringLiteral("saved.") + format.extension);
    ASSERT_TRUE(SaveAs(saved, preset.get()));

    const TTags read = MutagenTags(saved);
    EXPECT_EQ(read.value("TITLE"), QStringList{changed});
    EXPECT_EQ(read.value("ARTIST"), QStringList{kArtists[0]});
    QByteArray listed;
    if (format.type == kFileTypeFlac)
      RunTool("metaflac", {"--export-tags-to=-", saved}, &listed);
    else
      RunTool("vorbiscomment", {"-l", saved}, &listed);
    QStringList titles;
    for (const QString& line : QString::fromUtf8(listed).split('\n'))
      if (line.section('=', 0, 0).compare("title", Qt::CaseInsensitive) == 0)
        titles << line.section('=', 1);
    EXPECT_EQ(titles, QStringList{changed}) << listed.toStdString();
  }
}

// "%FileName1%" in the title stands for the title of the file the user
// saves to, not of the temporary file the save writes first.
TEST_F(CodecTagsTest, TheFileNameInATitleIsThatOfTheSavedFile)
{
  for (const TFormatCase& format : {kFlac, kOgg, kWavPack}) {
    SCOPED_TRACE(format.label);
    ASSERT_NO_FATAL_FAILURE(Open(MakeTaggedFile(format)));
    auto preset = PresetOf(format.type);
    preset->SetMetadataMode(3);
    TFileProperties properties;
    TFileProperties text;
    text.SetMetadata("%FileName1%");
    ASSERT_EQ(FindFioFormat(format.type)->metadata(0, &properties, 3, "title", &text.metadata), 0);
    preset->SetMetadata(properties.GetMetadata());
    const QString path = Path(QStringLiteral("Song.") + format.extension);
    ASSERT_TRUE(SaveAs(path, preset.get()));
    EXPECT_EQ(MutagenTags(path).value(format.titleKey), QStringList{"Song"});
  }
}

// FLAC, Ogg Vorbis and WavPack keep their tags in one layout: a save into
// another of them inherits the source file's tags.
TEST_F(CodecTagsTest, TagsMoveBetweenTheCommentFormats)
{
  const std::pair<TFormatCase, TFormatCase> moves[] = {{kFlac, kOgg}, {kOgg, kWavPack}, {kWavPack, kFlac}};
  for (const auto& [from, to] : moves) {
    SCOPED_TRACE(std::string(from.label) + " to " + to.label);
    ASSERT_NO_FATAL_FAILURE(Open(MakeTaggedFile(from)));
    const QString path = Path(QStringLiteral("moved.") + to.extension);
    ASSERT_TRUE(SaveAs(path, PresetOf(to.type).get()));
    // WavPack's own tool names its items as it is told; the comment formats
    // write the names they got.
    EXPECT_EQ(Only(MutagenTags(path), ExpectedTags(to)), ExpectedTags(to));
  }
}

// What a tag holds beside its texts, as mutagen sees it: a FLAC file's
// pictures, an Ogg Vorbis file's picture comments, an APEv2 tag's binary
// items, each as (name or type and MIME, SHA-1 of the bytes); and a
// trailing ID3v1 tag.
constexpr const char* kMutagenBinaries = R"(
import base64, hashlib, json, sys, mutagen
from mutagen.flac import FLAC, Picture
from mutagen.oggvorbis import OggVorbis
from mutagen.apev2 import APEv2
path = sys.argv[1]
out = []
def picture(p):
    out.append('%d %s %s %s' % (p.type, p.mime, p.desc, hashlib.sha1(p.data).hexdigest()))
if path.endswith('.flac'):
    for p in FLAC(path).pictures:
        picture(p)
elif path.endswith('.ogg'):
    for b in OggVorbis(path).get('metadata_block_picture', []):
        picture(Picture(base64.b64decode(b)))
elif path.endswith('.wv'):
    for key, value in APEv2(path).items():
        if value.kind == 1:
            out.append('%s %s' % (key, hashlib.sha1(value.value).hexdigest()))
else:
    tail = open(path, 'rb').read()[-128:]
    if tail[:3] == b'TAG':
        out.append('TAG ' + hashlib.sha1(tail).hexdigest())
print(json.dumps(out))
)";

QStringList MutagenBinaries(const QString& path)
{
  QByteArray json;
  if (!RunTool(MutagenPython(), {"-c", kMutagenBinaries, path}, &json))
    return {};
  QStringList found;
  for (const QJsonValue& value : QJsonDocument::fromJson(json).array())
    found << value.toString();
  return found;
}

// Pictures, binary items and an ID3v1 tag survive a save that changes
// nothing and one that sets a new title, and a FLAC file's pictures go
// into an Ogg Vorbis file saved from it.
TEST_F(CodecTagsTest, PicturesBinaryItemsAndTheId3v1TagSurviveSaves)
{
  // Two small pictures of different kinds and sizes.
  const QString front = Path("front.png"), back = Path("back.jpg");
  ASSERT_TRUE(RunTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=red:s=24x16:d=1",
                                 "-frames:v", "1", front}));
  ASSERT_TRUE(RunTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=blue:s=40x40:d=1",
                                 "-frames:v", "1", back}));
  struct
  {
    TFormatCase format;
    QString addBinaries;
  } const cases[] = {
      {kFlac, "import sys; from mutagen.flac import FLAC, Picture\n"
              "f = FLAC(sys.argv[1])\n"
              "for kind, mime, desc, name in ((3, 'image/png', 'Front', sys.argv[2]),"
              " (4, 'image/jpeg', 'Rückseite', sys.argv[3])):\n"
              "    p = Picture(); p.type = kind; p.mime = mime; p.desc = desc; p.width = 1; p.height = 1\n"
              "    p.depth = 24; p.data = open(name, 'rb').read(); f.add_picture(p)\n"
              "f.save()\n"},
      {kWavPack,
       "import sys; from mutagen.apev2 import APEv2, APEValue, BINARY\n"
       "t = APEv2(sys.argv[1])\n"
       "t['Cover Art (Front)'] = APEValue(b'front.png\\0' + open(sys.argv[2], 'rb').read(), BINARY)\n"
       "t['Cover Art (Back)'] = APEValue(b'back.jpg\\0' + open(sys.argv[3], 'rb').read(), BINARY)\n"
       "t.save()\n"},
      {kMp2, "import sys; from mutagen.id3 import ID3\n"
             "t = ID3(sys.argv[1]); t.save(sys.argv[1], v1=2)\n"},
  };
  const QString changed = QString::fromUtf8("Neuer Titel");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format.label);
    const QString path = MakeTaggedFile(c.format);
    ASSERT_TRUE(RunTool(MutagenPython(), {"-c", c.addBinaries, path, front, back}));
    const QStringList binaries = MutagenBinaries(path);
    ASSERT_EQ(binaries.size(), c.format.type == kFileTypeMpeg2 ? 1 : 2) << "the fixture itself";

    ASSERT_NO_FATAL_FAILURE(Open(path));
    TFileName name(path);
    TSaveMode mode(TSaveMode::kSave);
    m_wave->SetChangedStatus(true);
    ASSERT_TRUE(TWaveSaver::SaveDocumentToFile(*m_wave, nullptr, name, mode));
    m_wave.reset();
    TAudioFile::DeletePendingAudioFiles();
    EXPECT_EQ(MutagenBinaries(path), binaries) << "a save that changes nothing";
    EXPECT_EQ(Only(MutagenTags(path), ExpectedTags(c.format)), ExpectedTags(c.format));

    // A save with a title of its own keeps them beside it (a Layer 2
    // file's tags are no comments the format edits).
    if (c.format.type == kFileTypeMpeg2)
      continue;
    ASSERT_NO_FATAL_FAILURE(Open(path));
    auto preset = PresetOf(c.format.type);
    preset->SetMetadataMode(3);
    TFileProperties properties;
    properties.SetMetadata(m_wave->GetFileType().properties.GetMetadata());
    const FIO_TFormatInfo* record = FindFioFormat(c.format.type);
    ASSERT_TRUE(record && record->metadata);
    TFileProperties text;
    text.SetMetadata(changed.toUtf8());
    ASSERT_EQ(record->metadata(0, &properties, 3, "title", &text.metadata), 0);
    preset->SetMetadata(properties.GetMetadata());
    const QString retitled = Path(QStringLiteral("retitled.") + c.format.extension);
    ASSERT_TRUE(SaveAs(retitled, preset.get()));
    EXPECT_EQ(MutagenBinaries(retitled), binaries) << "a save with a new title";
    EXPECT_EQ(MutagenTags(retitled).value(c.format.titleKey), QStringList{changed});
  }

  // FLAC's pictures become the picture comments of an Ogg Vorbis file.
  ASSERT_NO_FATAL_FAILURE(Open(Path("tagged.flac")));
  const QString ogg = Path("pictures.ogg");
  ASSERT_TRUE(SaveAs(ogg, PresetOf(kFileTypeOgg).get()));
  EXPECT_EQ(MutagenBinaries(ogg), MutagenBinaries(Path("tagged.flac")));
}

// The ID3v2 tag of an MPEG-1 Layer 2 file is the one Wave files carry in
// their "id3 " chunk: a save as Wave keeps it.
TEST_F(CodecTagsTest, TheId3v2TagOfALayer2FileGoesIntoAWaveSave)
{
  ASSERT_NO_FATAL_FAILURE(Open(MakeTaggedFile(kMp2)));
  const QString path = Path("moved.wav");
  ASSERT_TRUE(SaveAs(path, PresetOf(kFileTypeWave).get()));
  EXPECT_EQ(Only(MutagenTags(path), ExpectedTags(kMp2)), ExpectedTags(kMp2));
}

// MP3 files judged by ffprobe alone: ffmpeg's tags (ID3v2.3 in front,
// ID3v1 behind) come back from a save as MP3, and an MP3 saved as Wave
// keeps the ID3v2 tag.
class Mp3TagsTest : public CodecTagsTest
{
protected:
  static void SetUpTestSuite()
  {
    s_missing.clear();
    for (const char* tool : {"sox", "ffmpeg", "ffprobe", "lame"})
      if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
        s_missing = tool;
    if (s_missing.isEmpty() && MutagenPython().isEmpty())
      s_missing = "mutagen";
    DeleteFioFormats();
  }
  static QString ProbedTags(const QString& path)
  {
    QProcess probe;
    probe.start("ffprobe",
                {"-v", "error", "-show_entries", "format_tags=title,artist", "-of", "default=nw=1", path});
    probe.waitForFinished(30000);
    return QString::fromUtf8(probe.readAllStandardOutput());
  }
};

TEST_F(Mp3TagsTest, TagsOfAnMp3SurviveSavesAsMp3AndAsWave)
{
  const QString made = Path("tagged.mp3");
  ASSERT_TRUE(RunTool("ffmpeg", {"-v", "error", "-y", "-i", Path("tone.wav"), "-c:a", "libmp3lame", "-b:a",
                                 "128k", "-id3v2_version", "3", "-write_id3v1", "1", "-metadata",
                                 "title=" + kTitle, "-metadata", "artist=Ensemble", made}));
  ASSERT_NO_FATAL_FAILURE(Open(made));
  EXPECT_EQ(m_wave->GetLength(), 22050);
  const QString saved = Path("saved.mp3");
  ASSERT_TRUE(SaveAs(saved, PresetOf(kFileTypeMpeg3).get()));
  const QString tags = ProbedTags(saved);
  EXPECT_TRUE(tags.contains("title=" + kTitle)) << tags.toStdString();
  EXPECT_TRUE(tags.contains("artist=Ensemble")) << tags.toStdString();
  QFile file(saved);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("ID3"));
  EXPECT_TRUE(bytes.right(128).startsWith("TAG")) << "the ID3v1 tag stays behind the audio";
  ASSERT_NO_FATAL_FAILURE(Open(saved));
  EXPECT_EQ(m_wave->GetLength(), 22050) << "our own MP3 opens at the source's length";
  const QString wave = Path("saved.wav");
  ASSERT_TRUE(SaveAs(wave, PresetOf(kFileTypeWave).get()));
  EXPECT_TRUE(ProbedTags(wave).contains("title=" + kTitle)) << ProbedTags(wave).toStdString();
}

// MP3 files of lame's and ffmpeg's making, with ID3v2.3 or 2.4 tags in
// front, an ID3v1 tag behind, a picture, and a Xing or LAME header at
// constant and variable bit rate, open at the source's length; saved as MP3
// and as AAC, mutagen reads their tags back.
TEST_F(Mp3TagsTest, FilesOfLameAndFfmpegKeepLengthAndTagsThroughSaves)
{
  const QString tone = Path("tone.wav");
  const QString cover = Path("cover.png");
  ASSERT_TRUE(RunTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=red:s=8x8:d=1",
                                 "-frames:v", "1", cover}));
  const QString artist = QString::fromUtf8("Ensemble Ö");
  const struct
  {
    const char* name;
    QString program;
    QStringList arguments;
    bool picture;
  } cases[] = {
      {"lame-cbr.mp3",
       "lame",
       {"--silent", "-b", "192", "--add-id3v2", "--tt", kTitle, "--ta", artist, "--ti", cover},
       true},
      {"lame-vbr.mp3",
       "lame",
       {"--silent", "-V", "2", "--id3v2-only", "--tt", kTitle, "--ta", artist},
       false},
      {"ffmpeg-vbr.mp3",
       "ffmpeg",
       {"-v", "error", "-y", "-i", tone, "-c:a", "libmp3lame", "-q:a", "4", "-id3v2_version", "4",
        "-metadata", "title=" + kTitle, "-metadata", "artist=" + artist},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString made = Path(QString::fromLatin1(c.name));
    QStringList arguments = c.arguments;
    if (c.program == "lame")
      arguments << tone;
    ASSERT_TRUE(RunTool(c.program, arguments << made));
    const TTags madeTags = MutagenTags(made);
    ASSERT_EQ(madeTags.value("TIT2"), QStringList{kTitle});
    ASSERT_NO_FATAL_FAILURE(Open(made));
    EXPECT_EQ(m_wave->GetLength(), 22050) << "the LAME header gives the exact length";
    const QByteArray blob = m_wave->GetMainFile()->GetFileType().properties.GetMetadata();
    EXPECT_EQ(RiffMetadata::FindChunk(blob, "id3 ").contains("APIC"), c.picture);

    const QString mp3 = Path(QStringLiteral("saved-") + c.name);
    ASSERT_TRUE(SaveAs(mp3, PresetOf(kFileTypeMpeg3).get()));
    const TTags saved = MutagenTags(mp3);
    EXPECT_EQ(saved.value("TIT2"), QStringList{kTitle});
    EXPECT_EQ(saved.value("TPE1"), QStringList{artist});
    const QString m4a = Path(QStringLiteral("saved-") + c.name + ".m4a");
    ASSERT_TRUE(SaveAs(m4a, PresetOf(kFileTypeAac).get()));
    const TTags aac = MutagenTags(m4a);
    EXPECT_EQ(aac.value(QString::fromUtf8("\u00a9nam")), QStringList{kTitle});
    EXPECT_EQ(aac.value(QString::fromUtf8("\u00a9ART")), QStringList{artist});
    EXPECT_EQ(aac.contains("covr"), c.picture);
    ASSERT_NO_FATAL_FAILURE(Open(m4a));
    EXPECT_EQ(m_wave->GetLength(), 22050) << "our AAC opens at the source's length";
  }
}

// The year of an ID3v2.4 tag (its recording time, "TDRC") and the
// user-defined texts ("TXXX") of MP3 files made by lame and tagged by
// mutagen go into an M4A saved from them, as "\u00a9day" and as freeform
// items of the same names, beside the year of an ID3v2.3 tag ("TYER").
TEST_F(Mp3TagsTest, TheYearAndTheUserDefinedTextsGoIntoAnM4a)
{
  const QString catalog = QString::fromUtf8("Nr. 7 – Ö");
  const struct
  {
    const char* name;
    int version;
    const char* yearFrame;
    const char* year;
  } cases[] = {
      {"v24.mp3", 4, "TDRC", "2021-05-06"},
      {"v23.mp3", 3, "TYER", "1999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString made = Path(QString::fromLatin1(c.name));
    ASSERT_TRUE(RunTool("lame", {"--silent", "-b", "128", Path("tone.wav"), made}));
    ASSERT_TRUE(RunTool(MutagenPython(),
                        {"-c",
                         "import sys; from mutagen import id3; t = id3.ID3(); "
                         "t.add(id3.TIT2(encoding=3, text=sys.argv[2])); "
                         "t.add(getattr(id3, sys.argv[3])(encoding=3, text=sys.argv[4])); "
                         "t.add(id3.TXXX(encoding=3, desc='NOTE', text=sys.argv[5])); "
                         "t.add(id3.TXXX(encoding=3, desc='CATALOG', text=sys.argv[6])); "
                         "t.save(sys.argv[1], v2_version=int(sys.argv[7]))",
                         made, kTitle, c.yearFrame, c.year, kNote, catalog, QString::number(c.version)}));
    ASSERT_EQ(MutagenTags(made).value(QStringLiteral("TXXX:CATALOG")), QStringList{catalog}) << "the fixture";
    ASSERT_NO_FATAL_FAILURE(Open(made));
    const QString m4a = Path(QStringLiteral("saved-") + c.name + ".m4a");
    ASSERT_TRUE(SaveAs(m4a, PresetOf(kFileTypeAac).get()));
    const TTags saved = MutagenTags(m4a);
    EXPECT_EQ(saved.value(QString::fromUtf8("\u00a9nam")), QStringList{kTitle});
    EXPECT_EQ(saved.value(QString::fromUtf8("\u00a9day")), QStringList{c.year});
    EXPECT_EQ(saved.value("----:com.apple.iTunes:NOTE"), QStringList{kNote});
    EXPECT_EQ(saved.value("----:com.apple.iTunes:CATALOG"), QStringList{catalog});
    // ffmpeg reads the file the items were added to, to its end.
    const QMap<QString, QString> probed = OutsideToolTags::FfprobeTags(m4a);
    EXPECT_EQ(probed.value("title"), kTitle);
    ASSERT_NO_FATAL_FAILURE(Open(m4a));
    EXPECT_EQ(m_wave->GetLength(), 22050) << "the grown movie box still names the length";
  }
}

// A tag whose length claims far more than the file holds: the file opens
// without it, or is refused, and nothing reads past what is there.
TEST_F(CodecTagsTest, AHostileTagLengthIsSkippedOrRefused)
{
  struct TPatch
  {
    TFormatCase format;
    // Where the length to corrupt sits in the fixture's bytes.
    std::function<int(const QByteArray&)> lengthAt;
    bool synchsafe;
    std::function<void(QByteArray&, int)> reseal = {};
  };
  const TPatch patches[] = {
      // FLAC: the first comment's length, behind the vendor text of the
      // VORBIS_COMMENT block.
      {kFlac,
       [](const QByteArray& bytes) {
         int at = 4;
         while (at + 4 <= bytes.size() && (bytes[at] & 0x7F) != 4)
           at += 4 + int(qFromBigEndian<quint32>(bytes.constData() + at) & 0xFFFFFF);
         const int vendor = int(qFromLittleEndian<quint32>(bytes.constData() + at + 4));
         return at + 4 + 4 + vendor + 4;
       },
       false},
      // Ogg Vorbis: the first comment's length in the comment header, its
      // page sealed again.
      {kOgg,
       [](const QByteArray& bytes) {
         const int header = bytes.indexOf("\x03vorbis");
         const int vendor = int(qFromLittleEndian<quint32>(bytes.constData() + header + 7));
         return header + 7 + 4 + vendor + 4;
       },
       false, ResealOggPage},
      // WavPack: the value length of the first APEv2 item, behind its header.
      {kWavPack,
       [](const QByteArray& bytes) {
         const int footer = bytes.lastIndexOf("APETAGEX");
         const int size = int(qFromLittleEndian<quint32>(bytes.constData() + footer + 12));
         return footer + 32 - size;
       },
       false},
      // MPEG-1 Layer 2: the size of the ID3v2 tag in front.
      {kMp2, [](const QByteArray&) { return 6; }, true},
  };
  for (const TPatch& patch : patches) {
    SCOPED_TRACE(patch.format.label);
    const QString path = MakeTaggedFile(patch.format);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const int at = patch.lengthAt(bytes);
    ASSERT_GT(at, 0);
    ASSERT_LT(at + 4, bytes.size());
    bytes.replace(at, 4,
                  patch.synchsafe ? QByteArray("\x7F\x7F\x7F\x7F", 4) : QByteArray("\xF0\xFF\xFF\x7F", 4));
    if (patch.reseal)
      patch.reseal(bytes, at);
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();

    m_wave.reset();
    if (TAudioFile* opened = OpenDecoded(path)) {
      m_wave = std::make_unique<TWave>(opened, "hostile", true);
      EXPECT_LT(m_wave->GetFileType().properties.GetMetadata().size(), bytes.size());
    }
  }
}

} // namespace
