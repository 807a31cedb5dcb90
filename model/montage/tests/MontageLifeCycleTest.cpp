/*
 * Follows montage documents from creation to closing: what the factory makes, what opening, saving
 * and closing do to files on disk, and what copies, templates, XML imports and backup lists
 * contain. The fixture registers the wave and montage factories with the shared document manager
 * and gives each test a new folder. Tests write audio there, open it, attach it to a montage as a
 * clip, and then save or close and look at the files. Order matters throughout: montages go before
 * the audio their clips refer to, and pending operations are flushed before a file is checked.
 */
#include "model/montage/MontageLifeCycle.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/tests/TFakeInteraction.h"
#include "model/audio/ClipMediaDiscard.h"
#include "model/document/AudioFileDocuments.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/document/WaveCreation.h"
#include "model/file/TAudioFile.h"
#include "model/file/TAudioFileLog.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/MontageRequests.h"
#include "model/montage/MontageSamplePattern.h"
#include "model/montage/MontageTemplates.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontageFactory.h"
#include "model/montage/TMontageFile.h"
#include "model/montage/TMontageViewDelayedMemento.h"
#include "model/montage/TXmlDocFactory.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

TSamplePattern Stereo44k()
{
  return TSamplePattern(0x8105, 2, true, 44100);
}

// A file that can't be opened reads as empty, so callers compare contents only after a save that
// was checked.
QByteArray ReadAll(const QString& name)
{
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A date of the past, which a new write of the file would renew.
bool SetModificationTime(const QString& name, const QDateTime& when)
{
  // The time can be set only on an open file. Opening for reading and writing, unlike writing
  // alone, leaves the contents as they are.
  QFile file(name);
  return file.open(QIODevice::ReadWrite) && file.setFileTime(when, QFileDevice::FileModificationTime);
}

// The program's two factories, audio files for the clips and a folder.
struct MontageLifeCycle : ::testing::Test
{
  // The manager holds pointers to the two factory members, which the destructor has to take back.
  MontageLifeCycle()
  {
    InstallAudioFormats();
    BuildKnownExtensionLists();
    TDocManager::Instance().RegisterFactory(&waves);
    TDocManager::Instance().RegisterFactory(&montages);
    folder = TTestEnvironment::NewFolder("montage-life-cycle");
  }
  // Cleans up whatever a test left open, even one that stopped at a failed assertion. Montages go
  // first, while the audio their clips play is still open, then the waves and last the files
  // waiting for deletion. The factories are unregistered at the end, since the documents come from
  // them.
  ~MontageLifeCycle() override
  {
    // Works on a copy of the list, because deleting a document changes the manager's own. One
    // document may take another with it, so each pointer is checked with the manager before the
    // cast looks at it.
    const QList<TDocument*> documents = TDocManager::Instance().Documents();
    for (TDocument* document : documents)
      if (TDocManager::Instance().IsValidDocument(document) && !qobject_cast<TWave*>(document))
        delete document;
    TDocManager::Instance().FlushOngoingOperations();
    // Asks for the documents anew, as the flush may have closed some.
    for (TDocument* document : TDocManager::Instance().Documents())
      delete document;
    TAudioFile::DeletePendingAudioFiles();
    TDocManager::Instance().UnregisterFactory(&montages);
    TDocManager::Instance().UnregisterFactory(&waves);
  }
  // Writes 1000 frames, the length AddClip counts on. The title may name a subfolder, as in
  // "B/1.wav", which the tests create beforehand.
  QString Wave(const QString& title)
  {
    const QString name = folder + QLatin1Char('/') + title;
    EXPECT_TRUE(TTestEnvironment::WriteFile(name, SimpleWave(1000)));
    return name;
  }
  // Gives null when nothing was opened. The document stays open until the montage side or the
  // fixture's destructor lets it go.
  TWave* OpenWave(const QString& name)
  {
    QList<TWave*> documents;
    EXPECT_TRUE(OpenAudioFilesAsDocuments({TFileName(name)}, documents, false).IsOk());
    return documents.value(0);
  }
  // Puts the whole of a file made by Wave, frames 0 to 999, on the first track. The clip refers to
  // the medium inside the wave document, so that document should outlive the clip.
  static TClip* AddClip(TMontage& montage, TWave* wave)
  {
    return montage.CreateClip(0, TMediaReference(&wave->Media(), nullptr), QString(), TChannelSet(2, 3),
                              TFrameRange(0, 999), 0, false, true);
  }
  // A montage of the user's saved under the name (as the factory makes and
  // the framework saves it).
  TMontage* SavedMontage(const QString& name)
  {
    // A pattern is handed over, so there is no need to ask the user for a rate.
    auto* montage = static_cast<TMontage*>(montages.CreateEmpty(nullptr, &pattern, false, false));
    TSaveMode mode(TSaveMode::kSaveAs);
    EXPECT_TRUE(montage->SaveWithName(TFileName(name), nullptr, mode, 0).IsOk());
    return montage;
  }
  // Deleting the montage may leave work pending, such as the removal of audio files. The flush
  // finishes it, so that the test can look at the folder at once.
  static void Close(TMontage* montage)
  {
    delete montage;
    TDocManager::Instance().FlushOngoingOperations();
  }

  TWaveFactory waves;
  TMontageFactory montages;
  // CreateEmpty takes a pointer to a pattern that isn't const, so SavedMontage needs an object to
  // point to.
  TSamplePattern pattern = Stereo44k();
  QString folder;
};

} // namespace

TEST_F(MontageLifeCycle, TheFactoryDescribesTheKindAndTellsImportKindsWhateverTheCase)
{
  EXPECT_EQ(montages.TypeName(), QByteArray("AudioMontage"));
  EXPECT_EQ(montages.DocType(), int(kDocTypeAudioMontage));
  EXPECT_EQ(montages.Id(), QByteArray("200"));
  // Finds the montage factory through its registration, so it must be the fixture's own.
  EXPECT_EQ(MontageDocumentFactory(), &montages);
  EXPECT_EQ(montages.GetFileOpenFilter().GetAsText(), QStringLiteral("{mon}Audio Montage (*.mon)|*.mon"));
  // The path doesn't exist: the factory is found by the extension alone, in capitals here.
  EXPECT_EQ(TDocManager::Instance().GuessDocFactory(TFileName("/x/Song.MON")), &montages);
  // Pairs a file name with the import it calls for. The names mix cases on purpose, "a.txt" counts
  // as a cue sheet, and a montage's own extension or none at all means that nothing is to be
  // imported.
  const struct
  {
    const char* name;
    EMontageImportKind kind;
  } cases[] = {{"a.adl", EMontageImportKind::kAudioDecisionList},
               {"a.XML", EMontageImportKind::kXml},
               {"a.dat", EMontageImportKind::kCdImageData},
               {"a.TRK", EMontageImportKind::kCdImageData},
               {"a.CUE", EMontageImportKind::kCueSheet},
               {"a.txt", EMontageImportKind::kCueSheet},
               {"a.mon", EMontageImportKind::kNone},
               {"a", EMontageImportKind::kNone}};
  for (const auto& entry : cases)
    EXPECT_EQ(TMontageFactory::GetImportKind(TFileName(entry.name)), entry.kind) << entry.name;
  // The folder is new and has no such file, so the result must be an error.
  EXPECT_FALSE(TMontageFactory::Import(TFileName(folder + "/a.cue")).IsOk());
}

TEST_F(MontageLifeCycle, ANewMontageAsksForItsRateAndIsNoneWhenTheUserCancels)
{
  TFakeInteraction interaction;
  // Without a pattern the rate has to be asked for. The fake has no handler yet and declines,
  // which must give no document at all.
  EXPECT_EQ(montages.CreateEmpty(nullptr, nullptr, true, true), nullptr);
  EXPECT_EQ(interaction.settingsRequests, 1);

  QString title;
  // Accepts just the rate question, and only if it proposes 44,100. Any other request is declined,
  // so the creation below would give null. The rate is changed to 48,000 to show that the answer
  // is used and not the proposal.
  interaction.editSettings = [&title](TSettingsRequest& request) {
    auto* rate = dynamic_cast<TNewMontageRateRequest*>(&request);
    if (!rate || rate->rate != 44100)
      return false;
    title = rate->title;
    rate->rate = 48000;
    return true;
  };
  // Owned here, so the montage is gone before the fixture closes the remaining documents.
  std::unique_ptr<TDocument> made(montages.CreateEmpty(nullptr, nullptr, true, true));
  auto* montage = qobject_cast<TMontage*>(made.get());
  ASSERT_NE(montage, nullptr);
  EXPECT_EQ(title, QStringLiteral("Select for the New Audio Montage"));
  EXPECT_EQ(montage->GetSampleRate(), 48000);
  EXPECT_EQ(montage->GetChannelCount(), 2);
  EXPECT_EQ(montage->GetFactory(), &montages);
  EXPECT_TRUE(montage->GetFlags().loaded);
  EXPECT_FALSE(montage->HasUserFileName());
}

TEST_F(MontageLifeCycle, AMonoPatternMakesAStereoMontageWithAMonoTrack)
{
  // The channel count of the pattern goes to the first track, not to the montage, which stays
  // stereo. The rate goes to the montage.
  const TSamplePattern mono(0x8105, 1, true, 22050);
  std::unique_ptr<TDocument> made(
      montages.CreateEmpty(nullptr, const_cast<TSamplePattern*>(&mono), false, false));
  auto* montage = qobject_cast<TMontage*>(made.get());
  ASSERT_NE(montage, nullptr);
  EXPECT_EQ(montage->GetChannelCount(), 2);
  EXPECT_EQ(montage->GetSampleRate(), 22050);
  EXPECT_EQ(montage->GetTrack(0)->GetChannelCount(), 1);
}

TEST_F(MontageLifeCycle, AMontageFileOpensThroughTheManagerAsAMontageOfTheFactory)
{
  const QString name = folder + "/open.mon";
  // Closed right away, so that the open below has to read the file and can't find the document
  // still in memory.
  Close(SavedMontage(name));
  TResult<TDocument*> opened = TDocManager::Instance().OpenDocument(
      nullptr, TFileName(name), nullptr, TDocManager::kHidden, false, 1, nullptr, TFilePlacement());
  ASSERT_TRUE(opened.IsOk()) << opened.Error().text.toStdString();
  auto* montage = qobject_cast<TMontage*>(opened.Value());
  ASSERT_NE(montage, nullptr);
  EXPECT_EQ(montage->GetFactory(), &montages);
  EXPECT_EQ(montage->GetFileName().qString(), name);
  // Reading the file must not count as a change, or closing it would ask to save.
  EXPECT_FALSE(montage->HasUnsavedChanges());

  // Creates an empty file: the temporary object closes it at the end of the statement. It has the
  // right extension but holds no montage, and the error must name it.
  QFile(folder + "/broken.mon").open(QIODevice::WriteOnly);
  TResult<TDocument*> broken =
      TDocManager::Instance().OpenDocument(nullptr, TFileName(folder + "/broken.mon"), nullptr,
                                           TDocManager::kHidden, false, 1, nullptr, TFilePlacement());
  ASSERT_FALSE(broken.IsOk());
  EXPECT_TRUE(broken.Error().text.contains("broken.mon")) << broken.Error().text.toStdString();
}

TEST_F(MontageLifeCycle, TheFrameworksSaveWritesTheFileAndRefusesUntitledAudio)
{
  const QString name = folder + "/saved.mon";
  TMontage* montage = SavedMontage(name);
  EXPECT_TRUE(QFile::exists(name));
  EXPECT_EQ(montage->GetFileName().qString(), name);
  EXPECT_FALSE(montage->HasUnsavedChanges());

  // This audio has no file yet, so a saved montage would have no name to find it by.
  TWave* untitled = NewWaveFromPattern(Stereo44k(), QString());
  ASSERT_NE(untitled, nullptr);
  AddClip(*montage, untitled);
  // The clip is added without relying on it to mark the montage. The mark is set here, and the
  // refused save must leave it in place.
  montage->MarkChangedOutsideUndo();
  TSaveMode mode(TSaveMode::kSave);
  const TStatus refused = montage->SaveWithName(TFileName(name), nullptr, mode, 0);
  ASSERT_FALSE(refused.IsOk());
  EXPECT_TRUE(refused.Error().text.contains("untitled Audio Files"));
  EXPECT_TRUE(montage->HasUnsavedChanges());
  Close(montage);
}

// Closing writes nothing the user did not save: the file of a montage
// without unsaved changes keeps its bytes and date in every closing mode,
// whether or not its view moved (the view goes into the file with the next
// save), and a montage with changes is never saved by closing either.
TEST_F(MontageLifeCycle, ClosingLeavesTheFileOfAMontageAsTheUserSavedItWhateverItsViewShows)
{
  const QString name = folder + "/viewed.mon";
  // Far from the present, so a write of any kind would show in the date. It is kept in UTC and in
  // whole minutes, which makes the comparison independent of the local zone and of fractions of a
  // second.
  const QDateTime past(QDate(2020, 5, 17), QTime(9, 30), Qt::UTC);
  TMontageViewDelayedMemento moved;
  moved.visibleFrames = TFrameRange(4410, 88199);
  moved.firstTrack = 1;
  // Runs on each way out, also when an assertion ends the test early, so that the global mode
  // doesn't leak into other tests.
  const auto restore = qScopeGuard([] { MontageSettings().unmodifiedClosingMode = kWriteKeepingDate; });
  // Four rounds: two closing modes, each with the view left alone and moved.
  for (const int mode : {kWriteOnClosing, kWriteKeepingDate})
    for (const bool viewMoved : {false, true}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << (viewMoved ? ", view moved" : ""));
      MontageSettings().unmodifiedClosingMode = mode;
      TMontage* montage = SavedMontage(name);
      // Set after the save, whose own date it replaces, and before the close, which must leave it.
      ASSERT_TRUE(SetModificationTime(name, past));
      const QByteArray bytes = ReadAll(name);
      if (viewMoved)
        StoreViewMemento(*montage, &moved);
      // A moved view alone is not an unsaved change.
      ASSERT_FALSE(montage->HasUnsavedChanges());
      Close(montage);
      EXPECT_EQ(ReadAll(name), bytes);
      EXPECT_EQ(QFileInfo(name).lastModified().toUTC(), past);
    }

  TMontage* changed = SavedMontage(name);
  // With the file gone, any write during the close would show as a new file.
  QFile::remove(name);
  changed->MarkChangedOutsideUndo();
  Close(changed);
  EXPECT_FALSE(QFile::exists(name)) << "changes the user did not save are never saved by closing";
  // Nor would a backup be, were a montage written by closing.
  EXPECT_TRUE(IsMontageBackupFile(TFileName(folder + "/Backup.MON/close_#3.mon")));
  // Both signs are needed: a folder called "Backup.mon", in any case, and a number such as "_#3"
  // at the end of the name. This path lacks the number and the next one the folder.
  EXPECT_FALSE(IsMontageBackupFile(TFileName(folder + "/Backup.mon/close.mon")));
  EXPECT_FALSE(IsMontageBackupFile(TFileName(folder + "/close_#3.mon")));

  TMontage* montage = SavedMontage(name);
  // The same moved view as above, but followed by a save the user asked for, which does put it
  // into the file.
  StoreViewMemento(*montage, &moved);
  TSaveMode save(TSaveMode::kSave);
  ASSERT_TRUE(montage->SaveWithName(TFileName(name), nullptr, save, 0).IsOk());
  Close(montage);
  // No one is there to answer a question while the file is read back.
  TMontageReadOptions quietly;
  quietly.askNothing = true;
  TResult<std::unique_ptr<TMontage>> read = ReadMontageFile(TFileName(name), quietly);
  ASSERT_TRUE(read.IsOk());
  ASSERT_NE(StoredViewMemento(*read.Value()), nullptr);
  EXPECT_TRUE(*StoredViewMemento(*read.Value()) == moved) << "a save stores the view";
}

// A save made while closing follows the closing mode: the montage's own,
// else the global one; every save puts the montage's back to the global.
TEST_F(MontageLifeCycle, ASaveWhileClosingWritesAsTheClosingModeSays)
{
  const QString name = folder + "/closing.mon";
  const QDateTime past(QDate(2020, 5, 17), QTime(9, 30), Qt::UTC);
  const auto restore = qScopeGuard([] { MontageSettings().unmodifiedClosingMode = kWriteKeepingDate; });
  TMontage* montage = SavedMontage(name);
  struct TCase
  {
    // The closing mode, whether the bytes of the file change, and whether its old date survives.
    int mode;
    bool written, keepsDate;
  };
  // The three modes give three outcomes: nothing written, written with the old date put back, and
  // written with a new date.
  for (const TCase& c : {TCase{kNoWriteOnClosing, false, true}, TCase{kWriteKeepingDate, true, true},
                         TCase{kWriteOnClosing, true, false}}) {
    SCOPED_TRACE(c.mode);
    MontageSettings().unmodifiedClosingMode = c.mode;
    ASSERT_TRUE(SetModificationTime(name, past));
    const QByteArray before = ReadAll(name);
    // Gives the montage new contents in each round. Without that, a file written again could have
    // the same bytes as before and look untouched.
    montage->Properties().notes = QStringLiteral("mode %1").arg(c.mode);
    // The save reports success even in the mode that writes nothing.
    ASSERT_TRUE(montage->Save(TFileName(name), kMontageSaveWhileClosing, true).IsOk());
    EXPECT_EQ(ReadAll(name) != before, c.written);
    EXPECT_EQ(QFileInfo(name).lastModified().toUTC() == past, c.keepsDate);
  }
  MontageSettings().unmodifiedClosingMode = kNoWriteOnClosing;
  // Gives the montage kWriteOnClosing while the global mode is kNoWriteOnClosing. The two differ,
  // so the checks can tell which one is in force before and after the save.
  montage->ResetUnmodifiedClosingMode();
  EXPECT_EQ(montage->GetUnmodifiedClosingMode(), kWriteOnClosing) << "the montage's own mode";
  ASSERT_TRUE(montage->Save(TFileName(name), kMontageSaveWhileClosing, true).IsOk());
  EXPECT_EQ(montage->GetUnmodifiedClosingMode(), kNoWriteOnClosing) << "back to the global one after a save";
  Close(montage);
}

TEST_F(MontageLifeCycle, AMontageSavedDuringTheCloseQuestionIsNotWrittenAgain)
{
  const QString name = folder + "/asked.mon";
  TMontage* montage = SavedMontage(name);
  montage->MarkChangedOutsideUndo();
  TFakeInteraction interaction;
  // While a pass works on it, closing is refused before anything is asked.
  ASSERT_TRUE(montage->SetBeingProcessed());
  // The montage has unsaved changes here as well, yet the refusal comes first and no question is
  // recorded.
  const TStatus busy = montage->CanCloseDocument(TDocument::kCloseAsk);
  ASSERT_FALSE(busy.IsOk());
  EXPECT_EQ(busy.Error().text, QStringLiteral("You cannot close asked while it is still being processed."));
  EXPECT_TRUE(interaction.saveQuestions.isEmpty());
  montage->ClearBeingProcessed();
  // One answer for one question. The montage is saved while the question is handled, so nothing is
  // left for the close to do.
  interaction.saveAnswers = {ESaveChangesAnswer::kSave};
  ASSERT_TRUE(montage->CanCloseDocument(TDocument::kCloseAsk).IsOk());
  EXPECT_EQ(interaction.saveQuestions.size(), 1);
  EXPECT_FALSE(montage->HasUnsavedChanges());
  // Removed after that save, so a second write by the close would bring the file back.
  QFile::remove(name);
  Close(montage);
  EXPECT_FALSE(QFile::exists(name));

  // Declined: the question is asked once and the file is left as it was.
  TMontage* declined = SavedMontage(name);
  declined->MarkChangedOutsideUndo();
  interaction.saveAnswers = {ESaveChangesAnswer::kDontSave};
  // Taken before the question is asked, to show that neither the answer nor the close changes the
  // file.
  const QByteArray before = [&] {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  ASSERT_TRUE(declined->CanCloseDocument(TDocument::kCloseAsk).IsOk());
  // The fake goes on counting: one question for the first montage and one for this one.
  EXPECT_EQ(interaction.saveQuestions.size(), 2);
  Close(declined);
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
}

// Audio that montage editing wrote for a change: thrown away with unsaved
// changes, kept once the montage was saved, never touched otherwise.
TEST_F(MontageLifeCycle, FilesCreatedForTheMontageGoOnlyWithChangesThatAreThrownAway)
{
  // Each row tells whether the audio was written for the montage, whether the montage is saved
  // before it closes, and whether the audio file must then be gone. Only the first row, written
  // for the montage and never saved, loses its file.
  const struct
  {
    const char* title;
    bool created;
    bool saveAfter;
    bool deleted;
  } cases[] = {{"discarded.wav", true, false, true},
               {"committed.wav", true, true, false},
               {"ordinary.wav", false, false, false}};
  for (const auto& entry : cases) {
    const QString audio = Wave(entry.title);
    const QString name = folder + "/" + entry.title + ".mon";
    TMontage* montage = SavedMontage(name);
    TWave* wave = OpenWave(audio);
    ASSERT_NE(wave, nullptr);
    wave->Media().SetCreatedForMontage(entry.created);
    AddClip(*montage, wave);
    // There must be changes to throw away, or the close would have no reason to discard audio.
    montage->MarkChangedOutsideUndo();
    if (entry.saveAfter) {
      TSaveMode mode(TSaveMode::kSave);
      ASSERT_TRUE(montage->SaveWithName(TFileName(name), nullptr, mode, 0).IsOk());
      // The save makes the audio part of what the user keeps, so the mark is cleared and the later
      // close leaves the file.
      EXPECT_FALSE(wave->Media().IsCreatedForMontage());
    }
    Close(montage);
    // Closing raises and lowers this depth in pairs, so it must be back at zero for whatever comes
    // next.
    EXPECT_EQ(ClipMediaDiscardDepth(), 0);
    EXPECT_EQ(!QFile::exists(audio), entry.deleted) << entry.title;
  }
}

// A copy made for a rendering may outlive the montage's own use of a file
// written for it (a clip deleted meanwhile): going, it throws nothing away.
TEST_F(MontageLifeCycle, ARenderingCopyNeverThrowsAwayTheFilesWrittenForItsMontage)
{
  // Both rounds take the same steps and differ in one flag. The second, with an ordinary copy,
  // does delete the file, which shows that the flag is what keeps it in the first.
  for (const bool renderingCopy : {true, false}) {
    const QString audio = Wave(renderingCopy ? "kept-by-copy.wav" : "copy-discards.wav");
    TMontage* montage = SavedMontage(audio + ".mon");
    TWave* wave = OpenWave(audio);
    ASSERT_NE(wave, nullptr);
    wave->Media().SetCreatedForMontage(true);
    AddClip(*montage, wave);
    // The copy is made from a montage with unsaved changes, the state in which files written for
    // it may be thrown away.
    montage->MarkChangedOutsideUndo();
    TMontageCopyRequest request;
    request.source = montage;
    std::unique_ptr<TMontage> copy = CreateCopy(request);
    copy->SetStateFlag(TAudioObject::kStateRenderingCopy, renderingCopy);
    montage->Clips().DeleteAll(); // the copy's clip is the file's last use
    // The copy goes first and the flush completes any deletion, before the file is looked for.
    copy.reset();
    TDocManager::Instance().FlushOngoingOperations();
    EXPECT_EQ(QFile::exists(audio), renderingCopy) << audio.toStdString();
    // Clears the mark set above, so that the montage closes as one without changes.
    montage->SetChangedStatus(false);
    Close(montage);
  }
}

TEST_F(MontageLifeCycle, SiblingsAndTheRecentFilesRule)
{
  TMontage source(nullptr, Stereo44k(), 0, QString());
  TWave* wave = OpenWave(Wave("sibling.wav"));
  AddClip(source, wave);
  source.GetMarkerSequence()->AddMarker(nullptr,
                                        std::make_unique<TMarker>(QStringLiteral("m"), QString(), 100));
  // The second argument says how much is taken over: 2 brings clips and markers along, while 0
  // gives an empty montage with as many tracks as the source.
  std::unique_ptr<TMontage> everything = CreateSibling(source, 2);
  std::unique_ptr<TMontage> setUp = CreateSibling(source, 0);
  EXPECT_EQ(everything->Clips().Count(), 1);
  EXPECT_EQ(everything->GetMarkerSequence()->Count(), 1);
  EXPECT_TRUE(everything->GetFlags().loaded);
  EXPECT_EQ(setUp->Clips().Count(), 0);
  EXPECT_EQ(setUp->GetMarkerSequence()->Count(), 0);
  EXPECT_EQ(setUp->GetTrackCount(), source.GetTrackCount());
  TMontageCopyRequest request;
  request.source = &source;
  // This adds a second clip to the source, so a copy holding one clip shows that the request
  // picked it out.
  request.oneClip = AddClip(source, wave);
  request.keepMarkers = false;
  std::unique_ptr<TMontage> one = CreateCopy(request);
  EXPECT_EQ(one->Clips().Count(), 1);
  EXPECT_TRUE(one->GetFlags().loaded);
  EXPECT_FALSE(one->GetFlags().userDocument) << "a copy is never written by closing";
  // Without a chosen clip the copy takes all of them, now two.
  request.oneClip = nullptr;
  EXPECT_EQ(CreateCopy(request)->Clips().Count(), 2);
  // The copies are released before the source is emptied, and all of that happens while the wave
  // is still open.
  one.reset();
  everything.reset();
  setUp.reset();
  source.Clips().DeleteAll();

  EXPECT_TRUE(CanAddMontageToFileHistory({TFileName("/a/b.mon")}));
  EXPECT_FALSE(CanAddMontageToFileHistory({}));
  // One clip file is enough to keep the whole list out of the history, even next to a montage and
  // with its extension in capitals. An empty list is turned down too.
  EXPECT_FALSE(CanAddMontageToFileHistory({TFileName("/a/b.CLIP"), TFileName("/a/c.mon")}));
  EXPECT_FALSE(CanAddMontageToFileHistory({TFileName("/a/b.cli")}));
}

TEST_F(MontageLifeCycle, ATemplateKeepsTheTracksAndWhatItsOptionsSay)
{
  TMontage source(nullptr, Stereo44k(), 0, QString());
  // The second track is mono and muted, to tell apart what a template keeps, the channel count,
  // from what it resets, the mute.
  source.CreateTrack(1, 1, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
  source.GetTrack(1)->SetMute(true, false);
  AddClip(source, OpenWave(Wave("template.wav")));
  source.GetMarkerSequence()->AddMarker(nullptr,
                                        std::make_unique<TMarker>(QStringLiteral("m"), QString(), 10));
  source.Properties().notes = QStringLiteral("notes");
  const struct
  {
    bool keepClips;
    bool keepMarkers;
    int clips;
    int markers;
  } cases[] = {{false, false, 0, 0}, {false, true, 0, 1}, {true, false, 1, 0}, {true, true, 1, 1}};
  // Runs through the four combinations of the two options. The used files must follow the clips: a
  // template without clips may not list audio it doesn't play.
  for (const auto& entry : cases) {
    TMontageReplaceOptions options;
    options.keepClips = entry.keepClips;
    options.keepMarkers = entry.keepMarkers;
    std::unique_ptr<TMontage> made = BuildMontageTemplate(source, options);
    // The loop variable is a reference into the array, so the difference of the addresses is the
    // row number.
    const int row = int(&entry - cases);
    EXPECT_EQ(made->Clips().Count(), entry.clips) << row;
    EXPECT_EQ(made->UsedFiles().Count(), entry.clips) << row;
    EXPECT_EQ(made->GetMarkerSequence()->Count(), entry.markers) << row;
    EXPECT_TRUE(made->GetProperties().notes.isEmpty()) << row;
    ASSERT_EQ(made->GetTrackCount(), 2) << row;
    EXPECT_EQ(made->GetTrack(1)->GetChannelCount(), 1) << row;
    EXPECT_FALSE(made->GetTrack(1)->IsMuted()) << row;
    EXPECT_FALSE(made->HasUserFileName()) << row;
    made->Clips().DeleteAll();
  }
  TFakeInteraction interaction; // declines the dialog
  QString name;
  // Starts as true, so that the false below must have been set by the call.
  bool made = true;
  EXPECT_EQ(CreateTemplateDocument(source, name, made), nullptr);
  EXPECT_FALSE(made);
  source.Clips().DeleteAll();
}

TEST_F(MontageLifeCycle, AMontageFileTellsItsRateAndChannelsAsFloat)
{
  const QString name = folder + "/pattern.mon";
  // Hides the fixture's member of the same name. The rate of 88,200 differs from the usual 44,100,
  // so the value read below must come from this file.
  const TSamplePattern pattern(0x8105, 2, true, 88200);
  auto* montage = static_cast<TMontage*>(
      montages.CreateEmpty(nullptr, const_cast<TSamplePattern*>(&pattern), false, false));
  TSaveMode mode(TSaveMode::kSaveAs);
  ASSERT_TRUE(montage->SaveWithName(TFileName(name), nullptr, mode, 0).IsOk());
  Close(montage);
  TSamplePattern read;
  ASSERT_TRUE(ReadSamplePatternFromFile(TFileName(name), read));
  EXPECT_EQ(read.GetSampleRate(), 88200);
  EXPECT_EQ(read.GetChannelCount(), 2);
  // The format code isn't the 0x8105 the montage was made with, while rate and channel count are.
  EXPECT_EQ(read.GetFormatCode(), 0x40111);
  // A file that exists but is no montage and a file that doesn't exist both give false.
  EXPECT_FALSE(ReadSamplePatternFromFile(TFileName(Wave("not-a-montage.wav")), read));
  EXPECT_FALSE(ReadSamplePatternFromFile(TFileName(folder + "/missing.mon"), read));
}

// A data-folder file a clip plays leaves the log at closing; one that no
// clip plays and the montage wrote is logged for deletion; one the montage
// did not write is never logged.
TEST_F(MontageLifeCycle, ClosingLogsOnlyTheUnusedDataFolderFilesTheMontageWrote)
{
  const QString name = folder + "/data.mon";
  TMontage* montage = SavedMontage(name);
  QDir().mkpath(folder + "/Data");
  // Four files for four cases. The first three lie in the Data folder: one played by a clip, one
  // unused but written for the montage, one unused and not written for it. The last is unused and
  // written for the montage, but lies next to it instead of in the folder.
  TWave* played = OpenWave(Wave("Data/{played}.wav"));
  TWave* dropped = OpenWave(Wave("Data/{dropped}.wav"));
  TWave* foreign = OpenWave(Wave("Data/{foreign}.wav"));
  TWave* outside = OpenWave(Wave("{outside}.wav"));
  for (TWave* wave : {played, dropped, outside})
    wave->Media().SetCreatedForMontage(true);
  AddClip(*montage, played);
  // Registers the files as used without any clip playing them. The ids are kept because each of
  // these uses has to be given back at the end.
  QList<int> unplayed;
  for (TWave* wave : {dropped, foreign, outside})
    unplayed << montage->UsedFiles().AddUsedFile(TMediaReference(&wave->Media(), nullptr));
  InitAudioFileLog();
  // Puts the played file into the log first, so that its absence below shows it was taken out and
  // not merely never added.
  LogFileForDeletion(played->GetFileName(), false); // as its last use once did
  KeepDataFolderFilesInTheLog(*montage);
  // Read before the log is shut down on the next line.
  const QStringList logged = AudioFileLogNames();
  ExitAudioFileLog();
  EXPECT_FALSE(logged.contains(played->GetFileName().qString())) << logged.join(", ").toStdString();
  EXPECT_TRUE(logged.contains(dropped->GetFileName().qString())) << logged.join(", ").toStdString();
  EXPECT_FALSE(logged.contains(foreign->GetFileName().qString()));
  EXPECT_FALSE(logged.contains(outside->GetFileName().qString()));
  // No clip holds these uses, so emptying the clip list wouldn't release them.
  for (int id : unplayed)
    montage->UsedFiles().ReleaseUsedFile(id, false);
  montage->SetChangedStatus(false);
  Close(montage);
}

TEST_F(MontageLifeCycle, AnUntitledMontageProposesTheFolderMostOfItsClipsPlayFrom)
{
  TMontage montage(nullptr, Stereo44k(), 0, QString());
  EXPECT_TRUE(montage.GetPreferredFolder().isEmpty()) << "without clips no folder qualifies";
  // A comparison by character code would put "B" before "a". With two clips each, the tie going to
  // "a" shows that case is ignored.
  QDir().mkpath(folder + "/B");
  QDir().mkpath(folder + "/a");
  for (const char* title : {"B/1.wav", "B/2.wav", "a/1.wav", "a/2.wav"})
    AddClip(montage, OpenWave(Wave(title)));
  EXPECT_EQ(montage.GetPreferredFolder(), folder + "/a") << "a tie goes to the first without regard to case";
  // The third clip breaks the tie, three to two.
  AddClip(montage, OpenWave(Wave("B/3.wav")));
  EXPECT_EQ(montage.GetPreferredFolder(), folder + "/B");
  // Clips of a folder that is gone count for nothing.
  const TMediaFileDescription gone{TFileName(folder + "/gone/x.wav"), Stereo44k()};
  // These have a description but no medium. If they counted, four clips would beat the three of
  // folder B.
  for (int i = 0; i < 4; ++i)
    montage.CreateClip(0, TMediaReference(nullptr, &gone), QString(), TChannelSet(2, 3), TFrameRange(0, 99),
                       0, false, true);
  EXPECT_EQ(montage.GetPreferredFolder(), folder + "/B");
  montage.Clips().DeleteAll();
}

TEST_F(MontageLifeCycle, AnXmlFileOpensAsAnImportedMontageWithoutItsName)
{
  TXmlDocFactory xml;
  TDocManager::Instance().RegisterFactory(&xml);
  // The factory is a local object. The guard is declared after it and so runs first, taking it out
  // of the manager before it is destroyed, also when an assertion ends the test early.
  const auto unregister = qScopeGuard([&] { TDocManager::Instance().UnregisterFactory(&xml); });
  EXPECT_EQ(xml.DocType(), 8192);
  EXPECT_EQ(xml.Id(), QByteArray("923"));
  EXPECT_EQ(TDocManager::Instance().GuessDocFactory(TFileName("/x/Album.XML")), &xml);
  // A montage stored as an XML stream.
  const QString name = folder + "/album.xml";
  {
    // Lives in a block of its own, so that it is gone when the file is opened and the notes can
    // come from nowhere but the file.
    TMontage stored(nullptr, Stereo44k(), 0, QString());
    stored.Properties().notes = QStringLiteral("from XML");
    TTaggedOutputStream stream(TTaggedStream::kXmlMode, QStringLiteral("SonmiraAudioMontage7"));
    stored.WriteState(stream, "am", 0);
    stored.WriteViewZoom(stream, "ui");
    ASSERT_TRUE(stream.SaveAs(TFileName(name)));
  }
  // Kept to show that opening the file as an import doesn't write to it.
  const QByteArray before = TTestEnvironment::ReadFile(name);
  TResult<TDocument*> opened = TDocManager::Instance().OpenDocument(
      nullptr, TFileName(name), nullptr, TDocManager::kHidden, false, 0, nullptr, TFilePlacement());
  ASSERT_TRUE(opened.IsOk()) << opened.Error().text.toStdString();
  auto* montage = qobject_cast<TMontage*>(opened.Value());
  ASSERT_NE(montage, nullptr);
  EXPECT_EQ(montage->GetProperties().notes, QStringLiteral("from XML"));
  // The montage has no file name of its own, so a save can't overwrite the XML file with a
  // montage. The title still shows where it came from.
  EXPECT_FALSE(montage->HasUserFileName()) << "a save asks for a name";
  EXPECT_TRUE(montage->GetTitle().contains(QStringLiteral("album")));
  EXPECT_EQ(TTestEnvironment::ReadFile(name), before);
  Close(montage);

  // Well-formed XML that holds no montage. The extension leads to the factory, but the contents
  // must be refused with an error that names the file.
  ASSERT_TRUE(TTestEnvironment::WriteFile(folder + "/notes.xml", "<notes/>"));
  TResult<TDocument*> refused =
      TDocManager::Instance().OpenDocument(nullptr, TFileName(folder + "/notes.xml"), nullptr,
                                           TDocManager::kHidden, false, 0, nullptr, TFilePlacement());
  ASSERT_FALSE(refused.IsOk());
  EXPECT_TRUE(refused.Error().text.contains("notes.xml")) << refused.Error().text.toStdString();
}

TEST_F(MontageLifeCycle, ABackupListsTheMontageItsAudioAndMarkerFilesOrSaysWhatStandsInTheWay)
{
  // A montage without a file has nothing to back up, so the call fails.
  TMontage unnamed(nullptr, Stereo44k(), 0, QString());
  QList<TFileName> none;
  EXPECT_FALSE(unnamed.GetBackupFileList(none, false, false));

  QDir().mkpath(folder + "/backup/Audio");
  QDir().mkpath(folder + "/elsewhere");
  const QString inside = Wave("backup/Audio/in.wav");
  const QString outside = Wave("elsewhere/out.wav");
  // A marker file that shares its name with in.wav. The audio outside has none, so the list below
  // has one such file.
  ASSERT_TRUE(TTestEnvironment::WriteFile(folder + "/backup/Audio/in.mrk", "markers"));
  TMontage* montage = SavedMontage(folder + "/backup/album.mon");
  TWave* in = OpenWave(inside);
  AddClip(*montage, in);
  TWave* out = OpenWave(outside);
  TClip* far = AddClip(*montage, out);

  QList<TFileName> files;
  ASSERT_TRUE(montage->GetBackupFileList(files, true, false)) << "without problems reported it is complete";
  // The order is part of the check: the montage, then the audio in the order of the clips, then
  // the marker files.
  const QList<TFileName> expected{TFileName(folder + "/backup/album.mon"), TFileName(inside),
                                  TFileName(outside), TFileName(folder + "/backup/Audio/in.mrk")};
  EXPECT_EQ(files, expected);

  // The first flag asks for the audio to lie in the montage's folder. The message gives the path
  // from there: from "backup" to "elsewhere" it is "../elsewhere/out.wav".
  TResult<QList<TFileName>> outsideFolder = MontageBackupFiles(*montage, true, true);
  ASSERT_FALSE(outsideFolder.IsOk());
  EXPECT_TRUE(outsideFolder.Error().text.contains("same folder")) << outsideFolder.Error().text.toStdString();
  EXPECT_TRUE(outsideFolder.Error().text.contains("../elsewhere/out.wav"));
  EXPECT_TRUE(MontageBackupFiles(*montage, false, true).IsOk()) << "the folder is checked only when asked";

  // Takes away the first obstacle, so that the next refusal can come only from the unsaved audio.
  // A detached clip no longer belongs to the montage and has to be deleted here.
  ASSERT_TRUE(montage->DetachClip(far, false, false));
  far->DeleteSelf();
  in->SetChangedStatus(true);
  TResult<QList<TFileName>> unsaved = MontageBackupFiles(*montage, true, true);
  ASSERT_FALSE(unsaved.IsOk());
  EXPECT_TRUE(unsaved.Error().text.contains("not saved"));
  // With the outside clip gone and the audio no longer marked as changed, the same request goes
  // through.
  in->SetChangedStatus(false);
  EXPECT_TRUE(MontageBackupFiles(*montage, true, true).IsOk());
  Close(montage);
}
