// The sample attributes window over real audio-file documents: creating,
// editing and removing the attributes, what focusing another document
// does, the key taken from the selected audio, and the attributes as other
// programs read them from the saved file's sampler chunks.
#include "foundation/core/TMidiNoteDisplay.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TSaveMode.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/sampleattributes/SampleAttributesForm.h"
#include "gui/sampleattributes/TSampleAttributesControl.h"
#include "gui/widgets/TFreqEditControl.h"
#include "model/document/TWave.h"
#include "model/document/TWaveTemplate.h"
#include "model/document/WaveMarkerFiles.h"
#include "model/file/TAudioFile.h"
#include "model/file/TSamplerInfo.h"
#include "model/formats/AudioFormats.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <memory>

// Drives the window as a user would, by clicking its button, choosing keys and typing numbers,
// then compares the controls with the record in the wave. Open() writes a short sine file and
// makes a document over it, and Focus() hands that document to the window, which must happen
// before any edit can reach it. Most tests then click the button first, because edits and pitch
// detection store nothing while the wave has no attributes. The last test goes on to save the file
// and has libsndfile, exiftool and the program itself read it back.
TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}

namespace {

constexpr int kRate = 44100;

// Each test gets a new window, folder and message script. Tests call Open(), check the result for
// null, and then Focus() it.
class SampleAttributesWindow : public ::testing::Test
{
protected:
  void SetUp() override
  {
    InstallAudioFormats();
    // The reference pitch is global and decides which key a frequency gives, so it is fixed here
    // for the expected keys to hold.
    g_A3Pitch = 440;
  }
  // The documents local to a test are gone by now, while m_folder still exists; the pending audio
  // files are dealt with before the folder is removed.
  void TearDown() override { TAudioFile::DeletePendingAudioFiles(); }

  // A document over a new 16-bit file of a sine of the frequency in every
  // channel, with the chunks before its data.
  std::unique_ptr<TWave> Open(const QString& file, int channels, double frequency = 440,
                              const QByteArray& chunks = {})
  {
    // Half a second of sound: 44100 / 2 = 22050 frames, at half of full scale. Any failure on the
    // way gives null.
    const QString path = m_folder.filePath(file);
    const bool written = TWaveFileBuilder()
                             .Channels(channels)
                             .Rate(kRate)
                             .ChunksBeforeData(chunks)
                             .Samples(kRate / 2,
                                      [frequency](int frame, int) {
                                        return 0.5 * std::sin(2 * M_PI * frequency * frame / kRate);
                                      })
                             .WriteTo(path);
    if (!written)
      return nullptr;
    TAudioFile* opened = TAudioFile::OpenOrDecode(
                             {.name = TFileName(path), .frames = -1, .monoOption = false, .noDecoding = true})
                             .ValueOr(nullptr);
    if (!opened)
      return nullptr;
    auto wave = std::make_unique<TWave>(opened, path, true);
    wave->SetFileName(TFileName(path));
    // Starts from a clean changed flag, so that a later true can be put down to the test's own
    // edits.
    wave->SetChangedStatus(false);
    return wave;
  }

  const Ui::SampleAttributes& Form() const { return m_window.Form(); }
  // The window does not connect itself to focus changes, so the fixture calls the slot in its
  // maker's place.
  void Focus(TDocument* document) { m_window._OnNewFocusedDocument(nullptr, document); }
  // The note must be in the combo's list: findData() would otherwise give -1 and clear the
  // selection. Choosing the note already shown emits no signal and so saves nothing.
  void SelectNote(QComboBox* combo, int note) { combo->setCurrentIndex(combo->findData(note)); }
  void Enter(TDecimalNumberEditControl* edit, const QString& text)
  {
    // Setting the text from code does not finish an edit, so the signal that Return or leaving the
    // field would send is emitted by hand.
    edit->setText(text);
    emit edit->editingFinished();
  }
  bool GroupsEnabled() const { return Form().m_sampleAttributes->isEnabled(); }

  // Members are destroyed in reverse order: the window first, then the message script, and the
  // folder with its files last. The script is also in place before the window is built.
  QTemporaryDir m_folder;
  TScopedScriptedMessages m_messages;
  TSampleAttributesControl m_window;
};

TEST_F(SampleAttributesWindow, CreateGivesTheValuesOfANewRecordAndRemoveTakesThemAway)
{
  auto wave = Open("create.wav", 2);
  ASSERT_TRUE(wave);
  Focus(wave.get());
  EXPECT_EQ(Form().m_create->text(), "Create");
  EXPECT_TRUE(Form().m_create->isEnabled());
  EXPECT_FALSE(GroupsEnabled());
  // Created after focusing, so it counts only what the button causes: one signal for creating, a
  // second for removing.
  QSignalSpy keys(wave.get(), &TWave::SignalUpdatedMusicKey);

  Form().m_create->click();
  const TSampleAttributes* attributes = wave->GetSampleAttributes();
  ASSERT_TRUE(attributes);
  // Equality with a default record shows that creation adds nothing of its own; the numbers below
  // pin down the defaults themselves.
  EXPECT_EQ(*attributes, TSampleAttributes());
  EXPECT_EQ(attributes->baseNote, 72);
  EXPECT_EQ(attributes->detune, 0);
  EXPECT_EQ(attributes->lowNote, 0);
  EXPECT_EQ(attributes->highNote, 127);
  EXPECT_EQ(attributes->lowVelocity, 1);
  EXPECT_EQ(attributes->highVelocity, 127);
  EXPECT_TRUE(wave->GetChangedStatus());
  EXPECT_EQ(keys.count(), 1);
  EXPECT_EQ(Form().m_create->text(), "Remove");
  EXPECT_TRUE(GroupsEnabled());
  EXPECT_EQ(Form().m_sampleKey->currentData().toInt(), 72);
  EXPECT_EQ(Form().m_highKey->currentData().toInt(), 127);
  EXPECT_EQ(Form().m_lowKey->currentData().toInt(), 0);
  EXPECT_EQ(Form().m_highVelocity->GetSafeValueInt(), 127);
  EXPECT_EQ(Form().m_lowVelocity->GetSafeValueInt(), 1);

  // Cleared again, since creating already set the flag and removal has to set it by itself.
  wave->SetChangedStatus(false);
  Form().m_create->click();
  EXPECT_FALSE(wave->GetSampleAttributes());
  EXPECT_TRUE(wave->GetChangedStatus());
  EXPECT_EQ(keys.count(), 2);
  EXPECT_EQ(Form().m_create->text(), "Create");
  EXPECT_FALSE(GroupsEnabled());
}

TEST_F(SampleAttributesWindow, OtherDocumentsOrNoneDisableTheWindowAndFillingItStoresNothing)
{
  auto wave = Open("focus.wav", 1);
  ASSERT_TRUE(wave);
  // Set on the wave itself, not through the window. The check for an unchanged document in the
  // loop relies on this leaving the flag clear.
  wave->SetHasSampleAttributes(true);
  TSampleAttributes* attributes = wave->EditSampleAttributes();
  // Each value differs from its default and from the others, so a control that was not filled, or
  // was filled from the wrong field, shows up.
  attributes->baseNote = 50;
  attributes->detune = -20;
  attributes->lowNote = 30;
  attributes->highNote = 90;
  attributes->lowVelocity = 10;
  attributes->highVelocity = 100;
  // A copy, because the pointer leads to the live record, which would change along with any
  // unwanted save.
  const TSampleAttributes stored = *attributes;

  TWaveTemplate notAnAudioFile(nullptr);
  // Both kinds of focus without a wave are tried: a document that is no audio file, and no
  // document. Going back to the wave each time refills the controls, which must store nothing.
  for (TDocument* other : {static_cast<TDocument*>(&notAnAudioFile), static_cast<TDocument*>(nullptr)}) {
    Focus(other);
    EXPECT_FALSE(Form().m_create->isEnabled());
    EXPECT_FALSE(GroupsEnabled());
    Focus(wave.get());
    EXPECT_TRUE(GroupsEnabled());
    EXPECT_EQ(Form().m_create->text(), "Remove");
    EXPECT_EQ(Form().m_sampleKey->currentData().toInt(), 50);
    EXPECT_EQ(Form().m_sampleDetune->GetSafeValueInt(), -20);
    EXPECT_EQ(Form().m_lowKey->currentData().toInt(), 30);
    EXPECT_EQ(Form().m_highKey->currentData().toInt(), 90);
    EXPECT_EQ(Form().m_lowVelocity->GetSafeValueInt(), 10);
    EXPECT_EQ(Form().m_highVelocity->GetSafeValueInt(), 100);
    EXPECT_FALSE(wave->GetChangedStatus()) << "showing the values is no change";
    EXPECT_EQ(*wave->GetSampleAttributes(), stored);
  }
  // A document that goes away leaves nothing to edit.
  wave.reset();
  EXPECT_FALSE(m_window.FocusedWave());
  // No refresh has followed the document's end, so the button is still enabled and the click does
  // reach _Create(), which has to return on the null wave.
  Form().m_create->click();
  EXPECT_TRUE(m_messages->Unexpected().isEmpty());
}

TEST_F(SampleAttributesWindow, EditsAreStoredAsEnteredEvenWhenLowIsAboveHigh)
{
  auto wave = Open("edit.wav", 2);
  ASSERT_TRUE(wave);
  Focus(wave.get());
  Form().m_create->click();
  // Creation has set the flag and sent its key signal, so the flag is cleared and the spy is made
  // only after it.
  wave->SetChangedStatus(false);
  QSignalSpy keys(wave.get(), &TWave::SignalUpdatedMusicKey);

  // The low velocity of 100 ends up above the high one of 90; neither may be corrected or swapped.
  Enter(Form().m_highVelocity, "90");
  Enter(Form().m_lowVelocity, "100");
  EXPECT_EQ(wave->GetSampleAttributes()->highVelocity, 90);
  EXPECT_EQ(wave->GetSampleAttributes()->lowVelocity, 100);
  EXPECT_TRUE(wave->GetChangedStatus());
  EXPECT_EQ(keys.count(), 0) << "the key stayed";

  SelectNote(Form().m_lowKey, 100);
  SelectNote(Form().m_highKey, 20);
  SelectNote(Form().m_sampleKey, 61);
  // Typed beyond the limit on purpose: -75 is to be stored as -50.
  Enter(Form().m_sampleDetune, "-75");
  const TSampleAttributes* attributes = wave->GetSampleAttributes();
  EXPECT_EQ(attributes->lowNote, 100);
  EXPECT_EQ(attributes->highNote, 20);
  EXPECT_EQ(attributes->baseNote, 61);
  EXPECT_EQ(attributes->detune, -50) << "the detune's limit";
  // Of the four edits, the two range keys send nothing. The key going from 72 to 61 sends one
  // signal and the detune going from 0 to -50 the other.
  EXPECT_EQ(keys.count(), 2) << "the key and then its detune changed";
  EXPECT_EQ(wave->GetMusicKeyText(440).isEmpty(), false);
}

TEST_F(SampleAttributesWindow, TheKeyIsDetectedFromTheSelectedAudio)
{
  const struct
  {
    // 880 Hz is an octave above 440, so 69 + 12 = 81. 446.4 Hz lies 1200 * log2(446.4 / 440),
    // about 25 cents, above key 69.
    double frequency;
    int key;
    int detune;
  } cases[] = {{440, 69, 0}, {880, 81, 0}, {261.63, 60, 0}, {446.4, 69, 25}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.frequency);
    auto wave = Open(QStringLiteral("pitch%1.wav").arg(test.frequency), 2, test.frequency);
    ASSERT_TRUE(wave);
    Focus(wave.get());
    // Without a record, detection would only fill the controls and _SaveData() would have nowhere
    // to store the result.
    Form().m_create->click();
    // The selection covers 44100 / 4 = 11025 frames, the first half of the file.
    wave->SetSelection(0, kRate / 4, 3, false, false);
    // Emitting the label's signal stands in for a click on the link. The slot takes no argument,
    // so the link's text does not matter.
    Form().m_autoDetect->linkActivated(QStringLiteral("detect"));
    EXPECT_EQ(Form().m_sampleKey->currentData().toInt(), test.key);
    // The detector's own precision: a few cents.
    EXPECT_NEAR(Form().m_sampleDetune->GetSafeValueInt(), test.detune, 6);
    EXPECT_EQ(wave->GetSampleAttributes()->baseNote, test.key);
    // A tolerance of 0 demands equality: the detector may be some cents off, but what is stored
    // must be what is shown.
    EXPECT_NEAR(wave->GetSampleAttributes()->detune, Form().m_sampleDetune->GetSafeValueInt(), 0);
  }
}

TEST_F(SampleAttributesWindow, DetectingWithoutASelectionSaysSoAndChangesNothing)
{
  auto wave = Open("unselected.wav", 1);
  ASSERT_TRUE(wave);
  Focus(wave.get());
  Form().m_create->click();
  wave->SetChangedStatus(false);
  // The script must know the message before the link is followed. No steps pending afterwards
  // means that it did appear.
  m_messages->Expect(EMessageKind::kStop, QStringLiteral("Please select a range"));
  Form().m_autoDetect->linkActivated(QStringLiteral("detect"));
  EXPECT_EQ(m_messages->PendingSteps(), 0);
  // Still the default key: the failed search returns before any control is touched.
  EXPECT_EQ(Form().m_sampleKey->currentData().toInt(), 72);
  EXPECT_EQ(*wave->GetSampleAttributes(), TSampleAttributes());
  EXPECT_FALSE(wave->GetChangedStatus());
}

// What libsndfile reads of a file's sampler chunks.
struct TReadInstrument
{
  bool found = false;
  int baseNote = 0, detune = 0;
  int channels = 0;
};

TReadInstrument ReadInstrument(const QString& path)
{
  TReadInstrument read;
  // libsndfile expects the format field to be 0 when it opens a file for reading, hence the zeroed
  // structure.
  SF_INFO info{};
  SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
  if (!file)
    return read;
  SF_INSTRUMENT instrument{};
  // The command gives SF_TRUE only if the file has instrument data. Otherwise found stays false
  // and the zeroed fields are returned.
  read.found = sf_command(file, SFC_GET_INSTRUMENT, &instrument, sizeof(instrument)) == SF_TRUE;
  read.baseNote = instrument.basenote;
  read.detune = instrument.detune;
  read.channels = info.channels;
  sf_close(file);
  return read;
}

// The "inst" chunk as exiftool reads it: fine tune, key and velocity range.
QString ExiftoolInstrument(const QString& path)
{
  // "-s3" prints bare values and "-n" leaves them as numbers. simplified() then joins the lines
  // with single spaces, giving for example "60 25 48 72 10 120".
  QProcess tool;
  tool.start(QStringLiteral("exiftool"),
             {QStringLiteral("-s3"), QStringLiteral("-n"), QStringLiteral("-RIFF:UnshiftedNote"),
              QStringLiteral("-RIFF:FineTune"), QStringLiteral("-RIFF:LowNote"),
              QStringLiteral("-RIFF:HighNote"), QStringLiteral("-RIFF:LowVelocity"),
              QStringLiteral("-RIFF:HighVelocity"), path});
  // A tool that does not start or takes more than 30 seconds gives an empty text, which fails the
  // caller's comparison.
  if (!tool.waitForFinished(30000))
    return {};
  return QString::fromUtf8(tool.readAllStandardOutput()).simplified();
}

TEST_F(SampleAttributesWindow, TheSavedFileCarriesTheAttributesForOtherPrograms)
{
  // A missing tool fails the test instead of skipping it, so the check of the instrument chunk
  // cannot drop out unnoticed.
  ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("exiftool")).isEmpty())
      << "exiftool (libimage-exiftool-perl) judges the instrument chunk";
  const struct
  {
    // The rows cover mono, stereo and six channels, and a positive, a negative and the highest
    // detune. The last row also has both ranges upside down, which must survive the saving.
    int channels;
    int key;
    QString detune;
    int low, high, lowVelocity, highVelocity;
  } cases[] = {
      {1, 60, QStringLiteral("25"), 48, 72, 10, 120},
      {2, 69, QStringLiteral("-10"), 0, 127, 1, 127},
      {6, 100, QStringLiteral("50"), 90, 20, 127, 1},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::Message() << test.channels << " channels");
    auto wave = Open(QStringLiteral("in%1.wav").arg(test.channels), test.channels);
    ASSERT_TRUE(wave);
    Focus(wave.get());
    Form().m_create->click();
    SelectNote(Form().m_sampleKey, test.key);
    Enter(Form().m_sampleDetune, test.detune);
    SelectNote(Form().m_lowKey, test.low);
    SelectNote(Form().m_highKey, test.high);
    Enter(Form().m_lowVelocity, QString::number(test.lowVelocity));
    Enter(Form().m_highVelocity, QString::number(test.highVelocity));

    // Saved under a new name, so the values read below come from the saving and not from the input
    // file.
    TFileName saved(m_folder.filePath(QStringLiteral("out%1.wav").arg(test.channels)));
    TSaveMode mode(TSaveMode::kSaveAs);
    ASSERT_TRUE(wave->SaveDocumentToFile(nullptr, saved, mode));

    const int detune = test.detune.toInt();
    // libsndfile reads the key from the sampler chunk (its unity note and
    // pitch fraction: a negative detune is the note below and cents up);
    // the instrument chunk it leaves to exiftool.
    const TReadInstrument read = ReadInstrument(saved.qString());
    ASSERT_TRUE(read.found);
    EXPECT_EQ(read.channels, test.channels);
    // Compared in cents, since the same pitch can be split in two ways: key 69 with detune -10
    // makes 6890, and so does key 68 with 90.
    EXPECT_EQ(read.baseNote * 100 + read.detune, test.key * 100 + detune);
    EXPECT_EQ(ExiftoolInstrument(saved.qString()), QStringLiteral("%1 %2 %3 %4 %5 %6")
                                                       .arg(test.key)
                                                       .arg(detune)
                                                       .arg(test.low)
                                                       .arg(test.high)
                                                       .arg(test.lowVelocity)
                                                       .arg(test.highVelocity));

    // And the program reads them back, as it opens a document.
    TAudioFile* file =
        TAudioFile::OpenOrDecode({.name = saved, .frames = -1, .monoOption = false, .noDecoding = true})
            .ValueOr(nullptr);
    ASSERT_TRUE(file);
    // A second document over the saved file, sharing no record with the first, so its attributes
    // can come only from the file.
    TWave reread(file, saved.qString(), true);
    reread.SetFileName(saved);
    ReadOpenedWaveMarkers(reread);
    const TSampleAttributes* attributes = reread.GetSampleAttributes();
    ASSERT_TRUE(attributes);
    EXPECT_EQ(attributes->baseNote, test.key);
    EXPECT_EQ(attributes->detune, detune);
    EXPECT_EQ(attributes->lowNote, test.low);
    EXPECT_EQ(attributes->highNote, test.high);
    EXPECT_EQ(attributes->lowVelocity, test.lowVelocity);
    EXPECT_EQ(attributes->highVelocity, test.highVelocity);
  }
}

} // namespace
