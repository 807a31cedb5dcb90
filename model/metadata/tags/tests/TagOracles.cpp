/*
 * Runs outside tag programs on audio files and hands their JSON answers to the tests as objects.
 * The Carrier functions have ffmpeg make small source files, NewFile copies one for a test to
 * change, and Mutagen, ExifTool and FfprobeTags then write or read it. All of them start their
 * program through RunTool, which records a test failure itself. Its empty output then becomes an
 * empty object here, so a test goes on and sees missing values.
 */
#include "model/metadata/tags/tests/TagOracles.h"

#include "foundation/testkit/TTestEnvironment.h"
#include "model/formats/RiffMetadata.h"
#include "model/metadata/tags/tests/TagTestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

const char kScript[] = R"PY(
import json, sys
from mutagen.id3 import (ID3, TIT2, TPE1, TPE2, TALB, TCOM, TCON, TRCK, COMM, TXXX, WXXX, WOAR,
                         POPM, USLT, APIC, PRIV)
import mutagen.wave
from mutagen.mp4 import MP4, MP4Cover, Atoms

PNG = bytes.fromhex(sys.argv[-1]) if sys.argv[1] in ('write', 'mp4write') else b''

def frames():
    return [
        TIT2(encoding=3, text=['Caf\u00e9 \u00fcn\u00efcode \u20ac']),
        TPE1(encoding=0, text=['Plain Artist']),
        TALB(encoding=1, text=['Alb\u00fcm']),
        TPE2(encoding=2, text=['B\u00e4nd']),
        TCOM(encoding=3, text=['First', 'Second']),
        TCON(encoding=0, text=['Rock']),
        TRCK(encoding=0, text=['3/12']),
        COMM(encoding=0, lang='eng', desc='', text=['main comment']),
        COMM(encoding=1, lang='deu', desc='\u00fcber', text=['described']),
        TXXX(encoding=3, desc='Mood', text=['calm']),
        WXXX(encoding=1, desc='Shop', url='http://shop.example/'),
        WOAR(url='http://artist.example/'),
        POPM(email='a@b', rating=128, count=3),
        USLT(encoding=1, lang='eng', desc='', text='line one\nline two'),
        APIC(encoding=1, mime='image/png', type=3, desc='c\u00f6ver', data=PNG),
        PRIV(owner='x', data=b'\x01\x02'),
    ]

def describe(f):
    fid = f.FrameID
    desc = getattr(f, 'desc', '') if fid in ('TXXX', 'WXXX', 'COMM', 'USLT', 'APIC') else ''
    if fid == 'POPM':
        text = str(int(f.rating * 10 / 255 + 0.5)) if f.rating else ''
    elif fid == 'APIC':
        text = f.data.hex()
    elif fid.startswith('W'):
        text = f.url
    elif fid == 'USLT':
        text = f.text
    elif fid == 'COMM' or fid.startswith('T'):
        text = str(f.text[0]) if f.text else ''
    else:
        return None
    return {'id': fid, 'desc': desc, 'text': text, 'encoding': int(getattr(f, 'encoding', -1))}

def read(path, kind, translate):
    tags = mutagen.wave.WAVE(path).tags if kind == 'wav' else ID3(path, translate=translate)
    found = [d for d in (describe(f) for f in tags.values()) if d]
    return {'version': list(tags.version), 'frames': found}

command = sys.argv[1]
if command == 'write':
    path, kind, version, v1 = sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
    if kind == 'wav':
        w = mutagen.wave.WAVE(path)
        w.add_tags()
        for f in frames():
            w.tags.add(f)
        w.save(v2_version=version)
    else:
        t = ID3()
        for f in frames():
            t.add(f)
        t.save(path, v2_version=version, v1=2 if v1 else 0)
    print(json.dumps({}))
elif command == 'read':
    print(json.dumps(read(sys.argv[2], sys.argv[3], sys.argv[4] == '1')))
elif command == 'mp4write':
    m = MP4(sys.argv[2])
    m['\xa9nam'] = ['T\u00edtulo']
    m['\xa9ART'] = ['Artist']
    m['trkn'] = [(3, 12)]
    m['disk'] = [(1, 0)]
    m['tmpo'] = [120]
    m['\xa9lyr'] = ['a\rb']
    m['\xa9cmt'] = ['note']
    m['covr'] = [MP4Cover(PNG, imageformat=MP4Cover.FORMAT_PNG),
                 MP4Cover(b'\xff\xd8\xff\xe0jpeg', imageformat=MP4Cover.FORMAT_JPEG)]
    m.save()
    print(json.dumps({}))
elif command == 'mp4atoms':
    values = []
    with open(sys.argv[2], 'rb') as f:
        ilst = Atoms(f).path(b'moov', b'udta', b'meta', b'ilst')[-1]
        for child in ilst.children:
            f.seek(child.offset + 8)
            data = f.read(child.length - 8)
            pos = 0
            while pos + 16 <= len(data):
                size = int.from_bytes(data[pos:pos + 4], 'big')
                if size < 16:
                    break
                if data[pos + 4:pos + 8] == b'data':
                    values.append([child.name.hex(), data[pos + 16:pos + size].hex()])
                pos += size
    print(json.dumps({'atoms': values}))
)PY";

// The static makes one folder at the first call, and later calls share it. Carriers are therefore
// found again, and equal names in two tests mean the same file.
QString Folder()
{
  static const QString folder = TTestEnvironment::NewFolder("tag-files");
  return folder;
}

QString Carrier(const QString& name, const QStringList& codec)
{
  const QString path = QDir(Folder()).filePath(name);
  // ffmpeg runs just when the file is missing. It encodes 0.3 seconds of a sine tone; without
  // metadata and with bitexact output, the carrier brings no tags of its own that a test could
  // mistake for written ones.
  if (!QFile::exists(path))
    RunTool("ffmpeg", QStringList{"-v", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440:duration=0.3",
                                  "-map_metadata", "-1", "-bitexact"} +
                          codec + QStringList{path});
  return path;
}

// exiftool answers with an array of one object per file, the other programs with an object. Output
// that is not JSON gives an empty object.
QJsonObject Json(const QByteArray& output)
{
  const QJsonDocument document = QJsonDocument::fromJson(output);
  if (document.isArray())
    return document.array().first().toObject();
  return document.object();
}

} // namespace

QString CarrierMp3()
{
  // ID3v2 version 0 keeps ffmpeg from writing a tag, and write_xing 0 leaves out the info frame at
  // the start of the audio.
  return Carrier("carrier.mp3",
                 {"-c:a", "libmp3lame", "-b:a", "64k", "-id3v2_version", "0", "-write_xing", "0"});
}

QString CarrierWave()
{
  return Carrier("carrier.wav", {"-c:a", "pcm_s16le"});
}

QString CarrierM4a()
{
  return Carrier("carrier.m4a", {"-c:a", "aac", "-b:a", "64k"});
}

QString NewFile(const QString& name, const QString& carrier)
{
  const QString path = QDir(Folder()).filePath(name);
  // QFile::copy does not overwrite, so a file of that name from an earlier call has to go first.
  // Without a carrier the path is returned with no file behind it.
  QFile::remove(path);
  if (!carrier.isEmpty())
    QFile::copy(carrier, path);
  return path;
}

QByteArray WaveWithId3Chunk(const QByteArray& wave, const QByteArray& tag)
{
  QByteArray file = wave + RiffMetadata::BuildChunk(tag, "id3 ");
  // Bytes 4 to 7 of a RIFF file hold its size without the first 8 bytes: a file of 100 bytes
  // stores 92. Readers that trust this size would not see the appended chunk if it kept the old
  // value. The wave must therefore begin with its RIFF header.
  qToLittleEndian(quint32(file.size() - 8), reinterpret_cast<uchar*>(file.data() + 4));
  return file;
}

QJsonObject Mutagen(const QString& command, const QStringList& arguments)
{
  return Json(RunTool(SystemPython(), QStringList{"-c", kScript, command} + arguments));
}

QJsonObject ExifTool(const QString& path)
{
  // -G1 puts the group before each name, and -a keeps tags that occur twice, which exiftool
  // otherwise leaves out.
  return Json(RunTool("exiftool", {"-j", "-G1", "-a", path}));
}

QJsonObject FfprobeTags(const QString& path)
{
  // The tags lie under "format" and then "tags". A file without tags gives an empty object, as a
  // missing key does at either level.
  return Json(RunTool("ffprobe", {"-v", "error", "-show_entries", "format_tags", "-of", "json", path}))
      .value("format")
      .toObject()
      .value("tags")
      .toObject();
}
