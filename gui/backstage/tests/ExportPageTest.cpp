// The Export page: its Render entry renders the active audio file with the
// shared render settings, and the upload entry works for audio files.
#include "engine/processing/TAudioEngine.h"
#include "engine/render/TRenderOptions.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/IBackstageMainWindow.h"
#include "gui/backstage/TBackstageExportPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/backstage/tests/BackstageFixture.h"
#include "gui/render/RememberedFieldSettings.h"
#include "gui/render/RenderActiveDocument.h"
#include "gui/render/RenderControlHelpers.h"
#include "gui/render/tests/RenderControlsFixture.h"
#include "model/audio/TSampleFormat.h"
#include "model/codecs/FlacFormat.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/formats/FormatRegistry.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Receives the upload action from the registry and counts real executions. Being a Q_OBJECT class
// inside a .cpp file, it needs the .moc include at the end.
class TUploadCommand : public QObject
{
  Q_OBJECT
public slots:
  void _ActUploadToSoundCloud(const TActionRegistry* r)
  {
    // A call without a registry counts as an execution; with one, it counts only if the registry
    // says the action is being executed, so other calls of the slot leave the counter alone.
    if (!r || r->IsExecuteContext(true))
      ++uploads;
  }

public:
  int uploads = 0;
};

// Gives the page its action registry and its active document. Setting the wave field sends no
// notice, so a test that changes it while the page shows must tell the page itself.
class TCoveredWindow : public IBackstageMainWindow
{
public:
  TActionRegistry* GetActionRegistry() const override { return &registry; }
  TDocument* ActiveDocumentOfKind(const QByteArray& kind) const override
  {
    return kind == "Wave" ? wave : nullptr;
  }
  // Mutable because the const GetActionRegistry hands out a pointer through which the registry can
  // be changed.
  mutable TActionRegistry registry{"Main"};
  // Not owned; it points into the fixture's m_documents and must be reset before those are freed.
  TDocument* wave = nullptr;
};

QStringList EntryTexts(const QMenu& menu)
{
  QStringList texts;
  for (QAction* action : menu.actions())
    if (!action->isSeparator())
      texts << action->text();
  return texts;
}

// Returns null if no entry has the text. A rebuilt menu has new actions, so look an entry up again
// after a change that rebuilds it.
QAction* Entry(const QMenu& menu, const QString& text)
{
  for (QAction* action : menu.actions())
    if (!action->isSeparator() && action->text() == text)
      return action;
  return nullptr;
}

using RenderControlsFixture::WaitUntil;

// Runs the Export page against a real audio engine and generated wave files. The engine and the
// render settings are shared by the process, so the constructor replaces or resets them for each
// test.
class ExportPage : public BackstageFixture
{
protected:
  ExportPage()
  {
    // The static makes the registration run once per process, however many tests build the
    // fixture; the comma expression only supplies a value to initialise it with.
    static const bool registered = (RegisterFioFormats(RegisterFlacFormat), true);
    (void)registered;
    m_previousEngine = SetAudioEngine(&m_engine);
    m_engine.Start();
    // GetRenderOptions returns a reference to the shared settings, so this assignment wipes what
    // an earlier test chose.
    GetRenderOptions(kRenderContextWave) = TRenderOptions();
    GetRenderOptions(kRenderContextWave).openResult = false; // no document kind opens results here
    m_covered.registry.CreateAction("ActUploadToSoundCloud");
    m_covered.registry.AddToActionMap(&m_upload, {"ActUploadToSoundCloud"});
    m_window.resize(1400, 800);
    m_window.show();
  }
  // The order matters: the view is hidden while its document still exists, then the engine's
  // queues are killed and waited for, so that no queued work can still use a document when the
  // documents are freed. The previous engine is put back before that, and the pending audio files
  // are deleted last.
  ~ExportPage() override
  {
    m_view._Hide();
    m_covered.wave = nullptr;
    m_engine.KillAllQueues();
    m_engine.WaitForEnd();
    SetAudioEngine(m_previousEngine);
    m_documents.clear();
    TAudioFile::DeletePendingAudioFiles();
  }
  TBackstageExportPage* Page() const { return m_view.ExportPage(); }
  QAction* SoundCloud() const { return Page()->Navigator()->StableAction("SoundCloud"); }
  // The parts of the Render entry that are enabled and disabled together with the presence of an
  // audio file.
  QList<QWidget*> RenderWidgets() const
  {
    return {Page()->m_parts, Page()->m_renderNamedFileGroup, Page()->m_optionsGroupBox, Page()->m_start};
  }
  // A saved audio file of a ramp per channel, made the active one.
  TWave* OpenSaved(const QString& name, int channels, qint32 format, frame_t frames, int rate = 44100)
  {
    // The samples climb from 0 to 0.49 and start over every 50 frames, each channel one frame
    // ahead of the one before it: at frame 49 channel 0 holds 0.49 and channel 1 already 0 again.
    m_documents.push_back(WaveTestAudio::OpenGeneratedWave(
        Path(name), channels, format, frames, [](int c, frame_t i) { return float((i + c) % 50) / 100.0f; },
        rate));
    // The raw pointer stays valid when the vector grows, since only the unique_ptr moves and not
    // the document. Earlier documents stay open until the fixture ends.
    m_covered.wave = m_documents.back().get();
    return m_documents.back().get();
  }
  void ShowRenderEntry() { m_view.OpenPage(kBackstageExport, kSubPageRender); }

  TAudioEngine m_engine;
  TAudioEngine* m_previousEngine = nullptr;
  TRecordingFactory m_waves{"Wave", kDocTypeWave, "w", false};
  TUploadCommand m_upload;
  TCoveredWindow m_covered;
  QWidget m_window;
  // Declared after the window and m_covered, so it is destroyed before both the parent it sits on
  // and the object it asks for the active document.
  TSonmiraBackstageView m_view{&m_window, nullptr, nullptr, &m_covered};
  std::vector<std::unique_ptr<TWave>> m_documents;
};

} // namespace

TEST_F(ExportPage, TheRenderEntryOpensFirstAndItsControlsFollowTheActiveAudioFile)
{
  // Sub-page 0 asks for no particular entry, and Render is the one that opens.
  m_view.OpenPage(kBackstageExport, 0);
  ASSERT_EQ(m_view.CurrentPage(), Page());
  EXPECT_EQ(Page()->Navigator()->ActiveFolderId(), "Render");
  EXPECT_EQ(Page()->m_subPages->currentIndex(), int(TBackstageExportPage::kRenderSubPage));
  for (QWidget* widget : RenderWidgets())
    EXPECT_FALSE(widget->isEnabled()) << "no audio file: " << widget->objectName().toStdString();

  // An audio file becomes active while the page shows.
  TWave* wave = OpenSaved("take.wav", 2, kFormatInt16LE, 1000);
  // Called by hand, because m_covered only stores the new document and tells nobody.
  Page()->ConfigureForDocument(wave);
  for (QWidget* widget : RenderWidgets())
    EXPECT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
  EXPECT_EQ(Page()->RenderHelper().Document(), wave);
  QStringList sources;
  for (int i = 0; i < Page()->m_what->count(); ++i)
    sources << Page()->m_what->itemText(i);
  EXPECT_EQ(sources, QStringList({"Whole File", "Selected Audio Range", "Specific Region"}));
  EXPECT_FALSE(Page()->m_regionCombo->isVisible()) << "shown only for a specific region";
  EXPECT_EQ(Page()->m_fileTitle->text(), wave->GetTitle()) << "a saved file proposes its own title";
  EXPECT_EQ(Page()->m_folderControl->GetFolder(), m_folder) << "and its own folder";

  // The result rules the naming fields, which keep their places.
  Page()->m_unnamedFileButton->click();
  EXPECT_FALSE(Page()->m_outputGroup->isEnabled());
  EXPECT_TRUE(Page()->m_outputGroup->isVisible());
  Page()->m_namedFileButton->click();
  EXPECT_TRUE(Page()->m_outputGroup->isEnabled());

  // The master section's request lands on the same entry.
  m_view._Hide();
  ShowRenderEntry();
  EXPECT_EQ(Page()->Navigator()->ActiveFolderId(), "Render");
  EXPECT_EQ(Page()->m_subPages->currentIndex(), int(TBackstageExportPage::kRenderSubPage));
  EXPECT_TRUE(Page()->m_start->isEnabled());

  // Saving an image does not create missing folders, so the folder is made first.
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(m_window.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/backstage-export-render.png"));
}

// The options menu lives in the page; it is rebuilt when the source changes
// and when "Copy Markers" or "Open Resulting Audio File" changes, not when
// only the result does. Its entries toggle in place.
TEST_F(ExportPage, TheOptionsMenuIsShownInThePageAndRebuiltAsTheControlsChange)
{
  OpenSaved("menu.wav", 1, kFormatInt16LE, 1000);
  ShowRenderEntry();
  TMenu* menu = Page()->m_options;
  ASSERT_TRUE(menu);
  // A menu is normally a popup window of its own; the plain widget type shows that this one is
  // embedded in the page.
  EXPECT_EQ(menu->windowType(), Qt::Widget);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_TRUE(Page()->m_optionsGroupBox->isAncestorOf(menu));
  const QStringList named = {"Bypass Master Section",
                             "Exclude Master Section Bypassed Plug-ins",
                             "Fade In/Out at Boundaries",
                             "No Reverb Tail",
                             "Copy Markers",
                             "Skip Exclusion Regions",
                             "Open Resulting Audio File",
                             "Bypass Master Section on Resulting Audio File",
                             "Upload to SoundCloud"};
  EXPECT_EQ(EntryTexts(*menu), named);

  // A click toggles the entry, the menu stays, and the entry it rules follows.
  QAction* bypass = Entry(*menu, "Bypass Master Section");
  ASSERT_TRUE(bypass);
  // A menu tracks the entry under the pointer as its current one, so the pointer is placed there
  // before the click.
  QTest::mouseMove(menu, menu->actionGeometry(bypass).center());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(bypass).center());
  // The toggle is looked for in the helper's working copy, which is separate from the shared
  // render settings.
  EXPECT_TRUE(Page()->RenderHelper().WorkingCopy().skipMasterSection);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_FALSE(Entry(*menu, "Exclude Master Section Bypassed Plug-ins")->isEnabled());
  // Escape is the backstage view's, as from any control of the page.
  QTest::keyClick(menu, Qt::Key_Escape);
  EXPECT_FALSE(m_view.isVisible());
  ShowRenderEntry();
  EXPECT_TRUE(menu->isVisible());

  // The result and the source rule the entries.
  Page()->m_unnamedFileButton->click();
  const QStringList unnamed = {"Bypass Master Section",
                               "Exclude Master Section Bypassed Plug-ins",
                               "Fade In/Out at Boundaries",
                               "No Reverb Tail",
                               "Copy Markers",
                               "Skip Exclusion Regions",
                               "Bypass Master Section on Resulting Audio File"};
  EXPECT_EQ(EntryTexts(*menu), unnamed) << "no opening or upload of an unnamed file";
  Page()->m_what->setCurrentIndex(Page()->m_what->findText("Specific Region"));
  QStringList unnamedRegion = unnamed;
  // A specific region drops this one entry, leaving six of the seven offered for an unnamed file.
  unnamedRegion.removeAll("Skip Exclusion Regions");
  EXPECT_EQ(EntryTexts(*menu), unnamedRegion);
  Page()->m_what->setCurrentIndex(Page()->m_what->findText("Whole File"));
  Page()->m_namedFileButton->click();
  EXPECT_EQ(EntryTexts(*menu), named);

  // "Open Resulting Audio File" rebuilds the menu when it changes.
  Page()->m_what->setCurrentIndex(Page()->m_what->findText("Selected Audio Range"));
  // Looked up only after the source has changed, because that change rebuilds the menu and would
  // leave an older pointer behind.
  QAction* open = Entry(*menu, "Open Resulting Audio File");
  ASSERT_TRUE(open);
  open->trigger();
  // The fixture switched openResult off, so one trigger turns it on.
  EXPECT_TRUE(Page()->RenderHelper().WorkingCopy().openResult);
  // The new menu may not be there when trigger() returns, so the test waits until the text leads
  // to a different action. The old pointer is only compared, not used.
  EXPECT_TRUE(WaitUntil([&] { return Entry(*menu, "Open Resulting Audio File") != open; }))
      << "the menu was rebuilt";
  EXPECT_TRUE(Entry(*menu, "Open Resulting Audio File")->isChecked());
}

// Start renders the active file as the page shows it and closes the
// backstage view; the written file has the source's frames, channels and rate.
TEST_F(ExportPage, StartRendersTheActiveFileAndClosesTheView)
{
  // Channels, sample format and rate all differ from case to case, so a rendering that fell back
  // to fixed values could not pass all three. Each choice names the bit depth of its source.
  const struct
  {
    int channels;
    qint32 format;
    int rate;
    const char* choice;
  } cases[] = {
      {1, kFormatInt16LE, 44100, "Wave 16 bit"},
      {2, kFormatInt24LE, 48000, "Wave 24 bit"},
      {6, kFormatFloat32LE, 96000, "Wave 32 bit float"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channels);
    // The channel count goes into the name, giving for example "source6.wav" and
    // "source6-rendered.wav", so the passes do not overwrite each other's files.
    const QString name = QString("source%1").arg(c.channels);
    OpenSaved(name + ".wav", c.channels, c.format, 12345, c.rate);
    ShowRenderEntry();
    ASSERT_TRUE(Page()->isVisible());
    Page()->m_namedFileButton->click();
    const QString output = Path("out");
    Page()->m_folderControl->SetFolder(output);
    Page()->m_fileTitle->setText(name + "-rendered");
    Page()->RenderHelper().ChooseFormat(RenderControlsFixture::Choice(c.choice));

    TScopedScriptedMessages messages;
    // Set up before the click, since the message may come at any time after the start. It names
    // the source's title and not the output's.
    messages->Expect(EMessageKind::kInfo, "Processing is complete for " + name);
    bool finished = false, succeeded = false;
    // The lambda writes to locals of this pass by reference, so the connection is cut below before
    // they go out of scope.
    const QMetaObject::Connection done = QObject::connect(
        &Page()->RenderHelper(), &TRenderUiHelper::RenderFinished, [&](bool success, const QString&) {
          finished = true;
          succeeded = success;
        });
    QTest::mouseClick(Page()->m_start, Qt::LeftButton);
    // Checked before waiting for the result: the view closes when the rendering starts, not when
    // it ends.
    EXPECT_FALSE(m_view.isVisible()) << "a started rendering closes the backstage view";
    ASSERT_TRUE(WaitUntil([&] { return finished; }));
    QObject::disconnect(done);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(messages->Unexpected(), QStringList());

    const QString written = output + "/" + name + "-rendered.wav";
    ASSERT_TRUE(QFileInfo::exists(written)) << written.toStdString();
    const std::unique_ptr<TWave> result = WaveTestAudio::OpenWaveDocument(written);
    ASSERT_TRUE(result);
    // 12345 is odd (12 x 1024 + 57), so a result padded or cut to whole blocks of an even size
    // would have another length.
    EXPECT_EQ(result->GetLength(), 12345);
    EXPECT_EQ(result->GetSamplePattern().GetChannelCount(), c.channels);
    EXPECT_EQ(result->GetSamplePattern().GetSampleRate(), c.rate);
    const WaveTestAudio::TChannels in = WaveTestAudio::ReadChannels(*m_documents.back());
    const WaveTestAudio::TChannels out = WaveTestAudio::ReadChannels(*result);
    ASSERT_EQ(out.size(), in.size());
    // With six channels, frame 1000 of the last one comes from (1000 + 5) % 50 = 5, so 0.05, while
    // the first channel holds 0 there; a copy of the first channel would be noticed.
    EXPECT_EQ(out.back()[1000], in.back()[1000]) << "the last channel is its own";
    // The source can still be marked as in use after the finish signal; the next pass, or the
    // fixture's clean-up, must not begin before that ends.
    EXPECT_TRUE(WaitUntil([&] { return !m_documents.back()->IsBeingProcessed(); }));
  }
}

TEST_F(ExportPage, AStartThatIsRefusedKeepsTheViewAndWritesNothing)
{
  OpenSaved("refused.wav", 2, kFormatInt16LE, 1000);
  ShowRenderEntry();
  Page()->m_namedFileButton->click();
  Page()->m_folderControl->SetFolder(Path("out"));
  // The slash is a path separator and cannot be part of a file name, so the start is refused.
  Page()->m_fileTitle->setText("a/b");
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kExclam, "The output file name is not valid.");
  QTest::mouseClick(Page()->m_start, Qt::LeftButton);
  // No step left over means that the expected message was really shown.
  EXPECT_EQ(messages->PendingSteps(), 0);
  EXPECT_TRUE(m_view.isVisible());
  EXPECT_FALSE(Page()->RenderHelper().RunningJob());
  // Nothing else in the test makes this folder, so its absence shows that the refusal came before
  // any output was prepared.
  EXPECT_FALSE(QFileInfo::exists(Path("out")));
}

// The page and the Render section share the render settings: what the page
// chose reaches the section when the page hides, and what the section chose
// and has not written back yet is what the page shows the next time.
TEST_F(ExportPage, ThePageAndTheRenderSectionShareTheRenderSettings)
{
  TWave* wave = OpenSaved("shared.wav", 2, kFormatInt16LE, 1000);
  // Declared before the helper, so the buttons outlive it. Sharing one parent also makes the two
  // radio buttons exclude each other.
  QWidget sectionWidgets;
  auto* unnamed = new QRadioButton(&sectionWidgets);
  auto* named = new QRadioButton(&sectionWidgets);
  TRenderUiHelper section; // as the ribbon's Render section holds one
  section.SetUnnamedFileButton(unnamed);
  section.SetNamedFileButton(named);
  section.LoadContext(wave);
  // Both sides must start with a named file, or the change to an unnamed one below would prove
  // nothing.
  ASSERT_TRUE(section.WorkingCopy().useSpecifiedFile);

  ShowRenderEntry();
  Page()->m_unnamedFileButton->click();
  Entry(*Page()->m_options, "No Reverb Tail")->trigger();
  // Hiding the page is the step that passes its choices on, to the shared settings and to the
  // section's working copy alike.
  m_view._Hide();
  const TRenderOptions* const both[] = {&GetRenderOptions(kRenderContextWave), &section.WorkingCopy()};
  for (const TRenderOptions* options : both) {
    EXPECT_FALSE(options->useSpecifiedFile);
    EXPECT_TRUE(options->ignoreEcho);
  }
  EXPECT_TRUE(unnamed->isChecked()) << "the section shows the page's choice";

  // This click changes only the section's working copy; the shared settings keep the page's
  // earlier choice until the page is shown or hidden again.
  named->click();
  EXPECT_FALSE(GetRenderOptions(kRenderContextWave).useSpecifiedFile) << "not written back yet";
  ShowRenderEntry();
  EXPECT_TRUE(Page()->m_namedFileButton->isChecked()) << "the section's latest choice";
  // The reverb choice was made in the page and taken over by the section on the first hide, so it
  // survives although the section supplied the latest values.
  EXPECT_TRUE(Entry(*Page()->m_options, "No Reverb Tail")->isChecked()) << "and the page's own";
  m_view._Hide();
  EXPECT_TRUE(section.WorkingCopy().useSpecifiedFile);
  EXPECT_TRUE(section.WorkingCopy().ignoreEcho);
}

// What the name and folder fields remember is kept in "ExportView", written
// on every hide, and a new page offers it again.
TEST_F(ExportPage, WhatTheFieldsRememberIsKeptForTheNextPage)
{
  OpenSaved("kept.wav", 1, kFormatInt16LE, 1000);
  const QString file = GetWinConfigFileName("ExportView");
  // Removed first, so the file found after the hide must have been written by it.
  QFile::remove(file);
  ShowRenderEntry();
  // (The renderings of other tests are remembered too.)
  SetRememberedTexts(*Page()->m_fileTitle, {});
  SetRememberedTexts(*Page()->m_folderControl->LineEdit(), {});
  RememberText(*Page()->m_fileTitle, "First take");
  RememberText(*Page()->m_fileTitle, "Second take");
  RememberText(*Page()->m_folderControl->LineEdit(), "/music/renders");
  m_view._Hide();
  ASSERT_TRUE(QFileInfo::exists(file));
  QFile::remove(file);
  ShowRenderEntry();
  m_view._Hide();
  EXPECT_TRUE(QFileInfo::exists(file)) << "written again, though nothing changed";

  // This view is not shown at all, so its page must have read the remembered texts while it was
  // being made.
  QWidget window;
  TSonmiraBackstageView other{&window, nullptr, nullptr, &m_covered};
  // The newest text comes first: "Second take" was remembered last.
  EXPECT_EQ(RememberedTexts(*other.ExportPage()->m_fileTitle), QStringList({"Second take", "First take"}));
  EXPECT_EQ(RememberedTexts(*other.ExportPage()->m_folderControl->LineEdit()),
            QStringList({"/music/renders"}));
}

// The master section's "Render..." while the page shows: the values shown
// reach the render settings before the entry opens again.
TEST_F(ExportPage, ARenderingSetUpAgainKeepsThePagesShownValues)
{
  TWave* wave = OpenSaved("again.wav", 2, kFormatInt16LE, 1000);
  ShowRenderEntry();
  ASSERT_EQ(TBackstageExportPage::Instance(), Page());
  Page()->m_unnamedFileButton->click();
  ASSERT_TRUE(GetRenderOptions(kRenderContextWave).useSpecifiedFile) << "not read yet";
  // Makes the page hand over its shown values although it was not hidden, which is the usual
  // moment for that.
  RenderActiveDocument(wave, ERenderActiveMode::kExportPage);
  EXPECT_FALSE(GetRenderOptions(kRenderContextWave).useSpecifiedFile);
  {
    QWidget window;
    TSonmiraBackstageView other{&window, nullptr, nullptr, &m_covered};
    EXPECT_EQ(TBackstageExportPage::Instance(), other.ExportPage()) << "the page made last";
  }
  // The instance is simply cleared when the latest page goes; it does not return to the fixture's
  // page, which still exists.
  EXPECT_EQ(TBackstageExportPage::Instance(), nullptr);
  ReadExportPageOptions(); // without a page: nothing
}

TEST_F(ExportPage, SoundCloudIsOfferedForAnAudioFileAndUploadsIt)
{
  m_view.OpenPage(kBackstageExport, 0);
  // The page is configured by type directly, without opening a document; 0 means there is none.
  Page()->ConfigureForDocType(0);
  EXPECT_FALSE(SoundCloud()->isEnabled()) << "no document";
  Page()->ConfigureForDocType(kDocTypeAudioMontage);
  EXPECT_FALSE(SoundCloud()->isEnabled()) << "a montage";
  Page()->ConfigureForDocType(kDocTypeWave);
  // An assertion rather than an expectation, because triggering a disabled action does nothing and
  // the count below would then fail for the wrong reason.
  ASSERT_TRUE(SoundCloud()->isEnabled());
  SoundCloud()->trigger();
  // The trigger travels through the registry of m_covered to the slot of m_upload, which must see
  // exactly one execution.
  EXPECT_EQ(m_upload.uploads, 1);
}

#include "ExportPageTest.moc"
