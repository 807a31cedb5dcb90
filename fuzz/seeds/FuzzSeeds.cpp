// Writes the starting inputs of every fuzz target into <folder>/<reader>/:
// files made by the program's own writers, and by sox when it is installed.
// Nothing is taken from elsewhere. Usage: fuzz_seeds <folder>
#include "fuzz/FuzzReaders.h"

#include "audio/core/SampleConversion.h"
#include "audio/file/IAudioFileFormat.h"
#include "audio/file/EAudioFileType.h"
#include "audio/file/HeaderlessAudioFileConfig.h"
#include "audio/file/PeakFileFormat.h"
#include "audio/file/TAudioFile.h"
#include "audio/file/TAudioFileLog.h"
#include "audio/file/TAudioFileNameUnionParser.h"
#include "audio/file/TPeakFileBuilder.h"
#include "audio/formats/ParisFormat.h"
#include "audio/formats/TAudioFileFormatConfig.h"
#include "base/IPtr.h"
#include "base/cm/CmLinkedList.h"
#include "base/files/FAttributes.h"
#include "base/files/FMemoryStream.h"
#include "base/files/FSimpleArchive.h"
#include "base/files/FXmlArchive.h"
#include "platform/testkit/TTestEnvironment.h"
#include "platform/zodu/TConfig.h"
#include "platform/zodu/TFile.h"
#include "platform/zodu/TTaggedOutputStream.h"
#include "wave/TMarkerCompanionFile.h"
#include "wave/TWaveTemplate.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Set once in main from the command line, before any generator runs; Put builds every output path
// from it.
QString s_folder;
// Counts successful writes only. A failed write is reported on stderr and leaves the exit code at
// 0, so compare this total when checking a run.
int s_written = 0;

// Every seed ends up here. The path is made from reader and title alone, so a title must be unique
// within its reader's folder. A failed write does not stop the run.
void Put(const char* reader, const QString& title, const QByteArray& bytes)
{
  const QString folder = s_folder + QLatin1Char('/') + QLatin1String(reader);
  if (TTestEnvironment::WriteFile(folder + QLatin1Char('/') + title, bytes))
    ++s_written;
  else
    std::fprintf(stderr, "cannot write %s/%s\n", reader, qPrintable(title));
}

// Gives a path for files that have to exist on disk before their bytes can be read back. The
// folder is fixed at the first call, which comes after SetUpFuzzSandbox() in main. Equal titles
// share one path, so a caller must read its result before the next one reuses the name.
QString Scratch(const QString& title)
{
  static const QString folder = QDir::tempPath() + QStringLiteral("/seeds");
  QDir().mkpath(folder);
  return folder + QLatin1Char('/') + title;
}

// Builds a fresh sequence on each call: a plain marker, a region from 20 to 60 and a loop from 30
// to 50 inside it. The markers are not added in position order; InsertSorted puts 30 and 50 before
// the 60 already there. RebuildRanges comes last because it needs both ends of each pair.
TWaveMarkerSequence SomeMarkers()
{
  TWaveMarkerSequence markers;
  markers.InsertSorted(std::make_unique<TMarker>("Intro", "first", 10));
  markers.InsertSorted(std::make_unique<TMarker>("r", "", 20, kMarkerRegionStart));
  markers.InsertSorted(std::make_unique<TMarker>("r", "", 60, kMarkerRegionEnd));
  markers.InsertSorted(std::make_unique<TMarker>("in", "", 30, kMarkerLoopStart));
  markers.InsertSorted(std::make_unique<TMarker>("out", "", 50, kMarkerLoopEnd, 0, 3));
  markers.RebuildRanges();
  return markers;
}

// A short file of the pattern in the type, with markers and a sampler
// record where the format keeps them.
QByteArray AudioFile(int type, const TSamplePattern& pattern, int frames)
{
  // The extension only names the scratch file; every type other than AU and AIFF, Paris included,
  // gets "wav". The type in the request selects the format, and the caller picks the seed's real
  // title.
  const QString path =
      Scratch(QStringLiteral("seed.%1").arg(type == kFileTypeAu ? "au" : type == kFileTypeAiff ? "aif" : "wav"));
  TMetaDataChunkList chunks;
  chunks.Append(TMarkerCompanionFile::BuildChunk(SomeMarkers(), 1.0));
  auto sampler = TMarkerCompanionFile::BuildSamplerInfo(SomeMarkers(), nullptr);
  TAudioFileCreateRequest request;
  request.type = request.formatId = type;
  request.writeMetadata = true;
  int64_t written = 0;
  try {
    // The object lives only inside the try block, so it is destroyed before the file is read back
    // at the end of the function.
    std::unique_ptr<TAudioFile> file(
        TAudioFile::CreateForWriting(TFileName(path), request, pattern, &chunks, {}, written, &sampler));
    file->OpenFile(-1, TFileName(path), 0x8);
    const int channels = pattern.GetChannelCount();
    // One buffer per channel, because ConvertFromFloat takes an array of channel pointers and does
    // the interleaving. The buffers must not be resized once their addresses are in pointers.
    std::vector<std::vector<float>> samples(static_cast<size_t>(channels),
                                            std::vector<float>(static_cast<size_t>(frames)));
    std::vector<const float*> pointers;
    for (int c = 0; c < channels; ++c) {
      // Channel c runs at c + 1 times the base frequency, so channels differ: at frame 10 channel
      // 0 is at 0.5 radians and channel 1 at 1.0. The peak of 0.7 stays below full scale.
      for (int i = 0; i < frames; ++i)
        samples[size_t(c)][size_t(i)] = float(0.7 * std::sin(0.05 * (c + 1) * i));
      pointers.push_back(samples[size_t(c)].data());
    }
    QByteArray bytes(frames * pattern.GetBytesPerFrame(), '\0');
    ConvertFromFloat(pointers.data(), -1, 0, channels, frames, bytes.data(), 0, pattern.GetFormatCode());
    // The samples go to the data offset first; the header is completed afterwards with the final
    // byte and frame counts.
    file->GetFile()->WriteAt(file->GetDataOffset(), bytes.constData(), bytes.size());
    file->FinishHeader(bytes.size(), frames);
  } catch (...) {
    // Any exception gives an empty array, and the run carries on with the next pattern.
    std::fprintf(stderr, "cannot write an audio seed of type %d\n", type);
    return {};
  }
  return TTestEnvironment::ReadFile(path);
}

void AudioFiles()
{
  const int32_t codes[] = {kFormatInt16LE,   kFormatInt24LE, kFormatInt32LE, kFormatFloat32LE,
                           kFormatUnsigned8, kFormatUlaw8,   kFormatAlaw8,   kFormatInt20LE};
  // Runs on through the WAV, AIFF and Paris loops so that titles stay distinct: 8 codes by 4
  // channel counts give own-0.wav to own-31.wav, then own-32.aif to own-39.aif, then own-40.paf
  // and own-41.paf. The AU files are numbered by channel count instead.
  int n = 0;
  for (int32_t code : codes)
    for (int channels : {1, 2, 3, 6}) {
      const TSamplePattern pattern(code, channels, true, channels == 6 ? 48000 : 44100);
      Put("audio_file", QStringLiteral("own-%1.wav").arg(n++), AudioFile(kFileTypeWave, pattern, 40));
    }
  for (int channels : {1, 2})
    Put("audio_file", QStringLiteral("own-%1.au").arg(channels),
        AudioFile(kFileTypeAu, TSamplePattern(kFormatInt16BE, channels, true, 8000), 40));
  for (int32_t code : {kFormatInt16BE, kFormatInt24BE, kFormatFloat32BE, kFormatSigned8})
    for (int channels : {1, 2})
      Put("audio_file", QStringLiteral("own-%1.aif").arg(n++),
          AudioFile(kFileTypeAiff, TSamplePattern(code, channels, true, 44100), 40));
  for (int32_t code : {kFormatInt16LE, kFormatInt16BE})
    Put("audio_file", QStringLiteral("own-%1.paf").arg(n++),
        AudioFile(kParisTypeCode, TSamplePattern(code, 2, true, 44100), 40));
  {
    // Packed 24-bit stereo: one run and a partial one.
    QByteArray paris(2048, '\0');
    paris.replace(0, 4, "fap ");
    paris[8] = 1;
    // 0x44 followed by 0xAC is 0xAC44 in little-endian order, or 44100, the rate of the other
    // Paris seeds.
    paris[12] = char(0x44);
    paris[13] = char(0xAC);
    paris[16] = 1;
    paris[20] = 2;
    Put("audio_file", QStringLiteral("packed.paf"), paris + QByteArray(102, '\x21'));
  }

  Put("text_audio_file", QStringLiteral("stereo"), "CHANNELS:\t2\r\n1\t-1\r\n2\t-2\r\n");
  // Covers a negative bit count, a value followed by other text, and an exponent whose value,
  // 1500, is far outside the range of -1 to 1.
  Put("text_audio_file", QStringLiteral("float"),
      "BITSPERSAMPLE:\t-32\r\nCHANNELS:\t1\r\nSAMPLERATE:\t8000\r\n0.5\r\n-0.25;x\r\n1.5e3\r\n");
  // Leaves out the channel count, uses both ends of the signed 8-bit range, includes the malformed
  // number 12x and ends without a line break.
  Put("text_audio_file", QStringLiteral("8-bit"), "BITSPERSAMPLE:\t8\r\n-128\r\n127 12x 3\r\n4");

  // Layer II frames (192 kbit/s, 44.1 kHz), behind an ID3v2 tag and before an
  // ID3v1 tag, and a Layer III header where a Layer II one is expected.
  const QByteArray frame = QByteArray("\xFF\xFD\xA0\x00", 4) + QByteArray(622, '\x5A');
  // The last header byte, 0x0A, is the tag size and must match the 10 bytes of body that follow.
  // The explicit length is needed because the literal contains zero bytes.
  const QByteArray id3 = QByteArray("ID3\x03\x00\x00\x00\x00\x00\x0A", 10) + QByteArray(10, 't');
  // A frame is 144 * 192000 / 44100 = 626.9 bytes, cut to 626 as the padding bit is clear: 4 of
  // header and 622 of body. Each header thus starts exactly where the previous frame ends.
  Put("mpeg_audio_file", QStringLiteral("frames"), frame + frame + frame);
  // The closing tag is 3 + 125 = 128 bytes, the fixed size of ID3v1.
  Put("mpeg_audio_file", QStringLiteral("tagged"), id3 + frame + frame + "TAG" + QByteArray(125, 'v'));
  Put("mpeg_audio_file", QStringLiteral("layer3"), QByteArray("\xFF\xFB\x90\x00", 4) + frame);

  // sox writes what other programs write: other header layouts and codecs.
  const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
  // Leaves only the sox and Ogg seeds out; those above are already written, and main goes on to
  // the other generators.
  if (sox.isEmpty()) {
    std::fprintf(stderr, "sox is not installed: no sox seeds\n");
    return;
  }
  // Each entry holds the output options, with the scratch file name last; the loop below splits
  // the two apart.
  const QStringList forms[] = {
      {"-b", "16", "-e", "signed-integer", "x.wav"},
      {"-b", "24", "-e", "signed-integer", "x.wav"},
      {"-b", "32", "-e", "floating-point", "x.wav"},
      {"-b", "64", "-e", "floating-point", "x.wav"},
      {"-b", "8", "-e", "u-law", "x.wav"},
      {"-b", "8", "-e", "a-law", "x.wav"},
      {"-b", "4", "-e", "ms-adpcm", "x.wav"},
      {"-b", "16", "-e", "signed-integer", "x.au"},
      {"-b", "8", "-e", "u-law", "x.au"},
      {"-b", "32", "-e", "floating-point", "x.au"},
      {"-b", "16", "-e", "signed-integer", "x.w64"},
      {"-b", "16", "-e", "signed-integer", "x.aif"},
      {"-b", "32", "-e", "floating-point", "x.aifc"},
  };
  int i = 0;
  for (const QStringList& form : forms) {
    const QString out = Scratch(form.last());
    // Several forms share a name such as x.wav, so the old file is removed lest an earlier result
    // be taken for this one.
    QFile::remove(out);
    // Even entries are mono and odd ones stereo. sox applies format options to the file named
    // after them, so they must precede the output path, while the synth effect follows it. 0.002 s
    // at 22050 Hz is about 44 frames.
    QStringList arguments = {"-n", "-r", "22050", "-c", i % 2 ? "2" : "1"};
    arguments += form.mid(0, form.size() - 1);
    arguments << out << "synth"
              << "0.002"
              << "sine"
              << "440";
    QProcess process;
    process.start(sox, arguments);
    // A form that this sox build cannot write, or that takes over 10 seconds, is skipped silently.
    // The index still advances, so a number always stands for the same form.
    if (process.waitForFinished(10000) && process.exitCode() == 0)
      Put("audio_file", QStringLiteral("sox-%1-%2").arg(i).arg(form.last()), TTestEnvironment::ReadFile(out));
    ++i;
  }
  // Ogg Vorbis at one, two and six channels, with a comment.
  for (const char* channels : {"1", "2", "6"}) {
    const QString out = Scratch(QStringLiteral("x.ogg"));
    QFile::remove(out);
    QProcess process;
    // The .ogg extension selects the codec. 0.05 s at 8000 Hz is 400 frames.
    process.start(sox, {"-n", "--comment", "TITLE=seed", "-r", "8000", "-c", channels, out, "synth", "0.05",
                        "sine", "440"});
    if (process.waitForFinished(10000) && process.exitCode() == 0)
      Put("ogg_vorbis_file", QStringLiteral("sox-%1.ogg").arg(channels), ReadAll(out));
  }
}

void PeakFiles()
{
  for (int channels : {1, 2}) {
    const TFileName name(Scratch(QStringLiteral("seed.gpk")));
    {
      // The inner block closes the file before it is read back. The builder is declared after the
      // file it writes to, so it is destroyed first.
      TFile file(name, TFile::kCreate);
      TPeakFileBuilder builder(nullptr);
      builder.SetChannelCount(channels);
      builder.SetOutputFile(&file);
      std::vector<float> samples(20000);
      for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(std::sin(0.01 * double(i)));
      // All channels point to the same buffer.
      std::vector<const float*> pointers(size_t(channels), samples.data());
      builder.AddSamples(pointers.data(), 0, 20000);
      // A fixed time instead of the current one keeps the seed the same from run to run.
      builder.Finish(QDateTime::fromSecsSinceEpoch(1700000000), 20000);
    }
    Put("peak_file", QStringLiteral("own-%1.gpk").arg(channels), TTestEnvironment::ReadFile(name.qString()));
  }
}

// The marker block is itself config text, so it serves two readers. The second config collects
// awkward cases: separators, brackets and a line break inside a value, non-ASCII text, punctuation
// in a key, a node with both a child and a raw value, and an empty key name.
void MarkerFiles()
{
  TConfig config(QString::fromLatin1(TMarkerCompanionFile::kConfigName), 1);
  TMarkerCompanionFile::WriteConfig(SomeMarkers(), config);
  Put("marker_file", "own.mrk", config.GetAsBlock());
  Put("config_text", "markers.mrk", config.GetAsBlock());
  TConfig other("Other");
  other.Root().SetString("Text", QString::fromUtf8("caf\xc3\xa9 = [x]\n"));
  other["lru"].Get("AnyContext").SetString8("id", "key.with/odd=chars", 0);
  other["lru"].SetRawValue("value");
  other.Root().SetBytes("Blob", QByteArray("\0\1\2", 3));
  other.Root().Get("", 2).SetInt("k", 1);
  Put("config_text", "keys.txt", other.GetAsBlock());
}

void Presets()
{
  TSpecialAudioFileConfig headerless;
  headerless.channelCount = 2;
  headerless.headerSize = 44;
  headerless.sampleFormat = 6;
  Put("headerless_settings", "own.dat", headerless.ToBytes());
  Put("headerless_settings", "default.dat", TSpecialAudioFileConfig().ToBytes());
  TAudioFileFormatConfig format;
  Put("format_preset", "default.dat", format.ToBytes());
  TWaveTemplate waveTemplate;
  const TFileName templateFile(Scratch("seed.aft"));
  // The template is written to a named file, hence the detour through the scratch folder. If that
  // fails, no seed is made and nothing is printed.
  if (waveTemplate.WriteTemplateFile(templateFile))
    Put("template", "own.aft", TTestEnvironment::ReadFile(templateFile.qString()));
}

void TaggedStreams()
{
  // Writes the same values in both modes, so the two seeds differ only in encoding. CloseWriting
  // must come before the bytes are fetched.
  for (TTaggedStream::EStreamMode mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    TTaggedOutputStream out(mode, QStringLiteral("Header"));
    out.SetValue(true, "b");
    out.SetValue(-7, "i");
    out.SetValue(2.5, "d");
    out.SetValue(QStringLiteral("text"), "t");
    out.SetValue(QByteArray("\0\1bytes", 7), "y");
    out.MoveDown("sec", 3);
    out.SetValue(QStringList{"a", "b"}, "l");
    out.CloseWriting();
    Put("tagged_stream", mode == TTaggedStream::kBinaryMode ? "own.bin" : "own.xml", out.GetAsByteArray());
  }
  TTaggedOutputStream general(TTaggedStream::kBinaryMode, QStringLiteral("General"));
  general.MoveDown("FuzzGroup");
  general.SetValue(5, "v");
  general.SetValue(QStringLiteral("x"), "t");
  // Goes back to the top so that Unowned becomes a sibling of FuzzGroup, not its child.
  general.MoveToDataStart();
  general.MoveDown("Unowned");
  general.SetValue(1, "u");
  general.CloseWriting();
  Put("general_settings", "General.dat", general.GetAsByteArray());

  TAudioFileNameUnionParser parser;
  TTaggedOutputStream rules(TTaggedStream::kBinaryMode, QStringLiteral("Rules"));
  parser.WriteState(rules);
  rules.CloseWriting();
  Put("file_name_rules", "default.dat", rules.GetAsByteArray());

  InitAudioFileLog();
  LogRecordedFile(TFileName(Scratch("take.wav")), TSamplePattern(kFormatInt24LE, 2, true, 48000), false);
  LogFileForDeletion(TFileName(Scratch("temp.wav")), true);
  // Read while both entries are still logged; the recorded take is removed only afterwards.
  Put("audio_file_log", "own.dat", TTestEnvironment::ReadFile(GetAudioFileLogName().qString()));
  UnlogFile(TFileName(Scratch("take.wav")), false);
  ExitAudioFileLog();
}

// One attribute of each kind plus a nested set, shared by all the archive seeds.
IPtr<FAttributes> SomeTree()
{
  IPtr<FAttributes> tree = owned(new FAttributes);
  tree->setInt("i", -5);
  tree->setFloat("f", 0.25);
  tree->setText16("t", u"text");
  auto* sub = new FAttributes;
  sub->setInt("n", 1);
  tree->setAttributes("sub", sub, true); // the tree takes the reference
  tree->setBinary("blob", "\0\1\2", 3);
  return tree;
}

// QByteArray copies the data, so the result may outlive the stream.
QByteArray Bytes(const FMemoryStream& stream)
{
  return QByteArray(stream.getData(), int(stream.getSize()));
}

void Archives()
{
  IPtr<FAttributes> tree = SomeTree();
  {
    FMemoryStream stream;
    FXmlArchive(stream).writeDocument("Doc", *tree);
    Put("attribute_archive", "own.xml", Bytes(stream));
    Put("xml", "archive.xml", Bytes(stream));
  }
  {
    FMemoryStream stream;
    FSimpleArchive archive(&stream, 1);
    tree->writeArchive(archive);
    Put("bin_archive", "own.bin", Bytes(stream));
  }
  {
    FMemoryStream stream;
    FSimpleArchive archive(&stream, 1);
    IPtr<CmLinkedList> list = IPtr<CmLinkedList>::adopt(new CmLinkedList);
    // The same object is written twice in a row, so the stream holds a repeated object as well as
    // a second class.
    archive.writeObject(tree.get());
    archive.writeObject(tree.get());
    archive.writeObject(list.get());
    Put("simple_archive", "own.bin", Bytes(stream));
  }
  // Packs an entity in an attribute and in text, a comment, an empty element and mixed content
  // into one small document.
  Put("xml", "plain.xml",
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<a x=\"1 &amp; 2\"><!--c--><b/>t&lt;u</a>");
  // Starts with a UTF-8 byte order mark. The doubled backslashes reach the file as a backslash and
  // a letter, not as a real line break or tab.
  Put("translation", "new.xml",
      "\xEF\xBB\xBF<Translation><LanguageTable><language key=\"de\">Deutsch</language></LanguageTable>"
      "<StringTable><String Key=\"Line\\none\"><de>Zeile\\tEins</de><us>Row</us></String></StringTable>"
      "</Translation>");
  // Unlike the one above, this has no byte order mark and has real line breaks between its tags.
  Put("translation", "old.txt",
      "<Translation>\n<LanguageTable><language key=\"de\">Deutsch</language></LanguageTable>\n"
      "<StringTable>\n<String Key=\"a\">\n<de>a\\nb</de>\n</String></StringTable></Translation>\n");
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
    return 2;
  }
  s_folder = QString::fromLocal8Bit(argv[1]);
  // Must run before the generators, which use the program's own classes and the scratch folder.
  SetUpFuzzSandbox();
  AudioFiles();
  PeakFiles();
  MarkerFiles();
  Presets();
  TaggedStreams();
  Archives();
  std::printf("%d seeds written to %s\n", s_written, qPrintable(s_folder));
  return 0;
}
