/*
 * Checks how a range of an audio file travels as mime data: written as a block with XML text
 * beside it, read back, accepted from other programs as XML or as a single file, and loaded into
 * the edit clipboard by a paste. The tests work on small generated files in one folder that the
 * fixture renews. The system clipboard, the edit clipboard and the document manager are shared by
 * the whole process, so the fixture empties them after each test. After setting or clearing the
 * system clipboard directly, a test calls RefreshClipboardAudioState before it asks what is there.
 */
#include "gui/waveview/AudioRangeMimeData.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "gui/waveview/ClipboardAudio.h"
#include "gui/waveview/WaveViewAnswers.h"
#include "model/audio/TAudioRegion.h"
#include "model/document/AudioClipboard.h"
#include "model/document/TWave.h"
#include "model/document/TWaveClipboard.h"
#include "model/document/TWaveFactory.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/tests/WaveFixtures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <limits>
#include <memory>

namespace {

// Files of one test live together; each test starts with an empty folder.
QString WriteFile(const QString& name, const QByteArray& bytes)
{
  // The folder name must match the one SetUp renews, or files of an earlier test would still be
  // there.
  const QString path = TTestEnvironment::Root() + "/range/" + name;
  EXPECT_TRUE(TTestEnvironment::WriteFile(path, bytes));
  return path;
}

// The file name is fixed, so a test can have just one such file at a time.
QString MonoWave(int frames)
{
  return WriteFile("mono.wav", WaveFile(RawChunk("fmt ", FmtPayload(1, 1, 44100, 16)) +
                                        RawChunk("data", PcmData(frames, 1))));
}

// Positions are passed as text and go into the XML unchecked, so a caller can also write a range
// that must be refused.
QString ForeignXml(const QString& file, const QString& start, const QString& end,
                   const QString& filenameElement = "filename")
{
  // The four-argument form of arg() fills all places in one pass, by number and not by position. A
  // percent sign in the file path is therefore not taken for another place, as it could be with
  // chained calls.
  return QString("<?xml version=\"1.0\"?>\n<qbx-xml version=\"1.1\">\n\t<region id=\"7\">\n"
                 "\t\t<%4>%1</%4>\n\t\t<start>%2</start>\n\t\t<end>%3</end>\n\t</region>\n"
                 "\t<sourceApp>Other</sourceApp>\n</qbx-xml>")
      .arg(file, start, end, filenameElement);
}

std::unique_ptr<QMimeData> TextData(const QString& text)
{
  auto data = std::make_unique<QMimeData>();
  data->setText(text);
  return data;
}

class AudioRangeTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The folder is renewed before the test body writes its files, and the formats are installed
    // before any of them is opened.
    TTestEnvironment::NewFolder("range");
    InstallAudioFormats();
    BuildKnownExtensionLists();
    // The edit clipboard's texts for other programs come from this layer's
    // own answers, as in the program.
    InstallWaveViewAnswers();
  }
  void TearDown() override
  {
    // The system clipboard outlives the test. Without the clear and the refresh, a range left
    // there could still count as audio to paste in the next test.
    QApplication::clipboard()->clear();
    RefreshClipboardAudioState();
    ClearAudioClipboard();
    // Documents that a test opened through the manager and did not close end here, so a failed
    // assertion in the middle of a test leaves none behind.
    TDocManager::Instance().DeleteAllDocuments();
    TAudioFile::DeletePendingAudioFiles();
    RemoveWaveViewAnswers();
  }
  TWaveFactory m_factory;
};

} // namespace

TEST_F(AudioRangeTest, XmlTextIsExactAndEscaped)
{
  // The ampersand is valid in a file name but must be escaped in XML, so the expected text differs
  // from the path in that place.
  const QString file = WriteFile("a&b.wav", SimpleWave());
  const QString expected = "<?xml version=\"1.0\"?>\n<qbx-xml version=\"1.1\">\n\t<region id=\"Intro\">\n"
                           "\t\t<filename>" +
                           QString(file).replace("&", "&amp;") +
                           "</filename>\n\t\t<start>0</start>\n\t\t<end>99</end>\n\t</region>\n"
                           "\t<sourceApp>Sonmira</sourceApp>\n</qbx-xml>";
  // Both ends are inclusive frame positions: the 100 frames from 0 to 99 are written as 0 and 99,
  // not as a start and a length.
  EXPECT_EQ(AudioRangeToXml(TFileName(file), TAudioRegion("Intro", {0, 99})), expected);
  EXPECT_TRUE(AudioRangeToXml(TFileName(file), TAudioRegion("<a & \"b\">", {0, 99}))
                  .contains("<region id=\"&lt;a &amp; &quot;b&quot;&gt;\">"));
  // A region without a name still gets an id, which is 1. For a file that does not exist there is
  // no text at all, which is also why the block is written alone in the next test.
  EXPECT_TRUE(AudioRangeToXml(TFileName(file), TAudioRegion("", {0, 99})).contains("<region id=\"1\">"));
  EXPECT_TRUE(AudioRangeToXml(TFileName(file + ".gone"), TAudioRegion("Intro", {0, 99})).isEmpty());
}

TEST_F(AudioRangeTest, BlockRoundTripKeepsLargePositionsAndTheFullRangeFlag)
{
  const QString file = WriteFile("b.wav", SimpleWave());
  // The start lies above 32 bits: cut to 32 bits, 2^33 + 5 would come back as 5.
  const frame_t start = (frame_t(1) << 33) + 5;
  // The name has a character outside ASCII, so the comparison of names below also covers its
  // encoding.
  TAudioRegion region(QString::fromUtf8("Chœur"), {start, start + 99}, true, 3, 2);
  QMimeData data;
  BuildAudioRangeMimeData(&data, TFileName(file), region);
  EXPECT_TRUE(data.text().contains("<sourceApp>Sonmira</sourceApp>"));
  EXPECT_FALSE(HasForeignAudioRangeXml(&data)) << "our own text is never foreign";

  TAudioRegion read;
  TFileName readFile;
  // Starts as true, so the false expected below shows that the parser set it.
  bool external = true;
  ASSERT_TRUE(ParseAudioRangeMimeData(&data, read, readFile, &external));
  EXPECT_FALSE(external);
  EXPECT_EQ(readFile.qString(), file);
  EXPECT_EQ(read.name, region.name);
  // The range lies far past the end of the small file and still comes back as written: reading the
  // block does not cut it to the file's length.
  EXPECT_EQ(read.start, start);
  EXPECT_EQ(read.end, start + 99);
  EXPECT_EQ(read.channels, 2);
  EXPECT_TRUE(read.fullRange);
  EXPECT_EQ(read.type, TAudioRegion().type) << "the type is not carried";

  // A file that is gone: only the block is written.
  QMimeData gone;
  BuildAudioRangeMimeData(&gone, TFileName(file + ".gone"), region);
  EXPECT_TRUE(gone.hasFormat(AudioRangeMimeFormat()));
  EXPECT_FALSE(gone.hasText());
}

TEST_F(AudioRangeTest, ABlockWhoseRangeNoFileCanHoldIsRefusedBeforeAnyArithmetic)
{
  const QString file = WriteFile("h.wav", SimpleWave());
  constexpr long long kMax = std::numeric_limits<long long>::max();
  // The block carries a start and a size, and the region's inclusive end is start + size - 1. The
  // first row's sum does not fit in 64 bits. In the second, start + size is exactly the largest
  // value, which is still accepted. An empty range at 10 ends at 9, one before its start.
  struct TCase
  {
    const char* name;
    long long start, size;
    bool accepted;
  };
  const TCase cases[] = {
      {"end past the largest position", kMax, 2, false},
      {"end at the largest position", kMax - 1, 1, true},
      {"negative start", -5, 10, false},
      {"negative size", 10, -3, false},
      {"empty range", 10, 0, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Another program's block, with its checksum right.
    TTaggedOutputStream stream(TTaggedStream::kXmlMode, QStringLiteral("AudioRange"));
    // Just these three values are written. The accepted rows show that a block is readable without
    // a name, channels or the full-range flag.
    stream.SetValue(file.toUtf8().constData(), "FileName");
    stream.SetValue(static_cast<qlonglong>(c.start), "SelStart");
    stream.SetValue(static_cast<qlonglong>(c.size), "SelSize");
    QMimeData data;
    data.setData(AudioRangeMimeFormat(), stream.GetAsByteArray());
    TAudioRegion region;
    TFileName read;
    EXPECT_EQ(ParseAudioRangeMimeData(&data, region, read), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(region.start, c.start);
      EXPECT_EQ(region.end, c.start + c.size - 1);
    } else {
      // A refusal must leave outputs that a caller cannot mistake for a result: an empty file
      // name, and a region whose end lies before its start.
      EXPECT_TRUE(read.IsEmpty());
      EXPECT_LT(region.end, region.start) << "no range is left behind";
    }
  }
}

TEST_F(AudioRangeTest, ForeignDataIsAcceptedOnlyInItsExactFormAndForAnOpenableLocalFile)
{
  // The wave file is long enough to hold the range 10 to 49 used below. The text file exists too,
  // so it can be refused only for its kind.
  const QString wave = WriteFile("c.wav", SimpleWave(200));
  const QString text = WriteFile("c.txt", "not audio");
  // The data is built by a function because QMimeData cannot be copied into a table; the loop
  // makes it when it reaches the row.
  struct TCase
  {
    const char* name;
    std::function<std::unique_ptr<QMimeData>()> data;
    bool accepted;
    frame_t start, end;
  };
  // Most refused rows change one thing in the first, accepted form, so each shows a single reason
  // for refusal. For refused rows the start and end are placeholders that the loop does not read.
  // For the lone audio file, 0 and -1 are the real expectation: an empty range, which a paste
  // takes as the whole file.
  const TCase cases[] = {
      {"range", [&] { return TextData(ForeignXml(wave, "10", "49")); }, true, 10, 49},
      {"start after end", [&] { return TextData(ForeignXml(wave, "10", "5")); }, false, 0, -1},
      {"upper-case elements", [&] { return TextData(ForeignXml(wave, "10", "49", "FILENAME")); }, false, 0,
       -1},
      {"own source line", [&] { return TextData(ForeignXml(wave, "1", "2").replace("Other", "Sonmira")); },
       false, 0, -1},
      {"with html",
       [&] {
         // The text is the one accepted in the first row; the HTML beside it is what makes the
         // difference.
         auto data = TextData(ForeignXml(wave, "10", "49"));
         data->setHtml("<b>x</b>");
         return data;
       },
       false, 0, -1},
      {"file of another type", [&] { return TextData(ForeignXml(text, "1", "2")); }, false, 0, -1},
      {"missing file", [&] { return TextData(ForeignXml(wave + "x", "1", "2")); }, false, 0, -1},
      {"relative file", [&] { return TextData(ForeignXml("c.wav", "1", "2")); }, false, 0, -1},
      {"overlong text", [&] { return TextData(ForeignXml(wave, "10", "49") + QString(70000, ' ')); }, false,
       0, -1},
      {"one audio file",
       [&] {
         auto data = std::make_unique<QMimeData>();
         data->setUrls({QUrl::fromLocalFile(wave)});
         return data;
       },
       true, 0, -1},
      {"two files",
       [&] {
         // Both entries are the same valid audio file, so it is their number that is refused.
         auto data = std::make_unique<QMimeData>();
         data->setUrls({QUrl::fromLocalFile(wave), QUrl::fromLocalFile(wave)});
         return data;
       },
       false, 0, -1},
      {"one other file",
       [&] {
         auto data = std::make_unique<QMimeData>();
         data->setUrls({QUrl::fromLocalFile(text)});
         return data;
       },
       false, 0, -1},
      {"remote address",
       [&] {
         auto data = std::make_unique<QMimeData>();
         data->setUrls({QUrl("https://example.org/c.wav")});
         return data;
       },
       false, 0, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto data = c.data();
    TAudioRegion region;
    TFileName file;
    // Starts as false and must become true for each accepted row, since none of these rows holds
    // our own block. For refused rows it must still be false.
    bool external = false;
    EXPECT_EQ(ParseAudioRangeMimeData(data.get(), region, file, &external), c.accepted);
    EXPECT_EQ(external, c.accepted);
    if (!c.accepted)
      continue;
    EXPECT_EQ(file.qString(), wave);
    EXPECT_EQ(region.start, c.start);
    EXPECT_EQ(region.end, c.end);
    EXPECT_TRUE(region.name.isEmpty()) << "the region id is not read";
  }
  // The outputs are non-const references, which cannot bind to plain temporaries. Dereferencing a
  // temporary unique_ptr gives objects that live until the end of the statement, which covers the
  // call.
  EXPECT_FALSE(
      ParseAudioRangeMimeData(nullptr, *std::make_unique<TAudioRegion>(), *std::make_unique<TFileName>()));
  // Starts as true to show that null data resets it.
  bool isXml = true;
  EXPECT_FALSE(HasAudioRangeMimeData(nullptr, &isXml));
  EXPECT_FALSE(isXml);
  EXPECT_TRUE(HasAudioRangeMimeData(TextData(ForeignXml(wave, "1", "2")).get(), &isXml));
  EXPECT_TRUE(isXml);
}

TEST_F(AudioRangeTest, ForeignAudioReplacesTheEditClipboardOnlyWhenAPasteLoadsIt)
{
  const QString other = WriteFile("d.wav", SimpleWave(300));
  auto copied = std::unique_ptr<TWave>(qobject_cast<TWave*>(
      m_factory.CreateFromFile(TFileName(other), nullptr, 0, true, nullptr).ValueOr(nullptr)));
  ASSERT_TRUE(copied);
  // Selects frames 0 to 9, the range that the XML text below must name.
  copied->SetSelection(0, 9, 3, false, true);
  TWaveClipboard::Copy(*copied);
  // Kept to be compared later: as long as the edit clipboard returns this pointer, its content has
  // not been replaced.
  TWave* ours = AudioClipboardDocument();
  ASSERT_TRUE(ours);
  // Other programs read the copied range from the system clipboard; it is not audio from elsewhere.
  const QString xml = QApplication::clipboard()->text();
  EXPECT_TRUE(xml.contains("<filename>" + other + "</filename>\n\t\t<start>0</start>\n\t\t<end>9</end>"));
  EXPECT_TRUE(xml.contains("<region id=\"d.wav\">"));
  // The system clipboard now holds the text of our own copy. Taking it for foreign audio would
  // make a paste load the file again in place of the copied document.
  RefreshClipboardAudioState();
  EXPECT_FALSE(ClipboardHasAudio());

  // A copied name of a file that is no audio leaves the clipboard alone.
  auto text = std::make_unique<QMimeData>();
  text->setUrls({QUrl::fromLocalFile(WriteFile("e.txt", "x"))});
  // The clipboard takes ownership of the data, hence the release().
  QApplication::clipboard()->setMimeData(text.release());
  RefreshClipboardAudioState();
  EXPECT_FALSE(ClipboardHasAudio());
  // True although nothing is loaded: having no foreign audio to take is not a failure, and a paste
  // goes on with what the edit clipboard has.
  EXPECT_TRUE(LoadClipboardAudioRange());
  EXPECT_EQ(AudioClipboardDocument(), ours);

  // A range from another program: noted, and taken at the paste.
  const QString mono = MonoWave(1000);
  QApplication::clipboard()->setText(ForeignXml(mono, "100", "299"));
  RefreshClipboardAudioState();
  EXPECT_TRUE(ClipboardHasAudio());
  EXPECT_EQ(AudioClipboardDocument(), ours) << "nothing is emptied before a paste";
  ASSERT_TRUE(LoadClipboardAudioRange());
  TWave* loaded = AudioClipboardDocument();
  ASSERT_TRUE(loaded);
  EXPECT_NE(loaded, ours);
  EXPECT_EQ(loaded->GetChannelCount(), 2) << "a one-channel range comes in both channels";
  // From 100 to 299 with both ends included makes 200 frames.
  EXPECT_EQ(loaded->GetLength(), 200);
  EXPECT_FALSE(TDocManager::Instance().FindDocument(TFileName(mono)))
      << "the file opened for the copy is closed";
  // The system clipboard still holds the same text, but the range was used up by the first load.
  // Loading it again would replace the document and lose any change made to it since.
  EXPECT_TRUE(LoadClipboardAudioRange());
  EXPECT_EQ(AudioClipboardDocument(), loaded) << "taken once";
}

// The paste commands are enabled by the edit clipboard's audio, and by
// other programs' audio when they take it in.
TEST_F(AudioRangeTest, ThereIsAudioToPasteInTheEditClipboardOrWhenAskedFromOtherPrograms)
{
  // With both clipboards empty there is nothing to paste, even when other programs are asked.
  EXPECT_FALSE(CanPasteAudio(true));
  QApplication::clipboard()->setText(ForeignXml(MonoWave(1000), "100", "299"));
  // The argument says whether other programs' audio counts. The range is only noted here, not
  // loaded, so the edit clipboard is still empty and the two calls below differ.
  RefreshClipboardAudioState();
  EXPECT_TRUE(CanPasteAudio(true));
  EXPECT_FALSE(CanPasteAudio(false)) << "another program's audio only when asked";
  QApplication::clipboard()->clear();
  RefreshClipboardAudioState();

  const QString other = WriteFile("f.wav", SimpleWave(300));
  auto copied = std::unique_ptr<TWave>(qobject_cast<TWave*>(
      m_factory.CreateFromFile(TFileName(other), nullptr, 0, true, nullptr).ValueOr(nullptr)));
  ASSERT_TRUE(copied);
  copied->SetSelection(0, 9, 3, false, true);
  TWaveClipboard::Copy(*copied);
  // Asked without other programs, so the answer can come only from the edit clipboard that the
  // copy has just filled.
  EXPECT_TRUE(CanPasteAudio(false));
  EXPECT_FALSE(ClipboardHasAudio()) << "the range copied here is no audio from elsewhere";
  // With the edit clipboard emptied and no foreign audio noted, nothing is left that could enable
  // a paste, even when other programs are asked.
  ClearAudioClipboard();
  EXPECT_FALSE(CanPasteAudio(true));
}

TEST_F(AudioRangeTest, AFileThatWasOpenStaysOpenAndAnUnreadableOneLeavesTheClipboard)
{
  const QString mono = MonoWave(500);
  // Opened through the document manager, so that loading the range finds the file already open and
  // must not close it afterwards.
  TDocument* open = TDocManager::Instance()
                        .OpenDocument(&m_factory, TFileName(mono), nullptr, TDocManager::kHidden, false, 1,
                                      nullptr, TFilePlacement::DefaultValid())
                        .ValueOr(nullptr);
  ASSERT_TRUE(open);
  auto data = std::make_unique<QMimeData>();
  data->setUrls({QUrl::fromLocalFile(mono)});
  QApplication::clipboard()->setMimeData(data.release());
  RefreshClipboardAudioState();
  ASSERT_TRUE(LoadClipboardAudioRange());
  EXPECT_EQ(AudioClipboardDocument()->GetLength(), 500) << "a file alone is taken whole";
  EXPECT_EQ(TDocManager::Instance().FindDocument(TFileName(mono)), open);

  TWave* before = AudioClipboardDocument();
  // The name has a known extension, so the file is accepted as audio by its name and fails only
  // when it is opened.
  const QString broken =
      WriteFile("broken.wav",
                TWaveFileBuilder().WithoutFormatOrData().ChunksBeforeFormat(RawChunk("junk", {})).Bytes());
  QApplication::clipboard()->setText(ForeignXml(broken, "0", "9"));
  RefreshClipboardAudioState();
  // False means that a noted range could not be loaded. Had nothing been noted, the answer would
  // be true, as for the text file in the earlier test.
  EXPECT_FALSE(LoadClipboardAudioRange());
  // The failed load must leave the earlier audio in place, so the new document may replace it only
  // once it has been made.
  EXPECT_EQ(AudioClipboardDocument(), before);
  EXPECT_FALSE(TDocManager::Instance().FindDocument(TFileName(broken)));
}
