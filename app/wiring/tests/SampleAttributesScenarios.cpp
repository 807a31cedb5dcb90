// The sample attributes window in the running program: opened by its
// command beside an audio file, attributes created, the key taken from the
// selected audio and edited, and the edits in the saved file's sampler
// chunks as exiftool reads them.
#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/TProject.h"
#include "framework/appkit/TSaveMode.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TStatusBarLabel.h"
#include "gui/sampleattributes/SampleAttributesForm.h"
#include "gui/sampleattributes/TSampleAttributesControl.h"
#include "gui/waveview/TWaveView.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/document/TWaveMetadataServices.h"
#include "model/document/TWaveSaver.h"
#include "model/file/TSamplerInfo.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QToolButton>

using namespace TRunningProgram;

namespace {

TSampleAttributesControl* Window()
{
  // Null as long as the main window's object tree holds no such control, so the scenarios check
  // WindowShown() before they dereference the result.
  return MainWindow().findChild<TSampleAttributesControl*>();
}

bool WindowShown()
{
  return Window() && Window()->isVisible();
}

// The scenarios share one main window, so the fixture notes its size and whether the attributes
// window was up, and puts back what a scenario changed.
class SampleAttributes : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_size = MainWindow().size();
    m_shownBefore = WindowShown();
    ShowMainWindowAt(QSize(1280, 800));
  }
  void TearDown() override
  {
    // Closes the window only if the scenario left it open and it was not open before; a window
    // that was already up stays.
    if (WindowShown() && !m_shownBefore)
      MainWindow().ToggleToolWindow(nullptr, "SampleAttributesWindow");
    CloseAllDocuments();
    ShowMainWindowAt(m_size);
  }

  QSize m_size;
  bool m_shownBefore = false;
};

} // namespace

TEST_F(SampleAttributes, TheWindowEditsTheKeyOfTheFocusedFileAndTheSaveCarriesIt)
{
  const QString folder = NewFolder("sample-attributes");
  const QString path = folder + "/tone.wav";
  // A 220 Hz sine in the left channel: A2, note 57.
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 2.0));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  // A window already showing is closed first, so that its being visible after the trigger proves
  // that the command opened it.
  if (WindowShown())
    MainWindow().ToggleToolWindow(nullptr, "SampleAttributesWindow");
  QAction* command = Command("ActShowSampleAttributes");
  ASSERT_TRUE(command);
  command->trigger();
  SettleEvents();
  ASSERT_TRUE(WindowShown()) << "the command shows the window";
  TSampleAttributesControl& window = *Window();
  const Ui::SampleAttributes& form = window.Form();
  EXPECT_EQ(window.FocusedWave(), wave);
  EXPECT_EQ(form.m_create->text(), "Create");
  EXPECT_FALSE(form.m_sampleAttributes->isEnabled());

  form.m_create->click();
  SettleEvents();
  // Null before the attributes exist, hence the assertion ahead of the dereferences below.
  ASSERT_TRUE(TWaveMetadataServices::GetSampleAttributes(*wave));
  // New attributes start at 72, not the tone's 57, so the later check for 57 cannot pass on the
  // starting value.
  EXPECT_EQ(TWaveMetadataServices::GetSampleAttributes(*wave)->baseNote, 72);
  EXPECT_TRUE(wave->HasUnsavedChanges());
  EXPECT_EQ(form.m_create->text(), "Remove");

  wave->SetSelection(0, 44099, 3, true, true);
  // Emitting the label's signal runs the connected slots without having to hit the link's text
  // with the mouse.
  emit form.m_autoDetect->linkActivated(QStringLiteral("detect"));
  SettleEvents();
  EXPECT_EQ(TWaveMetadataServices::GetSampleAttributes(*wave)->baseNote, 57);
  // The note number is the item's data, not its text. With no current item toInt() gives 0, which
  // fails here.
  EXPECT_EQ(form.m_sampleKey->currentData().toInt(), 57);
  // The view's key display shows it.
  const QString key = TWaveMetadataServices::GetMusicKeyText(*wave, 440);
  // With A4, note 69, at 440 Hz, note 57 lies 12 semitones lower: 440 / 2 = 220 Hz.
  EXPECT_TRUE(key.startsWith("220.00")) << key.toStdString();
  QStringList shown;
  for (const TStatusBarLabel* label : ActiveWaveView()->findChildren<TStatusBarLabel*>())
    shown << label->text();
  EXPECT_TRUE(shown.contains(key)) << shown.join(" | ").toStdString();

  // findData gives -1 for a missing note, which would clear the choice and fail the check for 96
  // below.
  form.m_highKey->setCurrentIndex(form.m_highKey->findData(96));
  form.m_lowVelocity->setText("20");
  // Setting the text from code does not count as finishing the edit, so the signal that Return or
  // leaving the field would send is emitted by hand.
  emit form.m_lowVelocity->editingFinished();
  SettleEvents();
  EXPECT_EQ(TWaveMetadataServices::GetSampleAttributes(*wave)->highNote, 96);
  EXPECT_EQ(TWaveMetadataServices::GetSampleAttributes(*wave)->lowVelocity, 20);
  // The dock as wide as the window asks, so that the picture shows all groups.
  if (QDockWidget* dock = MainWindow().DockSite()->DockWidgetOf("SampleAttributesWindow"))
    MainWindow().DockSite()->resizeDocks({dock}, {window.sizeHint().width() + 20}, Qt::Horizontal);
  SettleEvents();
  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  QDir().mkpath(pictures);
  // The window at the size it asks for, on its own: the dock beside the file
  // may be narrower.
  {
    // Has no parent, so Window() still finds the docked control. It is handed the wave directly
    // and is destroyed at the end of this block.
    TSampleAttributesControl alone;
    alone._OnNewFocusedDocument(nullptr, wave);
    alone.show();
    SettleEvents();
    alone.resize(alone.sizeHint() + QSize(20, 20));
    SettleEvents();
    EXPECT_TRUE(alone.grab().save(pictures + "/sample-attributes-window.png"));
  }
  EXPECT_TRUE(MainWindow().grab().save(pictures + "/sample-attributes-in-main-window.png"));

  TFileName saved(folder + "/keyed.wav");
  TSaveMode mode(TSaveMode::kSaveAs);
  ASSERT_TRUE(TWaveSaver::SaveDocumentToFile(*wave, nullptr, saved, mode));
  // Skipping only here lets every check above run, and count if it fails, on a machine without
  // exiftool.
  if (QStandardPaths::findExecutable("exiftool").isEmpty())
    GTEST_SKIP() << "exiftool is not installed";
  QProcess exiftool;
  // -s3 prints bare values, one per line, and -n keeps them numeric. simplified() then turns the
  // line breaks into spaces: 57, 96 and 20 on three lines become "57 96 20".
  exiftool.start("exiftool", {"-s3", "-n", "-RIFF:UnshiftedNote", "-RIFF:HighNote", "-RIFF:LowVelocity",
                              saved.qString()});
  ASSERT_TRUE(exiftool.waitForFinished(30000));
  EXPECT_EQ(QString::fromUtf8(exiftool.readAllStandardOutput()).simplified(), "57 96 20");
}

TEST_F(SampleAttributes, TheWindowFollowsTheFocusedFile)
{
  const QString folder = NewFolder("sample-attributes-focus");
  ASSERT_TRUE(MakeToneFile(folder + "/one.wav", 1, "-b 16 -e signed-integer", 1.0));
  ASSERT_TRUE(MakeToneFile(folder + "/two.wav", 2, "-b 24 -e signed-integer", 1.0));
  TWave* one = OpenFiles({folder + "/one.wav"});
  ASSERT_TRUE(one);
  TWaveMetadataServices::SetHasSampleAttributes(*one, true);
  // 48 differs from the 72 of new attributes, so seeing it in the form shows that this file's own
  // value was read.
  TWaveMetadataServices::EditSampleAttributes(*one)->baseNote = 48;
  TWave* two = OpenFiles({folder + "/two.wav"});
  ASSERT_TRUE(two);
  if (!WindowShown())
    Command("ActShowSampleAttributes")->trigger();
  SettleEvents();
  ASSERT_TRUE(WindowShown());
  EXPECT_EQ(Window()->FocusedWave(), two);
  // The second file was given no attributes, so its group is disabled although the first file has
  // some.
  EXPECT_FALSE(Window()->Form().m_sampleAttributes->isEnabled());
  // As the user brings the first file's tab to the front.
  TFileItem* item = TProject::Instance().FindFirstFileItemReferringTo(one);
  ASSERT_TRUE(item);
  ASSERT_TRUE(TProject::Instance().ActivateFileItem(item->key));
  // Polled, since the window may learn of the new focus only after further events have run.
  ASSERT_TRUE(RunUntil([&] { return Window()->FocusedWave() == one; }, 5));
  EXPECT_TRUE(Window()->Form().m_sampleAttributes->isEnabled());
  EXPECT_EQ(Window()->Form().m_sampleKey->currentData().toInt(), 48);
}
