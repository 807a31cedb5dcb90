// The Info page over real files: the facts it shows are those other readers
// (sox, ffprobe, exiftool) find in the same file, renaming moves the file,
// and the audio properties and sample attributes follow the audio file.
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/IBackstageMainWindow.h"
#include "gui/backstage/TBackstageInfoPage.h"
#include "gui/backstage/TInfoMetaDataView.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/backstage/tests/BackstageFixture.h"
#include "model/audio/tests/TActiveDocumentViews.h"
#include "model/codecs/FlacFormat.h"
#include "model/document/WaveCreation.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/file/TSamplerInfo.h"
#include "model/formats/BextChunk.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/RiffMetadata.h"
#include "model/montage/TMontage.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTest>

#include <cstring>

// Texts in failure messages as text.
void PrintTo(const QString& text, std::ostream* out)
{
  *out << '"' << text.toStdString() << '"';
}

namespace {

// Records the commands of the file that the page's buttons trigger.
class TFileCommands : public QObject
{
  Q_OBJECT
public slots:
  // Each slot is named after its command key with a leading underscore, and it passes the same key
  // to Record as text. The three spellings (slot, text and entry in kFileCommandKeys) have to
  // change together.
  void _ActDeleteDoc(const TActionRegistry* r) { Record(r, "ActDeleteDoc"); }
  void _ActOpenDocFolder(const TActionRegistry* r) { Record(r, "ActOpenDocFolder"); }
  void _ActCopyPathAndName(const TActionRegistry* r) { Record(r, "ActCopyPathAndName"); }
  void _ActCopyPath(const TActionRegistry* r) { Record(r, "ActCopyPath"); }
  void _ActCopyName(const TActionRegistry* r) { Record(r, "ActCopyName"); }
  void _ActCopyNameNoExt(const TActionRegistry* r) { Record(r, "ActCopyNameNoExt"); }

public:
  // Keys in the order the commands ran. The buttons test compares the whole list, so a repeated,
  // extra or reordered command fails it.
  QStringList run;

private:
  // A null registry counts as an execution. With a registry, the key is added only if
  // IsExecuteContext(true) agrees, so a call made for another purpose leaves no entry.
  void Record(const TActionRegistry* r, const char* key)
  {
    if (!r || r->IsExecuteContext(true))
      run << key;
  }
};

// Used both to create the actions and to map them to the recorder, so a key added here also needs
// its slot in TFileCommands.
const QList<QByteArray> kFileCommandKeys = {"ActDeleteDoc", "ActOpenDocFolder", "ActCopyPathAndName",
                                            "ActCopyPath",  "ActCopyName",      "ActCopyNameNoExt"};

// A main window whose registry holds the commands of the file, served by
// the recorder; made before the view, as the real window's are.
class TCoveredWindow : public IBackstageMainWindow
{
public:
  // The recorder is passed by reference and called later, when an action triggers, so it must
  // outlive this window. InfoPage ensures this by declaring m_commands before m_covered.
  explicit TCoveredWindow(TFileCommands& commands)
  {
    for (const QByteArray& key : kFileCommandKeys)
      registry.CreateAction(key);
    registry.AddToActionMap(&commands, kFileCommandKeys);
  }
  TActionRegistry* GetActionRegistry() const override { return &registry; }
  TDocument* ActiveDocumentOfKind(const QByteArray& kind) const override
  {
    // Kinds other than "Wave" have no document here, and "Wave" has none until a test sets the
    // pointer. The montage test relies on this and makes its montage active through TDocManager
    // instead.
    return kind == "Wave" ? wave : nullptr;
  }
  // Mutable because GetActionRegistry is const yet hands out a pointer through which the registry
  // can be changed.
  mutable TActionRegistry registry{"Main"};
  // Not owned. Whoever sets it must clear it before the document is destroyed.
  TDocument* wave = nullptr;
};

// Runs a tool and returns its standard output without surrounding white space. Trimming matters
// where the text itself is compared, as with the sample count from soxi, which ends in a newline.
QString Output(const QString& program, const QStringList& arguments)
{
  QProcess process;
  process.start(program, arguments);
  // A tool that cannot start, takes more than 20 seconds or exits with an error yields a null
  // string. Callers then see 0 from toInt or an empty JSON object, so a failed run shows up as a
  // failed comparison.
  if (!process.waitForFinished(20000) || process.exitCode() != 0)
    return QString();
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// One tool absent from the search path is enough for false; the tests then skip themselves instead
// of failing on a machine without it.
bool HaveTools(std::initializer_list<const char*> tools)
{
  for (const char* tool : tools)
    if (QStandardPaths::findExecutable(tool).isEmpty())
      return false;
  return true;
}

// The order of the members matters: the view is given the window and the covered window, so it is
// built after them and destroyed before them. Tests set a document first and then call Show.
class InfoPage : public BackstageFixture
{
protected:
  // The window must be shown, because a widget inside a hidden window reports isVisible() as false
  // and the visibility checks would fail.
  InfoPage()
  {
    InstallAudioFormats();
    m_window.resize(1200, 800);
    m_window.show();
  }
  // The borrowed pointer is cleared before the document is freed, so the page cannot be handed a
  // dead document. The pending audio files are deleted last, when the fixture holds no document
  // any more.
  ~InfoPage() override
  {
    m_covered.wave = nullptr;
    m_wave.reset();
    TAudioFile::DeletePendingAudioFiles();
  }
  TBackstageInfoPage* Page() const { return m_view.InfoPage(); }
  // Makes the opened file the one the page will ask for. The fixture keeps ownership; the returned
  // pointer is valid until the next Open or the end of the test, and is null if nothing was
  // opened.
  TWave* Open(const QString& path)
  {
    m_wave = WaveTestAudio::OpenWaveDocument(path);
    m_covered.wave = m_wave.get();
    return m_wave.get();
  }
  void Show() { m_view.OpenPage(kBackstageInfo, 0); }

  TFileCommands m_commands;
  TCoveredWindow m_covered{m_commands};
  QWidget m_window;
  TSonmiraBackstageView m_view{&m_window, nullptr, nullptr, &m_covered};
  std::unique_ptr<TWave> m_wave;
};

struct TSoxCase
{
  // Goes into the file name and into the name of the test, so it may hold only letters, digits and
  // underscores, as googletest requires.
  const char* name;
  int channels;
  // Split at each single space into separate arguments; a double space would pass an empty
  // argument to sox.
  const char* encoding; // sox's options
  int rate;
};

// Adds the parameter to the fixture, so each case gets its own window, view and document.
class InfoPageFacts : public InfoPage, public ::testing::WithParamInterface<TSoxCase>
{
};

} // namespace

TEST_P(InfoPageFacts, ShowWhatSoxAndFfprobeReadInTheFile)
{
  if (!HaveTools({"sox", "soxi", "ffprobe"}))
    GTEST_SKIP() << "sox and ffprobe judge the facts";
  const TSoxCase& c = GetParam();
  const QString path = Path(QString("take %1.wav").arg(c.name));
  // "-n" stands for no input file. The rate, channels and encoding come before the path, so sox
  // applies them to the file it writes.
  QStringList arguments = {"-n", "-r", QString::number(c.rate), "-c", QString::number(c.channels)};
  arguments += QString(c.encoding).split(' ');
  // 1.25 seconds of tone: the mono16 case at 44100 Hz gives 1.25 x 44100 = 55125 samples, the
  // count the length field has to show.
  arguments += {path, "synth", "1.25", "sine", "440", "vol", "0.5"};
  ASSERT_EQ(QProcess::execute("sox", arguments), 0);
  ASSERT_TRUE(Open(path));
  Show();
  ASSERT_TRUE(Page()->isVisible());

  // If ffprobe fails, its empty output parses to an empty object, the lookup of the first stream
  // is empty too, and the assertion below stops the test before any fact is compared with nothing.
  const QJsonObject stream =
      QJsonDocument::fromJson(
          Output("ffprobe", {"-v", "error", "-show_streams", "-show_format", "-of", "json", path}).toUtf8())
          .object();
  const QJsonObject audio = stream["streams"].toArray().at(0).toObject();
  ASSERT_FALSE(audio.isEmpty()) << "ffprobe reads the file";

  EXPECT_EQ(Page()->m_sampleRateWave->currentData().toInt(), Output("soxi", {"-r", path}).toInt());
  // ffprobe writes the sample rate as a JSON string but the channel count as a number, hence the
  // two different conversions.
  EXPECT_EQ(Page()->m_sampleRateWave->currentData().toInt(), audio["sample_rate"].toString().toInt());
  EXPECT_EQ(Page()->m_channelsWave->currentData().toInt(), Output("soxi", {"-c", path}).toInt());
  EXPECT_EQ(Page()->m_channelsWave->currentData().toInt(), audio["channels"].toInt());
  EXPECT_FALSE(Page()->m_channelsWave->isEnabled()) << "channels are not changed here";
  const int bits = Page()->m_bits->currentData().toInt();
  // The item's data carries the resolution with a sign: negative for floating point. The six_float
  // case holds -32, so its size matches soxi's 32 and its sign matches a codec name beginning with
  // "pcm_f".
  EXPECT_EQ(std::abs(bits), Output("soxi", {"-b", path}).toInt());
  EXPECT_EQ(bits < 0, audio["codec_name"].toString().startsWith("pcm_f")) << "float or integer";

  // Takes the exact count from the text in parentheses. Only plain digits match, so a thousands
  // separator in the label would break this test.
  const QRegularExpression samples("\\((\\d+) samples\\)");
  const QRegularExpressionMatch length = samples.match(Page()->m_fileLength->text());
  ASSERT_TRUE(length.hasMatch()) << Page()->m_fileLength->text().toStdString();
  EXPECT_EQ(length.captured(1), Output("soxi", {"-s", path}));
  // For PCM in a WAV file ffprobe's time base is one sample, so duration_ts is the number of
  // samples per channel, as is the count from soxi.
  EXPECT_EQ(length.captured(1), QString::number(audio["duration_ts"].toInt()));
  EXPECT_TRUE(stream["format"].toObject()["format_name"].toString().contains("wav"));
  EXPECT_TRUE(Page()->m_fileFormat->text().contains("Wave", Qt::CaseInsensitive))
      << Page()->m_fileFormat->text().toStdString();

  EXPECT_TRUE(Page()->m_fileProperties->isEnabled());
  EXPECT_FALSE(Page()->m_fileSize->text().isEmpty());
  EXPECT_FALSE(Page()->m_fileDate->text().isEmpty());
  EXPECT_EQ(Page()->m_fileTitleControl->text(), QString("take %1").arg(c.name));
  EXPECT_EQ(Page()->m_fileExtensionControl->currentText(), "wav");
  // Both sides are made canonical, so a test folder reached through a symbolic link still compares
  // equal.
  EXPECT_EQ(QFileInfo(Page()->m_pathControl->GetFolder()).canonicalFilePath(),
            QFileInfo(m_folder).canonicalFilePath());
  // Nothing has been edited yet, so neither button may offer to change the file.
  EXPECT_FALSE(Page()->m_rename->isEnabled());
  EXPECT_FALSE(Page()->m_applyWaveProperties->isEnabled());
  // Index 0 holds the controls for an audio file; the montage test expects index 1.
  EXPECT_EQ(Page()->m_audioPropertyStack->currentIndex(), 0);
  EXPECT_EQ(Page()->m_rightSideStack->currentIndex(), 0);
}

// The cases vary channels, rate, sample size and number type together. The last argument names
// each test after its case, such as "mono16", instead of by index.
INSTANTIATE_TEST_SUITE_P(Files, InfoPageFacts,
                         ::testing::Values(TSoxCase{"mono16", 1, "-b 16 -e signed-integer", 44100},
                                           TSoxCase{"stereo24", 2, "-b 24 -e signed-integer", 48000},
                                           TSoxCase{"six_float", 6, "-b 32 -e floating-point", 96000},
                                           TSoxCase{"stereo8", 2, "-b 8 -e unsigned-integer", 22050}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// Returns two RIFF chunks back to back: a LIST chunk whose data begins with the type "INFO", then
// a bext chunk with its coding history.
QByteArray BextAndInfoBlob()
{
  BextChunk bext;
  BextChunk::Clear(bext);
  std::strcpy(bext.description, "Morning take, room B");
  std::strcpy(bext.originator, "Sonmira");
  std::strcpy(bext.originatorReference, "SONMIRA0001");
  // The date and time fields of a bext chunk have fixed sizes of 10 and 8 characters with no room
  // for a terminator, so memcpy is used here where the longer text fields take strcpy.
  std::memcpy(bext.originationDate, "2024-03-01", 10);
  std::memcpy(bext.originationTime, "12:34:56", 8);
  // The two halves form one 64-bit count: 1 x 4294967296 + 305419896 = 4600387192. With the high
  // half set, a page that reads only the low half disagrees with exiftool.
  bext.timeReferenceLow = 0x12345678;
  bext.timeReferenceHigh = 1;
  const QMap<QByteArray, QByteArray> info = {{"INAM", "Song of the Hills"},
                                             {"IART", "The Quenby Band"},
                                             {"ICMT", "Second verse re-recorded"},
                                             {"ICOP", "2024 Nobody"},
                                             {"IGNR", "Folk"},
                                             {"ICRD", "2024-03-01"}};
  return RiffMetadata::BuildChunk("INFO" + RiffMetadata::ChunksFromMap(info), "LIST") +
         RiffMetadata::BuildChunk(BextChunk::BuildPayload(bext, "A=PCM,F=48000,W=24,M=stereo\r\n"), "bext");
}

// Writes a tenth of a second of constant signal, 4800 frames at 48000 Hz, with the blob as the
// file's metadata. Returns whether the writer reported success.
bool WriteWithMetadata(const QString& path, int channels, const QByteArray& blob)
{
  TAudioWriteRequest request;
  request.destination = TFileName(path);
  request.format.type = request.format.formatId = kFileTypeWave;
  request.format.writeMetadata = true;
  request.format.metadata = blob;
  request.metadataMode = 3;
  request.pattern = TSamplePattern(kFormatInt24LE, channels, true, 48000);
  request.frames = 4800;
  // Shared because the callback captures by value: copies of it must advance one common position,
  // and a plain captured integer could not be changed in a non-mutable lambda.
  auto done = std::make_shared<int64_t>(0);
  return TSafeAudioFileWriter::Write(request,
                                     [=](float* const* buffers, int64_t count) -> int64_t {
                                       // Never delivers more than is left. If asked for 4096
                                       // frames at a time, it gives 4096, then 704, then 0.
                                       const int64_t n = std::min<int64_t>(count, 4800 - *done);
                                       for (int ch = 0; ch < channels; ++ch)
                                         for (int64_t i = 0; i < n; ++i)
                                           buffers[ch][i] = 0.25f;
                                       *done += n;
                                       return n;
                                     })
      .IsOk();
}

} // namespace

TEST_F(InfoPage, TheMetadataSummaryReadsAsExiftoolReadsTheFile)
{
  if (!HaveTools({"exiftool"}))
    GTEST_SKIP() << "exiftool judges the metadata";
  // Each row of the page, and the tag under which exiftool reports the same field.
  const std::pair<const char*, const char*> fields[] = {{"bext.description", "Description"},
                                                        {"bext.originator", "Originator"},
                                                        {"bext.originatorReference", "OriginatorReference"},
                                                        {"bext.codingHistory", "CodingHistory"},
                                                        {"bext.timeReference", "TimeReference"},
                                                        {"bext.version", "BWFVersion"},
                                                        {"INFO.INAM", "Title"},
                                                        {"INFO.IART", "Artist"},
                                                        {"INFO.ICMT", "Comment"},
                                                        {"INFO.ICOP", "Copyright"},
                                                        {"INFO.IGNR", "Genre"}};
  for (int channels : {1, 2, 6}) {
    const QString path = Path(QString("tagged%1.wav").arg(channels));
    ASSERT_TRUE(WriteWithMetadata(path, channels, BextAndInfoBlob()));
    ASSERT_TRUE(Open(path));
    Show();
    // "-j" gives a JSON array with one object per file, and "-n" keeps values raw instead of
    // formatted for reading, so they can be compared with the page.
    const QJsonObject tags =
        QJsonDocument::fromJson(Output("exiftool", {"-j", "-n", "-RIFF:all", path}).toUtf8())
            .array()
            .at(0)
            .toObject();
    ASSERT_FALSE(tags.isEmpty()) << "exiftool reads the file";
    for (const auto& [key, tag] : fields) {
      // Going through a variant turns both JSON strings and JSON numbers, such as the time
      // reference, into text; toString() on the JSON value itself would give nothing for a number.
      const QString expected = tags[tag].toVariant().toString().trimmed();
      // Without this check a tag missing from the file would match an empty row on the page and
      // the comparison would prove nothing.
      EXPECT_FALSE(expected.isEmpty()) << tag << " is in the file";
      EXPECT_EQ(Page()->MetaDataView()->ValueOf(key).replace("\r\n", "\n").trimmed(),
                QString(expected).replace("\r\n", "\n"))
          << key << " of " << channels << " channels";
    }
    // exiftool writes dates with colons, and joins the date and the time of the origination.
    EXPECT_EQ(Page()->MetaDataView()->ValueOf("INFO.ICRD").replace('-', ':'), tags["DateCreated"].toString());
    // The page keeps date and time in two rows, so they are joined with a space to match
    // exiftool's single tag: "2024:03:01 12:34:56".
    EXPECT_EQ(Page()->MetaDataView()->ValueOf("bext.originationDate").replace('-', ':') + " " +
                  Page()->MetaDataView()->ValueOf("bext.originationTime"),
              tags["DateTimeOriginal"].toString());
    if (channels == 2) {
      // Saving an image does not create folders, so the folder is made first.
      QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
      EXPECT_TRUE(m_window.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/backstage-info-metadata.png"));
    }
    // The page is hidden before the next round, because Open frees the document it has been
    // showing.
    m_view._Hide();
  }
}

TEST_F(InfoPage, AFileWithoutMetadataSaysSo)
{
  ASSERT_TRUE(WaveTestAudio::WriteGeneratedWave(Path("plain.wav"), 2, kFormatInt16LE, 1000,
                                                WaveTestAudio::ExactLevel));
  ASSERT_TRUE(Open(Path("plain.wav")));
  Show();
  // Asserted, not just expected, since the next line uses the first row and would dereference null
  // in an empty tree.
  ASSERT_EQ(Page()->MetaDataView()->topLevelItemCount(), 1);
  EXPECT_EQ(Page()->MetaDataView()->topLevelItem(0)->text(0), "The file holds no metadata.");
}

TEST_F(InfoPage, RenamingMovesTheFileWithForbiddenCharactersReplaced)
{
  ASSERT_TRUE(WaveTestAudio::WriteGeneratedWave(Path("take.wav"), 2, kFormatInt16LE, 2000,
                                                WaveTestAudio::ExactLevel));
  TWave* wave = Open(Path("take.wav"));
  ASSERT_TRUE(wave);
  // Read before the rename, as the reference for both the open document and the file at its new
  // place.
  const WaveTestAudio::TChannels before = WaveTestAudio::ReadChannels(*wave);
  Show();
  ASSERT_TRUE(Page()->m_fileTitleControl->isEnabled());
  EXPECT_FALSE(Page()->m_rename->isEnabled());

  Page()->m_fileTitleControl->setText("take");
  EXPECT_FALSE(Page()->m_rename->isEnabled()) << "the name it has";
  // The number of extensions depends on the registered formats, so this part runs only if there is
  // a second one to choose. Going back to index 0 restores the file's own extension.
  if (Page()->m_fileExtensionControl->count() > 1) {
    Page()->m_fileExtensionControl->setCurrentIndex(1);
    EXPECT_TRUE(Page()->m_rename->isEnabled()) << "only the extension changed";
    Page()->m_fileExtensionControl->setCurrentIndex(0);
  }
  Page()->m_fileTitleControl->setText("take: one?");
  EXPECT_TRUE(Page()->m_rename->isEnabled());
  // The colon and the question mark each become a dash while the space stays: "take: one?" gives
  // "take- one-", and the chosen extension is appended.
  EXPECT_EQ(QFileInfo(Page()->ComposeNewFileName()).fileName(), "take- one-.wav");
  // Return in the name confirms.
  QTest::keyClick(Page()->m_fileTitleControl, Qt::Key_Return);
  EXPECT_FALSE(QFileInfo::exists(Path("take.wav")));
  ASSERT_TRUE(QFileInfo::exists(Path("take- one-.wav")));
  // The open document has to follow the move, or it would still refer to a path that no longer
  // exists.
  EXPECT_EQ(QFileInfo(wave->GetFileName().qString()).fileName(), "take- one-.wav");
  EXPECT_EQ(Page()->m_fileTitleControl->text(), "take- one-");
  EXPECT_FALSE(Page()->m_rename->isEnabled());
  EXPECT_EQ(WaveTestAudio::ReadChannels(*wave), before) << "the document reads its audio as before";
  EXPECT_EQ(WaveTestAudio::ReadAudioFile(Path("take- one-.wav")), before);

  // A name that is taken is refused and nothing moves.
  ASSERT_TRUE(
      WaveTestAudio::WriteGeneratedWave(Path("other.wav"), 1, kFormatInt16LE, 10, WaveTestAudio::ExactLevel));
  // The expected message is scripted before the click, so that the refusal is answered by the
  // script. Zero pending steps afterwards shows it did appear.
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kStop, "exists already");
  Page()->m_fileTitleControl->setText("other");
  Page()->m_rename->click();
  EXPECT_TRUE(QFileInfo::exists(Path("take- one-.wav")));
  EXPECT_EQ(QFileInfo(wave->GetFileName().qString()).fileName(), "take- one-.wav");
  EXPECT_EQ(messages->PendingSteps(), 0) << "the refusal is told";
  EXPECT_TRUE(messages->Unexpected().isEmpty());
}

TEST_F(InfoPage, AnUnsavedAudioFileShowsItsTitleAndNoFile)
{
  // Owned by the test and not by the fixture, so the page is hidden and the covered window's
  // pointer cleared at the end, before this document goes out of scope.
  std::unique_ptr<TWave> fresh(NewWaveFromPattern(TSamplePattern(kFormatInt16LE, 2, true, 44100), QString()));
  ASSERT_TRUE(fresh);
  m_covered.wave = fresh.get();
  Show();
  EXPECT_EQ(Page()->m_fileTitleControl->text(), fresh->GetTitle(0));
  EXPECT_FALSE(Page()->m_fileTitleControl->isEnabled()) << "no file to rename";
  EXPECT_TRUE(Page()->m_pathControl->GetFolder().isEmpty());
  EXPECT_EQ(Page()->m_fileExtensionControl->count(), 0);
  EXPECT_FALSE(Page()->m_fileExtensionControl->isEnabled());
  EXPECT_FALSE(Page()->m_fileProperties->isEnabled());
  EXPECT_TRUE(Page()->m_fileSize->text().isEmpty());
  EXPECT_TRUE(Page()->m_fileFormat->text().isEmpty());
  // The audio properties come from the document itself, so they are shown even though there is no
  // file.
  EXPECT_EQ(Page()->m_sampleRateWave->currentData().toInt(), 44100);
  m_view._Hide();
  m_covered.wave = nullptr;
}

TEST_F(InfoPage, AnotherRateOrResolutionIsAppliedToTheFilesDeclaredProperties)
{
  ASSERT_TRUE(WaveTestAudio::WriteGeneratedWave(Path("rates.wav"), 2, kFormatInt16LE, 4410,
                                                WaveTestAudio::ExactLevel));
  TWave* wave = Open(Path("rates.wav"));
  ASSERT_TRUE(wave);
  Show();
  QComboBox* rates = Page()->m_sampleRateWave;
  const int other = rates->findData(48000);
  // findData returns -1 for a rate not in the list; selecting that would clear the combo box and
  // make the later checks meaningless.
  ASSERT_GE(other, 0);
  rates->setCurrentIndex(other);
  EXPECT_TRUE(Page()->m_applyWaveProperties->isEnabled());
  // The button depends on whether the choice differs from the document's values, not on whether
  // the control was touched.
  rates->setCurrentIndex(rates->findData(44100));
  EXPECT_FALSE(Page()->m_applyWaveProperties->isEnabled()) << "the file's own rate again";
  // Positive 24 selects the integer format. Rate and resolution are then both changed, so one
  // click has to apply the two together.
  Page()->m_bits->setCurrentIndex(Page()->m_bits->findData(24));
  EXPECT_TRUE(Page()->m_applyWaveProperties->isEnabled());
  rates->setCurrentIndex(other);
  Page()->m_applyWaveProperties->click();
  EXPECT_EQ(wave->GetSampleRate(), 48000);
  EXPECT_EQ(wave->GetSamplePattern().Format().GetSignedBits(), 24);
  EXPECT_TRUE(wave->HasUnsavedChanges());
  EXPECT_FALSE(Page()->m_applyWaveProperties->isEnabled()) << "nothing left to apply";
}

TEST_F(InfoPage, AMontageShowsItsRateAndTakesAnotherOne)
{
  TMontage montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QStringLiteral("Session"));
  TStandInDocumentView view(&montage);
  TDocManager::Instance().SetActiveView(&view);
  Show();
  EXPECT_EQ(Page()->m_audioPropertyStack->currentIndex(), 1);
  QComboBox* rates = Page()->m_sampleRateMontage;
  EXPECT_EQ(rates->currentData().toInt(), 44100);
  EXPECT_EQ(Page()->m_channelsMontage->count(), 1) << "a montage mixes into stereo";
  EXPECT_FALSE(Page()->m_channelsMontage->isEnabled());
  EXPECT_FALSE(Page()->m_applyMontageProperties->isEnabled());
  rates->setCurrentIndex(rates->findData(96000));
  EXPECT_TRUE(Page()->m_applyMontageProperties->isEnabled());
  rates->setCurrentIndex(rates->findData(44100));
  EXPECT_FALSE(Page()->m_applyMontageProperties->isEnabled()) << "its own rate again";
  rates->setCurrentIndex(rates->findData(96000));
  Page()->m_applyMontageProperties->click();
  EXPECT_EQ(montage.GetSampleRate(), 96000);
  EXPECT_TRUE(montage.GetChangedStatus());
  EXPECT_FALSE(Page()->m_applyMontageProperties->isEnabled()) << "nothing left to apply";
  // The document manager outlives this test while the view and the montage are locals, so the
  // active view must be reset. The checks above are all EXPECT, so a failing one does not skip
  // this line.
  TDocManager::Instance().SetActiveView(nullptr);
}

TEST_F(InfoPage, SampleAttributesShowTheSamplerKeysOrNothing)
{
  ASSERT_TRUE(
      WaveTestAudio::WriteGeneratedWave(Path("keys.wav"), 1, kFormatInt16LE, 100, WaveTestAudio::ExactLevel));
  TWave* wave = Open(Path("keys.wav"));
  ASSERT_TRUE(wave);
  // Starts from a document without sampler data, whatever opening the file may have set.
  wave->SetSamplerInfo(nullptr);
  Show();
  EXPECT_TRUE(Page()->m_sampleAttributes->isVisible());
  EXPECT_TRUE(Page()->m_tune->text().isEmpty());
  EXPECT_TRUE(Page()->m_keyRange->text().isEmpty());
  EXPECT_TRUE(Page()->m_velocityRange->text().isEmpty());
  m_view._Hide();

  auto sampler = std::make_shared<TSamplerInfo>();
  sampler->baseNote = 72;
  sampler->detune = 12;
  sampler->lowNote = 48;
  sampler->highNote = 84;
  sampler->lowVelocity = 10;
  sampler->highVelocity = 100;
  wave->SetSamplerInfo(sampler);
  Show();
  // Octaves are counted so that note 60 is C3: 72 / 12 - 2 = 4 gives C4, and in the key range
  // below 48 gives C2 and 84 gives C5.
  EXPECT_EQ(Page()->m_tune->text(), "C4 +12 cents");
  EXPECT_EQ(Page()->m_keyRange->text(), "C2 / C5");
  EXPECT_EQ(Page()->m_velocityRange->text(), "10 / 100");
}

TEST_F(InfoPage, TheButtonsRunTheWindowsCommandsOfTheFile)
{
  ASSERT_TRUE(WaveTestAudio::WriteGeneratedWave(Path("buttons.wav"), 1, kFormatInt16LE, 100,
                                                WaveTestAudio::ExactLevel));
  ASSERT_TRUE(Open(Path("buttons.wav")));
  Show();
  Page()->m_butDelete->click();
  Page()->m_exploreTo->click();
  QMenu* copies = Page()->m_copyToClipboard->menu();
  ASSERT_TRUE(copies);
  // Triggers the entries in menu order, so the expected list also fixes the order of the four copy
  // commands.
  for (QAction* action : copies->actions())
    action->trigger();
  EXPECT_EQ(m_commands.run, QStringList({"ActDeleteDoc", "ActOpenDocFolder", "ActCopyPathAndName",
                                         "ActCopyPath", "ActCopyName", "ActCopyNameNoExt"}));
}

TEST_F(InfoPage, TheTagsOfAFlacFileReadAsMetaflacReadsThem)
{
  if (!HaveTools({"sox", "flac", "metaflac"}))
    GTEST_SKIP() << "flac writes the file and metaflac judges its tags";
  // The format is registered before the extension lists are built, so that the lists can include
  // it.
  RegisterFioFormats(RegisterFlacFormat);
  BuildKnownExtensionLists();
  const QString wave = Path("source.wav"), flac = Path("tagged.flac");
  ASSERT_EQ(QProcess::execute(
                "sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", wave, "synth", "0.3", "sine", "440"}),
            0);
  ASSERT_EQ(QProcess::execute("flac", {"-s", "-f", "--tag=ARTIST=The Quenby Band", "--tag=TITLE=Hills",
                                       "--tag=GENRE=Folk", wave, "-o", flac}),
            0);
  // The file is opened through the decoding path and wrapped in a document by hand, instead of
  // through Open. A failure becomes null and ends the test at the assertion.
  TAudioFile* file = TAudioFile::OpenOrDecode(
                         {.name = TFileName(flac), .frames = -1, .monoOption = false, .noDecoding = false})
                         .ValueOr(nullptr);
  ASSERT_TRUE(file);
  m_wave = std::make_unique<TWave>(file, flac, true);
  m_wave->SetFileName(TFileName(flac));
  m_covered.wave = m_wave.get();
  Show();
  const QStringList exported =
      Output("metaflac", {"--export-tags-to=-", flac}).split('\n', Qt::SkipEmptyParts);
  // Exactly the three tags given to flac; without this check an empty export would let the loop
  // pass without comparing anything.
  ASSERT_EQ(exported.size(), 3);
  for (const QString& line : exported) {
    // Splits at the first equals sign only, so a value that contains one stays whole. "ARTIST=The
    // Quenby Band" is looked up on the page as "TAG.ARTIST".
    const QString name = line.section('=', 0, 0), value = line.section('=', 1);
    EXPECT_EQ(Page()->MetaDataView()->ValueOf("TAG." + name.toUpper().toUtf8()), value) << name.toStdString();
  }
}

TEST_F(InfoPage, AnotherExtensionOfTheSameFormatIsARename)
{
  if (!HaveTools({"sox"}))
    GTEST_SKIP() << "sox writes the file";
  const QString path = Path("take.aif");
  ASSERT_EQ(QProcess::execute(
                "sox", {"-n", "-r", "44100", "-c", "1", "-b", "16", path, "synth", "0.2", "sine", "440"}),
            0);
  ASSERT_TRUE(Open(path));
  Show();
  QComboBox* extensions = Page()->m_fileExtensionControl;
  ASSERT_TRUE(extensions->isEnabled());
  ASSERT_GT(extensions->count(), 1) << "an AIFF file may be named in more than one way";
  EXPECT_EQ(extensions->currentText(), "aif");
  // Picks an entry that differs from the current one wherever the current one stands, since the
  // order of the list is not fixed here.
  const int other = extensions->currentIndex() == 0 ? 1 : 0;
  // Kept from before the rename, to check afterwards both the new file and what the box shows.
  const QString extension = extensions->itemText(other);
  extensions->setCurrentIndex(other);
  EXPECT_TRUE(Page()->m_rename->isEnabled()) << "only the extension changed";
  Page()->m_rename->click();
  EXPECT_TRUE(QFileInfo::exists(Path("take." + extension)));
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_EQ(extensions->currentText(), extension);
  EXPECT_FALSE(Page()->m_rename->isEnabled());
}

#include "InfoPageTest.moc"
