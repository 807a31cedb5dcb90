/*
 * Tests how documents are opened, saved, viewed, grouped and closed, using a small text document
 * and its factory. The document manager and the project are single instances, so the fixture
 * registers the factory anew for each test and clears both afterwards. Files are written to a test
 * folder and opened through the manager, which finds the factory by extension. Deletion that waits
 * for the current work to finish is observed by draining the event queue.
 */
#include "platform/zid/TDocManager.h"

#include "platform/testkit/TTestEnvironment.h"
#include "platform/zid/TDocFactory.h"
#include "platform/zid/TDocument.h"
#include "platform/zid/TProject.h"
#include "platform/zid/TView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

namespace {

// A text document: its file holds its text.
class TTextDocument : public TDocument
{
public:
  using TDocument::TDocument;
  QByteArray text;
  bool failWriting = false;

  // The text is read before the base class takes over, so an unreadable file fails without
  // reaching it.
  bool OpenFile(const QString& fileName) override
  {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
      return false;
    text = file.readAll();
    return TDocument::OpenFile(fileName);
  }

protected:
  bool WriteDocumentFile(const QString& fileName) override
  {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
      return false;
    // A failing write still leaves two bytes, "ed" of "edited text", like a disk that fills up
    // midway. A save that wrote straight to the target would thus damage it.
    file.write(failWriting ? text.left(2) : text);
    return !failWriting;
  }
};

class TTextFactory : public TDocFactory
{
public:
  TTextFactory() : TDocFactory("Wave", "Text", {"txt", "text"}) {}
  TDocument* CreateDocument() override { return new TTextDocument(this); }
};

class TDocManagerTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    TDocManager::Instance().RegisterFactory(std::make_unique<TTextFactory>());
    folder = TTestEnvironment::NewFolder("documents");
  }
  void TearDown() override
  {
    // The project is emptied before the factories go, and later tests count on a clean start: one
    // expects exactly one open document, another no active group.
    TProject::Instance().Clear();
    TDocManager::Instance().UnregisterAll();
  }
  QString Write(const char* name, const QByteArray& bytes)
  {
    QFile file(folder + '/' + name);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
  }
  TDocManager& manager = TDocManager::Instance();
  QString folder;
};

void Drain()
{
  // Several rounds, so that work queued while one round runs is still done in a later one.
  for (int i = 0; i < 5; ++i)
    QCoreApplication::processEvents();
}

} // namespace

TEST_F(TDocManagerTest, FactoryIsGuessedFromTheWholeExtension)
{
  struct TCase
  {
    const char* name;
    bool found;
  };
  // The text after the last dot must match a whole extension, ignoring case: "a.txt.wav" counts as
  // wav, "a.txtx" and "a.t" are no near matches, and "txt" has no extension at all.
  const TCase cases[] = {{"a.txt", true}, {"a.TXT", true}, {"b.text", true},     {"a.txtx", false},
                         {"txt", false},  {"a.t", false},  {"a.txt.wav", false}, {"", false}};
  for (const TCase& c : cases)
    EXPECT_EQ(manager.GuessDocFactory(c.name) != nullptr, c.found) << c.name;
  EXPECT_EQ(manager.FindFactory("Wave")->GetFileOpenFilter(), "Text (*.txt *.text)");
  // The factory passes no number: type 1 comes from its name "Wave".
  EXPECT_EQ(manager.FindFactory("Wave")->DocType(), 1);
}

TEST(TDocManagerTypes, NamesAndBits)
{
  const std::pair<const char*, quint32> table[] = {{"Wave", 1},
                                                   {"AudioMontage", 2},
                                                   {"Batch", 4},
                                                   {"DvdAudio", 8},
                                                   {"BasicAudioCd", 16},
                                                   {"Podcast", 32},
                                                   {"Script", 0x20000000},
                                                   {"FileGroup", 0x40000000},
                                                   {"Project", 0x80000000}};
  for (const auto& [name, bit] : table) {
    // Compared as unsigned, because 0x80000000 is the sign bit of an int and "Project" would
    // otherwise read as negative.
    EXPECT_EQ(quint32(TDocManager::DocTypeFromName(name)), bit) << name;
    EXPECT_EQ(TDocManager::NameFromDocType(int(bit)), name);
  }
  // An unknown name gives 0, which has no type bit set.
  EXPECT_EQ(TDocManager::DocTypeFromName("Other"), 0);
}

TEST_F(TDocManagerTest, OpensEachFileOnceAndFindsDocumentsById)
{
  const QString file = Write("take.txt", "hello");
  TDocument* document = manager.OpenDocument(file);
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(static_cast<TTextDocument*>(document)->text, "hello");
  EXPECT_EQ(document->Id().size(), 16);
  // A different spelling of the same path must find the open document instead of loading a second
  // one.
  EXPECT_EQ(manager.OpenDocument(folder + "/./take.txt"), document);
  EXPECT_EQ(manager.FindDocument(document->Id()), document);
  EXPECT_EQ(document->GetTitle(), "take.txt");
  EXPECT_EQ(manager.OpenDocument(folder + "/missing.txt"), nullptr);
  EXPECT_EQ(manager.OpenDocument(Write("take.wav", "x")), nullptr); // no factory
  // The two failed attempts must leave no document behind.
  EXPECT_EQ(manager.Documents().size(), 1);
  EXPECT_EQ(manager.FindDocument(QByteArray(16, 'z')), nullptr);
}

TEST_F(TDocManagerTest, LimitedLifeDocumentGoesWhenItsLastUserLeaves)
{
  TDocument* document = manager.OpenDocument(Write("temp.txt", "x"));
  ASSERT_NE(document, nullptr);
  // Copied now, because the document no longer exists at the last lookup.
  const QByteArray id = document->Id();
  QSignalSpy closed(&manager, &TDocManager::SignalClosedDocument);
  document->SetHasLimitedLife(true);
  document->AddUserOfMe();
  document->AddUserOfMe();
  // Two users were added, so one remains and the document has to survive the drain.
  document->RemoveUserOfMe();
  Drain();
  EXPECT_EQ(manager.FindDocument(id), document);
  document->RemoveUserOfMe();
  document->DeleteSelf();                        // a second request for the same document is harmless
  EXPECT_EQ(manager.FindDocument(id), document); // deleted only once the current work is done
  Drain();
  EXPECT_EQ(manager.FindDocument(id), nullptr);
  // The last user leaving and DeleteSelf both ask for deletion, yet the closing is announced once.
  EXPECT_EQ(closed.count(), 1);
}

TEST_F(TDocManagerTest, FailedSaveKeepsTheOriginalFile)
{
  const QString file = Write("keep.txt", "original");
  auto* document = static_cast<TTextDocument*>(manager.OpenDocument(file));
  ASSERT_NE(document, nullptr);
  document->text = "edited text";
  document->SetChangedStatus(true);
  document->failWriting = true;
  // A failed save must leave three things as they were: the bytes of the file, the changed mark
  // and the content of the folder.
  EXPECT_FALSE(document->SaveWithName(file));
  QFile reread(file);
  ASSERT_TRUE(reread.open(QIODevice::ReadOnly));
  EXPECT_EQ(reread.readAll(), "original");
  EXPECT_TRUE(document->IsChanged());
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"keep.txt"}); // no temporary or backup left

  document->failWriting = false;
  QSignalSpy saved(document, &TDocument::SignalSaved);
  ASSERT_TRUE(document->SaveWithName(file));
  reread.seek(0);
  // Opened afresh, since a handle from before the save may still refer to the replaced file.
  QFile again(file);
  again.open(QIODevice::ReadOnly);
  EXPECT_EQ(again.readAll(), "edited text");
  EXPECT_FALSE(document->IsChanged());
  EXPECT_EQ(saved.count(), 1);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"keep.txt"});
  EXPECT_FALSE(document->SaveWithName(folder + "/no/such/folder/x.txt"));
}

TEST_F(TDocManagerTest, ActiveViewFollowsViewsAndClosedDocuments)
{
  TDocument* document = manager.OpenDocument(Write("view.txt", "v"));
  ASSERT_NE(document, nullptr);
  // The view gets no parent here; the document takes care of its deletion.
  auto* view = new TView(document);
  EXPECT_EQ(document->Views(), QList<TView*>{view});
  QSignalSpy activated(&manager, &TDocManager::SignalNewActiveView);
  EXPECT_TRUE(document->ActivateAnyView());
  EXPECT_EQ(manager.ActiveView(), view);
  EXPECT_EQ(manager.ActiveDoc(), document);
  EXPECT_TRUE(view->IsActive());
  EXPECT_EQ(activated.count(), 1);
  document->SetChangedStatus(true);
  // The changed mark travels from the document to its views, whose caption gains " *".
  EXPECT_EQ(view->windowTitle(), "view.txt *");

  manager.CloseDocument(document); // deletes its views
  EXPECT_EQ(manager.ActiveView(), nullptr);
  // The second signal tells that no view is active any more.
  EXPECT_EQ(activated.count(), 2);
}

TEST_F(TDocManagerTest, ProjectKeepsFileItemsInGroups)
{
  TProject& project = TProject::Instance();
  TDocument* a = manager.OpenDocument(Write("a.txt", "a"));
  TDocument* b = manager.OpenDocument(Write("b.txt", "b"));
  EXPECT_EQ(project.ActiveFileGroup(), nullptr);
  const QUuid itemA = project.InsertDoc(a); // creates the first group
  ASSERT_NE(project.ActiveFileGroup(), nullptr);
  const QUuid group = project.ActiveFileGroup()->key;
  // Position 0 puts b in front of a, which was inserted first.
  const QUuid itemB = project.InsertDoc(b, TFilePlacement{group, 0});
  EXPECT_EQ(project.ActiveFileGroup()->items, QList<QUuid>({itemB, itemA}));
  EXPECT_EQ(project.FileGroupKeyFromFileItemKey(itemA), group);
  // The result follows the order of the keys asked for, not the tab order, which is b before a.
  EXPECT_EQ(project.GetDocumentsFromFileItems({itemA, itemB}), QList<TDocument*>({a, b}));
  EXPECT_TRUE(project.IsDocumentReferencedAnywhere(a));

  project.CloseFileItemInAllFileGroups(a);
  EXPECT_FALSE(project.IsDocumentReferencedAnywhere(a));
  EXPECT_EQ(project.ActiveFileGroup()->items, QList<QUuid>({itemB}));
  // The item itself is gone, not just its key in the group's list.
  EXPECT_EQ(project.FileItemFromKey(itemA), nullptr);

  const QUuid second = project.CreateEmptyFileGroup("Mix");
  EXPECT_EQ(project.ActiveFileGroup()->key, group); // a new group does not take over
  EXPECT_TRUE(project.SetActiveFileGroup(second));
  // An unknown key is refused.
  EXPECT_FALSE(project.SetActiveFileGroup(QUuid::createUuid()));
  EXPECT_FALSE(project.InstantiateAnyDocOfType("Wave")); // no document has a view
}
