// The podcast editor's episode commands in the running program: a podcast
// made from the New File menu, episodes added, moved, duplicated and
// deleted with the ribbon's Edit section, each step taken back with Ctrl+Z
// and forth again with Ctrl+Y in the list; an episode copied into a clone
// of the podcast with Ctrl+V; its Global Options opens the options dialog;
// the section is there for a podcast only.
#include "app/wiring/tests/PodcastScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/podcast/TPodcastView.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/podcast/TPodcastDoc.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTableView>

using namespace TRunningProgram;

namespace {

// Item 0 is the feed, so its title leads the list and the episodes follow from index 1 in the
// order of the rows.
QList<QByteArray> Titles(const TPodcast& podcast)
{
  QList<QByteArray> titles;
  for (const auto& item : podcast.items)
    titles << item->title;
  return titles;
}

// The assertions end only this helper. A missing or disabled button is reported, but the calling
// test goes on without the click, and its later list comparisons then fail as well.
void ClickCommand(const char* key)
{
  QAbstractButton* button = RibbonButton(key, EButtonPlace::kOnScreenOrFolded);
  ASSERT_TRUE(button);
  ASSERT_TRUE(button->isEnabled()) << key;
  button->click();
  SettleEvents();
}

// Selecting all first makes the typed title replace the old one, "Untitled" for a new episode,
// where it would otherwise be added to it.
void TypeTitle(TPodcastView& view, const QString& title)
{
  ASSERT_TRUE(FocusForTyping(*view.m_title));
  TypeIntoFocus(QKeySequence::SelectAll);
  TypeIntoFocus(title);
}

// Ctrl+Z or Ctrl+Y typed in the episode list.
void PressInList(TPodcastView& view, QKeySequence keys)
{
  ASSERT_TRUE(FocusForTyping(*view.m_episodeList));
  TypeIntoFocus(keys);
  SettleEvents();
}

// isHidden() is true only for a section hidden itself, so one that sits on a ribbon tab not in
// front still counts as shown. With no such section at all the answer is false.
bool EditPodcastSectionShown()
{
  for (TRibbonSection* section : MainWindow().findChildren<TRibbonSection*>())
    if (section->objectName() == "EditPodcast")
      return !section->isHidden();
  return false;
}

} // namespace

TEST(PodcastCommands, EpisodesAreAddedMovedAndDeletedFromTheRibbonAndEachStepIsUndone)
{
  QAction* newPodcast = nullptr;
  for (QAction* entry : MainWindow().NewFileMenu()->actions())
    if (entry->text() == "Podcast")
      newPodcast = entry;
  ASSERT_TRUE(newPodcast) << "File > New has no podcast";
  newPodcast->trigger();
  ASSERT_TRUE(RunUntil([] { return ActivePodcastView() && ActivePodcastView()->isVisible(); }));
  TPodcastView* view = ActivePodcastView();
  ASSERT_EQ(view->Podcast().ItemCount(), 2) << "a new podcast has its feed and one episode";
  // The episode commands are clicked as real ribbon buttons, so their tab has to be in front
  // first.
  ShowRibbonTab("Edit");

  ClickRow(*view, 1);
  TypeTitle(*view, QStringLiteral("First"));
  ClickCommand("ActNewEpisode");
  ASSERT_EQ(view->CurrentRow(), 1) << "the new episode goes on top";
  TypeTitle(*view, QStringLiteral("Second"));
  ClickCommand("ActNewEpisode");
  TypeTitle(*view, QStringLiteral("Third"));
  ClickRow(*view, 1);
  // Each new episode went in at row 1 and pushed the others down, which is why the last one typed
  // stands first. The leading "Untitled" is the feed.
  ASSERT_EQ(Titles(view->Podcast()), (QList<QByteArray>{"Untitled", "Third", "Second", "First"}));
  EXPECT_FALSE(Command("ActMoveEpisodeUp")->isEnabled()) << "the top episode cannot go up";
  EXPECT_TRUE(Command("ActDeleteEpisode")->isEnabled());

  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(
      MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/podcast-three-episodes-ribbon.png"));

  ClickCommand("ActMoveEpisodeDown");
  EXPECT_EQ(Titles(view->Podcast()), (QList<QByteArray>{"Untitled", "Second", "Third", "First"}));
  EXPECT_EQ(view->CurrentRow(), 2) << "the row follows the episode";
  EXPECT_TRUE(Command("ActMoveEpisodeUp")->isEnabled());
  // The copy is made of the current row, 2, where "Third" has just moved. It lands beside its
  // original and pushes "First" down to row 4.
  ClickCommand("ActDuplicateEpisode");
  EXPECT_EQ(Titles(view->Podcast()), (QList<QByteArray>{"Untitled", "Second", "Third", "Third", "First"}));
  {
    TScriptedModalRunner runner;
    QStringList asked;
    runner.onDialog = [&](QDialog& dialog) {
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_TRUE(box) << "a question, not " << dialog.metaObject()->className();
      asked << box->text();
      box->accept();
    };
    // Row 4 is "First", the last row. Once it is gone the selection has to fall back to row 3, the
    // new last one.
    ClickRow(*view, 4);
    ClickCommand("ActDeleteEpisode");
    EXPECT_EQ(asked, QStringList{"Are you sure you want to delete the selected episode?"});
  }
  EXPECT_EQ(Titles(view->Podcast()), (QList<QByteArray>{"Untitled", "Second", "Third", "Third"}));
  EXPECT_EQ(view->CurrentRow(), 3);

  PressInList(*view, QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(Titles(view->Podcast()), (QList<QByteArray>{"Untitled", "Second", "Third", "Third", "First"}))
      << "Ctrl+Z brings the deleted episode back";
  // Two steps back from here: the first removes the duplicate, the second puts "Third" above
  // "Second" again.
  PressInList(*view, QKeySequence(Qt::CTRL | Qt::Key_Z));
  PressInList(*view, QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(Titles(view->Podcast()), (QList<QByteArray>{"Untitled", "Third", "Second", "First"}))
      << "the duplicate and the move are undone";
  // The next step down is the typing of "Third". Its five letters go together, and the episode
  // itself stays, with its first title "Untitled".
  PressInList(*view, QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(Titles(view->Podcast()), (QList<QByteArray>{"Untitled", "Untitled", "Second", "First"}))
      << "the typed title is one step of its own";
  PressInList(*view, QKeySequence(Qt::CTRL | Qt::Key_Y));
  EXPECT_EQ(Titles(view->Podcast()), (QList<QByteArray>{"Untitled", "Third", "Second", "First"}));
  // Undo and redo change the podcast behind the form, so the title field must be refilled from the
  // current row.
  EXPECT_EQ(view->m_title->text(), view->Podcast().Item(view->CurrentRow()).title) << "the form follows";
  EXPECT_TRUE(EditPodcastSectionShown());
  {
    TScriptedModalRunner runner;
    QString shown;
    runner.onDialog = [&](QDialog& dialog) { shown = dialog.metaObject()->className(); };
    ClickCommand("ActPodcastOptions");
    EXPECT_EQ(shown, "TPodcastOptionsDialog") << "Global Options opens the options of all podcasts";
  }

  // Copy an episode, clone the podcast, and paste the copy over another
  // episode of the clone with Ctrl+V in its list.
  ClickRow(*view, 1);
  // The copy is taken while the first podcast is still active. Cloning then brings another view to
  // the front, and the paste goes there.
  ClickCommand("ActCopyPodcast");
  ClickCommand("ActClonePodcast");
  // The old view stays active until the clone opens, so waiting for just any podcast view would
  // end at once with the wrong one.
  ASSERT_TRUE(RunUntil([&] { return ActivePodcastView() && ActivePodcastView() != view; }));
  TPodcastView* clone = ActivePodcastView();
  ASSERT_TRUE(RunUntil([&] { return clone->isVisible(); }));
  EXPECT_EQ(Titles(clone->Podcast()), Titles(view->Podcast()));
  EXPECT_NE(clone->Podcast().Item(1).guid, view->Podcast().Item(1).guid) << "the clone is another podcast";
  // Row 3 of the clone is "First". The paste writes over that episode and adds none, so the list
  // keeps four entries and now has "Third" twice.
  ClickRow(*clone, 3);
  PressInList(*clone, QKeySequence(Qt::CTRL | Qt::Key_V));
  EXPECT_EQ(Titles(clone->Podcast()), (QList<QByteArray>{"Untitled", "Third", "Second", "Third"}));
  EXPECT_EQ(clone->m_title->text(), "Third") << "the pasted episode is shown";
  // The podcast copied from must not change when its clone is edited.
  EXPECT_EQ(Titles(view->Podcast()), (QList<QByteArray>{"Untitled", "Third", "Second", "First"}));

  const QString audio = NewFolder("podcast-commands") + "/Other.wav";
  ASSERT_TRUE(MakeToneFile(audio, 1, QStringLiteral("-b 16 -e signed-integer"), 0.2));
  ASSERT_TRUE(OpenFiles({audio}));
  // Both podcasts are still open here; the section has to go by the document in front, not by what
  // is open.
  EXPECT_FALSE(EditPodcastSectionShown()) << "an audio file has no podcast section";
  CloseAllDocuments();
}
