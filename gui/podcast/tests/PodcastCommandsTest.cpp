// The podcast editor's commands on its list: what each one does to the
// items and the current row, when it refuses, the clipboard shared by all
// podcasts, and that every change, command or typed, is one step of the
// document's undo history.
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/commands/PodcastCommandTables.h"
#include "gui/podcast/TEpisodeCommands.h"
#include "gui/podcast/TEpisodeModel.h"
#include "gui/podcast/TPodcastView.h"
#include "model/podcast/TPodcastDoc.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A feed and as many episodes, titled "E1" (the oldest, at the bottom) up.
std::unique_ptr<TPodcastDoc> MakePodcast(int episodes)
{
  // Each episode is inserted directly below the feed, so with three of them E3 is row 1 and E1 is
  // row 3. The expected rows in the tests below rest on this.
  auto podcast = std::make_unique<TPodcastDoc>(nullptr);
  InsertPodcastItem(podcast->items, -1);
  podcast->Feed().title = "Feed";
  for (int i = 1; i <= episodes; ++i) {
    InsertPodcastItem(podcast->items, 0);
    podcast->Item(1).title = "E" + QByteArray::number(i);
  }
  // Makes this state the saved one, so that the document counts as unchanged until a test edits
  // it.
  podcast->TakeSnapshot();
  return podcast;
}

QList<QByteArray> Titles(const TPodcast& podcast)
{
  QList<QByteArray> titles;
  for (const auto& item : podcast.items)
    titles << item->title;
  return titles;
}

// Holds one podcast and the view on it. The view keeps a reference to the document, so it must go
// first: Open and TearDown reset it before the podcast, and the member order gives the same result
// on destruction. The commands object belongs to the view, and its pointer is valid only until the
// next Open.
class PodcastCommandsTest : public ::testing::Test
{
protected:
  // May be called repeatedly in one test; each call starts with a new document and an empty undo
  // history, but keeps the clipboard.
  void Open(int episodes)
  {
    view.reset();
    podcast = MakePodcast(episodes);
    view = std::make_unique<TPodcastView>(nullptr, podcast.get());
    commands = view->findChild<TEpisodeCommands*>();
    ASSERT_TRUE(commands);
  }
  void TearDown() override
  {
    view.reset();
    podcast.reset();
    // The clipboard is shared by all podcasts and outlives the view, so an item left in it would
    // reach the next test.
    TEpisodeCommands::ClearClipboard();
  }
  void Select(int row)
  {
    // Changes the current row as a click would, which also makes the view show that item's pages.
    view->m_episodeList->setCurrentIndex(view->EpisodeModel().index(row, TEpisodeModel::kTitleColumn));
  }
  // The command's slot, called as the window calls it to run.
  void Run(const char* slot)
  {
    // Looked up by name at run time, so a renamed slot or a different signature fails here and not
    // in the compiler. The call is direct, and the command has finished when it returns.
    ASSERT_TRUE(QMetaObject::invokeMethod(commands, slot, Q_ARG(const TActionRegistry*, nullptr))) << slot;
  }
  // Both go straight to the document's history. They do not first write edits still waiting in the
  // form, as the view's own _ActUndo does.
  bool Undo() { return podcast->History().UndoOperation(); }
  bool Redo() { return podcast->History().RedoOperation(); }

  std::unique_ptr<TPodcastDoc> podcast;
  std::unique_ptr<TPodcastView> view;
  TEpisodeCommands* commands = nullptr;
};

// Asks for each key the object that is to serve it, then whether that object really has the slot,
// so a table entry without an implementation is caught. The undo and redo keys are checked by name
// in addition.
TEST_F(PodcastCommandsTest, TheViewServesEveryCommandOfItsTable)
{
  Open(1);
  for (const QByteArray& key : PodcastViewCommandKeys())
    EXPECT_TRUE(TActionRegistry::HasSlot(view->CommandReceiver(key), key)) << key.constData();
  for (const QByteArray& key : {QByteArray("ActUndo"), QByteArray("ActRedo"), QByteArray("ActRedo2")})
    EXPECT_TRUE(TActionRegistry::HasSlot(view->CommandReceiver(key), key)) << key.constData();
}

TEST_F(PodcastCommandsTest, EachListCommandChangesTheListAsOneUndoStep)
{
  // The selected row, the list expected afterwards and the row then current. A new episode goes to
  // the top, row 1, although row 2 was selected. A moved episode stays current in its new place:
  // "up" takes E2 from row 2 to row 1. Cutting the last row, 3, leaves the row above it, 2,
  // current.
  const struct
  {
    const char* name;
    const char* slot;
    int row;
    QList<QByteArray> titles;
    int currentRow;
  } cases[] = {
      {"new", "_ActNewEpisode", 2, {"Feed", "Untitled", "E3", "E2", "E1"}, 1},
      {"duplicate", "_ActDuplicateEpisode", 2, {"Feed", "E3", "E2", "E2", "E1"}, 2},
      {"up", "_ActMoveEpisodeUp", 2, {"Feed", "E2", "E3", "E1"}, 1},
      {"down", "_ActMoveEpisodeDown", 2, {"Feed", "E3", "E1", "E2"}, 3},
      {"cut", "_ActCutPodcast", 3, {"Feed", "E3", "E2"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(3);
    Select(c.row);
    const QList<QByteArray> before = Titles(*podcast);
    Run(c.slot);
    EXPECT_EQ(Titles(*podcast), c.titles);
    EXPECT_EQ(view->CurrentRow(), c.currentRow);
    EXPECT_TRUE(podcast->GetChangedStatus());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Titles(*podcast), before) << "one undo takes the whole command back";
    // The status follows from comparing the data with the snapshot, so undoing to the saved state
    // clears it.
    EXPECT_FALSE(podcast->GetChangedStatus()) << "back at the saved state";
    EXPECT_EQ(view->EpisodeModel().rowCount(), before.size()) << "the list follows the undo";
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Titles(*podcast), c.titles);
    // The first undo takes back the command just redone; the second must find nothing left, which
    // it would not if the command had recorded two steps.
    EXPECT_FALSE(Undo() && Undo()) << "the command was one step";
  }
}

TEST_F(PodcastCommandsTest, CommandsRefuseRowsTheyDoNotApplyTo)
{
  // Selections at the edge of what each command accepts. The clipboard is not cleared between
  // cases, so the paste at the end also depends on the refused cut having put nothing there.
  const struct
  {
    const char* name;
    const char* slot;
    int episodes;
    int row;
  } cases[] = {
      {"delete the only episode", "_ActDeleteEpisode", 1, 1},
      {"cut the only episode", "_ActCutPodcast", 1, 1},
      {"delete the feed", "_ActDeleteEpisode", 3, 0},
      {"move the top episode up", "_ActMoveEpisodeUp", 3, 1},
      {"move the feed up", "_ActMoveEpisodeUp", 3, 0},
      {"move the bottom episode down", "_ActMoveEpisodeDown", 3, 3},
      {"move the feed down", "_ActMoveEpisodeDown", 3, 0},
      {"duplicate the feed", "_ActDuplicateEpisode", 3, 0},
      {"paste with nothing copied", "_ActPastePodcast", 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.episodes);
    Select(c.row);
    const QList<QByteArray> before = Titles(*podcast);
    // In place before the command runs, so that a question would be recorded instead of opening a
    // real box.
    TScopedScriptedMessages messages;
    Run(c.slot);
    EXPECT_EQ(Titles(*podcast), before);
    EXPECT_TRUE(messages->Shown().isEmpty()) << "a refused command asks nothing";
    // A refusal must not leave an empty step that the user would have to undo.
    EXPECT_FALSE(podcast->History().CanUndo());
  }
}

TEST_F(PodcastCommandsTest, DeleteAsksAndCancelKeepsTheEpisode)
{
  Open(2);
  Select(2);
  {
    // The block ends this script before the next one starts.
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kOkCancel, "Are you sure you want to delete the selected episode?",
                     kMessageCancel);
    commands->_ActDeleteEpisode(nullptr);
    // Shows that the question really was asked; the unchanged titles alone would also fit a
    // command that did nothing.
    EXPECT_EQ(messages->PendingSteps(), 0);
  }
  EXPECT_EQ(Titles(*podcast), (QList<QByteArray>{"Feed", "E2", "E1"}));
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kOkCancel, "delete the selected episode", kMessageOk);
  commands->_ActDeleteEpisode(nullptr);
  EXPECT_EQ(Titles(*podcast), (QList<QByteArray>{"Feed", "E2"}));
  // Row 2 was the last of rows 0 to 2; only 0 and 1 remain, so the selection moves to 1.
  EXPECT_EQ(view->CurrentRow(), 1) << "the last row when the deleted one was last";
}

TEST_F(PodcastCommandsTest, PasteReplacesAnItemOfTheSameKindInAnotherPodcast)
{
  Open(2);
  Select(1);
  commands->_ActCopyPodcast(nullptr);
  Select(0);
  // The second copy replaces the first, so the clipboard now holds the feed and the episode
  // selected next is no target for it.
  commands->_ActCopyPodcast(nullptr);
  EXPECT_TRUE(TEpisodeCommands::ClipboardHoldsFeed());
  Select(1);
  commands->_ActPastePodcast(nullptr);
  EXPECT_EQ(podcast->Item(1).title, "E2") << "a feed is not pasted over an episode";

  Select(2);
  commands->_ActCutPodcast(nullptr);
  ASSERT_EQ(Titles(*podcast), (QList<QByteArray>{"Feed", "E2"}));
  // This podcast has an E1 in row 2 as well, so the title cannot show whether the paste took
  // place; the guid, kept from before it, can. An unchanged count of three rows shows that the
  // item was replaced, not inserted.
  auto other = MakePodcast(2);
  TPodcastView otherView(nullptr, other.get());
  auto* otherCommands = otherView.findChild<TEpisodeCommands*>();
  otherView.m_episodeList->setCurrentIndex(otherView.EpisodeModel().index(2, TEpisodeModel::kTitleColumn));
  const QByteArray guid = other->Item(2).guid;
  otherCommands->_ActPastePodcast(nullptr);
  EXPECT_EQ(Titles(*other), (QList<QByteArray>{"Feed", "E2", "E1"})) << "the cut item is inserted nowhere";
  EXPECT_EQ(other->Item(2).title, "E1") << "E1 was cut from the first podcast";
  EXPECT_NE(other->Item(2).guid, guid);
  EXPECT_NE(other->Item(2).guid, podcast->Item(1).guid) << "a pasted episode is an episode of its own";
  EXPECT_EQ(otherView.m_title->text(), "E1") << "the pasted item is shown again";
  ASSERT_TRUE(other->History().UndoOperation());
  EXPECT_EQ(other->Item(2).guid, guid) << "undo brings the item back with its identity";
}

TEST_F(PodcastCommandsTest, TypingIsOneUndoStepAndUndoFirstWritesWhatIsStillPending)
{
  Open(2);
  Select(1);
  view->m_title->setFocus();
  // With everything selected, the first key replaces "E2".
  view->m_title->selectAll();
  QTest::keyClicks(view->m_title, "New");
  // This pass of the event loop writes "New" into the document. No pass follows the second burst,
  // so " title" is still only in the form when undo is called.
  QApplication::processEvents();
  QTest::keyClicks(view->m_title, " title");
  // The second burst waits for its write: undo writes it first, so the whole
  // typing goes back in one step rather than leaving the part not yet written.
  view->_ActUndo(nullptr);
  // Undo went from "New title" past "New" to "E2": the two writes were joined into one step, which
  // leaves nothing more to undo.
  EXPECT_EQ(podcast->Item(1).title, "E2");
  EXPECT_EQ(view->m_title->text(), "E2") << "the form shows the state undone to";
  EXPECT_FALSE(podcast->History().CanUndo());
  EXPECT_FALSE(podcast->GetChangedStatus());
  view->_ActRedo(nullptr);
  EXPECT_EQ(podcast->Item(1).title, "New title");
  EXPECT_TRUE(podcast->GetChangedStatus());

  // Another field of another page is a step of its own.
  view->m_tabs->setCurrentIndex(TPodcastView::kExtraPage);
  view->m_authorEmail->setText("host@example.org");
  // Writes the address to the document, so that the history can be asked directly for the undo.
  QApplication::processEvents();
  ASSERT_TRUE(Undo());
  // Only the address is taken back; the redone title stays.
  EXPECT_EQ(podcast->Item(1).title, "New title");
  EXPECT_TRUE(podcast->Item(1).episodeData->author.isEmpty());
}

TEST_F(PodcastCommandsTest, SwitchingAnEpisodeOffIsUndoable)
{
  Open(2);
  // Goes through the model, as a click on the check box does, and not through a command slot.
  ASSERT_TRUE(view->EpisodeModel().setData(view->EpisodeModel().index(1, TEpisodeModel::kEnabledColumn),
                                           Qt::Unchecked, Qt::CheckStateRole));
  QApplication::processEvents();
  EXPECT_FALSE(podcast->Item(1).IsEnabled());
  ASSERT_TRUE(Undo());
  EXPECT_TRUE(podcast->Item(1).IsEnabled());
  // Read from the model again, to see that the list's check box follows the undone document.
  EXPECT_EQ(view->EpisodeModel().index(1, TEpisodeModel::kEnabledColumn).data(Qt::CheckStateRole).toInt(),
            Qt::Checked);
}

} // namespace
