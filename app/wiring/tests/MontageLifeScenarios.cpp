// Montages made, saved, closed and opened again as a user does it: a new
// montage from the New page at the rate chosen there, saved and closed
// (closing with changes asks once), and opened again from the command line
// as a montage in a montage view; a montage made from an audio file and its
// regions through the Create Audio Montage from Audio File dialog; a
// montage saved as a template on the New page and a new montage made from
// that template.
#include "app/shell/TSonmiraApplication.h"
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageNewPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/montage/TMontageFromWave.h"
#include "gui/montage/TMontageTemplateDialog.h"
#include "gui/montage/TMontageView.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/document/TWave.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>

using namespace TRunningProgram;

namespace {

// Pending events run before the grab, so that the picture has the widget's present state. A
// picture that can't be saved is an EXPECT failure: the scenario is marked failed but goes on.
void KeepPicture(QWidget& widget, const QString& name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  SettleEvents();
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name)) << name.toStdString();
}

// Null both when no document is active and when the active one is of another kind, so the same
// call serves to wait for a montage to come up and for it to be gone.
TMontage* ActiveMontage()
{
  return qobject_cast<TMontage*>(TDocManager::Instance().ActiveDoc());
}

// The montage shown in a montage view that is the active view.
bool ShowsMontage(const TMontage* montage)
{
  // The null check comes first, because with no active montage a null argument would otherwise
  // equal ActiveMontage().
  return montage && ActiveMontage() == montage &&
         dynamic_cast<TMontageView*>(TDocManager::Instance().ActiveView()) != nullptr;
}

// Goes by the number stored with each entry, not by its shown text. Gives -1 when the rate isn't
// offered; callers must check that before setting the index, as -1 would clear the box's choice.
int IndexOfRate(QComboBox* box, int rate)
{
  for (int i = 0; i < box->count(); ++i)
    if (box->itemData(i).toInt() == rate)
      return i;
  return -1;
}

} // namespace

TEST(MontageLife, ANewMontageIsSavedClosedWithOneQuestionAndOpenedAgainAsAMontage)
{
  ShowMainWindowAt(QSize(1400, 900));
  MainWindow().OpenBackstagePage(kBackstageNew, kSubPageNone);
  SettleEvents();
  TSonmiraBackstageView* view = MainWindow().OwnBackstage().ExistingView();
  ASSERT_TRUE(view);
  TBackstageNewPage* page = view->NewPage();
  // The menu entry and the page it leads to have numbers of their own: the entry kMontageCustom
  // brings up the stack's page kMontageCreateBlank, which is checked below.
  ASSERT_TRUE(
      page->Navigator()->TriggerParentAndChild("AudioMontage", int(TBackstageNewPage::kMontageCustom)));
  SettleEvents();
  ASSERT_EQ(page->m_stack->currentIndex(), int(TBackstageNewPage::kMontageCreateBlank));
  EXPECT_FALSE(page->m_channelsMontage->isEnabled()) << "a montage is always stereo";
  // The rate picked here is looked for twice later, in the new montage and in the one read back
  // from the file.
  const int rate = IndexOfRate(page->m_sampleRateMontage, 48000);
  ASSERT_GE(rate, 0);
  page->m_sampleRateMontage->setCurrentIndex(rate);
  KeepPicture(MainWindow(), "wiring-backstage-new-montage.png");
  page->m_customMontage->click();
  ASSERT_TRUE(RunUntil([] { return ActiveMontage() != nullptr; })) << "the new montage is shown";
  // The backstage view is put away before the check that a montage view is the active view.
  view->_Hide();
  SettleEvents();
  TMontage* montage = ActiveMontage();
  EXPECT_TRUE(ShowsMontage(montage));
  EXPECT_EQ(montage->GetSampleRate(), 48000);
  EXPECT_EQ(montage->GetTrackCount(), 1);

  // Saved under a name, then changed and saved with Ctrl+S's command.
  const QString path = NewFolder("montage-life") + "/First.mon";
  TSaveMode saveAs(TSaveMode::kSaveAs);
  // The path is handed over directly, so the name isn't asked for. An ASSERT, since the plain save
  // and the opening further down both need this file.
  ASSERT_TRUE(montage->SaveWithName(TFileName(path), nullptr, saveAs, 0).IsOk());
  ASSERT_TRUE(QFileInfo::exists(path));
  // The notes are written straight into the properties, with no undo step, so the change has to be
  // marked by a call of its own before the save is tried.
  montage->Properties().notes = QStringLiteral("take one");
  montage->MarkChangedOutsideUndo();
  ASSERT_TRUE(Commands().TriggerAction("ActSave"));
  SettleEvents();
  EXPECT_FALSE(montage->HasUnsavedChanges()) << "Ctrl+S saves the montage under its name";

  // A change, then closing: one question, answered Don't Save; the file
  // keeps what was saved.
  montage->Properties().notes = QStringLiteral("not kept");
  montage->MarkChangedOutsideUndo();
  // Declared outside the block, because the handler fills it while the runner lives and it is
  // counted after the runner is gone.
  QStringList asked;
  {
    TScriptedModalRunner runner;
    runner.onDialog = [&asked](QDialog& dialog) {
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      // An ASSERT in the handler leaves just the handler, not the test; the failure is still
      // recorded.
      ASSERT_TRUE(box);
      asked << box->text();
      // Qt marks a button's shortcut letter with an ampersand in its text. It is taken out before
      // comparing, so "Do&n't Save" matches as well as "Don't Save".
      for (QAbstractButton* button : box->buttons())
        if (button->text().remove('&') == "Don't Save")
          button->click();
    };
    ASSERT_TRUE(Commands().TriggerAction("ActClose"));
    // The wait stays inside the runner's block, so a question that comes up from the event loop
    // still finds the handler.
    ASSERT_TRUE(RunUntil([] { return ActiveMontage() == nullptr; }));
  }
  EXPECT_EQ(asked.size(), 1) << "closing with changes asks once";

  // The path is put in the queue first; the call after it is posted by name and runs when RunUntil
  // lets the event loop go on.
  Application().AppendPendingCommandLine({path});
  QMetaObject::invokeMethod(&Application(), "_ProcessPendingCommandLine", Qt::QueuedConnection);
  // The active montage is null until the file is open, so that is tested before its name is asked
  // for.
  ASSERT_TRUE(RunUntil([&] { return ActiveMontage() && ActiveMontage()->GetFileName() == TFileName(path); }))
      << "the command line opens the montage file as a montage";
  TMontage* reopened = ActiveMontage();
  EXPECT_TRUE(ShowsMontage(reopened));
  EXPECT_EQ(reopened->GetSampleRate(), 48000);
  EXPECT_EQ(reopened->GetProperties().notes, QStringLiteral("take one"));
  EXPECT_FALSE(reopened->HasUnsavedChanges());
  // A montage left open would end the next scenario's wait for an active montage at once, if it
  // runs in the same process.
  CloseAllDocuments();
}

TEST(MontageLife, AnAudioFileAndItsRegionsBecomeAMontageThroughTheDialog)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString tone = NewFolder("montage-from-wave") + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(tone, 2, "-b 16 -e signed-integer", 1.0));
  TWave* wave = OpenFiles({tone});
  ASSERT_TRUE(wave);
  // The marker sequence takes over each marker through the unique_ptr. A region is two markers, a
  // start and an end, and here the start carries the name.
  auto mark = [wave](frame_t position, qint32 type, const QString& name) {
    wave->GetMarkerSequence()->AddMarker(nullptr, std::make_unique<TMarker>(name, QString(), position, type));
  };
  mark(1000, kMarkerRegionStart, QStringLiteral("Intro"));
  mark(5000, kMarkerRegionEnd, QString());
  mark(8000, kMarkerRegionStart, QStringLiteral("Hook"));
  mark(9000, kMarkerRegionEnd, QString());
  int dialogs = 0;
  {
    // Set up before the command is triggered, so that the dialog finds its handler when it opens.
    TScriptedModalRunner runner;
    runner.onDialog = [&dialogs](QDialog& dialog) {
      auto* fromWave = qobject_cast<TMontageFromWave*>(&dialog);
      ASSERT_TRUE(fromWave) << dialog.metaObject()->className();
      ++dialogs;
      // Both boxes are checked as the dialog itself set them; the handler changes nothing before
      // it clicks OK.
      EXPECT_TRUE(fromWave->m_regionSplit->isChecked()) << "a file with regions is cut at them";
      EXPECT_TRUE(fromWave->m_markers->isChecked());
      KeepPicture(*fromWave, "montage-from-audio-file-dialog.png");
      fromWave->m_buttonBox->button(QDialogButtonBox::Ok)->click();
    };
    ASSERT_TRUE(Commands().TriggerAction("ActCreateAudioMontageFromWave"));
    ASSERT_TRUE(RunUntil([] { return ActiveMontage() != nullptr; }));
  }
  EXPECT_EQ(dialogs, 1);
  TMontage* montage = ActiveMontage();
  EXPECT_TRUE(ShowsMontage(montage));
  // Two regions give two clips, and the audio outside them gives none. An ASSERT, because the
  // lines below reach for clips 0 and 1.
  ASSERT_EQ(montage->Clips().Count(), 2);
  // The end marker's frame is no longer part of the region, while a range names its last frame:
  // markers at 1000 and 5000 give 1000 to 4999, which is 4000 frames.
  EXPECT_EQ(montage->Clips().At(0)->GetSourceRange(), TFrameRange(1000, 4999));
  EXPECT_EQ(montage->Clips().At(1)->GetSourceRange(), TFrameRange(8000, 8999));
  EXPECT_EQ(montage->Clips().At(0)->GetName(), QStringLiteral("Intro"));
  EXPECT_TRUE(montage->HasUnsavedChanges());
  KeepPicture(MainWindow(), "wiring-montage-from-audio-file.png");
  // The montage goes first: the audio file is its clips' until then.
  delete montage;
  SettleEvents();
  CloseAllDocuments();
}

TEST(MontageLife, AMontageOutlivesTheAudioFileItWasMadeFromAndStillPlaysAndCloses)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString tone = NewFolder("montage-outlives-wave") + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(tone, 2, "-b 16 -e signed-integer", 1.0));
  TWave* wave = OpenFiles({tone});
  ASSERT_TRUE(wave);
  {
    TScriptedModalRunner runner;
    // The dialog is accepted as it comes up. This file has no regions, and one clip is expected
    // from it.
    runner.onDialog = [](QDialog& dialog) {
      auto* fromWave = qobject_cast<TMontageFromWave*>(&dialog);
      ASSERT_TRUE(fromWave) << dialog.metaObject()->className();
      fromWave->m_buttonBox->button(QDialogButtonBox::Ok)->click();
    };
    ASSERT_TRUE(Commands().TriggerAction("ActCreateAudioMontageFromWave"));
    ASSERT_TRUE(RunUntil([] { return ActiveMontage() != nullptr; }));
  }
  // A QPointer turns null when its montage is destroyed. The checks below rely on it: not null
  // after the audio document is deleted, null once the montage is closed.
  QPointer<TMontage> montage = ActiveMontage();
  ASSERT_EQ(montage->Clips().Count(), 1);
  // The audio document goes first, as closing every document may do it.
  delete wave;
  // Whatever the deletion posted to the event loop runs before the montage is looked at.
  SettleEvents();
  ASSERT_TRUE(montage);
  EXPECT_EQ(montage->Clips().At(0)->GetMediaReference().GetFileName(), TFileName(tone))
      << "the clip still names its file";
  montage->SetCursorPosition(0, true);
  // Counted before the play command, so that the wait below can tell this playback from earlier
  // ones.
  const int sessions = PlaybackSessions();
  ASSERT_TRUE(Commands().TriggerAction("ActPlayFrom"));
  ASSERT_TRUE(RunUntilPlayedThrough(*montage, sessions)) << "the montage plays and ends by itself";
  KeepPicture(MainWindow(), "wiring-montage-without-its-audio-file.png");
  ASSERT_TRUE(CloseActiveMontageWithoutSaving());
  // The montage object may go later than the close command returns, so its end is waited for.
  ASSERT_TRUE(RunUntil([&] { return montage.isNull(); }));
  CloseAllDocuments();
}

TEST(MontageLife, AMontageSavedAsATemplateStartsTheNextMontage)
{
  ShowMainWindowAt(QSize(1400, 900));
  TDocFactory* factory = TDocManager::Instance().FindFactory("AudioMontage");
  ASSERT_TRUE(factory);
  // The rate of 96000 is what the montage made from the template must show at the end.
  const TSamplePattern pattern(0x8105, 2, true, 96000);
  auto* source = static_cast<TMontage*>(
      factory->CreateEmpty(nullptr, const_cast<TSamplePattern*>(&pattern), false, false));
  ASSERT_TRUE(source);
  // A mono track at index 1, after the one the montage starts with. Its single channel makes it
  // recognisable in the montage made from the template.
  source->CreateTrack(1, 1, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
  ASSERT_TRUE(
      TProject::Instance().InsertDoc(source, TDocManager::kVisible, TFilePlacement::DefaultValid(), 1));
  // Nothing below names this montage as the template's origin, so it has to be the active one
  // before the page is opened.
  ASSERT_TRUE(RunUntil([&] { return ShowsMontage(source); }));

  MainWindow().OpenBackstagePage(kBackstageNew, kSubPageNone);
  SettleEvents();
  TSonmiraBackstageView* view = MainWindow().OwnBackstage().ExistingView();
  TBackstageNewPage* page = view->NewPage();
  ASSERT_TRUE(
      page->Navigator()->TriggerParentAndChild("AudioMontage", int(TBackstageNewPage::kMontageTemplates)));
  SettleEvents();
  ASSERT_EQ(page->m_stack->currentIndex(), int(TBackstageNewPage::kTemplatePage));
  // With an empty second argument an entry is found by its text; otherwise by the word stored
  // under Qt::UserRole and the text is ignored. Null when no entry fits.
  auto item = [page](const QString& text, const QString& special) -> QListWidgetItem* {
    for (int i = 0; i < page->m_templates->count(); ++i) {
      QListWidgetItem* entry = page->m_templates->item(i);
      if (special.isEmpty() ? entry->text() == text : entry->data(Qt::UserRole).toString() == special)
        return entry;
    }
    return nullptr;
  };
  QListWidgetItem* add = item(QString(), "add");
  ASSERT_TRUE(add) << "the list offers a new template";
  int dialogs = 0;
  {
    TScriptedModalRunner runner;
    runner.onDialog = [&dialogs](QDialog& dialog) {
      auto* templateDialog = qobject_cast<TMontageTemplateDialog*>(&dialog);
      ASSERT_TRUE(templateDialog) << dialog.metaObject()->className();
      ++dialogs;
      templateDialog->m_name->setText(QStringLiteral("Two Tracks"));
      KeepPicture(*templateDialog, "montage-template-dialog.png");
      templateDialog->m_buttonBox->button(QDialogButtonBox::Ok)->click();
    };
    // For the "add" entry this call runs the dialog before it returns, as the count is checked
    // right after it. For a template's entry, further down, the same call makes a montage.
    page->_NewFromCurrentTemplate(add);
  }
  EXPECT_EQ(dialogs, 1);
  // Looked up anew, since the list has changed since the first search.
  QListWidgetItem* made = item(QStringLiteral("Two Tracks"), QString());
  ASSERT_TRUE(made) << "the template is listed";
  KeepPicture(MainWindow(), "wiring-backstage-new-montage-templates.png");

  page->_NewFromCurrentTemplate(made);
  // The source montage is still open and was active, so waiting for just any active montage would
  // end at once with the wrong one.
  ASSERT_TRUE(RunUntil([&] { return ActiveMontage() && ActiveMontage() != source; }));
  TMontage* fromTemplate = ActiveMontage();
  EXPECT_TRUE(ShowsMontage(fromTemplate));
  EXPECT_EQ(fromTemplate->GetSampleRate(), 96000);
  ASSERT_EQ(fromTemplate->GetTrackCount(), 2);
  EXPECT_EQ(fromTemplate->GetTrack(1)->GetChannelCount(), 1);
  // With no user file name, the new montage isn't tied to the template's file.
  EXPECT_FALSE(fromTemplate->HasUserFileName()) << "a montage made from a template is new";
  CloseAllDocuments();
}
