// The metadata of an audio file as a user edits it in the running program:
// File > Meta-Data... opens the dialog, the edits are saved with Ctrl+S and
// are what ffprobe reads and what the dialog shows when the file is opened
// again; Ctrl+Z takes the edit back; the metadata window follows the active
// file, shows an edit at once and opens the dialog from its button. An MP3
// file's new tags go into the file at once when the user agrees, and its
// saved tags give their variables their values; the multi-line fields offer
// the variables from their context menus; a montage's metadata is that of its output format, which its
// rendered files carry; the backstage Info page shows the metadata window's page variant.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRenderTab.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TDockSite.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageInfoPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/metadata/MetaDataPages.h"
#include "gui/metadata/TMetaDataControl.h"
#include "gui/metadata/TRiffMetaDataDialog.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/document/tests/OutsideToolTags.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

using namespace TRunningProgram;

namespace {

int RowOf(QTableWidget& table, const char* id)
{
  for (int row = 0; row < table.rowCount(); ++row)
    if (table.item(row, 0) && table.item(row, 0)->text().startsWith(QLatin1String(id)))
      return row;
  return -1;
}

// Runs the command with a script that works the dialog; the step answers
// whether to press OK.
int RunDialog(const std::function<bool(TRiffMetaDataDialog&)>& step, const std::function<void()>& open)
{
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& dialog) {
    auto* metadata = dynamic_cast<TRiffMetaDataDialog*>(&dialog);
    ASSERT_TRUE(metadata);
    if (step(*metadata))
      metadata->accept();
    else
      metadata->reject();
  };
  open();
  SettleEvents();
  return runner.dialogs;
}

// The tool window (the Info page's pane has no edit button).
TMetaDataControl* Window()
{
  for (TMetaDataControl* control : MainWindow().findChildren<TMetaDataControl*>())
    if (control->Preview()->EditButton())
      return control;
  return nullptr;
}

void SetTitle(TRiffMetaDataDialog& dialog, const QString& title)
{
  dialog.m_infoTable->item(RowOf(*dialog.m_infoTable, "INAM"), 2)->setText(title);
}

QByteArray BytesOf(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The title mutagen reads from an MP3 file; empty without one.
QString MutagenTitle(const QString& path)
{
  QProcess python;
  python.start("/usr/bin/python3", {"-c",
                                    "import sys, mutagen.id3 as i\n"
                                    "try:\n  print(i.ID3(sys.argv[1])['TIT2'])\nexcept Exception:\n  pass\n",
                                    path});
  python.waitForFinished(60000);
  return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

// Edits the ID3v2 title in the MP3 file's dialog and answers the question
// whether to write it into the file now.
void EditMp3Title(const QString& title, TMessageButton writeNow)
{
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kOkCancel, "update the meta-data in the MP3 file now", writeNow);
  EXPECT_EQ(RunDialog(
                [&](TRiffMetaDataDialog& dialog) {
                  QTableWidget& frames = *dialog.m_id3v2Table;
                  frames.item(RowOf(frames, "TIT2"), 2)->setText(title);
                  return true;
                },
                [] { FileMenuEntry("Meta-Data...")->trigger(); }),
            1);
  EXPECT_EQ(messages->PendingSteps(), 0) << "the question was asked";
  EXPECT_EQ(messages->Unexpected(), QStringList());
}

// A right click in the multi-line field, as the window system hands it over,
// and its menu's first sample-rate variable: its code goes in at the cursor.
void ExpectVariableFromContextMenu(QPlainTextEdit& field)
{
  SCOPED_TRACE(field.objectName().toStdString());
  field.setPlainText(QStringLiteral("Take "));
  field.moveCursor(QTextCursor::End);
  TScriptedModalRunner menus;
  QString chosen;
  menus.onMenu = [&chosen](const QStringList& texts) {
    for (const QString& text : texts)
      if (text.startsWith("Variables/") && text.contains("Sample Rate")) {
        chosen = text;
        break;
      }
    return chosen;
  };
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10));
  QApplication::sendEvent(field.viewport(), &click);
  ASSERT_EQ(menus.menus.size(), 1) << "no menu";
  EXPECT_TRUE(menus.menus[0].contains("Variables/Edit Variables..."))
      << menus.menus[0].join(", ").toStdString();
  ASSERT_FALSE(chosen.isEmpty()) << menus.menus[0].join(", ").toStdString();
  EXPECT_EQ(field.toPlainText(), QStringLiteral("Take @SampleRate@"));
}

TSonmiraBackstageView* Backstage()
{
  return MainWindow().OwnBackstage().ExistingView();
}

} // namespace

TEST(MetaDataScenarios, TheCommandEditsTheMetadataAndASaveKeepsIt)
{
  if (QStandardPaths::findExecutable("ffprobe").isEmpty())
    GTEST_SKIP() << "ffprobe is missing";
  const QString folder = NewFolder("metadata-edit");
  const QString path = folder + "/take.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 1.0));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  QAction* entry = FileMenuEntry("Meta-Data...");
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->isEnabled());
  EXPECT_EQ(RunDialog(
                [](TRiffMetaDataDialog& dialog) {
                  SetTitle(dialog, QStringLiteral("Wired title"));
                  dialog.m_ebuDesc->setPlainText(QStringLiteral("Wired description"));
                  return true;
                },
                [&] { entry->trigger(); }),
            1);
  EXPECT_TRUE(wave->HasUnsavedChanges());

  // Ctrl+Z takes the whole edit back, Ctrl+Y brings it again.
  const QByteArray edited = wave->GetFileType().properties.GetMetadata();
  PressKeys(QKeySequence("Ctrl+Z"));
  SettleEvents();
  EXPECT_FALSE(wave->GetFileType().properties.GetMetadata().contains("Wired title"));
  PressKeys(QKeySequence("Ctrl+Y"));
  SettleEvents();
  EXPECT_EQ(wave->GetFileType().properties.GetMetadata(), edited);

  const QDateTime before = QFileInfo(path).lastModified();
  PressKeys(QKeySequence("Ctrl+S"));
  EXPECT_TRUE(RunUntil([&] { return QFileInfo(path).lastModified() != before; }, 20));
  CloseAllDocuments();
  EXPECT_EQ(OutsideToolTags::FfprobeTags(path).value("title"), QStringLiteral("Wired title"));

  ASSERT_TRUE(OpenFiles({path}));
  EXPECT_EQ(RunDialog(
                [](TRiffMetaDataDialog& dialog) {
                  QTableWidget& info = *dialog.m_infoTable;
                  EXPECT_EQ(info.item(RowOf(info, "INAM"), 2)->text(), QStringLiteral("Wired title"));
                  EXPECT_EQ(dialog.m_ebuDesc->toPlainText(), QStringLiteral("Wired description"));
                  return false;
                },
                [&] { FileMenuEntry("Meta-Data...")->trigger(); }),
            1);
  EXPECT_FALSE(ActiveWave()->HasUnsavedChanges()) << "Cancel changes nothing";
  CloseAllDocuments();
  EXPECT_EQ(
      RunDialog([](TRiffMetaDataDialog&) { return false; }, [] { FileMenuEntry("Meta-Data...")->trigger(); }),
      0)
      << "no audio file is active: no dialog";
}

// The ID3 page's "Generate ReplayGain Information" asks for ReplayGain
// values in the file's ID3v2 tag: the dialog shows the choice again, and a
// save writes the tag's ReplayGain frames.
TEST(MetaDataScenarios, TheReplayGainChoiceIsOfferedAndKeptThroughASave)
{
  const QString folder = NewFolder("metadata-replaygain");
  const QString path = folder + "/take.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 24 -e signed-integer", 1.0));
  ASSERT_TRUE(OpenFiles({path}));
  EXPECT_EQ(
      RunDialog(
          [](TRiffMetaDataDialog& dialog) {
            // The ID3 tab and its ID3 v2 page, as the user picks them.
            dialog.m_tabs->setCurrentIndex(int(EMetaDataTab::kId3));
            if (auto* pages = qobject_cast<QTabWidget*>(dialog.m_id3v2Tab->parentWidget()->parentWidget()))
              pages->setCurrentWidget(dialog.m_id3v2Tab);
            EXPECT_TRUE(dialog.m_id3ReplayGain->isVisibleTo(&dialog)) << "no ReplayGain choice";
            EXPECT_FALSE(dialog.m_id3ReplayGain->isChecked());
            dialog.m_id3ReplayGain->click();
            QDir().mkpath(QStringLiteral(SONMIRA_SCREENSHOT_DIR));
            dialog.grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR "/wiring-metadata-replaygain.png"));
            return true;
          },
          [] { FileMenuEntry("Meta-Data...")->trigger(); }),
      1);
  EXPECT_EQ(RunDialog(
                [](TRiffMetaDataDialog& dialog) {
                  EXPECT_TRUE(dialog.m_id3ReplayGain->isChecked()) << "the choice was not kept";
                  return false;
                },
                [] { FileMenuEntry("Meta-Data...")->trigger(); }),
            1);
  const QDateTime before = QFileInfo(path).lastModified();
  PressKeys(QKeySequence("Ctrl+S"));
  EXPECT_TRUE(RunUntil([&] { return QFileInfo(path).lastModified() != before; }, 20));
  CloseAllDocuments();
  const QByteArray bytes = BytesOf(path);
  EXPECT_GT(bytes.indexOf("REPLAYGAIN_TRACK_GAIN"), 0) << "the tag has no ReplayGain frames";
  EXPECT_LT(bytes.indexOf("REPLAYGAIN_TRACK_GAIN"), bytes.indexOf("data"));
}

TEST(MetaDataScenarios, TheWindowFollowsTheActiveFileAndOpensTheDialog)
{
  const QSize size = MainWindow().size();
  ShowMainWindowAt(QSize(1280, 800));
  const QString folder = NewFolder("metadata-window");
  QStringList paths;
  for (const char* name : {"first", "second"}) {
    paths << folder + "/" + name + ".wav";
    ASSERT_TRUE(MakeToneFile(paths.last(), 2, "-b 16 -e signed-integer", 1.0));
  }
  TWave* first = OpenFiles({paths[0]});
  ASSERT_TRUE(first);
  RunDialog(
      [](TRiffMetaDataDialog& dialog) {
        SetTitle(dialog, QStringLiteral("First file"));
        return true;
      },
      [] { FileMenuEntry("Meta-Data...")->trigger(); });

  const bool shownBefore = Window() && Window()->isVisible();
  if (!shownBefore) {
    Command("ActShowMetaData")->trigger();
    SettleEvents();
  }
  ASSERT_TRUE(Window() && Window()->isVisible());
  TMetaDataControl& window = *Window();
  EXPECT_TRUE(window.Preview()->toPlainText().contains("First file"))
      << window.Preview()->toPlainText().toStdString();

  TWave* second = OpenFiles({paths[1]});
  ASSERT_TRUE(second);
  SettleEvents();
  EXPECT_FALSE(window.Preview()->toPlainText().contains("First file")) << "it follows the active file";
  // Closing the second file makes the first the active one again.
  PressKeys(QKeySequence("Ctrl+W"));
  EXPECT_TRUE(RunUntil([&] { return window.Preview()->toPlainText().contains("First file"); }, 5));

  // Its button runs the command on the active file; the new text shows at once.
  ASSERT_TRUE(window.Preview()->EditButton());
  EXPECT_TRUE(window.Preview()->EditButton()->isEnabled());
  EXPECT_EQ(RunDialog(
                [](TRiffMetaDataDialog& dialog) {
                  SetTitle(dialog, QStringLiteral("Renamed first"));
                  return true;
                },
                [&] {
                  window.Preview()->EditButton()->click();
                  SettleEvents();
                }),
            1);
  EXPECT_TRUE(RunUntil([&] { return window.Preview()->toPlainText().contains("Renamed first"); }, 5));
  if (QDockWidget* dock = MainWindow().DockSite()->DockWidgetOf("MetaDataWindow"))
    MainWindow().DockSite()->resizeDocks({dock}, {420}, Qt::Horizontal);
  SettleEvents();
  QDir().mkpath(QStringLiteral(SONMIRA_SCREENSHOT_DIR));
  MainWindow().grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR "/wiring-metadata-window.png"));

  if (!shownBefore)
    MainWindow().ToggleToolWindow(nullptr, "MetaDataWindow");
  CloseAllDocuments();
  ShowMainWindowAt(size);
}

TEST(MetaDataScenarios, AnMp3sNewTagsGoIntoTheFileAtOnceWhenTheUserAgrees)
{
  if (QStandardPaths::findExecutable("lame").isEmpty())
    GTEST_SKIP() << "lame is missing";
  const QString folder = NewFolder("metadata-mp3");
  const QString tone = folder + "/tone.wav";
  const QString path = folder + "/song.mp3";
  ASSERT_TRUE(MakeToneFile(tone, 2, "-b 16 -e signed-integer", 1.0));
  QProcess lame;
  lame.start("lame", {"--quiet", "-b", "128", tone, path});
  ASSERT_TRUE(lame.waitForFinished(60000) && lame.exitCode() == 0);
  const QByteArray frames = BytesOf(path); // no tags yet
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);

  // OK: the file holds the new title now, with no save, and its frames as
  // they were; the document has nothing to save.
  EditMp3Title(QStringLiteral("Written at once"), kMessageOk);
  EXPECT_EQ(MutagenTitle(path), QStringLiteral("Written at once"));
  const QByteArray now = BytesOf(path);
  EXPECT_TRUE(now.endsWith(frames) || now.chopped(128).endsWith(frames)) << "the frames stay byte for byte";
  EXPECT_FALSE(wave->HasUnsavedChanges());

  // Cancel: the file stays as it is until the document is saved; the save
  // gives the variable typed into the title its value, as every other
  // tag's variables take theirs.
  EditMp3Title(QStringLiteral("Written by the save at @SampleRate@"), kMessageCancel);
  EXPECT_EQ(BytesOf(path), now);
  EXPECT_TRUE(wave->HasUnsavedChanges());
  {
    TScriptedModalRunner runner;
    QStringList seen;
    runner.onDialog = [&seen](QDialog& dialog) { seen << dialog.metaObject()->className(); };
    PressKeys(QKeySequence("Ctrl+S"));
    ASSERT_TRUE(RunUntil([wave] { return !wave->HasUnsavedChanges(); }));
    EXPECT_TRUE(seen.isEmpty()) << seen.join("; ").toStdString();
  }
  EXPECT_EQ(MutagenTitle(path), QStringLiteral("Written by the save at 44100"));
  CloseAllDocuments();
}

// The multi-line fields (the BWF description, the CART tags, the ID3v2
// comment and lyrics) offer the variables in their context menus; the
// chosen one goes in at the cursor, as in the one-line fields.
TEST(MetaDataScenarios, TheMultiLineFieldsOfferTheVariablesMenu)
{
  const QString folder = NewFolder("metadata-multiline-variables");
  const QString path = folder + "/take.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 1.0));
  ASSERT_TRUE(OpenFiles({path}));
  EXPECT_EQ(RunDialog(
                [](TRiffMetaDataDialog& dialog) {
                  for (QPlainTextEdit* field :
                       {dialog.m_ebuDesc, dialog.m_cartTags, dialog.m_id3v2Comment, dialog.m_lyrics})
                    ExpectVariableFromContextMenu(*field);
                  // The lyrics shown, as a user opens their page and tab.
                  for (QWidget* page = dialog.m_lyrics; page; page = page->parentWidget())
                    if (auto* tabs = qobject_cast<QTabWidget*>(
                            page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr))
                      tabs->setCurrentWidget(page);
                  SettleEvents();
                  QDir().mkpath(QStringLiteral(SONMIRA_SCREENSHOT_DIR));
                  dialog.grab().save(
                      QStringLiteral(SONMIRA_SCREENSHOT_DIR "/wiring-metadata-lyrics-variable.png"));
                  return false;
                },
                [] { FileMenuEntry("Meta-Data...")->trigger(); }),
            1);
  CloseAllDocuments();
}

TEST(MetaDataScenarios, TheMontageCommandEditsTheMetadataOfItsOutputFormat)
{
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  const int type = montage->GetProperties().outputFormat.FileType();
  const int format = montage->GetProperties().outputFormat.Format();
  QAction* entry = FileMenuEntry("Meta-Data...");
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->isEnabled()) << "offered for a montage";
  EXPECT_EQ(RunDialog(
                [](TRiffMetaDataDialog& dialog) {
                  SetTitle(dialog, QStringLiteral("Montage title"));
                  return true;
                },
                [&] { entry->trigger(); }),
            1);
  const TAudioFileFormatConfig& output = montage->GetProperties().outputFormat;
  EXPECT_TRUE(output.Metadata().contains("Montage title"));
  EXPECT_EQ(output.FileType(), type);
  EXPECT_EQ(output.Format(), format);
  EXPECT_TRUE(montage->HasUnsavedChanges());

  // The metadata window shows the montage's new metadata at once.
  const bool shownBefore = Window() && Window()->isVisible();
  if (!shownBefore) {
    Command("ActShowMetaData")->trigger();
    SettleEvents();
  }
  ASSERT_TRUE(Window());
  EXPECT_TRUE(RunUntil([] { return Window()->Preview()->toPlainText().contains("Montage title"); }, 5))
      << Window()->Preview()->toPlainText().toStdString();
  if (!shownBefore)
    MainWindow().ToggleToolWindow(nullptr, "MetaDataWindow");
  CloseAllDocuments();
}

// The montage's metadata goes into the file it is rendered to, as an audio
// file's goes into its saved file: ffprobe reads the title.
TEST(MetaDataScenarios, AMontageRendersWithTheMetadataOfItsOutputFormat)
{
  if (QStandardPaths::findExecutable("ffprobe").isEmpty())
    GTEST_SKIP() << "ffprobe is missing";
  TMontage* montage = MontageOfAToneFile("metadata-montage");
  ASSERT_TRUE(montage);
  EXPECT_EQ(RunDialog(
                [](TRiffMetaDataDialog& dialog) {
                  SetTitle(dialog, QStringLiteral("Rendered montage"));
                  return true;
                },
                [] { FileMenuEntry("Meta-Data...")->trigger(); }),
            1);
  ShowRibbonTab(QStringLiteral("Render"));
  SettleEvents();
  const TRenderTab tab;
  ASSERT_TRUE(tab.Found());
  const QString output = NewFolder("metadata-montage-rendered");
  tab.NameFile(QStringLiteral("mix"), output, QStringLiteral("Wave 32 bit float"));
  const QStringList told = StartRenderAndWait();
  ASSERT_FALSE(told.isEmpty());
  EXPECT_TRUE(told[0].startsWith("Processing is complete")) << told[0].toStdString();
  const QString rendered = output + "/mix.wav";
  ASSERT_TRUE(QFileInfo::exists(rendered));
  EXPECT_EQ(OutsideToolTags::FfprobeTags(rendered).value("title"), QStringLiteral("Rendered montage"));
  CloseMontageWithoutSaving();
}

TEST(MetaDataScenarios, TheInfoPageShowsTheMetadataWindowsPageVariant)
{
  const QSize size = MainWindow().size();
  ShowMainWindowAt(QSize(1600, 1000));
  const QString folder = NewFolder("metadata-info-page");
  const QString path = folder + "/take.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 1.0));
  ASSERT_TRUE(OpenFiles({path}));
  RunDialog(
      [](TRiffMetaDataDialog& dialog) {
        SetTitle(dialog, QStringLiteral("Shown on the Info page"));
        dialog.m_ebuDesc->setPlainText(QStringLiteral("A take in the hall"));
        return true;
      },
      [] { FileMenuEntry("Meta-Data...")->trigger(); });

  MainWindow().OpenBackstagePage(kBackstageInfo, kSubPageNone);
  SettleEvents();
  ASSERT_TRUE(Backstage() && Backstage()->InfoPage());
  auto* pane = qobject_cast<TMetaDataControl*>(Backstage()->InfoPage()->MetaDataPane());
  ASSERT_TRUE(pane) << "the metadata window's variant stands on the page";
  EXPECT_TRUE(pane->isVisible());
  EXPECT_EQ(pane->Preview()->EditButton(), nullptr);
  EXPECT_TRUE(pane->Preview()->toPlainText().contains("Shown on the Info page"))
      << pane->Preview()->toPlainText().toStdString();
  // A double click on the text edits nothing here.
  EXPECT_EQ(RunDialog([](TRiffMetaDataDialog&) { return false; },
                      [&] {
                        QTest::mouseDClick(pane->Preview()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
                        SettleEvents();
                      }),
            0);
  QDir().mkpath(QStringLiteral(SONMIRA_SCREENSHOT_DIR));
  SettleEvents();
  MainWindow().grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR "/wiring-metadata-info-page.png"));

  Backstage()->_Hide();
  SettleEvents();
  CloseAllDocuments();
  ShowMainWindowAt(size);
}
