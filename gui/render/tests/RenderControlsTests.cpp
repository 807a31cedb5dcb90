// The render controls over a generated document: what they show for it, what
// they write back into the render options, and a start that renders the
// chosen format into the chosen folder and tells the user.
#include "engine/processing/TAudioEngine.h"
#include "engine/render/RenderStart.h"
#include "engine/render/TAudioQueueController.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/render/RenderControlHelpers.h"
#include "gui/render/TRenderUiHelper.h"
#include "gui/render/tests/RenderControlsFixture.h"
#include "gui/widgets/TAppPixmaps.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TAudioRegion.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/file/EAudioFileType.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace RenderControlsFixture;

TEST_F(RenderControls, ShowTheDocumentAndWriteTheChoicesBack)
{
  std::unique_ptr<TWave> document = MakeDocument(2, 30000);
  document->GetMarkerSequence()->AddMarker(
      document.get(), std::make_unique<TMarker>("Chorus", QString(), 1000, kMarkerRegionStart));
  document->GetMarkerSequence()->AddMarker(document.get(),
                                           std::make_unique<TMarker>("", QString(), 5000, kMarkerRegionEnd));
  std::unique_ptr<TWave> other = MakeDocument(1, 100);
  {
    TControls controls;
    controls.helper.LoadContext(document.get());
    EXPECT_EQ(controls.title->text(), QString()) << "a document never saved proposes no title";
    EXPECT_EQ(ItemTexts(controls.source),
              QStringList({"Whole File", "Selected Audio Range", "Specific Region"}));
    EXPECT_EQ(controls.source->currentText(), QString("Whole File"));
    EXPECT_TRUE(controls.regions->isHidden()) << "regions only for a specific region";
    ASSERT_EQ(controls.regions->count(), 1);
    EXPECT_EQ(controls.regions->itemText(0), "Chorus > " + document->Media().FormatTime(1000));

    // A typed title gives way to the region's name when a region is chosen.
    controls.title->setText("typed");
    controls.source->setCurrentIndex(controls.source->findText("Specific Region"));
    EXPECT_FALSE(controls.regions->isHidden());
    EXPECT_TRUE(controls.regions->isEnabled());
    EXPECT_EQ(controls.title->text(), QString("Chorus"));
    controls.title->setText("  Single edit ");
    controls.folder->SetFolder(m_folder.path());
    controls.helper.ChooseFormat(Choice("FLAC 24 bit"));
    EXPECT_EQ(controls.formats->ShownTitle(), QString("FLAC 24 bit"));
    controls.helper.ReadOptions();
    const TRenderOptions& stored = GetRenderOptions(kRenderContextWave);
    EXPECT_EQ(stored.scope, int(kRenderRange));
    EXPECT_EQ(stored.leftBound, 1000);
    EXPECT_EQ(stored.rightBound, 4999);
    EXPECT_EQ(stored.fileTitle, QString("  Single edit "));
    EXPECT_EQ(stored.folder, TFileName(m_folder.path()));
    EXPECT_EQ(stored.single.FileType(), kFileTypeFlac);
    EXPECT_EQ(stored.single.Bits(), 24);
    EXPECT_FALSE(stored.useMulti);
    EXPECT_TRUE(stored.useSpecifiedFile);

    // Another document shows the stored choices, but its own title; without
    // named regions the list offers none and no range is set.
    controls.helper.LoadContext(other.get());
    EXPECT_EQ(controls.title->text(), QString());
    EXPECT_EQ(controls.folder->GetFolder(), m_folder.path());
    EXPECT_EQ(controls.formats->ShownTitle(), QString("FLAC 24 bit"));
    EXPECT_EQ(ItemTexts(controls.regions), QStringList({"No Region"}));
    EXPECT_FALSE(controls.regions->isEnabled());
    EXPECT_EQ(controls.helper.WorkingCopy().leftBound, 1);
    EXPECT_EQ(controls.helper.WorkingCopy().rightBound, 0);
  }

  // A stored scope the list does not offer becomes the whole file (no other
  // controls are left to write theirs back first).
  GetRenderOptions(kRenderContextWave).scope = kRenderClipByClip;
  TControls fresh;
  fresh.helper.LoadContext(other.get());
  EXPECT_EQ(fresh.helper.WorkingCopy().scope, int(kRenderWhole));
}

// The result choice decides what the naming panel and the options offer.
TEST_F(RenderControls, TheResultChoiceRulesTheNamingPanel)
{
  std::unique_ptr<TWave> document = MakeDocument(2, 1000);
  TControls controls;
  controls.window.show();
  controls.helper.LoadContext(document.get());
  EXPECT_TRUE(controls.named->isChecked());
  EXPECT_TRUE(controls.naming->isVisible());
  EXPECT_TRUE(controls.inPlace->isEnabled());

  controls.unnamed->click();
  EXPECT_FALSE(controls.helper.WorkingCopy().useSpecifiedFile);
  EXPECT_FALSE(controls.helper.WorkingCopy().inPlace);
  EXPECT_FALSE(controls.naming->isVisible());
  controls.helper.ReadOptions();
  EXPECT_FALSE(GetRenderOptions(kRenderContextWave).useSpecifiedFile);

  // In place: no name, no folder; a stored in-place result comes back.
  controls.inPlace->click();
  EXPECT_TRUE(controls.helper.WorkingCopy().inPlace);
  EXPECT_FALSE(controls.naming->isVisible());
  controls.helper.ReadOptions();
  TControls again;
  again.helper.LoadContext(document.get());
  EXPECT_TRUE(again.helper.WorkingCopy().inPlace);
  EXPECT_TRUE(again.inPlace->isChecked());
  EXPECT_FALSE(again.named->isChecked());
}

TEST_F(RenderControls, StartRendersAndTellsTheUser)
{
  std::unique_ptr<TWave> document = MakeDocument(2, 20000);
  TControls controls;
  controls.window.resize(520, 300);
  controls.window.show();
  controls.helper.LoadContext(document.get());
  controls.folder->SetFolder(m_folder.path());
  controls.title->setText("Song");
  controls.helper.ChooseFormat(Choice("FLAC 16 bit"));

  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(controls.window.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/render-controls.png"));

  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kInfo, "Processing is complete for " + document->GetTitle() + ".");
  bool finished = false, succeeded = false;
  QObject::connect(&controls.helper, &TRenderUiHelper::RenderFinished, [&](bool success, const QString&) {
    finished = true;
    succeeded = success;
  });
  controls.start->click();
  ASSERT_TRUE(WaitUntil([&] { return finished; }));
  EXPECT_TRUE(succeeded);
  EXPECT_TRUE(QFileInfo::exists(m_folder.filePath("Song.flac")));
  EXPECT_EQ(messages->Unexpected(), QStringList());
  EXPECT_EQ(messages->PendingSteps(), 0);
  EXPECT_EQ(controls.start->text(), QString("Start"));
  EXPECT_TRUE(WaitUntil([&] { return !document->IsBeingProcessed(); }));
  // The fields offer what was rendered with the next time.
  EXPECT_EQ(RememberedTexts(*controls.title), QStringList({"Song"}));
  EXPECT_EQ(RememberedTexts(*controls.folder->LineEdit()), QStringList({m_folder.path()}));
}

// The checks before a start: the folder first, then the name; nothing runs.
TEST_F(RenderControls, StartRefusesABadFolderBeforeABadName)
{
  std::unique_ptr<TWave> document = MakeDocument(1, 2000);
  TControls controls;
  controls.helper.LoadContext(document.get());
  const struct
  {
    QString folder;
    QString title;
    QString told;
  } cases[] = {
      {"", "..", "The output folder is not valid.\nPlease select a valid folder."},
      {m_folder.path(), "..", "The output file name is not valid."},
      {m_folder.path(), "a/b", "The output file name is not valid."},
      {m_folder.path(), "   ", "The output file name is not valid."},
  };
  for (const auto& c : cases) {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kExclam, c.told);
    controls.folder->SetFolder(c.folder);
    controls.title->setText(c.title);
    EXPECT_FALSE(controls.helper.Start()) << c.title.toStdString();
    EXPECT_EQ(messages->PendingSteps(), 0) << c.title.toStdString();
    EXPECT_EQ(messages->Unexpected(), QStringList());
    EXPECT_FALSE(controls.helper.RunningJob());
  }
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
}

// Start while a rendering runs stops it: nothing is written and nothing is
// said (the user asked for it).
TEST_F(RenderControls, StartDuringARenderingStopsIt)
{
  std::unique_ptr<TWave> document = MakeDocument(2, 120 * 44100);
  TControls controls;
  controls.helper.LoadContext(document.get());
  controls.title->setText("long");
  controls.folder->SetFolder(m_folder.path());
  controls.helper.ChooseFormat(Choice("Wave 24 bit"));
  TScopedScriptedMessages messages;
  bool finished = false, succeeded = true;
  QObject::connect(&controls.helper, &TRenderUiHelper::RenderFinished, [&](bool success, const QString&) {
    finished = true;
    succeeded = success;
  });
  ASSERT_TRUE(controls.helper.Start());
  EXPECT_EQ(controls.start->text(), QString("Stop"));
  ASSERT_TRUE(WaitUntil(
      [&] { return controls.helper.RunningJob() && controls.helper.RunningJob()->controller->done > 0; }));
  controls.start->click();
  ASSERT_TRUE(WaitUntil([&] { return finished; }));
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(messages->Shown(), QStringList());
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
  EXPECT_EQ(controls.start->text(), QString("Start"));
}

// The refresh runs while the start button shows: a marker set meanwhile
// reaches the region list, and the region's name the title.
TEST_F(RenderControls, TheRefreshFollowsMarkerEdits)
{
  std::unique_ptr<TWave> document = MakeDocument(2, 30000);
  TControls controls;
  controls.helper.LoadContext(document.get());
  QCoreApplication::processEvents();
  EXPECT_FALSE(controls.helper.IsRefreshing()) << "the start button is not shown";
  controls.window.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(controls.helper.IsRefreshing());
  controls.source->setCurrentIndex(controls.source->findText("Specific Region"));
  EXPECT_EQ(ItemTexts(controls.regions), QStringList({"No Region"}));

  TMarkerSequence* markers = document->GetMarkerSequence();
  markers->AddMarker(document.get(), std::make_unique<TMarker>("Bridge", QString(), 300, kMarkerRegionStart));
  markers->AddMarker(document.get(), std::make_unique<TMarker>("", QString(), 600, kMarkerRegionEnd));
  controls.helper.RefreshTick();
  EXPECT_EQ(ItemTexts(controls.regions), QStringList({"Bridge > " + document->Media().FormatTime(300)}));
  EXPECT_TRUE(controls.regions->isEnabled());
  EXPECT_EQ(controls.helper.WorkingCopy().leftBound, 300);
  EXPECT_EQ(controls.title->text(), QString("Bridge"));
  controls.window.hide();
  EXPECT_FALSE(controls.helper.IsRefreshing());
}

// A rendering of the same document that another start left running makes
// the controls ask before a second one; cancelling starts nothing.
TEST_F(RenderControls, StartingWhileTheDocumentIsStillRenderedAsksFirst)
{
  std::unique_ptr<TWave> document = MakeDocument(2, 120 * 44100);
  TRenderOptions elsewhere;
  elsewhere.folder = TFileName(m_folder.path());
  elsewhere.fileTitle = QStringLiteral("first");
  TRenderRequest request;
  TResult<TRenderJob> first = RenderAudioFile(request, *document, elsewhere);
  ASSERT_TRUE(first) << first.Error().text.toStdString();
  ASSERT_TRUE(ExistAudioQueuerControllerFor(document->GetId()));

  TControls controls;
  controls.helper.LoadContext(document.get());
  controls.title->setText("second");
  controls.folder->SetFolder(m_folder.path());
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kOkCancel, "The current file is being rendered.", kMessageCancel);
  EXPECT_FALSE(controls.helper.Start());
  EXPECT_EQ(messages->PendingSteps(), 0);
  EXPECT_FALSE(controls.helper.RunningJob());

  first.Value()->cancelled.store(true);
  EXPECT_TRUE(WaitUntil([&] { return first.Value()->IsFinished(); }));
  EXPECT_TRUE(WaitUntil([&] { return !ExistAudioQueuerControllerFor(document->GetId()); }));
  EXPECT_FALSE(QFileInfo::exists(m_folder.filePath("second.wav")));
}

// The region list is refreshed for every focused file, with its tab shown
// or not: a file without regions lists none without loading the shared
// images, and a region's entry carries its marker icon.
TEST(RenderRegionList, LoadsTheSharedImagesOnlyForARegionsIcon)
{
  const std::shared_ptr<TSharedAppPixmaps> shared = MakeSharedAppPixmaps();
  QComboBox list;
  const auto position = [](frame_t at) { return QString::number(at); };
  EXPECT_EQ(FillRegionCombo(list, {}, position, 0, 10), -1);
  EXPECT_EQ(list.count(), 0);
  EXPECT_FALSE(shared->IsLoaded()) << "an empty list loaded every shared image";

  std::vector<TAudioRegion> regions(1);
  regions[0].name = QStringLiteral("Verse");
  regions[0].start = 100;
  regions[0].end = 200;
  regions[0].type = kMarkerRegionStart;
  EXPECT_EQ(FillRegionCombo(list, regions, position, 100, 200), 0);
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.itemText(0), QStringLiteral("Verse > 100"));
  ASSERT_TRUE(shared->IsLoaded());
  EXPECT_EQ(list.itemIcon(0).pixmap(16).toImage(),
            shared->Record().markerIcons[kMarkerRegionStart].pixmap(16).toImage());
  EXPECT_FALSE(list.itemIcon(0).isNull());
}

namespace {

// Two unsaved documents of one title, and the controls set on the first to
// render named files of the format into the folder.
struct TTwoSongs
{
  TTwoSongs(frame_t firstFrames, const QString& folder, const QString& format)
      : first(MakeDocument(2, firstFrames)), second(MakeDocument(1, 10000))
  {
    for (TWave* document : {first.get(), second.get()})
      document->SetAsFileLess("Song");
    controls.helper.LoadContext(first.get());
    controls.named->click();
    controls.folder->SetFolder(folder);
    controls.helper.ChooseFormat(Choice(format));
  }
  bool StartBoth() { return controls.helper.StartSeveral({first.get(), second.get()}, false); }

  std::unique_ptr<TWave> first;
  std::unique_ptr<TWave> second;
  TControls controls;
};

} // namespace

// Several documents render one after the other, each whole under its own
// title (two of one title do not share a file), and one report tells it.
TEST_F(RenderControls, SeveralDocumentsRenderEachUnderItsOwnNameWithOneReport)
{
  TTwoSongs songs(20000, m_folder.path(), "Wave 16 bit");
  TControls& controls = songs.controls;
  controls.title->setText("typed");
  // A selection is the active file's alone: each renders whole.
  songs.first->SetSelectionRaw(0, 99);
  controls.source->setCurrentIndex(controls.source->findText("Selected Audio Range"));

  TScopedScriptedMessages messages;
  const QString title = "Song";
  messages->Expect(EMessageKind::kInfo,
                   QStringLiteral("Processing is complete for 2 of 2 files.\n%1\n%2")
                       .arg(m_folder.filePath(title + ".wav"), m_folder.filePath(title + " 2.wav")));
  bool finished = false, succeeded = false;
  QObject::connect(&controls.helper, &TRenderUiHelper::RenderFinished, [&](bool success, const QString&) {
    finished = true;
    succeeded = success;
  });
  ASSERT_TRUE(songs.StartBoth());
  EXPECT_EQ(controls.start->text(), QString("Stop"));
  ASSERT_TRUE(WaitUntil([&] { return finished; }));
  EXPECT_TRUE(succeeded);
  EXPECT_EQ(messages->Unexpected(), QStringList());
  EXPECT_EQ(messages->PendingSteps(), 0);
  EXPECT_EQ(controls.start->text(), QString("Start"));
  EXPECT_FALSE(QFileInfo::exists(m_folder.filePath("typed.wav"))) << "the typed name is one file's";
  EXPECT_GE(QFileInfo(m_folder.filePath(title + ".wav")).size(), 20000 * 2 * 2) << "whole, not the selection";
  EXPECT_EQ(controls.helper.WorkingCopy().scope, kRenderSelection) << "the controls keep their choice";
}

// Start while several render stops the running one and starts no other;
// the report names each file that was not rendered.
TEST_F(RenderControls, StartDuringSeveralRenderingsStopsThemAll)
{
  TTwoSongs songs(120 * 44100, m_folder.path(), "Wave 24 bit");
  TControls& controls = songs.controls;
  TScopedScriptedMessages messages;
  QString report;
  QObject::connect(&controls.helper, &TRenderUiHelper::RenderFinished,
                   [&](bool, const QString& text) { report = text; });
  ASSERT_TRUE(songs.StartBoth());
  ASSERT_TRUE(controls.helper.RunningBatch());
  controls.start->click();
  ASSERT_TRUE(WaitUntil([&] { return !report.isEmpty(); }));
  EXPECT_TRUE(report.startsWith("The rendering was stopped.\nProcessing is complete for 0 of 2 files."))
      << report.toStdString();
  EXPECT_TRUE(report.contains("\n\nNot rendered:\n\"Song\": ")) << report.toStdString();
  EXPECT_TRUE(report.endsWith("\"Song\": Not started.")) << report.toStdString();
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
  EXPECT_FALSE(controls.helper.RunningBatch());
  EXPECT_EQ(controls.start->text(), QString("Start"));
}
