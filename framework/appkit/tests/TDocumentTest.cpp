/*
 * Exercises opening, showing, saving, renaming, closing and deleting documents, along with the
 * recent-file list and the stored folders of document factories. Most tests make a TTextFactory on
 * the stack, which supplies documents and fake views, and then drive the singletons TDocManager
 * and TProject; scripted messages or a fake interaction give the answers a user would. The
 * singletons outlive a test, so the fixture's TearDown clears documents and project. A deletion
 * may be queued for the event loop, so some tests check the state both before and after
 * processEvents.
 */
#include "foundation/core/tests/StatusOutcome.h"
#include "framework/appkit/tests/DocumentFixtures.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/testkit/TTestEnvironment.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "foundation/core/TUndoMemento.h"
#include "foundation/core/TUndoable.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocMemento.h"
#include "framework/appkit/TDocMimeData.h"
#include "framework/appkit/TFileHistorian.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TFileSelector.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "framework/appkit/tests/TFakeInteraction.h"
#include "framework/appkit/tests/TTestDocumentView.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

using TTextFactory = TTextFactoryOf<TTestDocumentViews>;

class TDocumentTest : public ::testing::Test
{
protected:
  // Runs after the locals of the test body are gone, factories included, so documents still on the
  // heap are deleted here without a living factory. The next test then does not inherit them or
  // the project's file groups.
  void TearDown() override
  {
    TDocManager::Instance().DeleteAllDocuments();
    TProject::Instance().EndProject();
  }

  // Creates the file in the test's temporary folder. The file is closed on return, so the contents
  // are on disk before a document is opened from it. A second call with the same title replaces
  // the earlier contents.
  TFileName MakeFile(const QString& title, const QByteArray& contents = "x")
  {
    const QString name = m_folder.filePath(title);
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
    return TFileName(name);
  }

  // Removed with its contents when the fixture object is destroyed, which is after TearDown has
  // deleted the documents that use its files.
  QTemporaryDir m_folder;
  TDocManager* m_manager = &TDocManager::Instance();
};

TEST_F(TDocumentTest, FactoryIsGuessedFromTheFileName)
{
  // The three factories claim a name in different ways: by a filter of extensions, by a catch-all
  // filter marked kDeclarative, and by a template extension alone.
  TTextFactory text;
  TTextFactory declared("UnknownWave", 0x4000, "926");
  declared.SetFilterText("*.*|*.*");
  declared.SetOptions(TDocFactory::kDeclarative);
  TTextFactory templates("WaveTemplate", 512, "zzz");
  templates.SetFilterText(QString());
  templates.SetTemplateExtension("aft");

  // The mask limits the choice to factories whose type shares a bit with it; -1 lets all of them
  // through. "/a/b.txt" goes to the text factory under -1, which is preferred to the catch-all,
  // but to the catch-all under 0x4000, and to nobody under 2. Extensions match regardless of case,
  // and an empty name finds nothing although a "*.*" filter is present.
  const struct
  {
    const char* name;
    int mask;
    TDocFactory* expected;
  } cases[] = {
      {"/a/b.txt", -1, &text},
      {"/a/B.TEXT", -1, &text},
      {"/a/new.aft", -1, &templates},
      {"/a/song.xyz", -1, &declared},
      {"/a/b.txt", 0x4000, &declared},
      {"/a/b.txt", 2, nullptr},
      {"", -1, nullptr},
  };
  for (const auto& c : cases)
    EXPECT_EQ(m_manager->GuessDocFactory(TFileName(c.name), c.mask), c.expected) << c.name << " " << c.mask;

  EXPECT_EQ(m_manager->FindFactory("WaveTemplate"), &templates);
  auto passing = std::make_unique<TTextFactory>("Podcast", kDocTypePodcast, "300");
  TTextDocument survivor(passing.get(), "", "Episode");
  // The factory is destroyed while its document lives, so the document's pointer to it has to be
  // cleared; the title given at construction does not depend on the factory.
  passing.reset();
  EXPECT_EQ(survivor.GetFactory(), nullptr); // it outlived its factory
  EXPECT_EQ(survivor.GetTitle(), "Episode");
  EXPECT_EQ(m_manager->FindFactoryById("926"), &declared);
  EXPECT_EQ(m_manager->EditableDocTypeMask() & kDocTypeWave, kDocTypeWave);
}

TEST(TDocManager, KindNamesAndBits)
{
  // Each kind is a single bit, so kinds can be combined into masks, and each row is checked in
  // both directions. The bit of "Project" is the topmost one and makes the int negative: test
  // these values with &, not by comparing their size.
  const std::pair<const char*, int> table[] = {
      {"Wave", 1},
      {"AudioMontage", 2},
      {"Batch", 4},
      {"DvdAudio", 8},
      {"BasicAudioCd", 16},
      {"Podcast", 32},
      {"Script", 0x20000000},
      {"FileGroup", 0x40000000},
      {"Project", int(0x80000000u)},
  };
  for (const auto& [name, bit] : table) {
    EXPECT_EQ(TDocManager::DocTypeFromName(name), bit) << name;
    EXPECT_EQ(TDocManager::DocTypeName(bit), QByteArray(name));
  }
  // An unknown name gives 0, which matches no mask.
  EXPECT_EQ(TDocManager::DocTypeFromName("Nothing"), 0);
}

TEST_F(TDocumentTest, TitlesFollowNameFileAndChangedState)
{
  TTextFactory factory;
  // Without a title a document takes the factory's "Text File" and a running number, here 1 and 2.
  // The third one brings its own title, so it has number 0 and uses up none, and its file name
  // "$temp" does not count as one of the user's.
  TTextDocument first(&factory);
  TTextDocument second(&factory);
  TTextDocument named(&factory, "$temp", "Recording");
  EXPECT_EQ(first.GetTitle(), "Text File 1");
  EXPECT_EQ(second.GetTitle(), "Text File 2");
  EXPECT_EQ(named.GetTitle(), "Recording");
  EXPECT_EQ(named.GetUntitledNumber(), 0);
  EXPECT_FALSE(named.HasUserFileName());

  first.SetFileName(TFileName("/music/Take 1.txt"));
  EXPECT_TRUE(first.HasUserFileName());
  EXPECT_EQ(first.GetTitle(), "Take 1");
  EXPECT_EQ(first.GetTitle(TDocument::kTitleWithExtension), "Take 1.txt");
  EXPECT_EQ(first.GetTitle(TDocument::kTitleFullPath), "/music/Take 1.txt");
  first.SetChangedStatus(true);
  EXPECT_EQ(first.GetTitle(TDocument::kTitleModifiedMark), "Take 1*");
  EXPECT_TRUE(first.IsAttachedTo(TFileName("/music/Take 1.txt")));
  EXPECT_FALSE(first.IsNewFileName(TFileName("/music/Take 1.txt")));

  // An unmounted placeholder has names but no file of its own yet.
  second.SetIsMounted({TFileName("/a/x.txt")}, false);
  EXPECT_FALSE(second.HasUserFileName());
  EXPECT_FALSE(second.IsMounted());
}

TEST_F(TDocumentTest, DocumentsAreFoundByIdUntilTheyGo)
{
  TTextFactory factory;
  auto* document = new TTextDocument(&factory);
  const QByteArray id = document->GetIdBytes();
  ASSERT_EQ(id.size(), 16);
  EXPECT_EQ(m_manager->FindDocument(id), document);
  // The null id must not match a document, although one is open.
  EXPECT_EQ(m_manager->FindDocument(QUuid()), nullptr);

  // Nobody uses it any more: it is deleted once the event loop runs.
  document->AddUserOfMe();
  // With true as the second argument the deletion is only queued, so the document is still found
  // until events are processed. The calls below pass false, and their outcome is checked at once
  // without running the event loop.
  document->RemoveUserOfMe(2, true);
  EXPECT_EQ(m_manager->FindDocument(id), document);
  QCoreApplication::processEvents();
  EXPECT_EQ(m_manager->FindDocument(id), nullptr);

  // A document with unsaved changes stays when its last user leaves.
  auto* changed = new TTextDocument(&factory);
  changed->SetChangedStatus(true);
  changed->AddUserOfMe();
  changed->RemoveUserOfMe(2, false);
  EXPECT_TRUE(m_manager->IsValidDocument(changed));
  // A limited life overrides the protection that unsaved changes give: the same document, still
  // changed, now goes with its last user.
  changed->SetHasLimitedLife(true);
  changed->AddUserOfMe();
  changed->RemoveUserOfMe(2, false);
  EXPECT_FALSE(m_manager->IsValidDocument(changed));

  // A queued deletion of a document that went meanwhile does nothing.
  auto* other = new TTextDocument(&factory);
  m_manager->DeleteDocAsync(other);
  // The document goes directly while its queued deletion still waits. The queued request has to
  // find out that its target is gone, or the object would be destroyed twice.
  other->DeleteSelf();
  QCoreApplication::processEvents();
  EXPECT_TRUE(m_manager->Documents().isEmpty());
}

// A document whose last user left is deleted from the event loop; whoever
// takes it up again before that (a view, opening its file once more) keeps
// it, also through a flush of the waiting deletions.
TEST_F(TDocumentTest, ADocumentTakenUpAgainBeforeItsWaitingDeletionRunsStays)
{
  TTextFactory factory;
  const struct
  {
    const char* how;
    std::function<void(TDocument&, const TFileName&)> takeUp;
  } cases[] = {
      {"a view", [](TDocument& document, const TFileName&) { new TTestDocumentView(&document); }},
      {"opened again",
       [this](TDocument&, const TFileName& name) {
         // Opening the same name finds the open document again instead of making another, and that
         // alone has to withdraw the waiting deletion.
         EXPECT_TRUE(m_manager
                         ->OpenDocument(nullptr, name, nullptr, TDocManager::kHidden, false, 1, nullptr,
                                        TFilePlacement::DefaultValid())
                         .ValueOr(nullptr));
       }},
  };
  for (const auto& entry : cases) {
    // Two ways of taking the document up, each with and without a flush, make four runs.
    // FlushOngoingOperations carries out waiting deletions ahead of the event loop, so it has to
    // respect a withdrawal just as the queued event does.
    for (const bool flush : {false, true}) {
      SCOPED_TRACE(std::string(entry.how) + (flush ? ", flushed" : ", from the event loop"));
      const TFileName name = MakeFile(QStringLiteral("kept-%1.txt").arg(flush));
      TDocument* document = m_manager
                                ->OpenDocument(&factory, name, nullptr, TDocManager::kHidden, false, 1,
                                               nullptr, TFilePlacement::DefaultValid())
                                .ValueOr(nullptr);
      ASSERT_NE(document, nullptr);
      document->AddUserOfMe();
      document->RemoveUserOfMe(2, true);
      EXPECT_TRUE(m_manager->IsDeletionPending(document));
      entry.takeUp(*document, name);
      // No event has been processed since the request, so it is the taking up itself that
      // withdraws the deletion.
      EXPECT_FALSE(m_manager->IsDeletionPending(document));
      if (flush)
        m_manager->FlushOngoingOperations();
      QCoreApplication::processEvents();
      ASSERT_TRUE(m_manager->IsValidDocument(document));
      // The second way uses the same two file names again. A document left open would be reused by
      // OpenDocument there instead of being made anew.
      delete document;
    }
  }
  // Nobody took it up: it goes.
  auto* leaving = new TTextDocument(&factory);
  leaving->AddUserOfMe();
  leaving->RemoveUserOfMe(2, true);
  QCoreApplication::processEvents();
  EXPECT_TRUE(m_manager->Documents().isEmpty());
}

TEST_F(TDocumentTest, OpeningReusesOpenDocumentsAndShowsVisibleOnes)
{
  TTextFactory factory;
  const TFileName name = MakeFile("a.txt");
  // Watched from the start, so the single entry found after the visible opening also shows that
  // the hidden one announced no view.
  QSignalSpy activeViews(m_manager, &TDocManager::SignalNewActiveView);

  // Starts with the opposite of the expected answer, so the check below fails if OpenDocument
  // leaves the flag untouched. The same holds before the duplicate is opened, where it is still
  // true from the second opening.
  bool wasOpen = true;
  TDocument* hidden = m_manager
                          ->OpenDocument(nullptr, name, nullptr, TDocManager::kHidden, false, 1, nullptr,
                                         TFilePlacement::DefaultValid(), &wasOpen)
                          .ValueOr(nullptr);
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(wasOpen);
  EXPECT_TRUE(hidden->GetViews().isEmpty());
  // Opening a file makes its folder the open path of the factory that took it.
  EXPECT_EQ(factory.GetOpenPath(), m_folder.path());

  TDocument* again = m_manager
                         ->OpenDocument(&factory, name, nullptr, TDocManager::kVisible, false, 1, nullptr,
                                        TFilePlacement::DefaultValid(), &wasOpen)
                         .ValueOr(nullptr);
  // The second opening answers the same object and only adds what the hidden document lacked, a
  // view.
  EXPECT_EQ(again, hidden);
  EXPECT_TRUE(wasOpen);
  ASSERT_EQ(hidden->GetViews().size(), 1);
  EXPECT_EQ(m_manager->ActiveDoc(), hidden);
  ASSERT_EQ(activeViews.size(), 1);
  EXPECT_EQ(activeViews.at(0).at(0).value<IDocumentView*>(), hidden->GetViews().first());
  EXPECT_TRUE(TProject::Instance().IsDocumentReferencedAnywhere(hidden));

  // A duplicate is a document of its own.
  TDocument* duplicate = m_manager
                             ->OpenDocument(&factory, name, nullptr, TDocManager::kHidden, true, 1, nullptr,
                                            TFilePlacement::DefaultValid(), &wasOpen)
                             .ValueOr(nullptr);
  EXPECT_NE(duplicate, hidden);
  EXPECT_FALSE(wasOpen);

  // Deleting the shown document takes its view, its tab and the active view.
  delete hidden;
  EXPECT_EQ(m_manager->ActiveView(), nullptr);
  // The last signal carries a null view, so a listener that remembers the active view learns to
  // let go of it.
  EXPECT_EQ(activeViews.last().at(0).value<IDocumentView*>(), nullptr);
  EXPECT_EQ(TProject::Instance().ActiveFileGroup()->items.size(), 0);
}

TEST_F(TDocumentTest, FailedOpeningsAnswerTheErrorAndShowNothing)
{
  TTextFactory factory;
  const TFileName broken = MakeFile("broken.txt");
  TScopedScriptedMessages script;
  const TFilePlacement placement = TFilePlacement::DefaultValid();
  // A factory that throws: its text after what failed on which file.
  const TResult<TDocument*> damaged =
      m_manager->OpenDocument(nullptr, broken, nullptr, 2, false, 1, nullptr, placement);
  // OpenDocument has to catch the exception of the factory and turn it into an error result. Its
  // text names the file and keeps the exception's own words, of which "damaged" is checked.
  ASSERT_FALSE(damaged);
  EXPECT_TRUE(damaged.Error().text.contains(broken.qString())) << damaged.Error().text.toStdString();
  EXPECT_TRUE(damaged.Error().text.contains("damaged")) << damaged.Error().text.toStdString();
  const TResult<TDocument*> unknown =
      m_manager->OpenDocument(nullptr, MakeFile("a.bin"), nullptr, 2, false, 1, nullptr, placement);
  // The name "a.bin" matches no filter, so the opening fails before a factory is asked.
  ASSERT_FALSE(unknown);
  EXPECT_TRUE(unknown.Error().text.contains("cannot open this type")) << unknown.Error().text.toStdString();
  // Only the caller decides what the user sees.
  EXPECT_TRUE(script->Shown().isEmpty()) << script->Shown().join("|").toStdString();
  // Neither failure may leave a half-opened document registered with the manager.
  EXPECT_TRUE(m_manager->Documents().isEmpty());
}

TEST_F(TDocumentTest, SavingAnUntitledDocumentAsksForTheNameAndTakesIt)
{
  TTextFactory factory;
  TTextDocument document(&factory);
  document.SetChangedStatus(true);
  QSignalSpy saved(&document, &TDocument::SignalSaved);
  TScopedScriptedMessages files;
  // The dialog answers a name without extension. The factory's default "txt" is added to it, so
  // "Notes" becomes "Notes.txt" before the document is saved and takes the name.
  files->ExpectFiles(EMessageKind::kSaveFile, "Save Text File 1 as", {m_folder.filePath("Notes")});

  EXPECT_EQ(OutcomeKind(document.SaveUnderCurrentNameElseSelect(QString(), false, true, 0)), "ok");
  EXPECT_EQ(document.GetFileName().qString(), m_folder.filePath("Notes.txt")); // the default extension
  EXPECT_FALSE(document.GetChangedStatus());
  EXPECT_EQ(saved.size(), 1);
  EXPECT_EQ(document.savedModes, QList<int>({TSaveMode::kSaveAs}));

  // Now it has a name: saved there without asking.
  document.SetChangedStatus(true);
  EXPECT_EQ(OutcomeKind(document.SaveUnderCurrentNameElseSelect(QString(), false, true, 0)), "ok");
  // The mode tells the two saves apart: kSaveAs when the name was just chosen, kSave when the
  // document already had it. The script holds no second file choice, so another dialog would be
  // listed in Unexpected().
  EXPECT_EQ(document.savedModes.last(), int(TSaveMode::kSave));
  EXPECT_TRUE(files->Unexpected().isEmpty()) << files->Unexpected().join('|').toStdString();
}

TEST_F(TDocumentTest, CopiesCancelledAndFailedSavesLeaveTheDocumentAsItWas)
{
  TTextFactory factory;
  TTextDocument document(&factory);
  // The file holds "old" while the document writes "data", so reading it later tells whether a
  // save has touched it.
  const TFileName original = MakeFile("original.txt", "old");
  document.SetFileName(original);
  document.SetChangedStatus(true);
  TScopedScriptedMessages files;

  // A copy is written, the document keeps its name and its changes.
  files->ExpectFiles(EMessageKind::kSaveFile, "Save", {m_folder.filePath("copy.txt")});
  TSaveMode copy(TSaveMode::kSaveCopy);
  EXPECT_EQ(OutcomeKind(document.UserSelectsNameAndSave(true, copy, nullptr, 0, nullptr)), "ok");
  EXPECT_TRUE(QFileInfo::exists(m_folder.filePath("copy.txt")));
  EXPECT_EQ(document.GetFileName(), original);
  EXPECT_TRUE(document.GetChangedStatus());

  files->ExpectFiles(EMessageKind::kSaveFile, "Save", {});
  TSaveMode saveAs(TSaveMode::kSaveAs);
  // Cancelling the dialog is an outcome of its own, neither "ok" nor "failed", so a caller can
  // tell it from an error. The changed flag stays set.
  EXPECT_EQ(OutcomeKind(document.UserSelectsNameAndSave(true, saveAs, nullptr, 0, nullptr)), "cancelled");

  // A failed write keeps the original file and leaves nothing behind.
  document.failSaving = true;
  EXPECT_EQ(OutcomeKind(document.SaveUnderCurrentNameElseSelect(QString(), false, true, 0)), "failed");
  EXPECT_EQ(document.GetFileName(), original);
  EXPECT_TRUE(document.GetChangedStatus());
  QFile reread(original.qString());
  ASSERT_TRUE(reread.open(QIODevice::ReadOnly));
  EXPECT_EQ(reread.readAll(), "old");
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList({"copy.txt", "original.txt"}));

  // Saving over the original replaces it.
  document.failSaving = false;
  EXPECT_EQ(OutcomeKind(document.SaveUnderCurrentNameElseSelect(QString(), false, true, 0)), "ok");
  QFile again(original.qString());
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  EXPECT_EQ(again.readAll(), "data");
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList({"copy.txt", "original.txt"}));
  // Saving into a folder that does not exist fails instead of creating the folder.
  EXPECT_FALSE(document.SaveWithName(TFileName(m_folder.filePath("no/such/x.txt")), nullptr, copy, 0));
  EXPECT_TRUE(files->Unexpected().isEmpty()) << files->Unexpected().join('|').toStdString();
}

TEST_F(TDocumentTest, TheNameOfAnotherOpenDocumentIsRefusedAndAskedAgain)
{
  TTextFactory factory;
  TTextDocument other(&factory);
  other.SetFileName(MakeFile("taken.txt"));
  TTextDocument document(&factory);
  TScopedScriptedMessages messages;
  // The steps follow the order in which the user meets them: the dialog answers the name of the
  // other document, a stop box refuses it, and the dialog comes back and is cancelled. The refusal
  // has to come before any writing, which the empty savedModes shows. PendingSteps() of 0 shows
  // that the second dialog did appear.
  messages->ExpectFiles(EMessageKind::kSaveFile, "Save", {other.GetFileName().qString()});
  messages->Expect(EMessageKind::kStop, "already opened");
  messages->ExpectFiles(EMessageKind::kSaveFile, "Save", {});
  TSaveMode mode(TSaveMode::kSaveAs);
  EXPECT_EQ(OutcomeKind(document.UserSelectsNameAndSave(true, mode, nullptr, 0, nullptr)), "cancelled");
  EXPECT_TRUE(document.savedModes.isEmpty());
  EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join('|').toStdString();
  EXPECT_EQ(messages->PendingSteps(), 0);
}

TEST_F(TDocumentTest, ClosingAChangedDocumentAsksSaveDontSaveOrCancel)
{
  // The saves column counts attempts, not successes, so a failing save has 1 as well. After
  // kDontSave the document may close, yet its changed flag stays set because nothing was written.
  // A failed save must keep the document open, or its changes would be lost.
  const struct
  {
    ESaveChangesAnswer answer;
    bool failSaving;
    const char* outcome;
    bool changedAfter;
    int saves;
  } cases[] = {
      {ESaveChangesAnswer::kSave, false, "ok", false, 1},
      {ESaveChangesAnswer::kSave, true, "failed", true, 1},
      {ESaveChangesAnswer::kDontSave, false, "ok", true, 0},
      {ESaveChangesAnswer::kCancel, false, "cancelled", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outcome);
    TTextFactory factory;
    TTextDocument document(&factory);
    document.SetFileName(MakeFile("a.txt", "original"));
    TFakeInteraction interaction;
    // Declared after the fake, so the hook is undone before the fake is destroyed and
    // g_interaction is never left pointing to a dead object between rounds.
    TScopedHook installed(g_interaction, &interaction);
    EXPECT_EQ(OutcomeKind(document.CanCloseDocument()), "ok") << "nothing to ask";
    EXPECT_TRUE(interaction.saveQuestions.isEmpty());
    document.SetChangedStatus(true);
    // Set only now: the first CanCloseDocument() call above must not save at all, since the
    // document was unchanged.
    document.failSaving = c.failSaving;
    interaction.saveAnswers = {c.answer};
    EXPECT_EQ(OutcomeKind(document.CanCloseDocument()), c.outcome);
    ASSERT_EQ(interaction.saveQuestions.size(), 1);
    EXPECT_TRUE(interaction.saveQuestions[0].contains("a.txt") &&
                interaction.saveQuestions[0].contains("save this document"))
        << interaction.saveQuestions[0].toStdString();
    EXPECT_EQ(document.GetChangedStatus(), c.changedAfter);
    EXPECT_EQ(document.savedModes.size(), c.saves);
    // A failed save leaves the file as it was.
    EXPECT_EQ(TTestEnvironment::ReadFile(document.GetFileName().qString()),
              c.saves && !c.failSaving ? QByteArray("data") : QByteArray("original"));
  }
}

TEST_F(TDocumentTest, WithoutAUserAChangedDocumentStaysOpenAndUnsaved)
{
  TTextFactory factory;
  TTextDocument document(&factory);
  document.SetFileName(MakeFile("a.txt", "original"));
  document.SetChangedStatus(true);
  // No interaction is installed here, so nobody can answer the question. Closing is refused,
  // because taking either answer for granted would lose the changes or overwrite the file unasked.
  EXPECT_EQ(OutcomeKind(document.CanCloseDocument()), "cancelled");
  EXPECT_TRUE(document.GetChangedStatus());
  EXPECT_TRUE(document.savedModes.isEmpty());
  EXPECT_EQ(TTestEnvironment::ReadFile(document.GetFileName().qString()), QByteArray("original"));
}

TEST_F(TDocumentTest, UnsavedChangesThatOnlyTheDocumentKnowsAreReportedWhenTheyChange)
{
  // Its undo history decides, not the changed flag.
  class THistoryDocument : public TTextDocument
  {
  public:
    using TTextDocument::TTextDocument;
    // Stands in for the changed flag. Nothing tells the document when this answer changes, so it
    // has to compare the answer with the one it last reported.
    bool HasUnsavedChanges() const override { return edits > 0; }
    int edits = 0;
  };
  TTextFactory factory;
  THistoryDocument document(&factory);
  QSignalSpy reports(&document, &TDocument::SignalChangedStatus);
  QSignalSpy managerReports(&TDocManager::Instance(), &TDocManager::SignalDocumentUpdatedChangeStatus);
  // UpdateViewTitles signals only when the answer differs from the one last reported. With edits
  // at 0 nothing is sent; with 2 there is one signal carrying true, although the method is called
  // twice; back at 0 there is one carrying false. takeFirst() empties the spy, which is why the
  // count is 1 again at the end.
  document.UpdateViewTitles();
  EXPECT_EQ(reports.count(), 0);
  document.edits = 2;
  document.UpdateViewTitles();
  document.UpdateViewTitles();
  ASSERT_EQ(reports.count(), 1);
  EXPECT_TRUE(reports.takeFirst().at(0).toBool());
  EXPECT_EQ(managerReports.count(), 1);
  EXPECT_TRUE(TDocManager::Instance().ExistsAnyChangedDocument());
  document.edits = 0;
  document.UpdateViewTitles();
  ASSERT_EQ(reports.count(), 1);
  EXPECT_FALSE(reports.takeFirst().at(0).toBool());
}

TEST_F(TDocumentTest, ViewsAreToldAndLockedAndDeletedWithTheirDocument)
{
  class TCountingView : public TTestDocumentView
  {
  public:
    using TTestDocumentView::TTestDocumentView;
    // Records each notification with its code and range, so the test can check that exactly one
    // arrived and that its values were passed on unchanged.
    void OnUpdate(int code, qint64 first, qint64 last, bool) override { calls.append({code, first, last}); }
    QList<std::tuple<int, qint64, qint64>> calls;
  };
  TTextFactory factory;
  auto* document = new TTextDocument(&factory);
  // A QPointer becomes null when its object is destroyed, which is how the last check sees that
  // the document deleted its view.
  QPointer<TCountingView> view = new TCountingView(document);
  QPointer<TCountingView> second = new TCountingView(document);
  document->NotifyViews(1000, 5, 9);
  EXPECT_EQ(view->calls, (QList<std::tuple<int, qint64, qint64>>{{1000, 5, 9}}));

  // Locks are counted: after two AddLock and one ReleaseLock one lock is left and editing stays
  // off. Only the second ReleaseLock turns it on again.
  document->AddLock();
  document->AddLock();
  document->ReleaseLock();
  EXPECT_FALSE(view->editEnabled);
  document->ReleaseLock();
  EXPECT_TRUE(second->editEnabled);

  second->SetActive(true);
  EXPECT_EQ(document->GetCurrentView(), second.data());
  // The active view is deleted while the document lives. The document falls back to its remaining
  // view, but the manager has no active view afterwards and does not pick that one by itself.
  delete second.data();
  EXPECT_EQ(document->GetCurrentView(), view.data());
  EXPECT_EQ(TDocManager::Instance().ActiveView(), nullptr);

  // Taken as a baseline, since earlier steps may have updated the caption too.
  const int captions = view->captionUpdates;
  document->SetChangedStatus(true);
  EXPECT_GT(view->captionUpdates, captions);
  delete document;
  EXPECT_TRUE(view.isNull());
}

TEST_F(TDocumentTest, MementoKeepsFactoryNamesAndTextThroughAStream)
{
  TTextFactory factory;
  TTextDocument document(&factory);
  document.SetFileName(TFileName("/a/b.txt"));
  std::shared_ptr<TDocMemento> memento = document.GrabMemento();
  memento->SetText("opened by the batch");
  memento->AssignSubWindowMemento(std::make_shared<TViewMemento>());

  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Memento");
  {
    // The inner block ends the section before the bytes are taken from the stream. The reader
    // below has to open a section of the same name to find the values.
    TTaggedSectionScope section(out, "doc");
    memento->WriteState(out);
  }
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  // Starts empty, so what is checked below came through the stream. The factory is stored by its
  // id, "100", and not as a pointer, which would mean nothing in another run.
  TDocMemento read;
  {
    TTaggedSectionScope section(in, "doc");
    ASSERT_TRUE(section.Exists());
    read.RestoreState(in);
  }
  EXPECT_EQ(read.FactoryId(), QByteArray("100"));
  EXPECT_EQ(read.FileNames(), QStringList({"/a/b.txt"}));
  EXPECT_EQ(read.Text(), "opened by the batch");
}

TEST_F(TDocumentTest, ProjectActivatesOrMakesADocumentOfAKind)
{
  TTextFactory factory;
  TProject* project = &TProject::Instance();
  TDocument* made = project->InstantiateAnyDocOfType("Wave", false);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(m_manager->ActiveDoc(), made);
  EXPECT_EQ(project->InstantiateAnyDocOfType("Wave", false), made); // activated, not made again
  // No factory of this kind exists here, so there is nothing to activate and nothing to make: the
  // answer is null.
  EXPECT_EQ(project->InstantiateAnyDocOfType("AudioMontage", false), nullptr);

  // A document shown in another group is found unless restricted.
  TFileGroup* second = project->CreateEmptyFileGroup("Second");
  project->SetActiveFileGroup(second->key);
  EXPECT_FALSE(project->ActivateViewOf(made, true));
  EXPECT_TRUE(project->ActivateViewOf(made, false));

  // The placement names its group by key, so the document goes there and that group becomes the
  // active one, whichever was active before.
  TFilePlacement placement;
  placement.SetFileGroup(second->key);
  placement.SetTabPosition(0);
  auto* other = new TTextDocument(&factory);
  TFileItem* item = project->InsertDoc(other, TDocManager::kVisible, placement, 1);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(project->FileGroupKeyFromFileItemKey(item->key), second->key);
  EXPECT_EQ(project->ActiveFileGroup(), second);
  EXPECT_EQ(project->GetDocumentsFromFileItems(second->items), QList<TDocument*>({other}));

  // Takes away the tabs and views of the document but does not destroy it on the spot: it is still
  // read in the last check.
  project->CloseFileItemInAllFileGroups(other);
  EXPECT_TRUE(second->items.isEmpty());
  EXPECT_TRUE(other->GetViews().isEmpty());
}

// The project announces a document and takes the view made while the
// announcement runs: it exists when the insertion returns. A view handed
// over at any other time, or a second one, is refused.
TEST_F(TDocumentTest, ProjectShowsADocumentInTheViewMadeWhileItIsAnnounced)
{
  // Takes the place of the fake that makes views. The factory then brings no view maker of its
  // own, and the test decides when one is there.
  struct TNoViews
  {
  };
  TTextFactoryOf<TNoViews> factory;
  TProject& project = TProject::Instance();
  auto* document = new TTextDocument(&factory);
  // Lives on the stack and so goes before TearDown deletes the document, which would otherwise
  // delete its remaining views itself. It counts among the document's views from its construction
  // on, whether or not the project takes it.
  TTestDocumentView early(document);
  EXPECT_FALSE(project.AddView(document, &early)) << "no insertion asks for a view";
  EXPECT_EQ(project.InsertDoc(document, TDocManager::kVisible, TFilePlacement::DefaultValid(), 1), nullptr)
      << "nobody made a view: not shown";
  // An insertion that got no view must not leave an item without one behind in a file group.
  EXPECT_FALSE(project.IsDocumentReferencedAnywhere(document));

  int made = 0;
  // Both makers answer the same announcement, so made reaches 2, but the project accepts a single
  // view. The refused one has to be destroyed, or GetViews() would hold 3 and not 2.
  TScopedViewMaker first([&](TDocument& shown, QObject* host) -> IDocumentView* {
    ++made;
    return new TTestDocumentView(&shown, host);
  });
  TScopedViewMaker second([&](TDocument& shown, QObject* host) -> IDocumentView* {
    ++made;
    return new TTestDocumentView(&shown, host);
  });
  TFileItem* item = project.InsertDoc(document, TDocManager::kVisible, TFilePlacement::DefaultValid(), 1);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(made, 2);
  ASSERT_NE(item->view.data(), nullptr) << "the view is there when the insertion returns";
  EXPECT_EQ(item->view->GetDocument(), document);
  EXPECT_EQ(document->GetViews().size(), 2) << "the early view and the one taken; the refused one went";
  EXPECT_EQ(m_manager->ActiveView(), item->view.data());
}

TEST_F(TDocumentTest, RenamingMovesTheFileAndRefusesTakenNames)
{
  class TCompanionDocument : public TTextDocument
  {
  public:
    using TTextDocument::TTextDocument;
    // The file's ".mrk" companion travels with it.
    bool DoRenameAs(const TFileName& newName, QList<TFileName>& oldNames, QList<TFileName>& newNames,
                    int index) override
    {
      // When the base class fails, the companion stays where it is. When it succeeds, it must have
      // put the old name first in oldNames, because the companion's name is derived from that
      // entry: "a.txt" gives "a.mrk".
      if (!TTextDocument::DoRenameAs(newName, oldNames, newNames, index))
        return false;
      const QString from = QString(oldNames.first().qString()).replace(".txt", ".mrk");
      const QString to = QString(newName.qString()).replace(".txt", ".mrk");
      // A companion that is missing or cannot be moved is no failure: the document's file has been
      // renamed by then, so the answer stays true and the lists simply lack that pair.
      if (QFile::rename(from, to)) {
        oldNames.append(TFileName(from));
        newNames.append(TFileName(to));
      }
      return true;
    }
  };
  TTextFactory factory;
  TCompanionDocument document(&factory);
  document.SetFileName(MakeFile("a.txt"));
  MakeFile("a.mrk");
  const TFileName taken = MakeFile("taken.txt");
  QSignalSpy names(&document, &TDocument::SignalNewFileName);
  // Gives the history an entry under the old name, so the check below can see it follow the file
  // to "b.txt".
  TFileHistorian::Instance().AddRecentFile(document.GetFileName(), "100", QDateTime(), QDateTime(), 0);

  TScopedScriptedMessages script;
  // One file choice for each of the two Rename() calls: the first meets a file that exists and is
  // refused, the second is accepted.
  script->ExpectFiles(EMessageKind::kSaveFile, "Rename a.txt", {taken.qString()});
  script->ExpectFiles(EMessageKind::kSaveFile, "Rename a.txt", {m_folder.filePath("b.txt")});
  const TStatus refused = document.Rename();
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.Error().text.contains("exists already") &&
              refused.Error().text.contains(taken.qString()))
      << refused.Error().text.toStdString();
  EXPECT_EQ(document.GetFileName().qString(), m_folder.filePath("a.txt"));
  EXPECT_TRUE(document.Rename());
  EXPECT_EQ(document.GetFileName().qString(), m_folder.filePath("b.txt"));
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList({"b.mrk", "b.txt", "taken.txt"}));
  // One signal for two attempts: the refused one must not announce a name.
  EXPECT_EQ(names.size(), 1);
  EXPECT_EQ(TFileHistorian::Instance().ExtractSubSet("100").first().name.qString(),
            m_folder.filePath("b.txt"));
  EXPECT_TRUE(script->Unexpected().isEmpty()) << script->Unexpected().join('|').toStdString();
  // The historian is a singleton that TearDown does not clear, so the entry is removed here.
  TFileHistorian::Instance().Clear();

  QList<TFileName> files;
  EXPECT_TRUE(document.IsDeletable(false, &files));
  EXPECT_EQ(files, QList<TFileName>({document.GetFileName()}));
  TTextDocument untitled(&factory);
  // A document without a file of its own has nothing on disk to delete or rename.
  EXPECT_FALSE(untitled.IsDeletable(false, &files));
  EXPECT_FALSE(untitled.Rename());
}

TEST_F(TDocumentTest, DragDataFindsTheDocumentWhileItIsOpen)
{
  TTextFactory factory;
  auto* document = new TTextDocument(&factory);
  // Drag data can outlive the document it was made for, so it has to notice when the document has
  // gone and must not hand out a stale pointer.
  TDocMimeData data(document);
  EXPECT_EQ(TDocMimeData::Document(&data), document);
  EXPECT_TRUE(TDocMimeData::IsSameDocTypeAs(&data, "Wave"));
  EXPECT_FALSE(TDocMimeData::IsSameDocTypeAs(&data, "AudioMontage"));
  // Text that happens to read "Wave" must not pass for a document of that kind.
  QMimeData foreign;
  foreign.setText("Wave");
  EXPECT_EQ(TDocMimeData::Document(&foreign), nullptr);
  EXPECT_FALSE(TDocMimeData::IsSameDocTypeAs(&foreign, "Wave"));
  delete document;
  EXPECT_EQ(TDocMimeData::Document(&data), nullptr); // closed meanwhile
}

TEST(TFileHistorian, RecentFilesAreNewestFirstWithoutDoublesAndTrimmed)
{
  TFileHistorian* historian = &TFileHistorian::Instance();
  historian->Clear();
  historian->SetMaxCount(3);
  const QDateTime now = QDateTime::currentDateTime();
  for (const char* name : {"/a/1.wav", "/a/2.wav", "/a/3.wav"})
    historian->AddRecentFile(TFileName(name), "100", QDateTime(), now, 0);
  // The oldest entry, and so the first that trimming would drop. As a favourite it stays, and
  // "2.wav" goes in its place.
  historian->SetFavourite(TFileName("/a/1.wav"), true);
  historian->AddRecentFile(TFileName("/a/4.wav"), "100", QDateTime(), now, 0);
  // Adding a file that is already listed moves its entry to the front and replaces its context,
  // here 0 by 2, so no double appears. The context is checked again after the list has been
  // through the stream.
  historian->AddRecentFile(TFileName("/a/3.wav"), "100", QDateTime(), now, 2);
  historian->AddRecentFile(TFileName("/m/1.mon"), "200", QDateTime(), now, 0);

  const auto names = [](const QList<TLruFile>& list) {
    QStringList result;
    for (const TLruFile& file : list)
      result.append(file.name.qString());
    return result;
  };
  // 2.wav fell out; the favourite stayed.
  EXPECT_EQ(names(historian->ExtractSubSet("100")), QStringList({"/a/3.wav", "/a/4.wav", "/a/1.wav"}));
  EXPECT_EQ(historian->ExtractSubSet("200").size(), 1);

  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Recent");
  historian->WriteState(out);
  historian->Clear();
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  historian->RestoreState(in);
  const QList<TLruFile> restored = historian->ExtractSubSet(QByteArray());
  EXPECT_EQ(names(restored), QStringList({"/m/1.mon", "/a/3.wav", "/a/4.wav", "/a/1.wav"}));
  EXPECT_EQ(restored.at(1).context, 2);
  EXPECT_TRUE(restored.at(3).favourite);
  EXPECT_EQ(restored.at(1).used.toMSecsSinceEpoch(), now.toMSecsSinceEpoch());

  // A count that promises more entries than the settings hold reads the
  // entries there are, and stops at the first one missing.
  out.SetValue(std::numeric_limits<int>::max(), "n");
  historian->Clear();
  TTaggedInputStream hostile(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  // The stored count is now 2147483647. A loop that relied on it alone would go on adding empty
  // entries; only the four that were written may come back.
  historian->RestoreState(hostile);
  EXPECT_EQ(historian->ExtractSubSet(QByteArray()).size(), 4);
  historian->Clear();
  // The limit of 3 belongs to the singleton and would otherwise go on trimming the lists of later
  // tests.
  historian->SetMaxCount(20);
}

} // namespace

TEST(TDocFactory, OpenPathAndFavouriteFoldersRoundTripThroughTheSettings)
{
  TDocFactory factory("Wave", 1, "wave-id");
  factory.SetOpenPath("/music/in");
  factory.FavoriteFolders() = {TFileName("/music/b"), TFileName("/music/a")};
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "General");
  factory.WriteState(out, "fac");

  // Has another id than the first factory: what links the two is the section name "fac" given to
  // both calls.
  TDocFactory back("Wave", 1, "wave-id-2");
  // A list that is already there has to be replaced, not extended, and the stored order, b before
  // a, must survive.
  back.FavoriteFolders() = {TFileName("/replaced")};
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  back.RestoreState(in, "fac");
  EXPECT_EQ(back.GetOpenPath(), "/music/in");
  EXPECT_EQ(back.FavoriteFolders(), TFileNameList({TFileName("/music/b"), TFileName("/music/a")}));
  // Settings of an older run without favourites keep the list.
  TTaggedOutputStream old(TTaggedStream::kBinaryMode, "General");
  {
    TTaggedSectionScope section(old, "fac");
    // Writes the open path alone. RestoreState takes it over but leaves the two favourites in
    // place, so a missing list is treated differently from a stored one.
    old.SetValue(QString("/old"), "op");
  }
  TTaggedInputStream oldIn(TTaggedStream::kBinaryMode, old.GetAsByteArray());
  back.RestoreState(oldIn, "fac");
  EXPECT_EQ(back.GetOpenPath(), "/old");
  EXPECT_EQ(back.FavoriteFolders().size(), 2);
}

TEST(DocFactorySettings, AdoptedFactoriesGetTheirFoldersBackInTheNextRun)
{
  const QString root = TTestEnvironment::NewFolder("factorySettings");
  // The root is chosen before the global objects are made, so both simulated runs keep their
  // settings in this folder.
  TAutoSetting::SetSettingsRoot(root);
  TAutoSetting::SetCanWriteSettings(true);
  TDocManager& manager = TDocManager::Instance();
  // Each pair of CreateGlobalObjects and DeleteGlobalObjects stands for one run of the program:
  // the settings are written when the objects go and are available again to the next pair.
  TAutoSetting::CreateGlobalObjects();
  {
    auto factory = std::make_unique<TDocFactory>("Kind", 32, "kind-id");
    factory->SetOpenPath("/music/last");
    factory->FavoriteFolders() = {TFileName("/music/b"), TFileName("/music/a")};
    manager.AdoptFactory(std::move(factory));
  }
  // By the time of writing the factory no longer exists, so its folders must have been taken over
  // no later than here.
  manager.UnregisterAll(); // the factories go before the settings are written
  TAutoSetting::DeleteGlobalObjects();

  TAutoSetting::CreateGlobalObjects();
  auto factory = std::make_unique<TDocFactory>("Kind", 32, "kind-id");
  factory->SetOpenPath("/music/default"); // what its constructor would set
  // Kept because the move below empties the unique_ptr. The manager owns the factory from then on,
  // and the pointer is good until UnregisterAll.
  TDocFactory* adopted = factory.get();
  manager.AdoptFactory(std::move(factory));
  // Adoption restores the stored folders after construction, so "/music/last" from the first run
  // wins over "/music/default".
  EXPECT_EQ(adopted->GetOpenPath(), "/music/last");
  EXPECT_EQ(adopted->FavoriteFolders(), TFileNameList({TFileName("/music/b"), TFileName("/music/a")}));
  // A factory made by hand is left alone.
  TDocFactory own("Kind", 32, "kind-id");
  EXPECT_TRUE(own.FavoriteFolders().isEmpty());
  manager.UnregisterAll();
  TAutoSetting::DeleteGlobalObjects();
}
