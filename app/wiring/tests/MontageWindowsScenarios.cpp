// The montage's tool windows in the running program beside a montage made
// from an audio file's regions: the CD window lists its clips and makes the
// clicked one active, the effects window shows the active clip's, the
// track's and the output's chain and changes the output's gain as an undo
// step, the notes window writes what is typed into the montage.
// The CD window's pause menu and the clip's plug-in menu change the montage
// as single undo steps.
#include "app/shell/TSonmiraApplication.h"
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/plugins/organize/TPluginHistorian.h"
#include "framework/appkit/ApplicationTheme.h"
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TRibbonGallery.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/appkit/TTableView.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageOptionsPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/markers/TMarkersControl.h"
#include "gui/montage/ClipListSettings.h"
#include "gui/montage/MontageColorUpdates.h"
#include "gui/montage/MontageFadeSection.h"
#include "gui/montage/TAddingPluginDialog.h"
#include "gui/montage/TClipListControl.h"
#include "gui/montage/TClipListModel.h"
#include "gui/montage/TDspUnitModel.h"
#include "gui/montage/TLevelPanWidget.h"
#include "gui/montage/TMarkerListModel.h"
#include "gui/montage/TMontageColorDialog.h"
#include "gui/montage/TMontageDspUnitControl.h"
#include "gui/montage/TMontageFromWave.h"
#include "gui/montage/TMontageMarkerControl.h"
#include "gui/montage/TMontageNotesControl.h"
#include "gui/montage/TMontageToolBars.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/pluginwindow/PluginWindowLook.h"
#include "gui/pluginwindow/TPluginSelectionBar.h"
#include "gui/pluginwindow/TPluginUiOpenParams.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "gui/preferences/TDialogAdapter.h"
#include "gui/ribbon/RibbonKeys.h"
#include "gui/ribbon/TRibbonControl.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/viewbase/TMontageViewOptions.h"
#include "gui/widgets/TTimeEditControl.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"
#include "model/montage/ClipFades.h"
#include "model/montage/MarkerOperations.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageViewDelayedMemento.h"
#include "model/montage/TPluginSlot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>

using namespace TRunningProgram;

namespace {

void KeepPicture(QWidget& widget, const QString& name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  SettleEvents();
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name)) << name.toStdString();
}

TMontage* ActiveMontage()
{
  return qobject_cast<TMontage*>(TDocManager::Instance().ActiveDoc());
}

template <typename TWindow> TWindow* ShownWindow(const char* command)
{
  auto* window = MainWindow().findChild<TWindow*>();
  if (!window || !window->isVisible()) {
    Command(command)->trigger();
    SettleEvents();
    window = MainWindow().findChild<TWindow*>();
  }
  return window && window->isVisible() ? window : nullptr;
}

// A montage of two clips, made from the regions of a tone.
TMontage* MontageOfTwoRegions()
{
  const QString tone = NewFolder("montage-windows") + "/tone.wav";
  if (!MakeToneFile(tone, 2, "-b 16 -e signed-integer", 1.0))
    return nullptr;
  TWave* wave = OpenFiles({tone});
  if (!wave)
    return nullptr;
  auto mark = [wave](frame_t position, qint32 type, const QString& name) {
    wave->GetMarkerSequence()->AddMarker(nullptr, std::make_unique<TMarker>(name, QString(), position, type));
  };
  mark(1000, kMarkerRegionStart, QStringLiteral("Intro"));
  mark(5000, kMarkerRegionEnd, QString());
  mark(8000, kMarkerRegionStart, QStringLiteral("Hook"));
  mark(9000, kMarkerRegionEnd, QString());
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& dialog) {
    if (auto* fromWave = qobject_cast<TMontageFromWave*>(&dialog))
      fromWave->m_buttonBox->button(QDialogButtonBox::Ok)->click();
  };
  Commands().TriggerAction("ActCreateAudioMontageFromWave");
  EXPECT_TRUE(RunUntil([] { return ActiveMontage() != nullptr; }));
  return ActiveMontage();
}

// The montage file opened as the command line opens it; null when it does
// not become the active montage.
TMontage* ReopenedFromTheCommandLine(const QString& path)
{
  Application().AppendPendingCommandLine({path});
  QMetaObject::invokeMethod(&Application(), "_ProcessPendingCommandLine", Qt::QueuedConnection);
  if (!RunUntil([&] { return ActiveMontage() && ActiveMontage()->GetFileName() == TFileName(path); }))
    return nullptr;
  return ActiveMontage();
}

void HideToolWindow(QWidget* window, const char* name)
{
  if (window && window->isVisible())
    MainWindow().ToggleToolWindow(nullptr, name);
}

// The scenario's tool window hidden, its montage gone and every document
// closed, as the next scenario expects the program.
void EndWithTheMontageClosed(QWidget* window, const char* name, TMontage* montage)
{
  HideToolWindow(window, name);
  delete montage;
  SettleEvents();
  CloseAllDocuments();
}

// The CD window lists the clips; its current row makes its clip the active
// one and brings it into the montage view; the pause menu moves a clip as
// one undo step.

void CheckTheCdWindow(TMontage* montage, TClipListControl*& cd, TClip*& hook)
{
  cd = ShownWindow<TClipListControl>("ActShowClipList");
  ASSERT_TRUE(cd) << "the CD window's command shows it";
  EXPECT_EQ(cd->Montage(), montage);
  TClipListModel* list = cd->Model();
  ASSERT_EQ(list->rowCount(), 2);
  EXPECT_EQ(list->data(list->index(0, TClipListModel::kNameColumn), Qt::DisplayRole).toString(),
            QStringLiteral("Intro"));
  cd->Table()->selectionModel()->setCurrentIndex(list->index(1, TClipListModel::kNameColumn),
                                                 QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
  SettleEvents();
  hook = list->ClipAt(1);
  EXPECT_EQ(montage->GetActiveClip(), hook) << "the clicked row's clip becomes the active clip";
  EXPECT_TRUE(hook->IsSelected());
  KeepPicture(MainWindow(), "wiring-montage-cd-window.png");
  ClickToolBarCommand(cd->Bars(), "ActDeselectClips");
  EXPECT_FALSE(hook->IsSelected()) << "the CD window's bar deselects the clips";

  // With "autoZoom" the montage view zooms to the row's clip.
  auto* view = qobject_cast<TMontageView*>(montage->GetAttachedView());
  ASSERT_TRUE(view && view->GetTrackArea());
  ClipListSettings().autoZoom = true;
  cd->Table()->selectionModel()->setCurrentIndex(list->index(0, TClipListModel::kNameColumn),
                                                 QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
  SettleEvents();
  ClipListSettings().autoZoom = false;
  const TFrameRange shown = view->GetTrackArea()->VisibleFrameRange();
  const TClip& intro = *list->ClipAt(0);
  EXPECT_LE(shown.first, intro.GetClipStart());
  // A clip this short can be wider than a wide view at the finest zoom: the
  // view then holds it from its start as far as it can.
  EXPECT_GE(shown.last, intro.GetClipEnd() - intro.GetLength() / 10);
  EXPECT_LT(shown.last - shown.first, 2 * intro.GetLength()) << "zoomed to the clip";
  cd->Table()->selectionModel()->setCurrentIndex(list->index(1, TClipListModel::kNameColumn),
                                                 QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
  SettleEvents();
  const TFrameRange revealed = view->GetTrackArea()->VisibleFrameRange();
  EXPECT_TRUE(revealed.first <= hook->GetClipStart() && hook->GetClipEnd() <= revealed.last)
      << "with \"autoVisible\" the next row's clip comes into sight";
  emit cd->Table()->verticalHeader()->sectionClicked(1);
  SettleEvents();
  EXPECT_LT(view->GetTrackArea()->VisibleFrameRange().last - view->GetTrackArea()->VisibleFrameRange().first,
            2 * hook->GetLength())
      << "a row header zooms the view to its clip";

  // A click on the second clip's pause cell opens the pause menu; 3 seconds
  // moves the clip onto a CD frame 3 s after the first one.
  {
    TScriptedModalRunner runner;
    runner.onMenu = [](const QStringList&) { return QStringLiteral("3 sec"); };
    const QModelIndex pause = list->index(list->RowOf(hook), TClipListModel::kPauseColumn);
    QTest::mouseClick(cd->Table()->viewport(), Qt::LeftButton, {}, cd->Table()->visualRect(pause).center());
    SettleEvents();
    ASSERT_EQ(runner.menus.size(), 1);
  }
  EXPECT_EQ(hook->GetClipStart() % TClipListModel::kCdFrame, 0);
  EXPECT_GE(hook->GetClipStart() - montage->Clips().At(0)->GetClipEnd() - 1, 3 * montage->GetSampleRate());
  ASSERT_TRUE(montage->UndoOperation());
}

// A plug-in of the clip menu goes into the clip's chain and is undone.
void AddAClipPluginFromTheMenu(TMontageDspUnitControl* effects, TClip* hook, TMontage* montage)
{
  {
    TScriptedModalRunner runner;
    runner.onMenu = [](const QStringList& texts) {
      for (const QString& text : texts)
        if (text.count(QLatin1Char('/')) == 1 && !text.startsWith(QStringLiteral("Recently")) &&
            !text.startsWith(QStringLiteral("Favorites")))
          return text;
      return QString();
    };
    ASSERT_TRUE(effects->Model()->EnsureFreeSlot(true, -1));
    EXPECT_TRUE(effects->Model()->PluginMenu(0, effects->mapToGlobal(QPoint(10, 10)), false));
    ASSERT_EQ(runner.menus.size(), 1);
  }
  EXPECT_TRUE(hook->Slots().HasOccupiedPluginSlot()) << "the chosen plug-in is in the clip's chain";
  ASSERT_TRUE(GetPluginHistorian());
  ASSERT_FALSE(GetPluginHistorian()->GetList(EPluginContext::kMontageClip).isEmpty());
  EXPECT_EQ(GetPluginHistorian()->GetList(EPluginContext::kMontageClip).first(),
            hook->Slots().At(0)->GetIdentity().GetKey())
      << "the clip menu lists it first among the recently used";
  EXPECT_EQ(effects->Table()->model()->rowCount(), 1);
  ASSERT_TRUE(montage->UndoOperation());
  EXPECT_FALSE(hook->Slots().HasOccupiedPluginSlot());
}

// The effects window shows the remembered kind of chain once the montage's
// plug-ins run, switches between the clip's, the track's and the output's,
// and its strip changes the output's gain as one undo step.
void CheckTheEffectsWindow(TMontage* montage, TClip* hook, TMontageDspUnitControl*& effects)
{
  effects = ShownWindow<TMontageDspUnitControl>("ActShowMontageEffects");
  ASSERT_TRUE(effects) << "the effects window's command shows it";
  EXPECT_EQ(effects->Montage(), montage);
  ASSERT_TRUE(RunUntil([&] { return montage->GetFlags().pluginsInstantiated; }, 5))
      << "showing the effects starts the montage's plug-ins";
  SettleEvents();
  // The kind of chain the montage showed last: its active clip's, its
  // focused track's or its output's.
  const int remembered = montage->GetOptions().lastEffectsWindowClip;
  const TDspUnit* expected = remembered == TDspUnit::kClipChain ? static_cast<TDspUnit*>(hook)
                             : remembered == TDspUnit::kTrackChain
                                 ? montage->GetTrack(montage->GetFocusedTrack())
                                 : &montage->OutputTrack();
  EXPECT_EQ(effects->Model()->ShownChain(), expected) << "the remembered kind " << remembered;
  effects->LevelPan()->ClipButton()->click();
  EXPECT_EQ(effects->Model()->ShownChain(), static_cast<TDspUnit*>(hook));

  ASSERT_NO_FATAL_FAILURE(AddAClipPluginFromTheMenu(effects, hook, montage));

  // Opening the plug-ins of the clip, which has none now, asks first.
  {
    TScriptedModalRunner runner;
    QString asked;
    runner.onDialog = [&asked](QDialog& dialog) {
      if (auto* adding = qobject_cast<TAddingPluginDialog*>(&dialog)) {
        asked = adding->Text()->text();
        KeepPicture(dialog, "wiring-montage-adding-plugin-dialog.png");
      }
    };
    ASSERT_TRUE(EditActiveClipPlugins(*effects->Model(), &MainWindow()));
    EXPECT_EQ(asked, QStringLiteral("This clip has no plug-in. Do you want to add one?"));
    EXPECT_FALSE(hook->Slots().HasOccupiedPluginSlot()) << "cancelled: nothing added";
  }
  effects->LevelPan()->TrackButton()->click();
  EXPECT_EQ(effects->Model()->ShownChain(), montage->GetTrack(montage->GetFocusedTrack()));
  effects->LevelPan()->OutputButton()->click();
  ASSERT_EQ(effects->Model()->ShownChain(), &montage->OutputTrack());
  const int steps = montage->GetNumUndoableOperations();
  effects->LevelPan()->GainSlider()->setValue(500);
  EXPECT_LT(montage->OutputTrack().GetGain(), 1.0f);
  EXPECT_EQ(montage->GetNumUndoableOperations(), steps + 1);
  KeepPicture(MainWindow(), "wiring-montage-effects-window.png");
  ASSERT_TRUE(montage->UndoOperation());
  EXPECT_FLOAT_EQ(montage->OutputTrack().GetGain(), 1.0f);
  EXPECT_EQ(effects->LevelPan()->GainSlider()->value(), 1000) << "the strip follows the undo";
}

// What is typed into the notes window becomes the montage's notes.
void CheckTheNotesWindow(TMontage* montage, TMontageNotesControl*& notes)
{
  notes = ShownWindow<TMontageNotesControl>("ActShowNotes");
  ASSERT_TRUE(notes) << "the notes window's command shows it";
  EXPECT_EQ(notes->Montage(), montage);
  QTest::keyClicks(notes->Editor(), QStringLiteral("Master at -14 LUFS"));
  EXPECT_TRUE(montage->GetProperties().notes.contains(QStringLiteral("Master at -14 LUFS")));
  EXPECT_TRUE(montage->HasUnsavedChanges());
  KeepPicture(MainWindow(), "wiring-montage-notes-window.png");
}

} // namespace

TEST(MontageWindows, TheEffectsCdAndNotesWindowsFollowTheMontageTheyShow)
{
  ShowMainWindowAt(QSize(1400, 900));
  TMontage* montage = MontageOfTwoRegions();
  ASSERT_TRUE(montage);
  ASSERT_EQ(montage->Clips().Count(), 2);

  TClipListControl* cd = nullptr;
  TClip* hook = nullptr;
  ASSERT_NO_FATAL_FAILURE(CheckTheCdWindow(montage, cd, hook));
  TMontageDspUnitControl* effects = nullptr;
  ASSERT_NO_FATAL_FAILURE(CheckTheEffectsWindow(montage, hook, effects));
  TMontageNotesControl* notes = nullptr;
  ASSERT_NO_FATAL_FAILURE(CheckTheNotesWindow(montage, notes));

  HideToolWindow(cd, "ClipListWindow");
  HideToolWindow(effects, "MontageEffectsWindow");
  HideToolWindow(notes, "NotesWindow");
  // The montage goes first: the audio file is its clips' until then.
  delete montage;
  SettleEvents();
  EXPECT_EQ(cd->Montage(), nullptr);
  EXPECT_EQ(effects->Montage(), nullptr);
  EXPECT_EQ(notes->Montage(), nullptr);
  CloseAllDocuments();
}

// The markers window shows the montage page for a montage: its rows are the
// montage's markers, a name typed into the table renames the marker as an
// undo step, rows selected in the table are the selected markers, and the
// type menu's delete takes a region's start and end at once.
TEST(MontageWindows, TheMarkersPageListsAndEditsTheMontagesMarkers)
{
  ShowMainWindowAt(QSize(1400, 900));
  TMontage* montage = MontageOfTwoRegions();
  ASSERT_TRUE(montage);
  TMarker* first = InsertMarker(*montage, kMarkerGeneric, QStringLiteral("Count-in"), 2000).ValueOr(nullptr);
  ASSERT_TRUE(first);
  ASSERT_TRUE(InsertMarker(*montage, kMarkerRegionStart, QStringLiteral("Bridge"), 20000));
  ASSERT_TRUE(InsertMarker(*montage, kMarkerRegionEnd, QString(), 30000));
  auto* markers = MainWindow().findChild<TMarkersControl*>();
  if (!markers || !markers->isVisible()) {
    MainWindow().ToggleToolWindow(nullptr, "MarkersWindow");
    SettleEvents();
    markers = MainWindow().findChild<TMarkersControl*>();
  }
  ASSERT_TRUE(markers && markers->isVisible());
  auto* page = qobject_cast<TMontageMarkerControl*>(markers->Pages()->currentWidget());
  ASSERT_TRUE(page) << "a montage shows the montage page";
  ASSERT_EQ(page->Montage(), montage);
  TMarkerListModel* list = page->Model();
  const TMarkerSequence& sequence = *montage->GetMarkerSequence();
  ASSERT_EQ(list->rowCount(), sequence.Count());
  for (int row = 0; row < list->rowCount(); ++row)
    EXPECT_EQ(list->data(list->index(row, TMarkerListModel::kNameColumn), Qt::DisplayRole).toString(),
              list->MarkerAt(row)->GetName());

  const int countIn = list->RowOf(first);
  ASSERT_GE(countIn, 0);
  const QModelIndex name = list->index(countIn, TMarkerListModel::kNameColumn);
  page->Table()->setCurrentIndex(name);
  page->Table()->edit(name);
  SettleEvents();
  QWidget* editor = QApplication::focusWidget();
  ASSERT_TRUE(editor);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, QStringLiteral("Pickup"));
  QTest::keyClick(editor, Qt::Key_Return);
  SettleEvents();
  EXPECT_EQ(first->GetName(), QStringLiteral("Pickup")) << "typed into the table";
  ASSERT_TRUE(montage->UndoOperation());
  EXPECT_EQ(first->GetName(), QStringLiteral("Count-in"));
  EXPECT_EQ(list->data(name, Qt::DisplayRole).toString(), QStringLiteral("Count-in")) << "the row follows";

  // Two rows selected in the table: exactly those markers.
  QItemSelection two;
  two.select(list->index(0, 0), list->index(1, TMarkerListModel::kColumnCount - 1));
  page->Table()->selectionModel()->select(two, QItemSelectionModel::ClearAndSelect);
  int selected = 0;
  for (int i = 0; i < sequence.Count(); ++i)
    selected += sequence.At(i)->IsSelected();
  EXPECT_EQ(selected, 2);
  EXPECT_TRUE(list->MarkerAt(0)->IsSelected() && list->MarkerAt(1)->IsSelected());
  KeepPicture(MainWindow(), "wiring-montage-markers-page.png");
  {
    const int all = sequence.Count();
    ClickToolBarCommand(page->Bars(), "ActDeleteSelectedMarkers");
    EXPECT_EQ(sequence.Count(), all - 2) << "the page's bar deletes the selected markers";
    ASSERT_TRUE(montage->UndoOperation());
    ASSERT_EQ(sequence.Count(), all);
  }

  // The type menu of the Bridge's start: Delete takes its end too.
  const int before = sequence.Count();
  const int bridge = [&] {
    for (int row = 0; row < list->rowCount(); ++row)
      if (list->MarkerAt(row)->GetName() == QStringLiteral("Bridge"))
        return row;
    return -1;
  }();
  ASSERT_GE(bridge, 0);
  {
    TScriptedModalRunner runner;
    runner.onMenu = [](const QStringList&) { return QStringLiteral("Delete"); };
    const QModelIndex type = list->index(bridge, TMarkerListModel::kTypeColumn);
    QTest::mouseClick(page->Table()->viewport(), Qt::LeftButton, {},
                      page->Table()->visualRect(type).center());
    SettleEvents();
    EXPECT_EQ(runner.menus.size(), 1);
  }
  EXPECT_EQ(sequence.Count(), before - 2);
  EXPECT_EQ(list->rowCount(), sequence.Count());
  ASSERT_TRUE(montage->UndoOperation());
  EXPECT_EQ(list->rowCount(), before);

  EndWithTheMontageClosed(markers, "MarkersWindow", montage);
}

// Preferences > Audio Montages shows the montage colours: in the custom
// theme a colour chosen for the default scheme's background shows at once
// in the clips of the open montage, and undoing it brings the old colour
// back.
TEST(MontageWindows, TheMontageColoursOfThePreferencesRepaintTheOpenMontage)
{
  ShowMainWindowAt(QSize(1400, 900));
  TMontage* montage = MontageOfTwoRegions();
  ASSERT_TRUE(montage);
  auto* view = qobject_cast<TMontageView*>(montage->GetAttachedView());
  ASSERT_TRUE(view);
  SettleEvents();
  (void)view->GetTrackArea()->grab(); // lays the clips out
  ASSERT_FALSE(view->GetTrackArea()->ClipViews().empty());
  TTrackArea& area = *view->GetTrackArea();
  const QRect body = area.ClipViews().front()->body;
  const QPoint inside(body.center().x(), body.top() + 2);
  const int theme = CurrentMontageTheme();

  ASSERT_TRUE(Commands().TriggerAction("ActEditPreferences"));
  TBackstageOptionsPage* page = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    TSonmiraBackstageView* backstage = MainWindow().OwnBackstage().View();
    page = backstage ? static_cast<TBackstageOptionsPage*>(backstage->Page(kBackstagePreferences)) : nullptr;
    return page && page->isVisible();
  }));
  page->EntryAction(kSubPageMontagePreferences)->trigger();
  TMontageColorDialog* colours = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    colours = page->Adapter() ? qobject_cast<TMontageColorDialog*>(page->Adapter()->Dialog()) : nullptr;
    return colours != nullptr;
  })) << "the montage entry shows the colours";
  colours->ThemeBox()->setCurrentIndex(colours->ThemeBox()->findData(int(kThemeCustom)));
  ASSERT_TRUE(colours->ColorControls()->isEnabled()) << "the custom theme is edited";
  const TMontageViewOptions saved = MontageColorSet();
  colours->ChangeBothChannels()->setChecked(true);
  const QColor chosen(20, 160, 90);
  for (int part : {0, 1}) {
    colours->Tree()->setCurrentItem(colours->PartItem(0, part, 0));
    colours->_TriangleColorChange(chosen);
  }
  KeepPicture(MainWindow(), "wiring-montage-colours.png");
  QTest::keyClick(MainWindow().OwnBackstage().View(), Qt::Key_Escape);
  EXPECT_TRUE(RunUntil([] { return !MainWindow().OwnBackstage().View()->isVisible(); }));
  SettleEvents();
  EXPECT_EQ(area.grab().toImage().pixelColor(inside), chosen) << "the open montage shows the colour";
  KeepPicture(MainWindow(), "wiring-montage-recoloured.png");

  TMontageColorDialog::UndoStack().undo();
  TMontageColorDialog::UndoStack().undo();
  UpdateAllMontageColors();
  SettleEvents();
  EXPECT_EQ(MontageColorSet(), saved);
  EXPECT_NE(area.grab().toImage().pixelColor(inside), chosen);
  (void)SaveMontageStyles();
  SetCurrentMontageTheme(theme);
  (void)ApplyMontageStylePreset(theme);
  UpdateAllMontageColors();
  delete montage;
  SettleEvents();
  CloseAllDocuments();
}

// A montage saved while its view shows a part of it opens again on that
// part and on the same tracks.
TEST(MontageWindows, AReopenedMontageShowsTheRangeItsViewShowedWhenSaved)
{
  ShowMainWindowAt(QSize(1400, 900));
  TMontage* montage = MontageOfTwoRegions();
  ASSERT_TRUE(montage);
  auto* view = qobject_cast<TMontageView*>(montage->GetAttachedView());
  ASSERT_TRUE(view);
  // Around the second clip, on the tracks from the first.
  const TClip& second = *montage->Clips().At(1);
  view->GetTrackArea()->SetVisibleRange(
      TFrameRange(second.GetClipStart() - 2000, second.GetClipEnd() + 2000));
  SettleEvents();
  const TFrameRange shown = view->GetTrackArea()->VisibleFrameRange();
  const int firstTrack = view->GetTrackLayout().first, trackCount = view->GetTrackLayout().count;
  const QString path = NewFolder("montage-view-memento") + "/Kept.mon";
  TSaveMode saveAs(TSaveMode::kSaveAs);
  ASSERT_TRUE(montage->SaveWithName(TFileName(path), nullptr, saveAs, 0).IsOk());
  delete montage;
  SettleEvents();

  TMontage* reopened = ReopenedFromTheCommandLine(path);
  ASSERT_TRUE(reopened);
  auto* again = qobject_cast<TMontageView*>(reopened->GetAttachedView());
  ASSERT_TRUE(again);
  ASSERT_TRUE(RunUntil([&] { return again->IsInitialized(); }));
  const TFrameRange restored = again->GetTrackArea()->VisibleFrameRange();
  EXPECT_NEAR(double(restored.first), double(shown.first), 50.0);
  EXPECT_NEAR(double(restored.last), double(shown.last), 200.0);
  EXPECT_EQ(again->GetTrackLayout().first, firstTrack);
  EXPECT_EQ(again->GetTrackLayout().count, trackCount);
  KeepPicture(MainWindow(), "wiring-montage-reopened.png");
  delete reopened;
  SettleEvents();
  CloseAllDocuments();
}

// The ribbon's Fade tab with a montage: its section shows, its fade panels
// follow the active clip, Edit Fade Out shows the fade-out's panels, and a
// fade time typed there is kept for the set-time command.
TEST(MontageWindows, TheFadeTabEditsTheFadeInOrTheFadeOutOfTheActiveClip)
{
  ShowMainWindowAt(QSize(1400, 900));
  TMontage* montage = MontageOfTwoRegions();
  ASSERT_TRUE(montage);
  auto* ribbon = dynamic_cast<TRibbonControl*>(MainWindow().GetRibbon());
  ASSERT_TRUE(ribbon);
  ShowRibbonTab("Fade");
  SettleEvents();
  TRibbonSection* section = ribbon->SectionOfKey(kKeyMontageFade);
  ASSERT_TRUE(section);
  EXPECT_TRUE(section->isVisible()) << "a montage shows the fade section";
  const auto panelWith = [section](const QByteArray& key) -> TRibbonPanel* {
    for (TRibbonPanel* panel : section->findChildren<TRibbonPanel*>())
      if (panel->ControlKeys().contains(key))
        return panel;
    return nullptr;
  };
  ASSERT_TRUE(panelWith("ActZoomClipFadeIn") && panelWith("ActZoomClipFadeOut"));
  montage->SetActiveClip(montage->Clips().At(0), true);
  SettleEvents();
  EXPECT_TRUE(panelWith("ActZoomClipFadeIn")->isEnabled()) << "the active clip's fades";
  EXPECT_TRUE(panelWith("ActZoomClipFadeIn")->isVisible());
  EXPECT_FALSE(panelWith("ActZoomClipFadeOut")->isVisible());
  KeepPicture(MainWindow(), "wiring-montage-fade-section.png");

  ASSERT_TRUE(Commands().TriggerAction("ActEditFadeOut"));
  SettleEvents();
  EXPECT_TRUE(panelWith("ActZoomClipFadeOut")->isVisible()) << "Edit Fade Out shows the fade-out's panels";
  EXPECT_FALSE(panelWith("ActZoomClipFadeIn")->isVisible());
  auto* time = section->findChild<TTimeEditControl*>("FadeOutTime");
  ASSERT_TRUE(time);
  time->SetMs(750);
  emit time->SignalValueChanged(time->Value());
  EXPECT_EQ(FadeEditorSettings().fadeOutTime, 750);
  KeepPicture(MainWindow(), "wiring-montage-fade-section-out.png");
  ASSERT_TRUE(Commands().TriggerAction("ActEditFadeIn"));
  FadeEditorSettings() = TFadeEditorSettings();
  delete montage;
  SettleEvents();
  CloseAllDocuments();
}

namespace {

// The effects window showing the chain of the montage's first clip, once
// the montage's plug-ins run.
TMontageDspUnitControl* EffectsOfTheFirstClip(TMontage& montage)
{
  auto* effects = ShownWindow<TMontageDspUnitControl>("ActShowMontageEffects");
  if (!effects || !RunUntil([&] { return montage.GetFlags().pluginsInstantiated; }, 5))
    return nullptr;
  effects->Model()->ShowChain(montage.Clips().At(0));
  return effects;
}

// The built-in gain ("Vantorell/Tools: Gain") when the plug-in menu offers
// it, else its first plug-in, into the row of the chain shown.
void AddTheGainFromTheMenu(TMontageDspUnitControl& effects, int row)
{
  TScriptedModalRunner runner;
  runner.onMenu = [](const QStringList& texts) {
    QString first;
    for (const QString& text : texts)
      if (text.count(QLatin1Char('/')) == 1 && !text.startsWith(QStringLiteral("Recently")) &&
          !text.startsWith(QStringLiteral("Favorites"))) {
        if (text.endsWith(QStringLiteral(": Gain")))
          return text;
        if (first.isEmpty())
          first = text;
      }
    return first;
  };
  ASSERT_TRUE(effects.Model()->EnsureFreeSlot(true, -1));
  ASSERT_TRUE(effects.Model()->PluginMenu(row, effects.mapToGlobal(QPoint(10, 10)), false));
}

QAction* OnOffOf(const TPluginWindow& window)
{
  for (QAction* action : window.findChildren<QAction*>())
    if (action->toolTip() == PluginWindowLook::CommandToolTip(4))
      return action;
  return nullptr;
}

} // namespace

// A double click on a slot of the effects window opens the editor of its
// plug-in in a floating plug-in window; the window works on the plug-in the
// montage plays, and it goes with the plug-in and with the montage.
TEST(MontageWindows, ADoubleClickedSlotOpensItsPluginsEditorWindow)
{
  ShowMainWindowAt(QSize(1400, 900));
  TMontage* montage = MontageOfTwoRegions();
  ASSERT_TRUE(montage);
  TMontageDspUnitControl* effects = EffectsOfTheFirstClip(*montage);
  ASSERT_TRUE(effects);
  TClip* clip = montage->Clips().At(0);
  ASSERT_EQ(effects->Model()->ShownChain(), static_cast<TDspUnit*>(clip));
  ASSERT_NO_FATAL_FAILURE(AddTheGainFromTheMenu(*effects, 0));
  ASSERT_TRUE(clip->Slots().At(0) && clip->Slots().At(0)->GetHostedPlugin()) << "the chosen plug-in runs";
  const QByteArray chosen = clip->Slots().At(0)->GetIdentity().GetKey();

  QPointer<TPluginWindow> window;
  {
    // Pressing on a slot may ask for the plug-in menu: a double click does not.
    TScriptedModalRunner runner;
    runner.onMenu = [](const QStringList&) { return QString(); };
    const QRect cell = effects->Table()->visualRect(effects->Model()->index(0, TDspUnitModel::kNameColumn));
    // A double click is two presses on the same cell, as the table sees it.
    QTest::mouseClick(effects->Table()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(effects->Table()->viewport(), Qt::LeftButton, {}, cell.center());
    SettleEvents();
    window = effects->Model()->SlotEditorWindow(0);
    ASSERT_TRUE(window) << "the double click opened the slot's editor";
    EXPECT_TRUE(runner.menus.isEmpty());
  }
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->GetContext(), PluginUiContext::kClipChain);
  if (auto* slider = window->findChild<QSlider*>()) {
    const int before = slider->value();
    slider->setValue(before == slider->maximum() ? slider->minimum() : slider->maximum());
    EXPECT_NE(slider->value(), before) << "the editor takes a new value";
  }
  KeepPicture(*window, "wiring-montage-slot-editor-window.png");

  // Opening it again brings up the same window; removing the plug-in
  // takes the window with it.
  window->hide();
  ASSERT_TRUE(effects->Model()->OpenSlotEditor(0, true));
  EXPECT_EQ(effects->Model()->SlotEditorWindow(0), window.data());
  EXPECT_TRUE(window->isVisible());
  effects->Model()->RemovePlugin(0);
  SettleEvents();
  EXPECT_TRUE(window.isNull() || !window->isVisible() || !window->GetPluginUi())
      << "no editor is left for the removed plug-in";

  // A window still open goes with its montage.
  ASSERT_TRUE(effects->Model()->ApplyMenuChoice(0, chosen, false));
  ASSERT_TRUE(clip->Slots().At(0)->GetHostedPlugin());
  ASSERT_TRUE(effects->Model()->OpenSlotEditor(0, false));
  window = effects->Model()->SlotEditorWindow(0);
  ASSERT_TRUE(window);
  HideToolWindow(effects, "MontageEffectsWindow");
  delete montage;
  SettleEvents();
  EXPECT_TRUE(window.isNull() || !window->isVisible()) << "the montage took its plug-in windows";
  CloseAllDocuments();
}

// A clip with two plug-ins: its chain window shows a tab for each, a click
// on the second tab shows that plug-in's editor in the same window, and the
// window's On/Off switches the plug-in the montage plays off as an undo step.
TEST(MontageWindows, AClipsChainWindowShowsATabPerPluginAndSwitchesThemOff)
{
  ShowMainWindowAt(QSize(1400, 900));
  TMontage* montage = MontageOfTwoRegions();
  ASSERT_TRUE(montage);
  TMontageDspUnitControl* effects = EffectsOfTheFirstClip(*montage);
  ASSERT_TRUE(effects);
  TClip* clip = montage->Clips().At(0);
  ASSERT_NO_FATAL_FAILURE(AddTheGainFromTheMenu(*effects, 0));
  ASSERT_NO_FATAL_FAILURE(AddTheGainFromTheMenu(*effects, 1));
  ASSERT_EQ(clip->Slots().CountOccupiedPluginSlots(), 2);
  ASSERT_TRUE(clip->Slots().At(1)->GetHostedPlugin()) << "both run";

  {
    TScriptedModalRunner runner;
    runner.onMenu = [](const QStringList&) { return QString(); };
    const QRect cell = effects->Table()->visualRect(effects->Model()->index(0, TDspUnitModel::kNameColumn));
    QTest::mouseClick(effects->Table()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(effects->Table()->viewport(), Qt::LeftButton, {}, cell.center());
    SettleEvents();
  }
  QPointer<TPluginWindow> window = effects->Model()->SlotEditorWindow(0);
  ASSERT_TRUE(window && window->HasSelectionBar()) << "the double click opened the clip's chain window";
  EXPECT_EQ(clip->GetChainWindow(), window.data());
  QTabBar* tabs = window->GetSelectionBar()->TabBar();
  ASSERT_EQ(tabs->count(), 3) << "two plug-ins and the add tab";
  EXPECT_TRUE(tabs->tabText(0).contains(QStringLiteral("Gain")));

  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  SettleEvents();
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_EQ(effects->Model()->GetCurrentRow(), 1) << "the effects window follows the tab";
  EXPECT_EQ(effects->Model()->SlotEditorWindow(1), window.data()) << "the second editor in the same window";
  EXPECT_EQ(effects->Model()->SlotEditorWindow(0), nullptr);
  KeepPicture(*window, "wiring-montage-chain-window.png");

  // (The switch joins the slot's last undo step, the plug-in chosen for it.)
  QAction* onOff = OnOffOf(*window);
  ASSERT_TRUE(onOff && onOff->isEnabled());
  onOff->trigger();
  SettleEvents();
  EXPECT_TRUE(clip->Slots().At(1)->IsBypassed());
  EXPECT_FALSE(clip->Slots().At(1)->IsActive()) << "the montage plays without it";
  EXPECT_TRUE(clip->Slots().At(0)->IsActive());
  EXPECT_TRUE(onOff->isChecked());
  EXPECT_EQ(
      effects->Model()->data(effects->Model()->index(1, TDspUnitModel::kNameColumn), Qt::CheckStateRole),
      QVariant(Qt::Unchecked))
      << "the effects window shows it off";
  onOff->trigger();
  SettleEvents();
  EXPECT_TRUE(clip->Slots().At(1)->IsActive()) << "and on again";

  window->close();
  SettleEvents();
  EXPECT_TRUE(window.isNull() || !window->isVisible());
  EndWithTheMontageClosed(effects, "MontageEffectsWindow", montage);
}

// A CD row dropped on the first row moves its clip to the start of the
// montage, the first clip behind it, as one undo step; the rows follow.
// (The table's own drag runs a drag loop of the windowing system that a
// test cannot drive; the drop goes to the table's model as the table hands
// it over.)
TEST(MontageWindows, ACdRowDroppedOnTheFirstMovesItsClipToTheStart)
{
  ShowMainWindowAt(QSize(1400, 900));
  TMontage* montage = MontageOfTwoRegions();
  ASSERT_TRUE(montage);
  auto* cd = ShownWindow<TClipListControl>("ActShowClipList");
  ASSERT_TRUE(cd);
  TClipListModel* list = cd->Model();
  ASSERT_EQ(list->rowCount(), 2);
  TClip* intro = list->ClipAt(0);
  TClip* hook = list->ClipAt(1);
  const frame_t introStart = intro->GetClipStart();
  cd->Table()->selectionModel()->setCurrentIndex(list->index(1, TClipListModel::kNameColumn),
                                                 QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
  SettleEvents();
  ASSERT_TRUE(hook->IsSelected() && !intro->IsSelected());
  const QModelIndexList dragged = cd->Table()->selectionModel()->selectedIndexes();
  std::unique_ptr<QMimeData> data(list->mimeData(dragged));
  ASSERT_TRUE(data);
  EXPECT_TRUE(list->canDropMimeData(data.get(), Qt::MoveAction, -1, -1, list->index(0, 0)));
  const int steps = montage->GetNumUndoableOperations();
  EXPECT_FALSE(list->dropMimeData(data.get(), Qt::MoveAction, -1, -1, list->index(0, 0)));
  SettleEvents();
  EXPECT_EQ(hook->GetClipStart(), introStart) << "the dropped clip takes the first one's place";
  EXPECT_GT(intro->GetClipStart(), hook->GetClipEnd());
  EXPECT_EQ(list->ClipAt(0), hook) << "the rows follow";
  EXPECT_EQ(montage->GetNumUndoableOperations(), steps + 1);
  KeepPicture(MainWindow(), "wiring-montage-cd-row-dropped.png");
  ASSERT_TRUE(montage->UndoOperation());
  EXPECT_EQ(intro->GetClipStart(), introStart);
  EXPECT_EQ(list->ClipAt(0), intro);

  EndWithTheMontageClosed(cd, "ClipListWindow", montage);
}

// The markers page's Filter menu hides the loop markers from the list and
// shows them again; Insert adds a loop start at the cursor.
TEST(MontageWindows, TheMarkersPagesFilterHidesAndShowsTheLoopMarkers)
{
  ShowMainWindowAt(QSize(1400, 900));
  TMontage* montage = MontageOfTwoRegions();
  ASSERT_TRUE(montage);
  ASSERT_TRUE(InsertMarker(*montage, kMarkerGeneric, QStringLiteral("Count-in"), 2000));
  ASSERT_TRUE(InsertMarker(*montage, kMarkerLoopStart, QStringLiteral("Loop"), 20000));
  ASSERT_TRUE(InsertMarker(*montage, kMarkerLoopEnd, QStringLiteral("Loop"), 30000));
  ASSERT_TRUE(InsertMarker(*montage, kMarkerRegionStart, QStringLiteral("Bridge"), 35000));
  auto* markers = MainWindow().findChild<TMarkersControl*>();
  if (!markers || !markers->isVisible()) {
    MainWindow().ToggleToolWindow(nullptr, "MarkersWindow");
    SettleEvents();
    markers = MainWindow().findChild<TMarkersControl*>();
  }
  ASSERT_TRUE(markers && markers->isVisible());
  auto* page = qobject_cast<TMontageMarkerControl*>(markers->Pages()->currentWidget());
  ASSERT_TRUE(page && page->Montage() == montage);
  // The command as the page's menus offer it, in the state a menu shows
  // when it opens.
  const auto menuCommand = [page](const QByteArray& key) -> TAction* {
    page->Bars().Registry().UpdateAction(key);
    std::function<TAction*(const QList<QAction*>&)> find = [&](const QList<QAction*>& actions) -> TAction* {
      for (QAction* action : actions) {
        if (auto* command = qobject_cast<TAction*>(action); command && command->Key() == key)
          return command;
        if (action->menu())
          if (TAction* inside = find(action->menu()->actions()))
            return inside;
      }
      return nullptr;
    };
    return find(page->Bars().MenuBar()->actions());
  };
  TAction* loops = menuCommand("ActFilterLoopMarkers");
  ASSERT_TRUE(loops) << "the page's Filter menu has the command";
  EXPECT_TRUE(loops->isEnabled());
  EXPECT_TRUE(loops->isChecked()) << "loop markers are shown";
  const int all = page->Model()->rowCount();
  loops->trigger();
  SettleEvents();
  EXPECT_EQ(page->Model()->rowCount(), all - 2) << "the loop markers leave the list";
  loops = menuCommand("ActFilterLoopMarkers");
  ASSERT_TRUE(loops);
  EXPECT_FALSE(loops->isChecked());
  KeepPicture(MainWindow(), "wiring-montage-markers-filtered.png");
  loops->trigger();
  SettleEvents();
  EXPECT_EQ(page->Model()->rowCount(), all) << "and come back";

  for (const QByteArray& other :
       {QByteArray("ActFilterGenericMarker"), QByteArray("ActFilterRegionMarkers")}) {
    TAction* filter = menuCommand(other);
    ASSERT_TRUE(filter) << other.constData();
    const int before = page->Model()->rowCount();
    filter->trigger();
    SettleEvents();
    EXPECT_LT(page->Model()->rowCount(), before) << other.constData();
    menuCommand(other)->trigger();
    SettleEvents();
    EXPECT_EQ(page->Model()->rowCount(), before) << other.constData();
  }

  // The insert commands put a marker of their type at the cursor.
  struct TInsertion
  {
    const char* command;
    qint32 type;
  };
  frame_t at = 40000;
  int rows = all;
  for (const TInsertion& insertion : {TInsertion{"ActInsertGenericMarker", kMarkerGeneric},
                                      TInsertion{"ActInsertLoopStartMarker", kMarkerLoopStart},
                                      TInsertion{"ActInsertLoopEndMarker", kMarkerLoopEnd},
                                      TInsertion{"ActInsertRegionStartMarker", kMarkerRegionStart},
                                      TInsertion{"ActInsertRegionEndMarker", kMarkerRegionEnd}}) {
    SCOPED_TRACE(insertion.command);
    montage->SetCursor(at, false, true);
    Commands().TriggerAction(insertion.command);
    SettleEvents();
    EXPECT_EQ(page->Model()->rowCount(), ++rows);
    const std::vector<TMarker*> selected = montage->GetMarkerSequence()->SelectedList();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.front()->GetType(), insertion.type);
    EXPECT_EQ(selected.front()->GetPosition(), at);
    at += 1000;
  }
  montage->SetSelection(50000, 59999, false);
  Commands().TriggerAction("ActCreateLoopFromSelection");
  SettleEvents();
  EXPECT_EQ(page->Model()->rowCount(), rows + 2) << "a loop around the selected range";

  EndWithTheMontageClosed(markers, "MarkersWindow", montage);
}

// The gain's slider moved in its editor, opened from the effects window of
// the first clip: the montage plays the clip 24 dB quieter, the save under a
// name keeps the plug-in's new state and leaves nothing unsaved, and the
// montage opened again from its file has it.
TEST(MontageWindows, TheGainsEditorChangesWhatTheMontagePlaysAndSaves)
{
  ShowMainWindowAt(QSize(1400, 900));
  TMontage* montage = MontageOfTwoRegions();
  ASSERT_TRUE(montage);
  TMontageDspUnitControl* effects = EffectsOfTheFirstClip(*montage);
  ASSERT_TRUE(effects);
  TClip* clip = montage->Clips().At(0);
  ASSERT_NO_FATAL_FAILURE(AddTheGainFromTheMenu(*effects, 0));
  TPluginSlot& slot = *clip->Slots().At(0);
  ASSERT_TRUE(slot.GetHostedPlugin());
  ASSERT_TRUE(effects->Model()->OpenSlotEditor(0, true));
  QPointer<TPluginWindow> window = effects->Model()->SlotEditorWindow(0);
  ASSERT_TRUE(window);
  auto* slider = window->findChild<QSlider*>();
  ASSERT_TRUE(slider);
  const QByteArray kept = slot.GetPresetState().data;
  const std::vector<float> before = StreamOf(*montage);

  slider->setValue(slider->minimum()); // -24 dB
  SettleEvents();
  const std::vector<float> after = StreamOf(*montage);
  ASSERT_EQ(after.size(), before.size());
  const size_t channels = 2;
  const double quieter = std::pow(10.0, -24.0 / 20.0);
  int sounding = 0, wrong = 0;
  for (frame_t frame = clip->GetClipStart(); frame <= clip->GetClipEnd(); ++frame)
    for (size_t c = 0; c < channels; ++c) {
      const size_t at = size_t(frame) * channels + c;
      if (at >= before.size() || std::fabs(before[at]) < 1e-2f)
        continue;
      ++sounding;
      wrong += std::fabs(after[at] / before[at] - quieter) > 1e-3;
    }
  EXPECT_GT(sounding, 0);
  EXPECT_EQ(wrong, 0) << "the clip plays at the editor's gain";
  TPluginState shown;
  slot.GetHostedPlugin()->TakeState(shown);
  ASSERT_NE(shown.data, kept) << "the plug-in that plays holds the editor's value";

  const QString path = NewFolder("montage-open-editor") + "/Edited.mon";
  TSaveMode saveAs(TSaveMode::kSaveAs);
  ASSERT_TRUE(montage->SaveWithName(TFileName(path), nullptr, saveAs, 0).IsOk());
  EXPECT_EQ(slot.GetPresetState().data, shown.data) << "the slot took the editor's state";
  EXPECT_FALSE(montage->HasUnsavedChanges());
  EXPECT_TRUE(window && window->isVisible()) << "the editor stays open";

  HideToolWindow(effects, "MontageEffectsWindow");
  delete montage;
  SettleEvents();
  TMontage* reopened = ReopenedFromTheCommandLine(path);
  ASSERT_TRUE(reopened);
  ASSERT_GT(reopened->Clips().Count(), 0);
  const TPluginSlot* read = reopened->Clips().At(0)->Slots().At(0);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetPresetState().data, shown.data) << "the file kept the editor's state";
  delete reopened;
  SettleEvents();
  CloseAllDocuments();
}

// With a negative gap between CD tracks, the row dropped on the first one
// moves its clip into an overlap with the clip it now comes before: the two
// crossfade over the overlap, and undo takes the fades back.
TEST(MontageWindows, ACdRowDroppedWithOverlappingTracksCrossfadesTheClips)
{
  ShowMainWindowAt(QSize(1400, 900));
  TMontage* montage = MontageOfTwoRegions();
  ASSERT_TRUE(montage);
  auto* cd = ShownWindow<TClipListControl>("ActShowClipList");
  ASSERT_TRUE(cd);
  TClipListModel* list = cd->Model();
  ASSERT_EQ(list->rowCount(), 2);
  TClip* intro = list->ClipAt(0);
  TClip* hook = list->ClipAt(1);
  ASSERT_EQ(intro->GetTrackIndex(), hook->GetTrackIndex());
  montage->Options().appendGapMs = -10; // 441 frames of overlap at 44.1 kHz
  const frame_t overlap = -MontageQueries::GetDfmSamples(*montage);
  ASSERT_GT(overlap, 0);
  const frame_t introIn = ClipFades::GetFadeInLength(*intro), hookOut = ClipFades::GetFadeOutLength(*hook);
  cd->Table()->selectionModel()->setCurrentIndex(list->index(1, TClipListModel::kNameColumn),
                                                 QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
  SettleEvents();
  std::unique_ptr<QMimeData> data(list->mimeData(cd->Table()->selectionModel()->selectedIndexes()));
  ASSERT_TRUE(data);
  EXPECT_FALSE(list->dropMimeData(data.get(), Qt::MoveAction, -1, -1, list->index(0, 0)));
  SettleEvents();
  ASSERT_EQ(intro->GetClipStart(), hook->GetClipEnd() + 1 - overlap) << "the clips overlap";
  EXPECT_EQ(ClipFades::GetFadeOutLength(*hook), overlap) << "the clip before fades out over the overlap";
  EXPECT_EQ(ClipFades::GetFadeInLength(*intro), overlap) << "and the one after fades in";
  KeepPicture(MainWindow(), "wiring-montage-cd-rows-crossfaded.png");
  ASSERT_TRUE(montage->UndoOperation());
  EXPECT_EQ(ClipFades::GetFadeInLength(*intro), introIn);
  EXPECT_EQ(ClipFades::GetFadeOutLength(*hook), hookOut);
  EndWithTheMontageClosed(cd, "ClipListWindow", montage);
}
