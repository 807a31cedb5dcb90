/*
 * Tests the backstage's preferences page, which embeds one settings dialog at a time through an
 * adapter. Show opens a sub-page and then delivers the pending deletions, and Shown returns the
 * embedded dialog if it has the expected type. Choosing another entry or hiding the view removes
 * the dialog and keeps the audio file edits made in it. Dialogs are deleted late, so tests watch
 * them through QPointer and call Flush before they expect them to be gone.
 */
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageOptionsPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/backstage/tests/BackstageFixture.h"
#include "gui/filebrowser/TFileBrowser.h"
#include "gui/preferences/TDialogAdapter.h"
#include "gui/preferences/TMainPreferencesDialog.h"
#include "gui/variables/TVariablesAndSnippetsDialog.h"
#include "gui/wavepreferences/TFolderPreferencesDialog.h"
#include "gui/wavepreferences/TWavePreferencesDialog.h"
#include "gui/waveview/WaveViewPreferences.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class PreferencesPage : public BackstageFixture
{
protected:
  PreferencesPage()
  {
    m_window.resize(1100, 800);
    m_window.show();
    // The audio file preferences are global and the tests edit them, so the fixture keeps a copy
    // to put back.
    m_savedEditor = WaveEditorPreferences();
  }
  ~PreferencesPage() override
  {
    // Hiding comes first because it can store edits of an open dialog. Restoring the preferences
    // earlier would let those edits overwrite the saved values.
    m_view._Hide();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WaveEditorPreferences() = m_savedEditor;
    TFileBrowser::DestroyInstance();
  }
  TBackstageOptionsPage* Show(int subPage)
  {
    m_view.OpenPage(kBackstagePreferences, subPage);
    Flush();
    return Page();
  }
  TBackstageOptionsPage* Page() const
  {
    return static_cast<TBackstageOptionsPage*>(m_view.Page(kBackstagePreferences));
  }
  // No event loop runs between the steps of a test, so objects given to deleteLater would live on.
  // This delivers just those deletions at once.
  static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  // Null means either that nothing is embedded or that the dialog is of another type, so a true
  // result also confirms the type. The pointer is good only until the entry changes or the view
  // hides.
  template <typename T> T* Shown() const
  {
    TDialogAdapter* adapter = Page()->Adapter();
    return adapter ? qobject_cast<T*>(adapter->Dialog()) : nullptr;
  }

  QWidget m_window;
  TSonmiraBackstageView m_view{&m_window, nullptr, nullptr};
  TWaveEditorPreferences m_savedEditor;
};

} // namespace

TEST_F(PreferencesPage, TheNavigatorListsTheSettingsGroupsAndTheDocumentKinds)
{
  TBackstageOptionsPage* page = Page();
  QStringList texts;
  // Buttons without a default action have no entry behind them and are left out of the list.
  for (QToolButton* button : page->Navigator()->findChildren<QToolButton*>())
    if (button->defaultAction())
      texts << button->defaultAction()->text();
  EXPECT_EQ(texts, QStringList({"Global", "QBX Audio Connections", "Shortcuts", "Plug-ins", "Remote Devices",
                                "Folders", "Variables and Text Snippets", "Audio Files", "Audio Montages"}));
  for (int subPage : {kSubPageGeneralPreferences, kSubPageAudioConnections, kSubPageShortcuts,
                      kSubPagePlugIns, kSubPageRemoteDevices, kSubPageFolders, kSubPageVariables,
                      kSubPageWavePreferences, kSubPageMontagePreferences})
    EXPECT_NE(page->EntryAction(subPage), nullptr) << subPage;
}

TEST_F(PreferencesPage, OneDialogAtATimeMadeAnewOnEveryShowing)
{
  // The first showing embeds the global preferences.
  TBackstageOptionsPage* page = Show(kSubPageNone);
  QPointer<TMainPreferencesDialog> global = Shown<TMainPreferencesDialog>();
  ASSERT_TRUE(global);
  EXPECT_TRUE(global->isVisible());

  // Another entry replaces it; the first is gone.
  page->EntryAction(kSubPageWavePreferences)->trigger();
  // Triggering the action bypasses Show, so the replaced dialog has to be flushed out here.
  Flush();
  QPointer<TWavePreferencesDialog> wave = Shown<TWavePreferencesDialog>();
  ASSERT_TRUE(wave);
  EXPECT_TRUE(wave->IsEmbedded());
  // The button box itself must be hidden; isHidden would stay false if merely a parent were
  // invisible.
  EXPECT_TRUE(wave->m_buttonBox->isHidden());
  EXPECT_FALSE(global) << "the replaced dialog is deleted";
  EXPECT_EQ(page->Container()->findChildren<TDialogAdapter*>().size(), 1);
  // Runs the event loop for a moment so that the window is painted before it is grabbed. The
  // folder is made next, as save does not create one.
  QTest::qWait(50);
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(
      m_window.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/backstage-preferences-audio-files.png"));

  // Shown again, the page makes a fresh dialog of the entry it was left on.
  m_view._Hide();
  Flush();
  EXPECT_FALSE(wave);
  // No sub-page is asked for, so the page returns to the audio files entry it was left on, with a
  // new dialog.
  page = Show(kSubPageNone);
  ASSERT_TRUE(Shown<TWavePreferencesDialog>());

  // A request for a sub-page switches to it; an unknown one changes nothing.
  page = Show(kSubPageGeneralPreferences);
  EXPECT_TRUE(Shown<TMainPreferencesDialog>());
  // 18 belongs to no entry, so the global preferences must stay embedded.
  page->ActivateSubPage(18, 0);
  Flush();
  EXPECT_TRUE(Shown<TMainPreferencesDialog>());
}

TEST_F(PreferencesPage, EntriesStillToComeSayWhichAndTheVariablesCommandFindsOne)
{
  TBackstageOptionsPage* page = Show(kSubPageVariables);
  ASSERT_NE(page->Adapter(), nullptr);
  EXPECT_TRUE(Shown<TVariablesAndSnippetsDialog>());
  EXPECT_TRUE(page->NotYetText().isEmpty());
  EXPECT_TRUE(page->EntryAction(kSubPageVariables)->isChecked());
  page = Show(kSubPageFolders);
  EXPECT_TRUE(Shown<TFolderPreferencesDialog>());
  EXPECT_TRUE(page->NotYetText().isEmpty());
  // The montage colours come from the main window, which this page has not.
  page = Show(kSubPageMontagePreferences);
  EXPECT_EQ(page->NotYetText(), "The page \"Audio Montages\" is not available yet.");
  // Moving on to an entry with a dialog must clear the text left by the one before.
  page = Show(kSubPageGeneralPreferences);
  EXPECT_TRUE(page->NotYetText().isEmpty());
}

// The audio files preferences have no buttons on the page: leaving the
// entry keeps what was edited there.
TEST_F(PreferencesPage, LeavingTheAudioFilesEntryKeepsItsEdits)
{
  // Starting from false makes the box unchecked, so one click asks for true. The stored value must
  // stay false until the entry is left.
  WaveEditorPreferences().displayFileExtensions = false;
  TBackstageOptionsPage* page = Show(kSubPageWavePreferences);
  TWavePreferencesDialog* wave = Shown<TWavePreferencesDialog>();
  ASSERT_TRUE(wave);
  EXPECT_FALSE(wave->m_displayFileExtensions->isChecked());
  wave->m_displayFileExtensions->click();
  EXPECT_FALSE(WaveEditorPreferences().displayFileExtensions) << "kept when the entry is left";
  page->EntryAction(kSubPageGeneralPreferences)->trigger();
  Flush();
  EXPECT_TRUE(WaveEditorPreferences().displayFileExtensions);

  // The same when the backstage closes on the entry.
  page = Show(kSubPageWavePreferences);
  // The preference is true by now, so this click turns it off, and hiding the view has to store
  // false.
  Shown<TWavePreferencesDialog>()->m_displayFileExtensions->click();
  m_view._Hide();
  Flush();
  EXPECT_FALSE(WaveEditorPreferences().displayFileExtensions);
}

// OK in the embedded global preferences ends the visit: the dialog whose
// button was pressed goes only once its click is over.
TEST_F(PreferencesPage, OkInTheGlobalPreferencesClosesTheBackstage)
{
  Show(kSubPageGeneralPreferences);
  QPointer<TMainPreferencesDialog> global = Shown<TMainPreferencesDialog>();
  ASSERT_TRUE(global);
  global->Form().m_ok->click();
  // The view hides during the click itself, while the dialog is deleted only by the flush that
  // follows. Deleting it earlier would destroy the button in the middle of its own click.
  EXPECT_FALSE(m_view.isVisible());
  Flush();
  EXPECT_FALSE(global);
  EXPECT_EQ(Page()->Adapter(), nullptr);
}
