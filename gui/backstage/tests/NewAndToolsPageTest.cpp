/*
 * Tests the backstage's New and Tools pages: which entries they offer, what choosing one does, and
 * which signals leave the view. NewPageTest runs the view without a main window and uses a factory
 * that records template requests instead of making documents. CoveredWindowTest passes in a small
 * main window whose registry holds one command and whose active audio file the test sets.
 * Preferences, the kept audio properties, the wave factory and the active view are shared by the
 * whole process, so a test that changes one puts it back.
 */
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TTemplateHelper.h"
#include "framework/appkit/tests/TFakeInteraction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/appkit/TView.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/IBackstageMainWindow.h"
#include "gui/backstage/TBackstageNewPage.h"
#include "gui/backstage/TBackstageToolsPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/backstage/tests/BackstageFixture.h"
#include "gui/preferences/GeneralPreferences.h"
#include "model/audio/TSamplePattern.h"
#include "model/document/TWave.h"
#include "model/document/TWaveTemplate.h"
#include "model/document/WaveDialogRequests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

namespace {

// Remembers the templates it is asked to make documents from.
class TTemplateRecordingFactory : public TRecordingFactory
{
public:
  // The extension set here is the one the template files get, as in the "outside.aft" path checked
  // further down.
  TTemplateRecordingFactory() : TRecordingFactory("Wave", kDocTypeWave, "w", false)
  {
    SetTemplateExtension("aft");
  }
  // Notes the title with the mode appended, so "CD master" in mode 2 becomes "CD master2". The
  // null result stands for a document that was not made, which is why the view stays open in the
  // template test.
  TDocument* CreateFromIndirectTemplateFile(const TFileName& file, int mode, bool) override
  {
    templates.append(file.GetTitleQ(false) + QString::number(mode));
    return nullptr;
  }
  QStringList templates;
};

class NewPageTest : public BackstageFixture
{
protected:
  NewPageTest() { m_window.resize(1000, 700), m_window.show(); }

  TBackstageNewPage* Page() const { return m_view.NewPage(); }

  TTemplateRecordingFactory m_waves;
  // Declared before the view, which takes its address: members are built in this order and
  // destroyed in reverse, so the window outlives the view.
  QWidget m_window;
  TSonmiraBackstageView m_view{&m_window, nullptr, nullptr};
};

} // namespace

TEST_F(NewPageTest, OpensOnTheCustomAudioFileWithTheKeptProperties)
{
  // This is a reference to the pattern the page keeps between visits, so writing to it changes
  // shared state. The copy in before puts it back at the end.
  TSamplePattern& kept = TBackstageNewPage::CustomPattern();
  const TSamplePattern before = kept;
  kept = TSamplePattern(0, 1, true, 48000);
  kept.Format().SetFromBits(24, 1);
  // The pattern has to be set before this call, because the combo boxes are expected to show it as
  // soon as the page is open.
  m_view.OpenPage(kBackstageNew, 0);
  EXPECT_EQ(Page()->Navigator()->ActiveFolderId(), "Wave");
  EXPECT_EQ(Page()->m_stack->currentIndex(), int(TBackstageNewPage::kWaveCreateBlank));
  EXPECT_EQ(Page()->m_channelsWave->currentData().toInt(), 1);
  EXPECT_EQ(Page()->m_bits->currentData().toInt(), 24);
  EXPECT_EQ(Page()->m_sampleRateWave->currentData().toInt(), 48000);
  QList<int> bits;
  for (int i = 0; i < Page()->m_bits->count(); ++i)
    bits << Page()->m_bits->itemData(i).toInt();
  EXPECT_EQ(bits, QList<int>({8, 16, 20, 24, -32}));
  // Without an audio file, nothing can be made from the current one.
  EXPECT_FALSE(Page()->Navigator()->ChildAction(int(TBackstageNewPage::kWaveFromCurrent))->isEnabled());
  kept = before;
}

TEST_F(NewPageTest, TemplatesOpenByClickOrReturnAndTheirNameIsOptional)
{
  TTemplateHelper helper(&m_waves);
  // The folder must exist before files can be created in it. Opening a file for writing is enough
  // to create it, and empty files will do because the factory never reads them.
  QDir().mkpath(helper.TemplateFolder());
  for (const char* name : {"Podcast voice", "CD master"}) {
    QFile file(helper.TemplateFile(name).qString());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  m_view.OpenPage(kBackstageNew, 0);
  ASSERT_TRUE(Page()->Navigator()->TriggerCheckableChildAction(int(TBackstageNewPage::kWaveTemplates)));
  EXPECT_EQ(Page()->m_stack->currentIndex(), int(TBackstageNewPage::kTemplatePage));
  QListWidget* list = Page()->m_templates;
  // The two templates come first, sorted by name and not by creation, followed by the "add" and
  // "explore" entries.
  ASSERT_EQ(list->count(), 4);
  EXPECT_EQ(list->item(0)->text(), "CD master");
  EXPECT_EQ(list->item(2)->data(Qt::UserRole).toString(), "add");
  EXPECT_EQ(list->item(3)->data(Qt::UserRole).toString(), "explore");
  list->setCurrentRow(1);
  QTest::keyClick(list, Qt::Key_Return);
  // With this box checked the factory is called with mode 2; the Return key before it gave mode 1.
  Page()->m_useTemplateName->setChecked(true);
  Page()->_NewFromCurrentTemplate(list->item(0));
  EXPECT_EQ(m_waves.templates, QStringList({"Podcast voice1", "CD master2"}));
  // A template that makes no document leaves the backstage open.
  EXPECT_TRUE(m_view.isVisible());
}

TEST_F(NewPageTest, ATemplateNeedsAnOpenFileOfItsKind)
{
  m_view.OpenPage(kBackstageNew, 0);
  TScopedScriptedMessages messages;
  // The message has to be scripted before the call that shows it. PendingSteps is 0 only once it
  // has appeared.
  messages->Expect(EMessageKind::kAutoCloseInfo, "please first open a file of that type");
  Page()->_NewTemplate();
  EXPECT_EQ(messages->PendingSteps(), 0);
}

namespace {
// Answers the template dialog with a name and a format.
class TTemplateAnswer : public TFakeInteraction
{
public:
  // The callback captures this, so the object has to stay where it is for as long as requests can
  // arrive. Returning true accepts the dialog. The cast to a reference throws if a request of
  // another type comes in.
  TTemplateAnswer()
  {
    editSettings = [this](TSettingsRequest& request) {
      auto& asked = dynamic_cast<TTemplateRequest&>(request);
      // The local reference hides the member of the same name, hence the explicit this.
      ++this->asked;
      asked.name = answer;
      asked.attachFormat = false;
      return true;
    };
  }
  QString answer;
  int asked = 0;
};
} // namespace

TEST_F(NewPageTest, ANewTemplateTakesTheActiveAudioFilesPatternAndTheTemplateDialogsName)
{
  TDocFactory* const previous = WaveDocumentFactory();
  // The wave is built while m_waves is the global wave factory, and the previous factory returns
  // right after that, before the page is used.
  SetWaveDocumentFactory(&m_waves);
  TWave wave(TSamplePattern(0, 1, true, 96000), false, "Take");
  SetWaveDocumentFactory(previous);
  TView view(&wave, &m_window);
  // The manager now points to a local view, so the pointer has to be cleared before the test ends
  // and the view is destroyed.
  TDocManager::Instance().SetActiveView(&view);
  TTemplateAnswer answer;
  TTemplateHelper helper(&m_waves);
  m_view.OpenPage(kBackstageNew, 0);

  // The blanks around the name must not end up in the file name: the template is read back as
  // "Mono 96k".
  answer.answer = " Mono 96k ";
  Page()->_NewTemplate();
  EXPECT_EQ(answer.asked, 1);
  TWaveTemplate read;
  ASSERT_TRUE(read.ReadTemplateFile(helper.TemplateFile("Mono 96k"))) << "the name is trimmed";
  EXPECT_EQ(read.pattern, wave.GetSamplePattern());
  EXPECT_FALSE(read.attachFormat);

  // A name that would leave the template folder writes nothing.
  answer.answer = "../outside";
  Page()->_NewTemplate();
  // The dialog was asked a second time, so the name was turned down after the answer and not
  // before the question.
  EXPECT_EQ(answer.asked, 2);
  // The path is resolved first, so the check looks next to the template folder, where ".." would
  // have put the file.
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(helper.TemplateFolder() + "/../outside.aft").absoluteFilePath()));
  TDocManager::Instance().SetActiveView(nullptr);
}

TEST_F(NewPageTest, TheToolsPageShowsForAnySubPageAndHasItsTwoTools)
{
  // A podcast sub-page means nothing to the Tools page, which has no sub-pages; it must still open
  // and not fail.
  m_view.OpenPage(kBackstageTools, kSubPagePodcast);
  EXPECT_EQ(m_view.CurrentPage(), m_view.ToolsPage());
  TNavigatorMenu* navigator = m_view.ToolsPage()->Navigator();
  ASSERT_TRUE(navigator->StableAction("DataCD"));
  EXPECT_EQ(navigator->StableAction("DataCD")->text(), "Data CD/DVD");
  EXPECT_EQ(navigator->StableAction("BatchConvert")->text(), "Batch Conversion");
  EXPECT_EQ(m_view.ToolsPage()->m_subPages->count(), 0);
}

namespace {

// Copies the audio file it is asked to; the only command of its registry.
class TCopyCommand : public QObject
{
  Q_OBJECT
public slots:
  // The slot can also be called when the registry is not executing a command. Such a call must not
  // count as a copy, while a call without a registry does.
  void _ActWaveCopyAsIs(const TActionRegistry* registry)
  {
    if (!registry || registry->IsExecuteContext(true))
      ++copies;
  }

public:
  int copies = 0;
};

// A main window with one command and the audio file it names as active.
class TCoveredWindow : public IBackstageMainWindow
{
public:
  TActionRegistry* GetActionRegistry() const override { return &registry; }
  TDocument* ActiveDocumentOfKind(const QByteArray& kind) const override
  {
    return kind == "Wave" ? activeWave : nullptr;
  }
  // Mutable because the const getter hands out a pointer through which the registry can be
  // changed.
  mutable TActionRegistry registry{"Main"};
  TDocument* activeWave = nullptr;
};

class CoveredWindowTest : public BackstageFixture
{
protected:
  CoveredWindowTest()
  {
    m_window.resize(1000, 700), m_window.show();
    // Only the object and the action's name are given; the slot that runs has the same name with
    // an underscore in front.
    m_covered.registry.AddToActionMap(&m_copy, {"ActWaveCopyAsIs"});
  }

  TRecordingFactory m_waves{"Wave", kDocTypeWave, "w", false};
  TDocument m_wave{&m_waves};
  TCopyCommand m_copy;
  TCoveredWindow m_covered;
  QWidget m_window;
  // The view receives the address of m_covered, so that member has to come earlier. The registry
  // is still empty at this point and gets its command in the constructor body.
  TSonmiraBackstageView m_view{&m_window, nullptr, nullptr, &m_covered};
};

} // namespace

TEST_F(CoveredWindowTest, FromCurrentFileListsAndRunsTheCommandsOfTheWindow)
{
  m_view.OpenPage(kBackstageNew, 0);
  TBackstageNewPage* page = m_view.NewPage();
  QAction* fromCurrent = page->Navigator()->ChildAction(int(TBackstageNewPage::kWaveFromCurrent));
  EXPECT_FALSE(fromCurrent->isEnabled()) << "the window has no active audio file";

  m_covered.activeWave = &m_wave;
  // Changing activeWave alone tells the page nothing; this call makes it look at the entry's
  // enabled state again.
  page->ConfigureForDocument(&m_wave);
  EXPECT_TRUE(fromCurrent->isEnabled());
  ASSERT_TRUE(page->Navigator()->TriggerCheckableChildAction(int(TBackstageNewPage::kWaveFromCurrent)));
  QListWidget* list = page->m_list;
  QListWidgetItem* copy = nullptr;
  for (int i = 0; i < list->count(); ++i) {
    // Rows carry the name of their command as user data, and rows without one are passed over. The
    // registry knows a single command, so the other named rows must be disabled.
    const QByteArray key = list->item(i)->data(Qt::UserRole).toByteArray();
    if (key == "ActWaveCopyAsIs")
      copy = list->item(i);
    else if (!key.isEmpty()) {
      EXPECT_FALSE(list->item(i)->flags() & Qt::ItemIsEnabled) << key.constData() << ": not in the registry";
    }
  }
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->flags() & Qt::ItemIsEnabled);
  EXPECT_EQ(copy->text(), m_covered.registry.Find("ActWaveCopyAsIs")->text());
  list->setCurrentItem(copy);
  // The button runs the current row, so the row is selected first. A count of 1 shows that listing
  // the command did not run it.
  page->m_create->click();
  EXPECT_EQ(m_copy.copies, 1);
}

TEST_F(CoveredWindowTest, TheEntriesTheWindowServesAreSignalled)
{
  // The spies have to exist before the entries are triggered, as a spy records only what is
  // emitted after its creation.
  QSignalSpy podcast(m_view.NewPage(), &TBackstageNewPage::SignalNewPodcast);
  QSignalSpy dataCd(m_view.ToolsPage(), &TBackstageToolsPage::SignalDataCd);
  QSignalSpy batch(m_view.ToolsPage(), &TBackstageToolsPage::SignalBatchFileConversion);
  QSignalSpy saveAs(&m_view, &TSonmiraBackstageView::SignalClassicSaveAs);
  m_view.NewPage()->Navigator()->StableAction("Podcast")->trigger();
  m_view.ToolsPage()->Navigator()->StableAction("DataCD")->trigger();
  m_view.ToolsPage()->Navigator()->StableAction("BatchConvert")->trigger();
  EXPECT_EQ(podcast.count(), 1);
  EXPECT_EQ(dataCd.count(), 1);
  EXPECT_EQ(batch.count(), 1);
  EXPECT_EQ(saveAs.count(), 0);
  // A user who prefers the classic save dialog gets it for a Save As
  // request, and the view stays hidden; anyone else gets the page.
  GeneralPreferences().useSaveDialogForShortcut = true;
  m_view.OpenPage(kBackstageSaveAs, kSubPageWave);
  // Reset straight after the call, so that the second request takes the other path: the signal
  // count stays at 1 and the page is shown.
  GeneralPreferences().useSaveDialogForShortcut = false;
  EXPECT_EQ(saveAs.count(), 1);
  EXPECT_FALSE(m_view.isVisible());
  m_view.OpenPage(kBackstageSaveAs, kSubPageWave);
  EXPECT_EQ(saveAs.count(), 1);
  EXPECT_TRUE(m_view.isVisible());
  EXPECT_EQ(m_view.CurrentPage(), m_view.Page(kBackstageSaveAs));
}

#include "NewAndToolsPageTest.moc"
