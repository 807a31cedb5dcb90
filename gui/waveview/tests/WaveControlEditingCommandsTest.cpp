// The editing commands of the audio-file view, run through an action
// registry of the application's command table over documents opened from
// generated Wave files.
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/commands/ShellCommandTables.h"
#include "gui/waveview/TPasteMixDialog.h"
#include "gui/waveview/tests/WaveViewFixtures.h"
#include "gui/widgets/TAudioLevelEditControl.h"
#include "model/document/AudioClipboard.h"
#include "model/document/AudioProcessMiscSettings.h"
#include "model/document/FadeShapes.h"
#include "model/document/TWaveFactory.h"
#include "model/document/WaveEditHelpers.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace WaveTestAudio;

namespace {

// Distinct per channel and frame, and exact at 16 bits: (k / 256) with |k|
// below 256 is a multiple of 2^-8.
float FileSample(int channel, frame_t frame)
{
  // The remainder is 0 to 199, so values run from -100/256 to 99/256 and repeat every 200 frames.
  // Channel 1 at frame 10 gives (70 + 31) % 200 - 100 = 1, which is 1/256.
  return float(int((frame * 7 + channel * 31) % 200) - 100) / 256.0f;
}

// One file layout to repeat a test over; the name goes into the failure trace.
struct TFormatCase
{
  int channels;
  qint32 format;
  const char* name;
};

const TFormatCase kFormats[] = {
    {1, kFormatInt16LE, "mono 16-bit"},        {2, kFormatInt16LE, "stereo 16-bit"},
    {6, kFormatInt16LE, "6 channels 16-bit"},  {1, kFormatInt24LE, "mono 24-bit"},
    {2, kFormatInt24LE, "stereo 24-bit"},      {6, kFormatInt24LE, "6 channels 24-bit"},
    {1, kFormatFloat32LE, "mono float"},       {2, kFormatFloat32LE, "stereo float"},
    {6, kFormatFloat32LE, "6 channels float"},
};

// The samples of the channels, each from frame first on (count frames).
TChannels Frames(const TChannels& all, frame_t first, frame_t count)
{
  // Takes a start and a count, while selections name their last frame: Select(100, 199) matches
  // Frames(all, 100, 100). Nothing is clamped, so first + count must not pass the end of a
  // channel. A count of zero gives empty channels.
  TChannels part;
  for (const auto& channel : all)
    part.emplace_back(channel.begin() + first, channel.begin() + first + count);
  return part;
}

TChannels Join(const TChannels& a, const TChannels& b)
{
  // Appends channel by channel, so b needs at least as many channels as a.
  TChannels joined = a;
  for (size_t c = 0; c < joined.size(); ++c)
    joined[c].insert(joined[c].end(), b[c].begin(), b[c].end());
  return joined;
}

// The seed table has no count; an entry with a null key ends it.
const QList<QByteArray> kCommands = [] {
  QList<QByteArray> keys;
  for (const TAction::TSeed* seed = kWaveEditingCommandSeeds; seed->key; ++seed)
    keys << seed->key;
  return keys;
}();

// Maps each command to the part of the control that serves it, as the main
// window's registry finds it.
void MapCommands(TActionRegistry& registry, TWaveControl& control)
{
  // The control names the receiver for each key, since different parts of it may serve different
  // commands. The map holds those receivers, so it is of use only as long as the control lives.
  for (const QByteArray& key : kCommands)
    registry.AddToActionMap(control.CommandReceiver(key), {key});
}

// A view of a generated file and a registry whose commands its main
// control serves, as the main window's registry does for the active view.
class WaveEditingCommands : public ::testing::Test
{
protected:
  // Runs once before the first test of the suite. The seed table is registered only when its cut
  // command is still unknown, so a table registered earlier in the same process is not added
  // twice.
  static void SetUpTestSuite()
  {
    InstallAudioFormats();
    if (!TActionRegistry::FindSeed("ActCutWave"))
      TActionRegistry::RegisterActionSeeds(kWaveEditingCommandSeeds);
  }

  void TearDown() override
  {
    // The view goes before the document it shows. Pending audio files are deleted last, when
    // neither the document nor the clipboard needs its audio any longer.
    delete m_view;
    m_view = nullptr;
    m_document.reset();
    ClearAudioClipboard();
    TAudioFile::DeletePendingAudioFiles();
  }

  // Replaces the view, the document and the registry, so a reference returned by an earlier call
  // is dead afterwards. The clipboard is left alone, which lets a test copy from one file and
  // paste into the next.
  TWave& Open(int channels = 2, qint32 format = kFormatInt16LE, frame_t frames = 1000, int rate = 44100)
  {
    delete m_view;
    m_view = nullptr;
    m_document.reset();
    // Each call writes a new name, file1.wav, file2.wav and so on, so no file that the clipboard
    // may still draw on is overwritten.
    const QString path = m_folder + QStringLiteral("/file%1.wav").arg(++m_files);
    m_document = OpenGeneratedWave(path, channels, format, frames, FileSample, rate);
    EXPECT_TRUE(m_document);
    m_view = ShowView(*m_document);
    // Made anew with each view, because the old map points at receivers inside the deleted one.
    m_registry = std::make_unique<TActionRegistry>("Main");
    MapCommands(*m_registry, Control());
    return *m_document;
  }

  // The view has no parent, so the caller deletes it, and must do so before the document goes.
  static TWaveView* ShowView(TWave& document)
  {
    auto* view = new TWaveView(nullptr, &document, nullptr);
    // Closing must not delete the view, as its owner here deletes it explicitly.
    view->setAttribute(Qt::WA_DeleteOnClose, false);
    view->resize(800, 600);
    view->show();
    Settle();
    return view;
  }

  TWaveControl& Control() const { return *m_view->GetMainControl(); }
  TWave& Document() const { return *m_document; }

  // Refreshes the action before reading it, so the answer fits the document as it is now. A test
  // that wants to know whether a command refreshed an action by itself has to read it through Find
  // instead.
  bool Enabled(const QByteArray& key)
  {
    m_registry->UpdateAction(key);
    return m_registry->Find(key)->isEnabled();
  }
  void Run(const QByteArray& key) { m_registry->TriggerAction(key); }

  // Both ends belong to the selection: 100 to 199 is 100 frames. The default mask has every bit
  // set and is cut down to the channels the file has, so one call suits mono and six channels
  // alike.
  void Select(frame_t start, frame_t end, quint64 channels = ~quint64(0))
  {
    Document().SetSelection(start, end, channels & Document().GetChannelMask(), false, true);
  }

  // Null while nothing has been copied.
  const TWave* Clipboard() const { return AudioClipboardDocument(); }

  // Without zero-crossing adjustment, edits start and end at exactly the frames a test selects,
  // which the sample comparisons rely on.
  TTestWaveEditorPreferences m_preferences{NoZeroCrossings()};
  TScriptedMessages m_unexpectedBoxes; // a test's own script comes first
  QString m_folder = TTestEnvironment::NewFolder(QStringLiteral("editing-commands"));
  int m_files = 0;
  std::unique_ptr<TWave> m_document;
  // Owned here although it is a plain pointer; Open and TearDown delete it before they release the
  // document.
  TWaveView* m_view = nullptr;
  std::unique_ptr<TActionRegistry> m_registry;
  TCleanup m_cleanup;
};

// Runs the action on the next modal widget that opens.
void OnNextModal(const std::function<void(QWidget*)>& action)
{
  // Has to be called before the command that opens the dialog: that command blocks in the dialog's
  // own event loop, and it is this loop that fires the timer. When no modal widget is up yet the
  // call arms itself again, so use it only where one is sure to open.
  QTimer::singleShot(0, [action] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal)
      action(modal);
    else
      OnNextModal(action);
  });
}

TEST_F(WaveEditingCommands, CutThenPasteGivesTheFileBackInEveryFormatAndEachUndoesExactly)
{
  for (const TFormatCase& format : kFormats) {
    SCOPED_TRACE(format.name);
    ClearAudioClipboard(); // a new one takes the file's channel count
    TWave& document = Open(format.channels, format.format);
    const TChannels original = ReadChannels(document);
    EXPECT_FALSE(Enabled("ActCutWave")) << "nothing selected";

    // 100 frames of 1000, which leaves 900 after the cut.
    Select(100, 199);
    ASSERT_TRUE(Enabled("ActCutWave"));
    Run("ActCutWave");
    EXPECT_EQ(document.GetLength(), 900);
    ExpectSameSamples(ReadChannels(*Clipboard()), Frames(original, 100, 100));
    ExpectSameSamples(ReadChannels(document), Join(Frames(original, 0, 100), Frames(original, 200, 800)));
    // The cursor stays where the audio was taken out, so the paste that follows needs no
    // positioning to restore the file.
    EXPECT_EQ(document.GetCursor(), 100);

    ASSERT_TRUE(Enabled("ActPasteWave"));
    Run("ActPasteWave");
    ExpectSameSamples(ReadChannels(document), original);

    // The cut and the paste are one step each. The first undo takes the paste back and leaves 900
    // frames, the second restores the file.
    EXPECT_EQ(document.GetNumUndoableOperations(), 2);
    ASSERT_TRUE(Enabled("ActUndo"));
    Run("ActUndo");
    EXPECT_EQ(document.GetLength(), 900);
    Run("ActUndo");
    ExpectSameSamples(ReadChannels(document), original);
    EXPECT_FALSE(Enabled("ActUndo"));
    ASSERT_TRUE(Enabled("ActRedo2"));
    // Redo starts with the oldest undone step, the cut, so the length is 900 again.
    Run("ActRedo2");
    EXPECT_EQ(document.GetLength(), 900);
  }
}

TEST_F(WaveEditingCommands, CopyTakesTheSelectionOrTheWholeFileAndChangesNothing)
{
  TWave& document = Open(2, kFormatInt24LE);
  const TChannels original = ReadChannels(document);
  ASSERT_TRUE(Enabled("ActCopyWave"));
  // With nothing selected the whole file is copied, which is why the command is enabled right
  // after opening.
  Run("ActCopyWave");
  ASSERT_TRUE(Clipboard());
  ExpectSameSamples(ReadChannels(*Clipboard()), original);

  // Mask 2 is the second channel alone.
  Select(10, 19, 2);
  Run("ActCopyWave");
  const TChannels right = Frames(original, 10, 10);
  EXPECT_EQ(Clipboard()->GetLength(), 10);
  // The clipboard does not keep the channel's place: the file's channel 1 becomes channel 0 there.
  EXPECT_EQ(ReadChannels(*Clipboard())[0], right[1]) << "the right channel, packed first";
  ExpectSameSamples(ReadChannels(document), original);
  EXPECT_FALSE(document.CanUndo());
}

TEST_F(WaveEditingCommands, TheClipboardDocumentItselfOffersNoClipboardCommands)
{
  Open();
  Select(0, 99);
  Run("ActCopyWave");
  ASSERT_TRUE(Clipboard());
  TWaveView* clipboardView = ShowView(*AudioClipboardDocument());
  // A registry of its own, since the fixture's one is mapped to the other view.
  TActionRegistry registry("Clipboard");
  MapCommands(registry, *clipboardView->GetMainControl());
  // With a selection in place, a missing one cannot be what disables the commands below.
  AudioClipboardDocument()->SetSelection(0, 9, 3, false, true);
  for (const char* key :
       {"ActCutWave", "ActCopyWave", "ActPasteWave", "ActPasteOverwrite", "ActPasteAppend", "ActPastePrepend",
        "ActPasteMultipleCopies", "ActPasteMix", "ActXFade", "ActXFadeLinear"}) {
    registry.UpdateAction(key);
    EXPECT_FALSE(registry.Find(key)->isEnabled()) << key;
  }
  registry.UpdateAction("ActRemoveWaveRange");
  // Commands that leave the clipboard out of it still work on its document.
  EXPECT_TRUE(registry.Find("ActRemoveWaveRange")->isEnabled());
  // Deleted before TearDown clears the clipboard, whose document it shows.
  delete clipboardView;
}

TEST_F(WaveEditingCommands, RefreshingTheStatesChangesNothing)
{
  TWave& document = Open(2);
  Select(0, 99);
  Run("ActCopyWave");
  // A selection and a filled clipboard leave as many commands as possible in a position to act, so
  // a state query that edits something would show.
  Select(300, 399);
  const TChannels before = ReadChannels(document);
  TScriptedMessages messages; // no box may open
  for (const QByteArray& key : kCommands)
    m_registry->UpdateAction(key);
  ExpectSameSamples(ReadChannels(document), before);
  EXPECT_FALSE(document.CanUndo());
  EXPECT_EQ(document.GetSelectionStart(), 300);
}

TEST_F(WaveEditingCommands, PasteModesPlaceTheClipboard)
{
  // One paste command with its starting situation. The cursor counts only when select is false;
  // otherwise frames 300 to 399 are selected.
  struct TCase
  {
    const char* key;
    bool select;
    frame_t cursor;
    frame_t length;
    // The expected document from the original and the 50-frame clipboard.
    std::function<TChannels(const TChannels&, const TChannels&)> expected;
  } cases[] = {
      {"ActPasteWave", false, 200, 1050,
       [](const TChannels& o, const TChannels& c) {
         // 200 + 50 + 800 = 1050 frames: the clipboard goes in and nothing is lost.
         return Join(Join(Frames(o, 0, 200), c), Frames(o, 200, 800));
       }},
      {"ActPasteWave", true, 0, 950, // replaces the 100 selected frames
       [](const TChannels& o, const TChannels& c) {
         // 300 + 50 + 600 = 950: the 100 selected frames make way for 50.
         return Join(Join(Frames(o, 0, 300), c), Frames(o, 400, 600));
       }},
      {"ActPasteOverwrite", false, 200, 1000,
       [](const TChannels& o, const TChannels& c) {
         // 200 + 50 + 750 = 1000: the 50 frames after the cursor are replaced and the length
         // stays.
         return Join(Join(Frames(o, 0, 200), c), Frames(o, 250, 750));
       }},
      {"ActPasteOverwrite", true, 0, 950, // with a selection it replaces the selection
       [](const TChannels& o, const TChannels& c) {
         // The same result as a plain paste over a selection, so here the document does get
         // shorter.
         return Join(Join(Frames(o, 0, 300), c), Frames(o, 400, 600));
       }},
      {"ActPasteAppend", true, 0, 1050, [](const TChannels& o, const TChannels& c) { return Join(o, c); }},
      {"ActPastePrepend", false, 500, 1050,
       [](const TChannels& o, const TChannels& c) { return Join(c, o); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.select ? " over a selection" : " at the cursor"));
    TWave& document = Open(2, kFormatFloat32LE);
    const TChannels original = ReadChannels(document);
    Select(600, 649);
    Run("ActCopyWave");
    const TChannels clipboard = Frames(original, 600, 50);
    // The range copied from is still selected, and a paste would replace it instead of using the
    // cursor.
    document.ClearSelection();
    if (c.select)
      Select(300, 399);
    else
      document.SetCursor(3, c.cursor, false, true);
    ASSERT_TRUE(Enabled(c.key));
    Run(c.key);
    EXPECT_EQ(document.GetLength(), c.length);
    ExpectSameSamples(ReadChannels(document), c.expected(original, clipboard));
    // Replacing a selection removes and inserts, yet it counts as one step, so the single undo
    // below has to bring everything back.
    EXPECT_EQ(document.GetNumUndoableOperations(), 1);
    Run("ActUndo");
    ExpectSameSamples(ReadChannels(document), original);
  }
}

TEST_F(WaveEditingCommands, AppendIntoAMonoFileUsesItsOnlyChannel)
{
  TWave& document = Open(1, kFormatInt16LE);
  const TChannels original = ReadChannels(document);
  Select(0, 9);
  Run("ActCopyWave");
  // Set on the document directly, because Select would mask the missing channel away.
  document.SetSelection(20, 29, 2, false, true); // a channel the file does not have
  Run("ActPasteAppend");
  // The ten copied frames still arrive, in channel 0, and make 1010 frames.
  ExpectSameSamples(ReadChannels(document), Join(original, Frames(original, 0, 10)));
}

TEST_F(WaveEditingCommands, MultipleCopiesAskForTheirCountAndPasteAsOneSelectedStep)
{
  TWave& document = Open(2, kFormatInt24LE);
  const TChannels original = ReadChannels(document);
  Select(500, 599);
  Run("ActCopyWave");
  document.ClearSelection();
  document.SetCursor(3, 10, false, true);

  // Both answers must leave the document without an edit or an undo step; an accepted zero counts
  // as nothing to do.
  for (int answer : {-1, 0}) { // Cancel, then no copies
    OnNextModal([answer](QWidget* modal) {
      auto* dialog = qobject_cast<QInputDialog*>(modal);
      ASSERT_TRUE(dialog);
      EXPECT_EQ(dialog->windowTitle(), "Paste Multiple Copies");
      EXPECT_EQ(dialog->labelText(), "Number of Copies");
      // The suggested count is 2, and it is 2 again in the second round although the first was
      // cancelled.
      EXPECT_EQ(dialog->intValue(), 2);
      EXPECT_EQ(dialog->intMinimum(), 0);
      EXPECT_EQ(dialog->intMaximum(), 1000);
      if (answer < 0)
        dialog->reject();
      else {
        dialog->setIntValue(answer);
        dialog->accept();
      }
    });
    Run("ActPasteMultipleCopies");
    EXPECT_EQ(document.GetLength(), 1000);
    EXPECT_FALSE(document.CanUndo());
  }

  OnNextModal([](QWidget* modal) {
    auto* dialog = qobject_cast<QInputDialog*>(modal);
    dialog->setIntValue(3);
    dialog->accept();
  });
  Run("ActPasteMultipleCopies");
  const TChannels copy = Frames(original, 500, 100);
  // 10 + 3 * 100 + 990 = 1300 frames, with the copies back to back at the cursor.
  ExpectSameSamples(ReadChannels(document), Join(Join(Join(Join(Frames(original, 0, 10), copy), copy), copy),
                                                 Frames(original, 10, 990)));
  EXPECT_EQ(document.GetSelectionStart(), 10);
  // All three copies are selected together: 10 + 300 - 1 = 309, the last frame included.
  EXPECT_EQ(document.GetSelectionEnd(), 309);
  EXPECT_EQ(document.GetNumUndoableOperations(), 1);
  Run("ActUndo");
  ExpectSameSamples(ReadChannels(document), original);
}

TEST_F(WaveEditingCommands, AnotherSampleRateIsPastedOnlyWhenTheUserAgrees)
{
  TWave& source = Open(2, kFormatInt16LE, 1000, 48000);
  Select(0, 99);
  Run("ActCopyWave");
  (void)source;
  // Opening the second file ends the first document, but the clipboard keeps the audio copied from
  // it along with its rate of 48000.
  TWave& document = Open(2, kFormatInt16LE, 1000, 44100);
  const TChannels original = ReadChannels(document);
  {
    TScriptedMessages messages;
    // The scripted answer is No, and the paste must then leave the file alone. The script covers
    // this block only, so the next paste has to ask again.
    messages.questions.Expect(TQuestion::EButtons::kYesNo, "different sample rate", false);
    Run("ActPasteWave");
  }
  ExpectSameSamples(ReadChannels(document), original);
  {
    TScriptedMessages messages;
    messages.questions.Expect(TQuestion::EButtons::kYesNo, "different sample rate", true);
    Run("ActPasteWave");
  }
  // After Yes the 100 frames go in as 100 frames: 1000 + 100.
  EXPECT_EQ(document.GetLength(), 1100);
}

TEST_F(WaveEditingCommands, PasteMixAddsTheScaledClipboardWithTheGainsChosen)
{
  TWave& document = Open(2, kFormatFloat32LE);
  const TChannels original = ReadChannels(document);
  EXPECT_FALSE(Enabled("ActPasteMix")) << "the clipboard is empty";
  Select(0, 99);
  Run("ActCopyWave");
  // Ten frames are selected against a clipboard of 100; the checks below show that the mix still
  // runs over the clipboard's full length.
  Select(400, 409);
  ASSERT_TRUE(Enabled("ActPasteMix"));

  OnNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  Run("ActPasteMix");
  EXPECT_FALSE(document.CanUndo()) << "cancelled";

  // The dialog starts from these shared settings, so they are reset to make the expected starting
  // gain of 1.0 independent of earlier tests.
  AudioProcessMiscSettings() = {};
  OnNextModal([](QWidget* modal) {
    auto* dialog = qobject_cast<TPasteMixDialog*>(modal);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Mix");
    EXPECT_EQ(dialog->m_2000->text(), "Clipboard Gain");
    EXPECT_EQ(dialog->m_2001->text(), "Destination Gain");
    EXPECT_NEAR(dialog->ClipboardGain(), 1.0, 1e-6);
    dialog->m_mixClipboard->SetGain(0.5);
    dialog->m_mixDest->SetGain(0.25);
    dialog->accept();
  });
  Run("ActPasteMix");
  // Accepting the dialog writes the chosen gains back to the shared settings.
  EXPECT_NEAR(AudioProcessMiscSettings().mixClipboardGain, 0.5f, 1e-4f);
  EXPECT_NEAR(AudioProcessMiscSettings().mixDestGain, 0.25f, 1e-4f);
  const TChannels mixed = ReadChannels(document);
  // Frames 400 to 499 are checked, well past the selection's end at 409. For channel 0 and i = 0
  // both the file and the clipboard hold -100/256, so the mix is -0.390625 * 0.25 - 0.390625 * 0.5
  // = -0.29297.
  for (int c = 0; c < 2; ++c)
    for (frame_t i = 0; i < 100; ++i)
      ASSERT_NEAR(mixed[size_t(c)][size_t(400 + i)],
                  original[size_t(c)][size_t(400 + i)] * 0.25f + original[size_t(c)][size_t(i)] * 0.5f, 1e-4f)
          << "channel " << c << " frame " << i;
  EXPECT_EQ(mixed[0][399], original[0][399]);
  // Frame 500 is the first one after the clipboard's 100 frames, and like frame 399 it keeps its
  // value exactly.
  EXPECT_EQ(mixed[0][500], original[0][500]);
  EXPECT_EQ(document.GetNumUndoableOperations(), 1);
  Run("ActUndo");
  ExpectSameSamples(ReadChannels(document), original);
}

TEST_F(WaveEditingCommands, PasteAndCrossfadeNeedsAClipboardAsLongAsTheSelection)
{
  TWave& document = Open(2, kFormatFloat32LE);
  const TChannels original = ReadChannels(document);
  // 0 to 98 is 99 frames, one fewer than the selection it is pasted over.
  Select(0, 98);
  Run("ActCopyWave"); // 99 frames
  Select(500, 599);
  // The state does not look at the lengths: the command is enabled and refuses only when it runs.
  ASSERT_TRUE(Enabled("ActXFadeLinear"));
  {
    TScriptedMessages messages;
    messages.presenter->Expect(EMessageKind::kStop, "shorter than the selection");
    Run("ActXFadeSinus");
  }
  ExpectSameSamples(ReadChannels(document), original);

  Select(0, 99);
  Run("ActCopyWave");
  Select(500, 599);
  Run("ActXFade"); // the linear child
  EXPECT_EQ(document.GetLength(), 1000) << "a clipboard as long as the range replaces it";
  const TChannels faded = ReadChannels(document);
  // In channel 0 the file has -50/256 at frame 550 and the clipboard has 50/256 at its frame 50,
  // so any share of the clipboard in the blend changes the sample.
  EXPECT_NE(faded[0][550], original[0][550]);
  EXPECT_EQ(faded[0][499], original[0][499]);
  EXPECT_EQ(document.GetNumUndoableOperations(), 1);
  // The undo step has the same name whichever crossfade shape was run.
  EXPECT_EQ(document.GetLastUndoMemento()->GetName(), "Paste and Crossfade");
  Run("ActUndo");
  ExpectSameSamples(ReadChannels(document), original);
}

TEST_F(WaveEditingCommands, DeleteCropMuteAndSwapEditTheSelection)
{
  for (const TFormatCase& format : kFormats) {
    SCOPED_TRACE(format.name);
    TWave& document = Open(format.channels, format.format);
    const TChannels original = ReadChannels(document);
    // A newly opened document has no selection, so none of these has a range to work on.
    for (const char* key : {"ActRemoveWaveRange", "ActTrimWave", "ActFastMute"})
      EXPECT_FALSE(Enabled(key)) << key << " without a selection";
    Select(0, 999);
    // Cropping to the whole file would remove nothing.
    EXPECT_FALSE(Enabled("ActTrimWave")) << "the whole file";

    Select(100, 199);
    Run("ActRemoveWaveRange");
    ExpectSameSamples(ReadChannels(document), Join(Frames(original, 0, 100), Frames(original, 200, 800)));
    Run("ActUndo");
    ExpectSameSamples(ReadChannels(document), original);

    Select(100, 199);
    ASSERT_TRUE(Enabled("ActTrimWave"));
    Run("ActTrimWave");
    ExpectSameSamples(ReadChannels(document), Frames(original, 100, 100));
    // The kept range now starts the file, so the cursor goes from 100 to 0.
    EXPECT_EQ(document.GetCursor(), 0);
    // Cropping cuts frames 0 to 99 and 200 to 999, yet a single undo has to restore both.
    EXPECT_EQ(document.GetNumUndoableOperations(), 1) << "both sides go in one step";
    Run("ActUndo");
    ExpectSameSamples(ReadChannels(document), original);

    Select(100, 199);
    Run("ActFastMute");
    TChannels muted = original;
    for (auto& channel : muted)
      std::fill(channel.begin() + 100, channel.begin() + 200, 0.0f);
    ExpectSameSamples(ReadChannels(document), muted);
    Run("ActUndo");
    ExpectSameSamples(ReadChannels(document), original);

    Select(100, 199);
    // Swapping needs a pair, so it is offered for exactly two channels and neither for mono nor
    // for six.
    EXPECT_EQ(Enabled("ActSwapChannels"), format.channels == 2);
    if (format.channels == 2) {
      Run("ActSwapChannels");
      TChannels swapped = original;
      // Trades the selected frames between the two channels and leaves the rest of both in place.
      std::swap_ranges(swapped[0].begin() + 100, swapped[0].begin() + 200, swapped[1].begin() + 100);
      ExpectSameSamples(ReadChannels(document), swapped);
      Run("ActUndo");
      ExpectSameSamples(ReadChannels(document), original);
    }
  }
}

TEST_F(WaveEditingCommands, MidSideDisplayMutesOnlyTheEditedPartAndRefusesSwapping)
{
  TWave& document = Open(2, kFormatFloat32LE);
  const TChannels original = ReadChannels(document);
  // From here on the channel mask of a selection names the mid part (1) and the side part (2)
  // rather than left and right.
  Control().SetChannelDisplay(1);
  ASSERT_EQ(Control().GetChannelDisplay(), 1);

  Select(100, 199, 1); // the mid part only
  Run("ActFastMute");
  const TChannels muted = ReadChannels(document);
  for (frame_t i = 100; i < 200; ++i) {
    // Without the mid part, left and right are the side part and its negative.
    const float side = (original[0][size_t(i)] - original[1][size_t(i)]) / 2;
    ASSERT_NEAR(muted[0][size_t(i)], side, 1e-5f) << i;
    ASSERT_NEAR(muted[1][size_t(i)], -side, 1e-5f) << i;
  }
  EXPECT_EQ(muted[0][99], original[0][99]);
  Run("ActUndo");
  ExpectSameSamples(ReadChannels(document), original);

  // Both parts are selected, so it is the display mode and not the selection that makes the swap
  // refuse.
  Select(100, 199, 3);
  {
    TScriptedMessages messages;
    messages.presenter->Expect(EMessageKind::kAutoCloseInfo, "Mid/Side edit mode");
    Run("ActSwapChannels");
  }
  ExpectSameSamples(ReadChannels(document), original);
}

TEST_F(WaveEditingCommands, FadesNeedASelectionAndUseTheirShape)
{
  TWave& document = Open(2, kFormatFloat32LE);
  const TChannels original = ReadChannels(document);
  {
    TScriptedMessages messages; // whole file by the preference: refused
    messages.presenter->Expect(EMessageKind::kAutoCloseInfo, "Please select an audio range.");
    Run("ActFadeInLinear");
  }
  // A refused fade must not leave an undo step behind.
  EXPECT_FALSE(document.CanUndo());

  // The shape is the number that GetFadeGain and SetLastFadeShape take. A fade out reads the same
  // curve backwards.
  struct TCase
  {
    const char* key;
    bool fadeIn;
    qint32 shape;
  } cases[] = {{"ActFadeInLinear", true, 0},     {"ActFadeInLog", true, 4},
               {"ActFadeOutSinus", false, 1},    {"ActFadeOutExpPlus", false, 6},
               {"ActFadeInSquareRoot", true, 2}, {"ActFadeOutSinusoid", false, 3}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.key);
    Select(200, 299);
    ASSERT_TRUE(Enabled(c.key));
    Run(c.key);
    const TChannels faded = ReadChannels(document);
    // Ten frames spread over the range, 0, 11, 22 and so on up to 99, so both edges of the fade
    // are among them.
    for (frame_t i = 0; i < 100; i += 11) {
      // The middle of the frame's place in the fade: frame 11 of 100 is at 0.115.
      const double x = (double(i) + 0.5) / 100.0;
      const float gain = GetFadeGain(c.shape, c.fadeIn ? x : 1.0 - x);
      // Lower and upper are the gains at the two edges of the frame. A fade in at frame 11 takes
      // them at 0.11 and 0.12; a fade out runs the curve backwards, so there they are at 0.88 and
      // 0.89.
      const float lower = GetFadeGain(c.shape, c.fadeIn ? double(i) / 100 : 1.0 - double(i + 1) / 100);
      const float upper = GetFadeGain(c.shape, c.fadeIn ? double(i + 1) / 100 : 1.0 - double(i) / 100);
      const float sample = original[1][size_t(200 + i)];
      // The tolerance is the gain's change within this one frame, so it does not matter at which
      // point of the frame the fade takes its gain. Steep parts of a curve get more room than flat
      // ones.
      EXPECT_NEAR(faded[1][size_t(200 + i)], sample * gain, std::abs(sample) * (upper - lower) + 1e-6f)
          << "frame " << i;
    }
    // The frames just outside the selection, 199 and 300, keep their values exactly.
    EXPECT_EQ(faded[0][199], original[0][199]);
    EXPECT_EQ(faded[0][300], original[0][300]);
    EXPECT_EQ(document.GetLastUndoMemento()->GetName(), c.fadeIn ? "Fade In" : "Fade Out");
    Run("ActUndo");
    ExpectSameSamples(ReadChannels(document), original);
  }

  // The plain commands take the shape chosen last for their direction.
  SetLastFadeShape(true, 5);
  Select(200, 299);
  Run("ActFadeIn");
  // Frame 250 is number 50 of the selection, so its middle is at 50.5 / 100.
  EXPECT_NEAR(ReadChannels(document)[0][250], original[0][250] * GetFadeGain(5, 50.5 / 100), 0.01f);
  // The last shape is kept outside the document, so it is set to 0 again instead of leaving 5 for
  // later tests.
  SetLastFadeShape(true, 0);
}

TEST_F(WaveEditingCommands, EasyFadeFadesTowardTheEndTheSelectionTouches)
{
  // A selection that touches only the start fades in and one that touches only the end fades out.
  // Touching neither, or both as the whole file does, gives no direction and is refused.
  struct TCase
  {
    frame_t start, end;
    int result; // 1 in, -1 out, 0 refused
  } cases[] = {{0, 99, 1}, {900, 999, -1}, {100, 199, 0}, {0, 999, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " ... " << c.end);
    TWave& document = Open(1, kFormatFloat32LE);
    const TChannels original = ReadChannels(document);
    Select(c.start, c.end);
    // The script stays empty for the two cases that fade, as no box is expected there.
    TScriptedMessages messages;
    if (c.result == 0)
      messages.presenter->Expect(EMessageKind::kStop, "you need to select the start or the end");
    Run("ActEasyFade");
    if (c.result == 0) {
      EXPECT_FALSE(document.CanUndo());
      continue;
    }
    EXPECT_EQ(document.GetLastUndoMemento()->GetName(), c.result > 0 ? "Fade In" : "Fade Out");
    const TChannels faded = ReadChannels(document);
    // The frame at the silent end: the first one selected for a fade in, the last one for a fade
    // out.
    const size_t quiet = size_t(c.result > 0 ? c.start : c.end);
    // The outermost frame may keep at most a twentieth of its level. At frame 0 the sample is
    // -0.39, so just under 0.02 may remain.
    EXPECT_LT(std::abs(faded[0][quiet]), std::abs(original[0][quiet]) * 0.05f + 1e-6f);
  }
}

TEST_F(WaveEditingCommands, NudgeMovesTheSelectionAsOneStep)
{
  TWave& document = Open(2, kFormatInt16LE);
  const TChannels original = ReadChannels(document);
  EXPECT_FALSE(Enabled("ActWaveNudgeRight"));
  Select(100, 199);
  ASSERT_TRUE(Enabled("ActWaveNudgeRight"));
  Run("ActWaveNudgeRight");
  // How far a nudge goes is left open; the test asks only that the selection moves right and that
  // one undo restores the samples.
  EXPECT_GT(document.GetSelectionStart(), 100);
  EXPECT_EQ(document.GetNumUndoableOperations(), 1);
  Run("ActUndo");
  ExpectSameSamples(ReadChannels(document), original);
}

TEST_F(WaveEditingCommands, ClearingTheHistoryReportsWhatItFreesAndAsksFirst)
{
  TWave& document = Open(2, kFormatInt16LE);
  EXPECT_FALSE(Enabled("ActPurgeUndo"));
  Select(100, 199);
  Run("ActFadeInLinear"); // the faded audio lives in a temporary file
  Run("ActUndo");         // which only the redo step uses now
  ASSERT_TRUE(Enabled("ActPurgeUndo"));
  const TUndoHistoryResources freed = CountUndoHistoryResources(document);
  // The undo has moved the only step over to the redo side.
  EXPECT_EQ(freed.undoStages, 0);
  EXPECT_EQ(freed.redoStages, 1);
  EXPECT_EQ(freed.temporaryFiles, 1);
  // At least the faded audio itself: 100 frames of two channels at two bytes a sample, 400 bytes.
  EXPECT_GE(freed.diskBytes, 100 * 2 * 2);
  EXPECT_GT(freed.memoryBytes, 0);
  {
    TScriptedMessages messages;
    // Cancel must keep the history, so the redo step is still there afterwards.
    messages.presenter->Expect(EMessageKind::kOkCancel, "Number of Redo Stages: 1", kMessageCancel);
    Run("ActPurgeUndo");
  }
  EXPECT_TRUE(document.CanRedo());
  {
    TScriptedMessages messages;
    messages.presenter->Expect(EMessageKind::kOkCancel, "Number of Temporary Files: 1", kMessageOk);
    Run("ActPurgeUndo");
    ASSERT_EQ(messages.presenter->Shown().size(), 1);
    const QString shown = messages.presenter->Shown().first();
    // The size is shown in thousands of bytes with three decimals, and the remainder is padded
    // with zeros: 12034 bytes read 12.034 KB, not 12.34.
    EXPECT_TRUE(shown.contains(QStringLiteral("Dynamic memory (RAM) that will become available: %1.%2 KB")
                                   .arg(freed.memoryBytes / 1000)
                                   .arg(freed.memoryBytes % 1000, 3, 10, QLatin1Char('0'))))
        << shown.toStdString();
  }
  EXPECT_FALSE(document.CanRedo());
  // Read through Find and not through Enabled, which would refresh the action itself and hide a
  // refresh that did not happen.
  EXPECT_FALSE(m_registry->Find("ActPurgeUndo")->isEnabled()) << "refreshed after clearing";
  EXPECT_FALSE(m_registry->Find("ActRedo")->isEnabled());

  // While the document still shows that audio, no file would be freed.
  Select(100, 199);
  Run("ActFadeInLinear");
  // The fade has not been undone, so its temporary file is in use by the document and does not
  // count as something clearing would free.
  EXPECT_EQ(CountUndoHistoryResources(document).temporaryFiles, 0);
}

TEST_F(WaveEditingCommands, InsertingAFileChosenByTheUserPutsItAllAtThePlace)
{
  TWaveFactory factory;
  const QString other = m_folder + QStringLiteral("/inserted.wav");
  // Negated and shifted by five frames, so the inserted audio differs from the document's own
  // pattern.
  auto source = OpenGeneratedWave(other, 2, kFormatInt16LE, 300,
                                  [](int c, frame_t i) { return -FileSample(c, i + 5); });
  ASSERT_TRUE(source);
  const TChannels inserted = ReadChannels(*source);
  // The document is released before the test starts, so the command works from the file on disk.
  source.reset();
  TAudioFile::DeletePendingAudioFiles();

  struct TCase
  {
    const char* key;
    frame_t position;
  } cases[] = {{"ActInsertWaveAtStart", 0}, {"ActInsertWaveAtEnd", 1000}, {"ActInsertWaveAtCursor", 120}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.key);
    TWave& document = Open(2, kFormatInt16LE);
    const TChannels original = ReadChannels(document);
    // Set for all three commands, so the start and end variants also show that they ignore the
    // cursor.
    document.SetCursor(3, 120, false, true);
    ASSERT_TRUE(Enabled(c.key));
    {
      TScriptedMessages messages;
      messages.presenter->ExpectFiles(EMessageKind::kOpenFiles, "", {other});
      Run(c.key);
    }
    // The same expression covers the edges: at position 0 the first part is empty, at 1000 the
    // last one is.
    ExpectSameSamples(ReadChannels(document), Join(Join(Frames(original, 0, c.position), inserted),
                                                   Frames(original, c.position, 1000 - c.position)));
    EXPECT_EQ(document.GetSelectionStart(), c.position);
    // The file has 300 frames and all of them end up selected, so the last is position + 299.
    EXPECT_EQ(document.GetSelectionEnd(), c.position + 299);
    // No marker is set when the file goes in at the very start.
    EXPECT_EQ(document.GetMarkerSequence()->Count(), c.position > 0 ? 1 : 0) << "a marker where it begins";
    ASSERT_TRUE(document.GetLastUndoMemento());
    EXPECT_EQ(document.GetLastUndoMemento()->GetName(), "Insert Audio File");
    Run("ActUndo");
    ExpectSameSamples(ReadChannels(document), original);
  }

  TWave& document = Open(2, kFormatInt16LE);
  {
    // The ribbon's insert menus hand over an open file for the active view.
    auto picked =
        OpenGeneratedWave(m_folder + QStringLiteral("/picked.wav"), 2, kFormatInt16LE, 40, FileSample);
    TWaveView* pickedView = ShowView(*picked);
    // The insertion goes into the document of the active view, so the fixture's view has to be the
    // active one and not the one showing the picked file.
    TDocManager::Instance().SetActiveView(m_view);
    document.SetCursor(3, 500, false, true);
    // The 2 selects the cursor as the place: the selection begins at frame 500, and 1000 + 40
    // frames make 1040.
    InsertPickedAudioFile(*picked, 2);
    EXPECT_EQ(document.GetLength(), 1040);
    EXPECT_EQ(document.GetSelectionStart(), 500);
    Run("ActUndo");
    // The manager is a shared instance, so it must not be left holding a view that TearDown
    // deletes.
    TDocManager::Instance().SetActiveView(nullptr);
    // Gone before picked, the document it shows, is released at the end of this block.
    delete pickedView;
  }
  TScriptedMessages messages;
  // An empty list of files stands for a cancelled selection, after which the document must keep
  // its length.
  messages.presenter->ExpectFiles(EMessageKind::kOpenFiles, "", {});
  Run("ActInsertWaveAtEnd"); // cancelled
  EXPECT_EQ(document.GetLength(), 1000);
}

} // namespace
