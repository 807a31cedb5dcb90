/*
 * Checks cue sheets in both directions: CueSheetLines turns a TCueSheetDisc into text lines, and
 * ParseCueSheetText turns text into tracks, with positions in samples at 44100 Hz and 588 samples
 * to a CD frame. The parser asks a callback for the length of a file, so tests can pass FakeLength
 * and need no audio on disk. The link test and the tool test do use real folders, and the tool
 * test also runs two external programs. The last test joins both directions by reading back a
 * sheet it has written.
 */
#include "model/cd/CueSheet.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "model/cd/CueSheetWriting.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <QMap>

#include <gtest/gtest.h>

namespace {

constexpr qint64 kSecond = 44100;

// Files of known lengths, as the sheet's folder would hold them; a name
// starting with "48k" has the wrong rate and "gone" does not open.
TResult<qint64> FakeLength(const TFileName& file, bool binary)
{
  // odd.wav is the one length here that is no whole number of 588-sample frames, so it is the file
  // that needs padding.
  static const QMap<QString, qint64> lengths = {
      {"disc.wav", 10 * kSecond}, {"odd.wav", 1000}, {"second.wav", 2 * kSecond}, {"image.bin", 3 * kSecond}};
  const QString name = file.qString().section('/', -1);
  if (name.startsWith("48k")) {
    TError wrong{name};
    wrong.code = 44100;
    return wrong;
  }
  if (name == "gone.wav")
    return TError{"The file gone.wav does not exist."};
  if (binary != name.endsWith(".bin"))
    return TError{"wrong kind"};
  // A name outside the table gets length 0 and no error, so it is left to the parser to refuse
  // empty.wav.
  return lengths.value(name, 0);
}

TResult<TReadCueSheet> Parse(const char* text)
{
  // The sheet's path sets the folder /discs, against which relative file names are resolved and
  // outside which files are refused.
  return ParseCueSheetText(QByteArray(text), TFileName("/discs/album.cue"), false, &FakeLength);
}

TCueSheet Sheet(const char* text)
{
  TResult<TReadCueSheet> read = Parse(text);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
  // function that returns one. After a failure the caller gets a default sheet.
  EXPECT_TRUE(read.IsOk()) << read.Error().text.toStdString();
  return read ? read.Value().sheet : TCueSheet();
}

} // namespace

TEST(CueTime, MinutesSecondsAndFramesBecomeCdSamples)
{
  // At 75 frames a second, 03:00.74 is 180 * 75 + 74 = 13574 frames, and the dot before the frames
  // is taken like a colon. -1 stands for text that is no time: too few or too many parts, letters,
  // a minus sign, nothing at all, or minutes too large to convert.
  const struct
  {
    const char* text;
    qint64 samples;
  } cases[] = {{"00:00:00", 0},
               {"00:02:00", 88200},
               {"01:00:00", 60 * kSecond},
               {"00:00:01", 588},
               {"03:00.74", (13500 + 74) * 588},
               {"00:00", -1},
               {"00:00:00:00", -1},
               {"aa:00:00", -1},
               {"-1:00:00", -1},
               {"", -1},
               {"99999999999:00:00", -1}};
  for (const auto& c : cases)
    EXPECT_EQ(ParseCueTime(c.text), c.samples) << c.text;
}

TEST(CueSheetWriting, LinesFollowTheirOrderWithIndexesInMinutesSecondsAndFrames)
{
  TCueSheetDisc disc;
  disc.audioFile = TFileName("/render/album.wav");
  disc.tracks.resize(2);
  // 180 s less a pause of 150 frames, which is two seconds, puts INDEX 00 at 02:58:00. The first
  // track has no pause and so gets INDEX 01 alone.
  disc.tracks[1].start = 180 * kSecond;
  disc.tracks[1].pauseFrames = 150;
  EXPECT_EQ(CueSheetLines(disc),
            QStringList({"FILE \"/render/album.wav\" WAVE", "  TRACK 01 AUDIO", "    INDEX 01 00:00:00",
                         "  TRACK 02 AUDIO", "    INDEX 00 02:58:00", "    INDEX 01 03:00:00"}));

  // Every text, the catalogue, the ISRC and both flags, in the table's order;
  // the track lines take neither the disc id nor the genre.
  for (int i = 0; i < TCdTextInfo::kTextCount; ++i) {
    disc.album.texts[size_t(i)] = QString("A%1").arg(i);
    disc.tracks[0].cdText.texts[size_t(i)] = QString("T%1").arg(i);
  }
  disc.album.texts[0] = "Say \"yes\"";
  disc.catalog = "0123456789012";
  disc.tracks[0].isrc = "DEA120000001";
  disc.tracks[0].preEmphasis = true;
  disc.tracks[0].copyProtected = false;
  disc.tracks[1].preEmphasis = true;
  disc.binary = true;
  disc.nameWithoutFolder = true;
  disc.offset = 588 * 10;
  // The first twelve lines are nine album texts, the catalogue, FILE and the first TRACK. The next
  // ten belong to track 1, whose texts lack numbers 6 and 7, and the rest to track 2. The offset
  // of ten frames shows in the index times of both tracks.
  const QStringList lines = CueSheetLines(disc);
  EXPECT_EQ(
      lines.mid(0, 12),
      QStringList({"TITLE \"Say 'yes'\"", "PERFORMER \"A1\"", "SONGWRITER \"A2\"", "COMPOSER \"A3\"",
                   "ARRANGER \"A4\"", "MESSAGE \"A5\"", "DISCID \"A6\"", "GENRE \"A7\"", "PROVIDER \"A8\"",
                   "CATALOG 0123456789012", "FILE \"album.wav\" BINARY", "  TRACK 01 AUDIO"}));
  EXPECT_EQ(
      lines.mid(12, 10),
      QStringList({"    TITLE \"T0\"", "    PERFORMER \"T1\"", "    SONGWRITER \"T2\"", "    COMPOSER \"T3\"",
                   "    ARRANGER \"T4\"", "    MESSAGE \"T5\"", "    PROVIDER \"T8\"",
                   "    ISRC DEA120000001", "    FLAGS PRE DCP", "    INDEX 01 00:00:10"}));
  EXPECT_EQ(lines.mid(22), QStringList({"  TRACK 02 AUDIO", "    FLAGS PRE", "    INDEX 00 02:58:10",
                                        "    INDEX 01 03:00:10"}));
}

TEST(CueSheetWriting, PositionsConvertToTheCdRateAndAPauseBeforeZeroIsLeftOut)
{
  TCueSheetDisc disc;
  disc.audioFile = TFileName("a.wav");
  disc.sampleRate = 48000;
  disc.tracks.resize(1);
  disc.tracks[0].start = 48000; // one second
  // The start is one second at 48000 Hz, or 75 frames. A pause of 76 would begin at frame -1, so
  // INDEX 00 is dropped and not clamped to zero; a pause of 75 begins exactly at zero and is kept.
  disc.tracks[0].pauseFrames = 76;
  EXPECT_EQ(CueSheetLines(disc).mid(2), QStringList({"    INDEX 01 00:01:00"}));
  disc.tracks[0].pauseFrames = 75;
  EXPECT_EQ(CueSheetLines(disc).mid(2), QStringList({"    INDEX 00 00:00:00", "    INDEX 01 00:01:00"}));
  EXPECT_TRUE(CueSheetLines(TCueSheetDisc()).isEmpty()) << "no tracks, no sheet";
}

TEST(CueSheetReading, OneTrackCoversItsFileAndThePaddingBecomesItsPostgap)
{
  const TCueSheet sheet = Sheet("TITLE Whole Album Title\nPERFORMER \"Band\"\nCATALOG 0123456789012\n"
                                "FILE \"odd.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
  ASSERT_EQ(sheet.tracks.size(), 1);
  EXPECT_EQ(sheet.album.texts[0], "Whole Album Title") << "an unquoted text keeps all its words";
  EXPECT_EQ(sheet.album.texts[1], "Band");
  EXPECT_EQ(sheet.catalog, "0123456789012");
  EXPECT_FALSE(sheet.firstTrackPause);
  const TCueSheetTrack& track = sheet.tracks[0];
  EXPECT_EQ(track.length, 1000);
  // 1000 samples need two CD frames, 1176 samples, so the postgap is 176. The length still counts
  // the file's own audio only.
  EXPECT_EQ(track.postgap, 2 * 588 - 1000);
  EXPECT_EQ(track.startInFile, 0);
  EXPECT_TRUE(track.copyProtected);
}

TEST(CueSheetReading, IndexesPausesFlagsAndTextsMakeTheTracks)
{
  // All tracks share the 10 s of disc.wav, and a track runs from its INDEX 01 to where the next
  // one begins. The skipped data track still ends track 1 at 4 s. The lower-case index line would
  // start track 3 at 9 s if it were read.
  const TCueSheet sheet =
      Sheet("FILE \"disc.wav\" WAVE\n"
            "  TRACK 01 AUDIO\n    TITLE \"One\"\n    ISRC DEA120000001\n    FLAGS PRE DCP\n"
            "    INDEX 00 00:00:00\n    INDEX 01 00:02:00\n    INDEX 02 00:03:00\n"
            "  TRACK 02 MODE1/2352\n    INDEX 01 00:04:00\n"
            "  TRACK 03 AUDIO\n    FLAGS 4CH\n    index 01 00:09:00\n    INDEX 01 00:05:00\n"
            "  TRACK 04 AUDIO\n    PREGAP 00:01:00\n    FLAGS DCP\n    INDEX 01 00:08:00\n");
  ASSERT_EQ(sheet.tracks.size(), 3) << "the data track is skipped";
  const TCueSheetTrack& one = sheet.tracks[0];
  EXPECT_EQ(one.cdText.texts[0], "One");
  EXPECT_EQ(one.isrc, "DEA120000001");
  EXPECT_TRUE(one.preEmphasis);
  EXPECT_FALSE(one.copyProtected);
  EXPECT_EQ(one.pregap, 2 * kSecond);
  EXPECT_EQ(one.startInFile, 2 * kSecond);
  EXPECT_EQ(one.length, 2 * kSecond) << "ends where the data track starts";
  EXPECT_EQ(sheet.indexPositions, QVector<qint64>({3 * kSecond}));
  const TCueSheetTrack& three = sheet.tracks[1];
  EXPECT_TRUE(three.copyProtected && !three.preEmphasis) << "other flag words change nothing";
  EXPECT_EQ(three.startInFile, 5 * kSecond) << "lower-case keywords are ignored";
  EXPECT_EQ(three.length, 3 * kSecond);
  const TCueSheetTrack& four = sheet.tracks[2];
  EXPECT_EQ(four.pregap, kSecond);
  // 8 s in the file plus one second of PREGAP. The time of the skipped data track still counts, as
  // it is part of the file.
  EXPECT_EQ(four.imagePosition, 9 * kSecond) << "the pregap is silence put before the file's audio";
  EXPECT_EQ(four.length, 2 * kSecond) << "to the file's end";
  EXPECT_FALSE(four.copyProtected);
}

TEST(CueSheetReading, FilesFollowEachOtherAndALeadOutEndsATrack)
{
  // Files are laid one after another in the image, so the second begins after the 1000 samples of
  // odd.wav and 176 of padding. The path with sub/.. is resolved before it enters the file list,
  // and image.bin is read without quotes.
  const TResult<TReadCueSheet> read =
      Parse("FILE \"odd.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n"
            "FILE \"sub/../second.wav\" WAVE\nTRACK 02 AUDIO\nINDEX 01 00:00:00\n"
            "REM LEAD-OUT 00:01:00\nREM a comment\n"
            "FILE image.bin BINARY\nTRACK 03 AUDIO\nINDEX 01 00:00:00\n");
  ASSERT_TRUE(read.IsOk()) << read.Error().text.toStdString();
  EXPECT_EQ(read.Value().files, TFileNameList({TFileName("/discs/odd.wav"), TFileName("/discs/second.wav"),
                                               TFileName("/discs/image.bin")}));
  const auto& tracks = read.Value().sheet.tracks;
  ASSERT_EQ(tracks.size(), 3);
  EXPECT_EQ(tracks[0].length, 1000);
  EXPECT_EQ(tracks[1].fileIndex, 1);
  EXPECT_EQ(tracks[1].imagePosition, 1176) << "after the first file and its padding";
  EXPECT_EQ(tracks[1].length, kSecond);
  EXPECT_EQ(tracks[2].fileIndex, 2);
  // The lead-out at 1 s shortens track 2, but the whole 2 s of second.wav still count for where
  // the next file begins.
  EXPECT_EQ(tracks[2].imagePosition, 1176 + 2 * kSecond);
  EXPECT_EQ(tracks[2].length, 3 * kSecond);
}

TEST(CueSheetReading, EveryBrokenSheetNamesItsLineAndFile)
{
  const struct
  {
    const char* text;
    const char* message;
  } cases[] = {
      {"FILE disc.wav\n", "Cue sheet error at line 1."},
      {"TRACK 01 AUDIO\n", "Cue sheet error at line 1."},
      {"FILE disc.wav WAVE\nTRACK 01\n", "Cue sheet error at line 2."},
      {"FILE disc.wav WAVE\nFLAGS DCP\n", "Cue sheet error at line 2."},
      {"FILE disc.wav WAVE\nTRACK 01 AUDIO\nPREGAP 1:2\n", "Cue sheet error at line 3."},
      {"FILE disc.wav WAVE\nTRACK 01 AUDIO\nPOSTGAP x\n", "Cue sheet error at line 3."},
      {"FILE disc.wav WAVE\nTRACK 01 AUDIO\nINDEX 01\n", "Cue sheet error at line 3."},
      {"FILE disc.wav WAVE\nTRACK 01 AUDIO\nINDEX x 00:00:00\n", "Cue sheet error at line 3."},
      {"FILE disc.wav WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00\n", "Cue sheet error at line 3."},
      {"FILE disc.wav WAVE\nTRACK 01 AUDIO\nINDEX 00 00:00:00\n", "Cue sheet error at line 4."},
      {"FILE disc.wav WAVE\nTRACK 01 AUDIO\nFILE disc.wav WAVE\n", "Cue sheet error at line 3."},
      {"FILE gone.wav WAVE\n", "Cue sheet error at line 1."},
      {"FILE empty.wav WAVE\n", "Cue sheet error at line 1."},
      {"REM x\nFILE disc.wav MP3\n", "Unsupported cue sheet instruction at line 2."},
      {"FILE 48k.wav WAVE\n", "You can only use 44100 Hz Audio Files in a CD."},
  };
  for (const auto& c : cases) {
    const TResult<TReadCueSheet> read = Parse(c.text);
    ASSERT_FALSE(read.IsOk()) << c.text;
    EXPECT_TRUE(read.Error().text.startsWith(c.message))
        << c.text << " -> " << read.Error().text.toStdString();
    if (!QByteArray(c.message).startsWith("You"))
      EXPECT_TRUE(read.Error().text.contains("album.cue")) << read.Error().text.toStdString();
  }
  EXPECT_TRUE(Parse("FILE gone.wav WAVE\n").Error().text.contains("gone.wav"));
}

TEST(CueSheetReading, FilesOutsideTheSheetsFolderAreRefused)
{
  const char* const refused[] = {
      "FILE ../disc.wav WAVE\n",
      "FILE \"/elsewhere/disc.wav\" WAVE\n",
      "FILE \"sub/../../discs2/disc.wav\" WAVE\n",
      "FILE /discs/disc.wav WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nFILE /disc.wav WAVE\n",
  };
  for (const char* text : refused) {
    const TResult<TReadCueSheet> read = Parse(text);
    ASSERT_FALSE(read.IsOk()) << text;
    // In each text the refused FILE is the last line, so the count of line ends is its number.
    const int line = QByteArray(text).count('\n');
    EXPECT_TRUE(read.Error().text.startsWith(QStringLiteral("Cue sheet error at line %1.").arg(line)))
        << text << " -> " << read.Error().text.toStdString();
    EXPECT_TRUE(read.Error().text.contains("lies outside the folder of the cue sheet"))
        << read.Error().text.toStdString();
  }
  // The program's own sheets name their file by its full path in the folder.
  EXPECT_EQ(Sheet("FILE \"/discs/disc.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n").tracks.size(), 1);
  EXPECT_EQ(Sheet("FILE sub/../disc.wav WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n").tracks.size(), 1);
}

TEST(CueSheetReading, ALinkLeadingOutOfTheFolderIsRefused)
{
  const QString outside = TTestEnvironment::NewFolder("outside");
  const QString folder = TTestEnvironment::NewFolder("sheet");
  ASSERT_TRUE(TTestEnvironment::WriteFile(outside + "/disc.wav", "not read"));
  ASSERT_TRUE(QDir().mkpath(folder + "/inside"));
  ASSERT_TRUE(TTestEnvironment::WriteFile(folder + "/inside/disc.wav", "not read"));
  // QFile::link takes the target first and the link second. This link leads out by itself, while
  // the next one is a folder through which a file outside can be named.
  ASSERT_TRUE(QFile::link(outside + "/disc.wav", folder + "/disc.wav"));
  ASSERT_TRUE(QFile::link(outside, folder + "/linked"));
  // FakeLength would give inner.wav length 0, and an empty file is refused, so the check at the
  // end supplies a length of one second itself.
  ASSERT_TRUE(QFile::link(folder + "/inside/disc.wav", folder + "/inner.wav"));
  const TFileName cue(folder + "/album.cue");
  for (const char* name : {"disc.wav", "linked/disc.wav"}) {
    const QByteArray text = QByteArray("FILE \"") + name + "\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n";
    // FakeLength knows disc.wav and would return 10 s for it, so the refusal has to come from
    // where the link leads and not from the length.
    const TResult<TReadCueSheet> read = ParseCueSheetText(text, cue, false, &FakeLength);
    ASSERT_FALSE(read.IsOk()) << name;
    EXPECT_TRUE(read.Error().text.contains("lies outside the folder of the cue sheet"))
        << read.Error().text.toStdString();
  }
  // A link that stays inside is read.
  EXPECT_TRUE(ParseCueSheetText("FILE inner.wav WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n", cue, false,
                                [](const TFileName&, bool) { return TResult<qint64>(qint64(44100)); })
                  .IsOk());
}

// A disc of 10 s in one file as cdrdao describes it: 3 s, then 4 s with a
// 2 s pause, copy permitted and pre-emphasis, then 3 s with a second index.
const char kToc[] = "CD_DA\nCATALOG \"0123456789012\"\n"
                    "TRACK AUDIO\nNO COPY\nISRC \"DEA120000001\"\nFILE \"disc.bin\" 0 00:03:00\n"
                    "TRACK AUDIO\nCOPY\nPRE_EMPHASIS\nISRC \"DEA120000002\"\n"
                    "FILE \"disc.bin\" 00:03:00 00:04:00\nSTART 00:02:00\n"
                    "TRACK AUDIO\nFILE \"disc.bin\" 00:07:00 00:03:00\nINDEX 00:01:00\n";

// The cue sheet a tool makes of the TOC above, read as the program reads it.
TCueSheet ToolSheet(const QString& program, const QStringList& arguments, const QString& output)
{
  // The program has to be installed where QProcess can find it, or the test fails. The TOC is
  // written before the start because the arguments name it without a path, relative to this
  // working folder.
  const QString folder = TTestEnvironment::NewFolder(program);
  EXPECT_TRUE(TTestEnvironment::WriteFile(folder + "/disc.toc", kToc));
  QProcess tool;
  tool.setWorkingDirectory(folder);
  tool.start(program, arguments);
  // waitForFinished is asked first: an exit code means nothing for a tool that did not start or
  // ran past 30 s.
  EXPECT_TRUE(tool.waitForFinished(30000) && tool.exitCode() == 0)
      << program.toStdString() << ": " << tool.readAllStandardError().toStdString();
  const QByteArray text =
      output.isEmpty() ? tool.readAllStandardOutput() : TTestEnvironment::ReadFile(folder + "/" + output);
  // No disc.bin is written; the callback gives the TOC's total of 3 + 4 + 3 s whatever file name
  // the sheet uses.
  const TResult<TReadCueSheet> read =
      ParseCueSheetText(text, TFileName(folder + "/disc.cue"), false,
                        [](const TFileName&, bool) { return TResult<qint64>(10 * kSecond); });
  EXPECT_TRUE(read.IsOk()) << text.toStdString() << read.Error().text.toStdString();
  return read ? read.Value().sheet : TCueSheet();
}

TEST(CueSheetReading, SheetsOfCdrdaoAndCuetoolsReadAsTheirTracks)
{
  // cdrdao's toc2cue leaves the catalogue, the ISRC codes, pre-emphasis and
  // the second index out.
  const TCueSheet cdrdao = ToolSheet("toc2cue", {"disc.toc", "disc.cue"}, "disc.cue");
  ASSERT_EQ(cdrdao.tracks.size(), 3);
  // cuetools' cueconvert keeps them and turns the second index into a pause.
  const TCueSheet cuetools = ToolSheet("cueconvert", {"-i", "toc", "-o", "cue", "disc.toc"}, {});
  ASSERT_EQ(cuetools.tracks.size(), 3);
  // Both tools keep these values. Track 2 takes up 3 s to 7 s, of which the first two seconds are
  // its pause, so its audio starts at 5 s and lasts 2 s.
  for (const TCueSheet* sheet : {&cdrdao, &cuetools}) {
    EXPECT_EQ(sheet->tracks[0].length, 3 * kSecond);
    EXPECT_TRUE(sheet->tracks[0].copyProtected);
    EXPECT_EQ(sheet->tracks[1].pregap, 2 * kSecond);
    EXPECT_EQ(sheet->tracks[1].startInFile, 5 * kSecond);
    EXPECT_EQ(sheet->tracks[1].length, 2 * kSecond);
    EXPECT_FALSE(sheet->tracks[1].copyProtected);
  }
  EXPECT_EQ(cdrdao.tracks[2].startInFile, 7 * kSecond);
  EXPECT_EQ(cdrdao.tracks[2].length, 3 * kSecond);
  EXPECT_EQ(cuetools.catalog, "0123456789012");
  EXPECT_EQ(cuetools.tracks[0].isrc, "DEA120000001");
  EXPECT_TRUE(cuetools.tracks[1].preEmphasis);
  // Track 3 covers 7 s to 10 s. Its second index, one second in, comes back as INDEX 01, so the
  // first second is pause and 2 s of audio remain.
  EXPECT_EQ(cuetools.tracks[2].pregap, kSecond);
  EXPECT_EQ(cuetools.tracks[2].imagePosition, 8 * kSecond);
  EXPECT_EQ(cuetools.tracks[2].length, 2 * kSecond);
}

TEST(CueSheetReading, ASheetWithoutTracksIsEmptyAndNoError)
{
  // A FILE line that no TRACK follows is accepted; the sheet just has no tracks.
  EXPECT_TRUE(Sheet("TITLE \"Nothing\"\nFILE disc.wav WAVE\n").tracks.isEmpty());
  EXPECT_TRUE(Sheet("").tracks.isEmpty());
}

TEST(CueSheetReading, WrittenSheetsReadBackAsTheirTracks)
{
  TCueSheetDisc disc;
  disc.audioFile = TFileName("/discs/disc.wav");
  disc.catalog = "0123456789012";
  disc.album.texts[0] = "Album";
  disc.tracks.resize(3);
  disc.tracks[0].cdText.texts[0] = "First";
  disc.tracks[0].isrc = "DEA120000001";
  // The start is the place of INDEX 01, after the pause. The pause reaches from 1 s to 3 s, so
  // track 1 reads back as one second long.
  disc.tracks[1].start = 3 * kSecond;
  disc.tracks[1].pauseFrames = 150;
  disc.tracks[1].copyProtected = false;
  disc.tracks[2].start = 7 * kSecond;
  disc.tracks[2].preEmphasis = true;
  const QByteArray text = CueSheetLines(disc).join('\n').toUtf8() + '\n';
  const TResult<TReadCueSheet> read =
      ParseCueSheetText(text, TFileName("/discs/album.cue"), false, &FakeLength);
  ASSERT_TRUE(read.IsOk()) << read.Error().text.toStdString();
  const TCueSheet& sheet = read.Value().sheet;
  EXPECT_EQ(sheet.album.texts[0], "Album");
  EXPECT_EQ(sheet.catalog, "0123456789012");
  ASSERT_EQ(sheet.tracks.size(), 3);
  EXPECT_EQ(sheet.tracks[0].cdText.texts[0], "First");
  EXPECT_EQ(sheet.tracks[0].isrc, "DEA120000001");
  EXPECT_EQ(sheet.tracks[0].length, kSecond) << "up to the second track's pause";
  EXPECT_EQ(sheet.tracks[1].pregap, 2 * kSecond);
  EXPECT_EQ(sheet.tracks[1].imagePosition, 3 * kSecond);
  EXPECT_FALSE(sheet.tracks[1].copyProtected);
  EXPECT_EQ(sheet.tracks[2].imagePosition, 7 * kSecond);
  // From 7 s to the end of disc.wav, which FakeLength sets at 10 s; the written sheet holds no end
  // for its last track.
  EXPECT_EQ(sheet.tracks[2].length, 3 * kSecond);
  EXPECT_TRUE(sheet.tracks[2].preEmphasis);
}
