/*
 * Drives a whole TWindow on a live master section: by command keys through the action registry, by
 * clicks, drags and drops on its widgets, and by changes made on the section itself. The tests
 * then compare the section's state with what the frame shows. Much of the display follows through
 * the event loop, so a change is usually followed by Pump() before a widget is read. Options,
 * plug-in window modes, the playback switch and the startup preset file outlive the window, so
 * tests that change them put them back or delete the file.
 */
#include "engine/master/TMasterSectionOptions.h"
#include "engine/master/tests/MasterSectionFixture.h"
#include "engine/processing/MasterSectionPlaybackStart.h"
#include "foundation/core/TTaggedInputStream.h"
#include "framework/appkit/TDisplayNotifier.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/master/TPresetBox.h"
#include "gui/masterwindow/TChannel.h"
#include "gui/masterwindow/TFrame.h"
#include "gui/masterwindow/TKnob.h"
#include "gui/masterwindow/TLevelSliderHost.h"
#include "gui/masterwindow/TMasterSectionFaderParameter.h"
#include "gui/masterwindow/TSlider.h"
#include "gui/masterwindow/TSlot.h"
#include "gui/masterwindow/TSubFrame.h"
#include "gui/masterwindow/TWindow.h"
#include "gui/pluginwindow/IPluginWindowNeighbours.h"
#include "gui/pluginwindow/PluginWindowModes.h"
#include "gui/render/tests/TFakeRenderExportPage.h"
#include "model/audio/LevelMath.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWhatsThis>

using namespace MasterSection;

namespace {

// Fails only if the picture can't be saved; what it shows is not compared with anything.
void Shoot(QWidget& widget, const char* name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name));
}

// A press on the handle, a move with the button held, a release.
void Drag(QWidget* widget, const QPoint& from, const QPoint& to)
{
  QMouseEvent press(QEvent::MouseButtonPress, from, widget->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  for (int step = 1; step <= 4; ++step) {
    const QPoint at = from + (to - from) * step / 4;
    // A move names no button as changed but carries the left one as held, which is what makes it a
    // drag. The fourth step lands exactly on the end point, so the release adds no further
    // movement.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }
  QMouseEvent release(QEvent::MouseButtonRelease, to, widget->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

} // namespace

// The window is deleted in this destructor, before the fixture below it tears down its own part.
// frame and registry are borrowed from the window: a test that deletes it has to set window to
// null or make a new one, and fetch both pointers again before using them.
class MasterWindow : public MasterSectionFixture
{
protected:
  MasterWindow()
  {
    half = RegisterGain("Half", 0.5f);
    quarter = RegisterGain("Quarter", 0.25f);
    window = new TWindow;
    window->resize(320, 760);
    window->show();
    Pump();
    frame = window->Frame();
    registry = window->Registry();
  }
  ~MasterWindow() override { delete window; }
  // Returns whether the registry ran the command, not whether anything changed:
  // "ActMsBypassSlot08" gives true and has no effect. The pump lets queued updates reach the
  // widgets before the caller looks at them.
  bool Trigger(const char* key)
  {
    const bool done = registry->TriggerAction(key);
    Pump();
    return done;
  }
  // Counts the effect rows 0 to 4; the resampling and final rows, 5 and 6, are left out.
  int ShownRows() const
  {
    int shown = 0;
    for (int i = 0; i < 5; ++i)
      shown += frame->SlotRow(i)->isVisibleTo(frame) ? 1 : 0;
    return shown;
  }
  TPluginRef half, quarter;
  TWindow* window = nullptr;
  TFrame* frame = nullptr;
  TActionRegistry* registry = nullptr;
};

TEST_F(MasterWindow, OneFreeRowFollowsTheLastUsedSlotAndAtLeastThreeShow)
{
  EXPECT_EQ(TWindow::Instance(), window);
  EXPECT_EQ(TWindow::GetActionRegistry(), registry);
  EXPECT_EQ(ShownRows(), 3);
  EXPECT_EQ(frame->SlotRow(2)->RowState(), TSlot::kAddRow);
  EXPECT_EQ(frame->SlotRow(1)->RowState(), TSlot::kNormalRow);
  // Slots 0 to 2 stay empty: what counts is the index of the last used slot, not the number of
  // plug-ins. Slot 3 makes row 4 the free one, so all five show.
  ASSERT_TRUE(master->InsertPluginByKey(3, half.GetKey()));
  Pump();
  EXPECT_EQ(ShownRows(), 5);
  EXPECT_EQ(frame->SlotRow(4)->RowState(), TSlot::kAddRow);
  // There is no sixth effect row, so with slot 4 in use no row offers to add a plug-in.
  ASSERT_TRUE(master->InsertPluginByKey(4, quarter.GetKey()));
  Pump();
  EXPECT_EQ(ShownRows(), 5);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(frame->SlotRow(i)->RowState(), TSlot::kNormalRow) << i;
  EXPECT_EQ(frame->SlotRow(5)->Kind(), TSlot::kResamplingRow);
  EXPECT_EQ(frame->SlotRow(6)->Kind(), TSlot::kFinalRow);
  // An index past the last row gives null here, whereas setting the focus clamps such an index.
  EXPECT_EQ(frame->SlotRow(7), nullptr);
}

TEST_F(MasterWindow, FocusIsClampedToTheSlotsAndStepsThroughTheEffectSlots)
{
  frame->_SetFocusedSlot(9);
  EXPECT_EQ(frame->FocusedSlot(), kFinalSlot);
  frame->_SetFocusedSlot(-1);
  EXPECT_EQ(frame->FocusedSlot(), 0);
  // The steps go round the effect slots: back from 0 is 4, on from 4 is 0. Slots 5 and 6 lie
  // outside that ring, and from there both commands lead to 0. The numbers in the keys count from
  // one, so 06 is index 5 and 07 is index 6; 08 and the F and P commands are clamped to 6.
  const struct
  {
    slotIndex_t from;
    const char* command;
    slotIndex_t to;
  } cases[] = {{0, "ActMsSelectSlotPrev", 4}, {4, "ActMsSelectSlotPrev", 3}, {5, "ActMsSelectSlotPrev", 0},
               {6, "ActMsSelectSlotPrev", 0}, {4, "ActMsSelectSlotNext", 0}, {2, "ActMsSelectSlotNext", 3},
               {5, "ActMsSelectSlotNext", 0}, {6, "ActMsSelectSlotNext", 0}, {0, "ActMsSelectSlot08", 6},
               {0, "ActMsSelectSlot06", 5},   {0, "ActMsSelectSlot07", 6},   {0, "ActMsSelectSlotF1", 6},
               {0, "ActMsSelectSlotF2", 6},   {0, "ActMsSelectSlotP1", 6},   {0, "ActMsSelectSlotP2", 6}};
  for (const auto& c : cases) {
    frame->_SetFocusedSlot(c.from);
    EXPECT_TRUE(Trigger(c.command)) << c.command;
    EXPECT_EQ(frame->FocusedSlot(), c.to) << c.command << " from " << c.from;
  }
  EXPECT_TRUE(frame->SlotRow(6)->IsFocused());
  EXPECT_FALSE(frame->SlotRow(0)->IsFocused());
}

TEST_F(MasterWindow, SlotCommandsActOnTheFocusedSlotThroughItsRow)
{
  ASSERT_TRUE(master->InsertPluginByKey(0, half.GetKey()));
  ASSERT_TRUE(master->InsertPluginByKey(2, quarter.GetKey()));
  Pump();
  EXPECT_TRUE(Trigger("ActMsCurrSlotBypass")) << "slot 0 is focused at first";
  EXPECT_TRUE(master->QuerySlotFlag(0));
  // Bypass-all with one of two bypassed bypasses both; again ends both.
  EXPECT_TRUE(Trigger("ActMsBypassAll"));
  EXPECT_TRUE(master->QuerySlotFlag(0));
  EXPECT_TRUE(master->QuerySlotFlag(2));
  EXPECT_TRUE(frame->Button("m_ActMsBypassAll")->isChecked());
  EXPECT_TRUE(TWindow::IsBypassAllChecked());
  EXPECT_TRUE(Trigger("ActMsBypassAll"));
  EXPECT_FALSE(master->QuerySlotFlag(0));
  EXPECT_FALSE(master->QuerySlotFlag(2));
  // Numbered commands; slot 8 has no row and changes nothing.
  EXPECT_TRUE(Trigger("ActMsBypassSlot03"));
  EXPECT_TRUE(master->QuerySlotFlag(2));
  for (const char* rowless :
       {"ActMsBypassSlot08", "ActMsBypassSlotF2", "ActMsBypassSlotP1", "ActMsBypassSlotP2"})
    EXPECT_TRUE(Trigger(rowless)) << rowless;
  EXPECT_FALSE(master->QuerySlotFlag(0));
  // The select commands clamp such numbers to the final slot. The bypass commands must not, or
  // "ActMsBypassSlot08" would switch off the dithering there.
  EXPECT_FALSE(master->QuerySlotFlag(kFinalSlot));
  Trigger("ActMsSoloSlot08");
  // -1 means that no slot is soloed.
  EXPECT_EQ(master->SoloSlot(), -1);
  EXPECT_TRUE(Trigger("ActMsSoloSlot01"));
  EXPECT_EQ(master->SoloSlot(), 0);
  frame->_SetFocusedSlot(kResamplingSlot);
  Trigger("ActMsCurrSlotSolo");
  EXPECT_EQ(master->SoloSlot(), 0) << "no solo on the resampling slot";
  frame->_SetFocusedSlot(2);
  EXPECT_TRUE(Trigger("ActMsCurrSlotClear"));
  EXPECT_FALSE(master->GetSlotElement(2));
}

TEST_F(MasterWindow, MixModesNeedTheirChannelCountAndGainStepsMoveEveryFader)
{
  ASSERT_EQ(master->ChannelCount(), 2);
  // The cases run in order, each from the mode the one before left. With two channels the stereo
  // mix command ends at mode 0, so it only takes back the 2 of the left channel here.
  const struct
  {
    const char* command;
    int mode;
  } cases[] = {{"ActMsLeftChannel", 2},
               {"ActMsMixStereo", 0},
               {"ActMsMixMono", 1},
               {"ActMsMixMonoInvert", 11},
               {"ActMsNoMix", 0}};
  for (const auto& c : cases) {
    Trigger(c.command);
    EXPECT_EQ(master->MixMode(), c.mode) << c.command;
  }
  EXPECT_FALSE(registry->Find("ActMsMixStereo")->isChecked());
  Trigger("ActMsMixMono");
  EXPECT_EQ(frame->Button("m_mixButton")->text(), "Mono");
  Trigger("ActMsNoMix");

  Trigger("ActMsLevelMinus6");
  // All eight gains are read although only two strips show. The limit of 1e-4 dB is much finer
  // than one fader position, about 0.003 dB here (6 dB over the 1904 positions from 5714 to 7618),
  // so the step has to act on the gain itself and not by way of the table.
  for (int i = 0; i < 8; ++i)
    EXPECT_NEAR(GainToDb(master->ChannelGain(i), -200), -6, 1e-4) << i;
  EXPECT_EQ(frame->Channel(0)->Fader()->value(), FaderPositionOfLevel(-6));
  EXPECT_EQ(frame->Channel(0)->GainLabel()->text(), TChannel::LevelText(master->ChannelGain(0)));
  Trigger("ActMsLevelPlus1");
  EXPECT_NEAR(GainToDb(master->ChannelGain(1), -200), -5, 1e-4);
  Trigger("ActMsLevelReset");
  EXPECT_EQ(master->ChannelGain(0), 1.0f);
  EXPECT_EQ(frame->Channel(1)->Fader()->value(), 7618);
}

TEST_F(MasterWindow, ADraggedFaderSetsTheGainOfTheMarkItStopsAt)
{
  TSlider* fader = frame->Channel(0)->Fader();
  ASSERT_GT(fader->height(), 100);
  QTest::qWait(50); // the layout settles
  const int height = fader->height();
  for (const double dB : {-6.0, -24.0, 6.0}) {
    const int travel = fader->TravelLength();
    const int offset = (fader->height() - travel) / 2;
    // The drag has to begin on the handle, and only the style knows where that is. QSlider's own
    // initStyleOption is protected, so the option is filled by hand.
    QStyleOptionSlider option;
    option.initFrom(fader);
    option.orientation = Qt::Vertical;
    option.minimum = fader->minimum();
    option.maximum = fader->maximum();
    option.sliderPosition = option.sliderValue = fader->value();
    // A vertical QSlider has its minimum at the bottom, which the style option expresses as upside
    // down; without it the handle would be looked for at the mirrored height.
    option.upsideDown = true;
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    const QPoint start =
        fader->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, fader).center();
    const QPoint end(fader->width() / 2, FaderPixelOfLevel(travel, offset, dB));
    Drag(fader, start, end);
    Pump();
    Pump();
    // One pixel of the travel spans several positions: the gain is that of
    // the position the pixel stands for, within its pixel of the mark.
    const int pixelPositions = kFaderTop / travel + 1;
    // With a travel of 280 pixels, for example, the allowance is 9999 / 280 + 1 = 36 positions.
    EXPECT_NEAR(fader->value(), FaderPositionOfLevel(dB), pixelPositions) << dB;
    EXPECT_FLOAT_EQ(master->ChannelGain(0), float(TLevelSliderHost::Instance()->GainAt(fader->value())));
    EXPECT_FLOAT_EQ(master->ChannelGain(1), master->ChannelGain(0));
    EXPECT_EQ(fader->height(), height) << "the strip keeps its height while its texts change";
  }
  // Locked faders do not move.
  frame->Button("m_lockedFaders")->click();
  EXPECT_FALSE(fader->isEnabled());
  frame->Button("m_lockedFaders")->click();
  EXPECT_TRUE(fader->isEnabled());
}

TEST_F(MasterWindow, PaneStatesFromNothingExpandOnlyTheMasterPane)
{
  TTaggedInputStream empty(TTaggedStream::kBinaryMode, QByteArray());
  frame->ReadPaneStates(empty);
  EXPECT_FALSE(frame->EffectPane()->IsExpanded());
  EXPECT_FALSE(frame->ResamplingPane()->IsExpanded());
  EXPECT_TRUE(frame->MasterPane()->IsExpanded());
  EXPECT_FALSE(frame->FinalPane()->IsExpanded());
  EXPECT_TRUE(frame->EffectPane()->IsPaneVisible());
  EXPECT_FALSE(frame->PlaybackPane()->isVisibleTo(frame)) << "hidden for good";
  EXPECT_FALSE(frame->Button("m_ActMsPlayback")->isChecked());
  // The states come back through the window's own state.
  frame->FinalPane()->SetExpanded(true);
  frame->ResamplingPane()->SetPaneVisible(false);
  // The state is taken with the final pane open and the resampling pane hidden, and both are then
  // reversed, so a restore that did nothing would fail.
  const QByteArray state = window->CaptureState();
  frame->FinalPane()->SetExpanded(false);
  frame->ResamplingPane()->SetPaneVisible(true);
  window->RestoreState(state);
  EXPECT_TRUE(frame->FinalPane()->IsExpanded());
  EXPECT_FALSE(frame->ResamplingPane()->IsPaneVisible());
  QStringList entries;
  for (QAction* action : frame->PaneVisibilityMenu()->actions())
    entries << action->text();
  // The master pane has no entry, so this menu offers no way to hide it.
  EXPECT_EQ(entries, (QStringList{"Show Effects", "Show Resampling", "Show Final Effect / Dithering"}));
  EXPECT_FALSE(frame->PaneVisibilityMenu()->actions().at(1)->isChecked()) << "follows the pane";
  EXPECT_TRUE(Trigger("ActMsCollapseDitheringPanel"));
  EXPECT_FALSE(frame->FinalPane()->IsExpanded());
}

TEST_F(MasterWindow, SwitchingOffTheMasterSectionGreysTheRowsAndColoursTheButton)
{
  // The switch is a global reached by reference and outlives the window, so its value is put back
  // at the end.
  const bool saved = MasterSectionForPlayback();
  MasterSectionForPlayback() = true;
  frame->Button("m_ActMsPlayback")->click();
  Pump();
  EXPECT_FALSE(MasterSectionForPlayback());
  // The button works the other way round from the switch: it is checked while the master section
  // is off.
  EXPECT_TRUE(frame->Button("m_ActMsPlayback")->isChecked());
  EXPECT_EQ(frame->Button("m_ActMsPlayback")->property("_zid_GroupColor").toInt(), 4);
  // Image 3 belongs to a row while the section is off; after the second click any other image will
  // do.
  EXPECT_EQ(frame->SlotRow(0)->ImageIndex(), 3);
  frame->Button("m_ActMsPlayback")->click();
  Pump();
  EXPECT_TRUE(MasterSectionForPlayback());
  EXPECT_NE(frame->SlotRow(0)->ImageIndex(), 3);
  MasterSectionForPlayback() = saved;
}

TEST_F(MasterWindow, TheDisplayTicksOnlyWhileTheShownWindowHasSomethingThatMoves)
{
  EXPECT_FALSE(frame->IsTicking()) << "a window at rest does not wake the program";
  frame->_SetTimer(true);
  EXPECT_TRUE(frame->IsTicking()) << "the meters move while the master section asks for them";
  window->hide();
  EXPECT_FALSE(frame->IsTicking()) << "a closed window does not wake the program";
  window->show();
  // The request made by _SetTimer(true) survives the hiding: showing the window is enough to make
  // it tick again.
  EXPECT_TRUE(frame->IsTicking());
  frame->_SetTimer(false);
  EXPECT_FALSE(frame->IsTicking());
  // A mix mode blinks its button.
  master->SetMixMode(2);
  // Called directly and without a pump, so the blinking has to begin within this call and not at
  // some later refresh.
  frame->_UpdateMixButtons();
  EXPECT_TRUE(frame->IsTicking());
  master->SetMixMode(0);
  frame->_UpdateMixButtons();
  EXPECT_FALSE(frame->IsTicking());
  EXPECT_FALSE(frame->Button("m_mixButton")->isChecked()) << "the blink ends on its dark state";
}

TEST_F(MasterWindow, TheMetersShowTheLevelOfAPlayingSine)
{
  ASSERT_TRUE(master->InsertPluginByKey(0, half.GetKey()));
  frame->EffectPane()->SetExpanded(true);
  Pump();
  const frame_t length = 44100;
  TToneSource source(length, 2);
  TStopRecordingDocument document(&m_factory, length, 2);
  TPlaybackRequest request = RampRequest(document, source);
  request.queueRoad = true;
  float highest = 0;
  // The simulated device plays faster than real time: the display ticks
  // come as often as the main loop turns.
  QTimer ticks;
  QObject::connect(&ticks, &QTimer::timeout,
                   [] { TDisplayNotifier::Instance().Notify(TDisplayNotifier::kSlow); });
  ticks.start(1);
  PlayToTheEnd(request);
  ticks.stop();
  // The peak the meters held is the sine's after the effect.
  for (int c = 0; c < 2; ++c) {
    highest = std::max(highest, frame->ShownPeak(c));
    // The sine's peak of 0.9 halved by the plug-in is 0.45, about -6.9 dB. Had the effect been
    // passed by, the meters would show about -0.9 dB, far outside the 0.1 dB allowed.
    EXPECT_NEAR(GainToDb(frame->ShownPeak(c), -200), GainToDb(0.9 * 0.5, -200), 0.1) << "channel " << c;
  }
  EXPECT_GT(highest, 0.f);
  Shoot(*window, "master_window_after_play.png");
}

TEST_F(MasterWindow, Pictures)
{
  ASSERT_TRUE(master->InsertPluginByKey(0, half.GetKey()));
  ASSERT_TRUE(master->InsertPluginByKey(1, quarter.GetKey()));
  master->ExecuteSlotCommand(kFinalSlot, "InternalDither");
  master->SetSlotValue(1, true, true, -1);
  Pump();
  frame->FinalPane()->SetExpanded(true);
  // Nothing plays in this test, so the meters and the peak text are given their values by hand.
  frame->Channel(0)->UpdateMeter(0.5f, 0.7f);
  frame->Channel(1)->UpdateMeter(0.3f, 0.6f);
  frame->Channel(0)->SetPeakText(0.7f);
  Pump();
  Shoot(*window, "master_window_plugins.png");
  frame->EffectPane()->SetExpanded(false);
  frame->ResamplingPane()->SetExpanded(false);
  frame->FinalPane()->SetExpanded(false);
  // The folding needs more than one turn of the event loop, so the height is read after a real
  // wait rather than after a single Pump().
  QTest::qWait(100); // the panes and then the frame lay themselves out again
  EXPECT_LT(frame->EffectPane()->height(), 40) << "a folded pane is as high as its header";
  Shoot(*window, "master_window_folded.png");
}

TEST_F(MasterWindow, TheStripsFollowTheChannelLayout)
{
  // The map holds one speaker in each hex digit, with channel 0 in the lowest. 0x653210 read from
  // the right gives 0, 1, 2, 3, 5, 6: channel 4 plays speaker 5 and is named "Ls".
  const struct
  {
    int channels;
    quint32 map;
    QStringList names;
    int width;
  } cases[] = {
      {6, 0x653210u, {"Lf", "Rf", "C", "lfe", "Ls", "Rs"}, 40},
      {8, 0x76543210u, {"1", "2", "3", "4", "5", "6", "7", "8"}, 40},
      {2, 0x10u, {"", ""}, 32},
  };
  // The layouts go from six channels to eight and then down to two, so strips have to hide again
  // and lose their names, not just appear.
  for (const auto& c : cases) {
    master->OnChannelConfiguration(44100, c.channels, c.map);
    Pump();
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(frame->Channel(i)->PartsVisible(), i < c.channels) << c.channels << " channels, strip " << i;
      if (i < c.channels) {
        EXPECT_EQ(frame->Channel(i)->Fader()->LabelText(), c.names.at(i)) << c.channels << " channels";
        EXPECT_EQ(frame->Channel(i)->Fader()->maximumWidth(), c.width) << c.channels << " channels";
      }
    }
  }
  // With mixing modes of their own: left only is for two channels.
  master->OnChannelConfiguration(44100, 6, 0x653210u);
  Pump();
  master->SetMixMode(2);
  frame->_UpdateMixButtons();
  // Mode 2 is set on the section itself, past the command. The action then shows the mode in force
  // by its mark, while staying disabled because six channels don't offer it.
  EXPECT_TRUE(registry->Find("ActMsLeftChannel")->isChecked());
  EXPECT_FALSE(registry->Find("ActMsLeftChannel")->isEnabled());
  EXPECT_TRUE(registry->Find("ActMsMixStereo")->isEnabled());
  master->SetMixMode(0);
  // Mono: the faders link again and the second channel takes the first's gain.
  frame->Button("m_ActMsMixUnlink")->click();
  // The faders are unlinked and only channel 0 is set to 0.5, so channel 1 can read 0.5 below only
  // by taking it over when the layout turns mono.
  master->SetChannelGain(0, 0.5f);
  master->OnChannelConfiguration(44100, 1, 0x2u);
  Pump();
  EXPECT_FALSE(frame->Button("m_ActMsMixUnlink")->isChecked());
  EXPECT_FALSE(frame->Channel(0)->Fader()->IsUnlinked());
  EXPECT_EQ(master->ChannelGain(1), 0.5f);
  master->OnChannelConfiguration(44100, 2, 0x10u);
}

TEST_F(MasterWindow, ADropFromOutsideTheProgramMovesNothing)
{
  ASSERT_TRUE(master->InsertPluginByKey(0, half.GetKey()));
  Pump();
  QMimeData data;
  // The data name slot 0, which holds a plug-in, and the drop goes to the empty slot 1, so nothing
  // but the missing source widget stands against the move.
  data.setData(TSlot::DragFormat(), "0");
  // Another program's drag has no source widget here.
  QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(frame->SlotRow(1), &drop);
  Pump();
  EXPECT_FALSE(drop.isAccepted());
  EXPECT_TRUE(master->GetSlotElement(0));
  EXPECT_FALSE(master->GetSlotElement(1));
}

TEST_F(MasterWindow, ResetAsksFirstAndDecliningChangesNothing)
{
  ASSERT_TRUE(master->InsertPluginByKey(0, half.GetKey()));
  master->SetChannelGain(-1, 0.5f);
  Pump();
  {
    TScopedScriptedMessages messages;
    // The script answers the message box in place of a user: it states the kind and text to come
    // and the button to press. No pending steps afterwards proves that the question was really
    // asked. Each script has its own block, so the first is gone before the second is set up.
    messages->Expect(EMessageKind::kOkCancel, "Reset the Master Section?", kMessageCancel);
    EXPECT_TRUE(Trigger("ActMsReset"));
    EXPECT_EQ(messages->PendingSteps(), 0);
  }
  EXPECT_TRUE(master->GetSlotElement(0));
  EXPECT_EQ(master->ChannelGain(0), 0.5f);
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kOkCancel, "Reset the Master Section?", kMessageOk);
    EXPECT_TRUE(Trigger("ActMsReset"));
    EXPECT_EQ(messages->PendingSteps(), 0);
  }
  EXPECT_FALSE(master->GetSlotElement(0));
  EXPECT_EQ(master->ChannelGain(0), 1.0f);
  EXPECT_EQ(frame->Channel(0)->Fader()->value(), 7618);
}

// At start the window has the preset box bring back the last run's master
// section, unless the options say not to.
TEST_F(MasterWindow, AtStartTheLastRunsMasterSectionComesBackAsTheOptionsSay)
{
  // A file left by an earlier run would otherwise be loaded as if this test had saved it.
  QFile::remove(MasterSection::TPresetBox::StartupPresetFile());
  ASSERT_TRUE(master->InsertPluginByKey(0, half.GetKey()));
  Pump();
  {
    MasterSection::TPresetBox box;
    // This is what writes the startup file when the program ends; a passing box saves the section
    // as it stands now, with one plug-in.
    box._AboutToQuit();
  }
  ASSERT_TRUE(QFile::exists(MasterSection::TPresetBox::StartupPresetFile()));
  TMasterSectionOptions& options = TMasterSectionOptions::Instance();
  const bool restore = options.restoreLastMasterSection;

  options.restoreLastMasterSection = false;
  // Empties the section but leaves the file, so a plug-in found in slot 0 from here on can only
  // come from a load.
  master->Reset();
  Pump();
  TWindow::LoadLastPresetAtStart();
  Pump();
  EXPECT_FALSE(master->SlotAt(0)) << "not restored when the options say so";

  options.restoreLastMasterSection = true;
  TWindow::LoadLastPresetAtStart();
  EXPECT_FALSE(master->SlotAt(0)) << "the load waits for the event loop";
  Pump();
  ASSERT_TRUE(master->SlotAt(0)) << "the last run's plug-in is back";
  EXPECT_EQ(master->SlotAt(0)->GetName(), "Half");
  options.restoreLastMasterSection = restore;
  QFile::remove(MasterSection::TPresetBox::StartupPresetFile());
}

TEST_F(MasterWindow, TheChainWindowOptionIsRefusedWhilePluginsAreLoaded)
{
  // A reference into the global modes, so each command's effect can be read through it; the old
  // value goes back before the menu is looked at.
  int& selection = PluginWindowModes().masterSectionPluginUiSelection;
  const int saved = selection;
  selection = TPluginWindowModes::kMasterWindowPerPlugin;
  ASSERT_TRUE(master->InsertPluginByKey(0, half.GetKey()));
  Pump();
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kStop,
                     "Before changing this option, you should remove all plug-ins from the Master Section.",
                     kMessageOk);
    EXPECT_TRUE(Trigger("ActMsPluginChainWindow"));
    EXPECT_EQ(messages->PendingSteps(), 0);
  }
  EXPECT_EQ(selection, TPluginWindowModes::kMasterWindowPerPlugin);
  // The refusal has to leave the check mark off as well, or the menu would show a setting that is
  // not in force.
  EXPECT_FALSE(registry->Find("ActMsPluginChainWindow")->isChecked());
  master->RemovePlugin(0);
  Pump();
  EXPECT_TRUE(Trigger("ActMsPluginChainWindow"));
  EXPECT_EQ(selection, TPluginWindowModes::kMasterChainWindow);
  EXPECT_EQ(master->MixMode(), 0) << "the commands' states were refreshed, no mix command ran";
  EXPECT_TRUE(registry->Find("ActMsPluginChainWindow")->isChecked());
  EXPECT_TRUE(Trigger("ActMsPluginChainWindow"));
  EXPECT_EQ(selection, TPluginWindowModes::kMasterWindowPerPlugin);
  EXPECT_FALSE(registry->Find("ActMsPluginChainWindow")->isChecked());
  selection = saved;

  // The settings menu holds the option among the five option commands.
  QStringList keys;
  // Separators and submenus are told apart first, because the cast to TAction is unchecked and has
  // to be kept to the actions that carry a key.
  for (QAction* action : frame->Button("m_settings")->menu()->actions())
    keys << (action->isSeparator() ? QStringLiteral("-")
             : action->menu()      ? QStringLiteral("menu")
                                   : QString::fromLatin1(static_cast<TAction*>(action)->Key()));
  // Only the first eight entries are fixed; the menu may go on after them, for instance with the
  // help command.
  EXPECT_EQ(keys.mid(0, 8), QStringList({"ActMsHidePluginsWithMs", "ActMsPluginControlsInWin",
                                         "ActMsPluginChainWindow", "ActMsMovePluginsWithMs",
                                         "ActMsRestoreConfigAsStartup", "menu", "-", "ActMsRearrange"}));
}

TEST_F(MasterWindow, TheSpeakerPaneIsHiddenForGoodWithItsKnobAtZeroDecibels)
{
  ASSERT_TRUE(frame->SpeakerPane());
  EXPECT_TRUE(frame->SpeakerPane()->IsHiddenForGood());
  // Asked for on purpose: being hidden for good outranks the wish to show the pane.
  frame->SpeakerPane()->SetPaneVisible(true);
  EXPECT_FALSE(frame->SpeakerPane()->isVisibleTo(frame));
  ASSERT_TRUE(frame->SpeakerGainKnob());
  EXPECT_EQ(frame->SpeakerGainKnob()->value(), 500);
  EXPECT_EQ(frame->SpeakerGainKnob()->maximum(), 1000);
  // The knob alone, as it looks.
  TKnob knob;
  knob.setValue(750);
  knob.show();
  Pump();
  Shoot(knob, "master-window-knob.png");
}

TEST_F(MasterWindow, TheRemoteFaderMovesItsChannelsFaderAndGain)
{
  // The value 0.5 stands for position 7618 and 0.25 for half of that, 3809, which is -24 dB. On
  // the same slope 1.0 would be 15236, beyond the end of the fader, so it stops at 9999. Channel 8
  // is one past the last strip.
  TMasterSectionFaderControllableParameter left(0), beyond(8);
  EXPECT_DOUBLE_EQ(left.GetNormalizedValue(), 0.5) << "0 dB at start";
  left.OnAbsoluteChange(0.25);
  Pump();
  EXPECT_EQ(frame->Channel(0)->Fader()->value(), 3809);
  EXPECT_NEAR(GainToDb(master->ChannelGain(0), -200), -24.0, 0.01) << "the fader's gain reaches the section";
  EXPECT_EQ(master->ChannelGain(1), master->ChannelGain(0)) << "the linked partner follows";
  left.OnStepChange(1, TMasterSectionFaderControllableParameter::kNormalStep);
  Pump();
  // A normal step adds 0.01. The fader holds whole positions, each worth about 0.00007 of this
  // range, so the value read back is slightly off 0.26.
  EXPECT_NEAR(left.GetNormalizedValue(), 0.26, 1e-4);
  left.OnStepChange(-1, 7);
  EXPECT_NEAR(left.GetNormalizedValue(), 0.26, 1e-4) << "an unknown modifier changes nothing";
  left.OnAbsoluteChange(1.0);
  Pump();
  EXPECT_EQ(frame->Channel(0)->Fader()->value(), 9999) << "clamped at the top";
  // -1 lies outside the range from 0 to 1 and tells that there is no such fader; the change sent
  // after it has no strip to move.
  EXPECT_EQ(beyond.GetNormalizedValue(), -1);
  beyond.OnAbsoluteChange(0.0);
  master->ResetChannelGains();
}

namespace {

// Records what the row asks of the plug-in preset menu.
class TPresetMenuRecorder : public IPluginWindowNeighbours
{
public:
  void ShowPluginPresetMenu(QWidget* parent, TPlugin* plugin, QWidget*, int slotIndex,
                            const QRect& buttonRect) override
  {
    // Each call overwrites the fields, so they describe the latest one; the count tells whether
    // there was a new call at all.
    ++calls;
    this->parent = parent;
    this->plugin = plugin;
    slot = slotIndex;
    rect = buttonRect;
  }
  int calls = 0;
  QWidget* parent = nullptr;
  TPlugin* plugin = nullptr;
  int slot = -1;
  QRect rect;
};

} // namespace

TEST_F(MasterWindow, ASlotsPresetMenuIsThePluginsOwnAtTheButtonOrTheGivenPlace)
{
  TPresetMenuRecorder recorder;
  // Puts the recorder in place of the program's neighbours until the test ends. The recorder is
  // declared first and so outlives the object that refers to it.
  const TScopedPluginWindowNeighbours scoped(recorder);
  TSlot* row = frame->SlotRow(1);
  row->ShowPresetMenu();
  EXPECT_EQ(recorder.calls, 0) << "an empty slot has no presets";
  ASSERT_TRUE(master->InsertPluginByKey(1, half.GetKey()));
  Pump();
  const QRect place(100, 120, 20, 20);
  EXPECT_TRUE(TWindow::ShowSlotPresetMenu(1, place));
  EXPECT_EQ(recorder.calls, 1);
  EXPECT_EQ(recorder.parent, row);
  // The very element held by the section is handed over, so the menu works on the loaded plug-in.
  EXPECT_EQ(recorder.plugin, master->GetSlotElement(1));
  EXPECT_EQ(recorder.slot, 1);
  EXPECT_EQ(recorder.rect, place);
  // Without a place the menu opens at the row's presets button.
  row->ShowPresetMenu();
  ASSERT_EQ(recorder.calls, 2);
  EXPECT_TRUE(recorder.rect.isValid());
  EXPECT_EQ(recorder.rect.width(), 20) << "the presets button's place";
  EXPECT_FALSE(TWindow::ShowSlotPresetMenu(-1, place)) << "no slot, no menu";
  EXPECT_EQ(recorder.calls, 2);
}

TEST_F(MasterWindow, TheSettingsMenusHelpLetsTheControlsExplainThemselves)
{
  QMenu* settings = frame->Button("m_settings")->menu();
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->actions().contains(registry->Find("ActHelpAboutWindow")));
  ASSERT_FALSE(QWhatsThis::inWhatsThisMode());
  EXPECT_TRUE(Trigger("ActHelpAboutWindow"));
  EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
  // The enabled state is worked out during an update, so it has to be refreshed after entering the
  // mode and again after leaving it.
  registry->UpdateAllActions();
  EXPECT_FALSE(registry->Find("ActHelpAboutWindow")->isEnabled()) << "already explaining";
  // The mode belongs to the whole application and would otherwise still be on for the tests that
  // follow.
  QWhatsThis::leaveWhatsThisMode();
  registry->UpdateAllActions();
  EXPECT_TRUE(registry->Find("ActHelpAboutWindow")->isEnabled());
}

TEST_F(MasterWindow, TheRenderButtonsMenuHoldsTheThreeRenderCommands)
{
  QStringList keys;
  // These are the actions added to the button itself, which QToolButton offers as its menu.
  for (QAction* action : frame->Button("m_ActMsRender")->actions())
    keys << QString::fromLatin1(static_cast<TAction*>(action)->Key());
  EXPECT_EQ(keys, QStringList({"ActMsRender", "ActMsRenderInPlace", "ActMsRenderDirect"}));
  // With a delayed popup a plain click runs the button's command at once and the menu needs a
  // longer press. The click further down relies on that to open the page.
  EXPECT_EQ(frame->Button("m_ActMsRender")->popupMode(), QToolButton::DelayedPopup);
  registry->UpdateAllActions();
  // Without an active audio file there is nothing to render quickly.
  EXPECT_FALSE(registry->Find("ActMsRenderInPlace")->isEnabled());
  EXPECT_FALSE(registry->Find("ActMsRenderDirect")->isEnabled());
  // "Render..." sets the rendering up on the Export page, with or without one.
  EXPECT_TRUE(registry->Find("ActMsRender")->isEnabled());
  // Has to exist before the click, as it takes the place of the Export page and counts how often
  // it is opened.
  TFakeRenderExportPage page;
  QTest::mouseClick(frame->Button("m_ActMsRender"), Qt::LeftButton);
  EXPECT_EQ(page.opened, 1);
}

TEST_F(MasterWindow, TheDeviceButtonShowsThePreferredRateOnceResamplingIsOnAfterTheLastRunCameBack)
{
  // The last run resampled to a rate of its own; the window's first
  // opening brings that back.
  const QString lastRun = MasterSection::TPresetBox::StartupPresetFile();
  QFile::remove(lastRun);
  master->SetResampling(kResamplingFixed, 48000);
  Pump();
  {
    MasterSection::TPresetBox box;
    box._AboutToQuit();
  }
  ASSERT_TRUE(QFile::exists(lastRun));
  // Switched off and emptied, so that a fixed rate seen after the load can only have come out of
  // the file.
  master->SetResampling(kResamplingOff, 44100);
  master->Reset();
  Pump();
  frame->_LoadLastPreset();
  Pump();
  // Removed as soon as it has been read, so that a failing ASSERT further down can't leave it to
  // other tests.
  QFile::remove(lastRun);
  QToolButton* onOff = frame->Button("m_resamplingOnOff");
  QToolButton* device = frame->SlotRow(kResamplingSlot)->PreferredRateButton();
  ASSERT_TRUE(onOff && device);
  ASSERT_EQ(master->ResamplingMode(), kResamplingFixed);
  EXPECT_TRUE(onOff->isChecked());
  EXPECT_FALSE(device->isChecked());
  // The clicks form one sequence that starts from the fixed rate. The on/off button turns either
  // mode off, and on again means following the device: the fixed rate is not remembered. The
  // device button changes between following and fixed while resampling stays on.
  const struct
  {
    QToolButton* clicked;
    EResampling mode;
  } clicks[] = {{onOff, kResamplingOff},     {onOff, kResamplingFollow}, {device, kResamplingFixed},
                {device, kResamplingFollow}, {onOff, kResamplingOff},    {onOff, kResamplingFollow}};
  for (const auto& click : clicks) {
    click.clicked->click();
    Pump();
    ASSERT_EQ(master->ResamplingMode(), click.mode) << click.clicked->objectName().toStdString();
    // On/off is checked in both resampling modes, the device button only while the rate follows
    // the device.
    EXPECT_EQ(onOff->isChecked(), click.mode != kResamplingOff) << int(click.mode);
    EXPECT_EQ(device->isChecked(), click.mode == kResamplingFollow) << int(click.mode);
  }
  master->SetResampling(kResamplingOff, 44100);
}

TEST_F(MasterWindow, OthersFollowTheOnOffSwitchThroughTheWindow)
{
  // A timer serves as the listener because it has a ready-made start() slot and isActive() tells
  // whether the signal came. A minute is long enough for it not to run out by itself during the
  // test.
  QTimer follower;
  follower.setSingleShot(true);
  follower.setInterval(60000);
  ASSERT_TRUE(TWindow::ConnectOnOff(&follower, SLOT(start())));
  const bool on = MasterSectionForPlayback();
  ASSERT_TRUE(Trigger("ActMsPlayback"));
  EXPECT_NE(MasterSectionForPlayback(), on);
  EXPECT_TRUE(follower.isActive()) << "told of the switch";
  // Stopped, so that only a second signal can make it active again when the switch goes back.
  follower.stop();
  ASSERT_TRUE(Trigger("ActMsPlayback"));
  EXPECT_EQ(MasterSectionForPlayback(), on);
  EXPECT_TRUE(follower.isActive());
  delete window;
  // Keeps the fixture's destructor from deleting the window twice; deleting null does nothing.
  window = nullptr;
  EXPECT_FALSE(TWindow::ConnectOnOff(&follower, SLOT(start()))) << "no window, nothing to follow";
}

TEST_F(MasterWindow, APresetCommandLoadsItsPresetAndTheInsertCommandTakesAPluginKey)
{
  TMasterSectionOptions& options = TMasterSectionOptions::Instance();
  const bool ask = options.openOptionBoxOnLoad;
  options.openOptionBoxOnLoad = false;
  // A preset of one plug-in in the user's folder, saved before the window
  // that offers it as a command is made.
  ASSERT_TRUE(master->InsertPluginByKey(1, half.GetKey()));
  Pump();
  TAudioQueuePreset preset;
  ASSERT_TRUE(preset.AboutToSave(nullptr));
  const QString file = preset.UserFolder() + "/Half in two.dat";
  // The user's folder may not exist yet; mkpath makes it with its parents and also succeeds when
  // it is already there.
  QDir().mkpath(preset.UserFolder());
  ASSERT_TRUE(preset.SaveWithName(file));
  master->Reset();
  Pump();
  delete window;
  window = new TWindow;
  window->show();
  Pump();
  frame = window->Frame();
  registry = window->Registry();
  // The key is made of the command's name, a ">" and the file name with its ending; the text shown
  // leaves the ending out.
  ASSERT_TRUE(registry->Find("ActExplicitAudioQueuePreset>Half in two.dat"));
  EXPECT_EQ(registry->Find("ActExplicitAudioQueuePreset>Half in two.dat")->text(), "Half in two");
  ASSERT_FALSE(master->SlotAt(0));
  EXPECT_TRUE(Trigger("ActExplicitAudioQueuePreset>Half in two.dat"));
  // The plug-in was saved in slot 1 and comes back in slot 0: the empty slot above it is not kept
  // by this load.
  ASSERT_TRUE(master->SlotAt(0)) << "the preset's plug-in comes in from the top slot";
  EXPECT_EQ(master->SlotAt(0)->GetName(), "Half");
  options.openOptionBoxOnLoad = ask;
  QFile::remove(file);

  // The insert command puts the plug-in it carries into the focused slot.
  frame->_SetFocusedSlot(3);
  // The key travels as the command's value. Trigger() passes none, which is how the case without a
  // key is made below.
  EXPECT_TRUE(registry->TriggerAction("ActMsInsertPlugin", QVariant(quarter.GetKey())));
  Pump();
  ASSERT_TRUE(master->SlotAt(3));
  EXPECT_EQ(master->SlotAt(3)->GetName(), "Quarter");
  frame->_SetFocusedSlot(4);
  Trigger("ActMsInsertPlugin");
  EXPECT_FALSE(master->SlotAt(4)) << "without a key nothing goes in";
  // The program makes no batch processors.
  registry->UpdateAllActions();
  EXPECT_FALSE(registry->Find("ActMsCreateBatch")->isEnabled());
  EXPECT_EQ(registry->Find("ActMsCreateBatch")->text(), "Create Batch Processor from Settings");
}

TEST_F(MasterWindow, AWindowMadeBeforeTheSectionFollowsItOnceThereWithoutBeingShown)
{
  // The last run had a plug-in in its first slot.
  const QString lastRun = MasterSection::TPresetBox::StartupPresetFile();
  QFile::remove(lastRun);
  ASSERT_TRUE(master->InsertPluginByKey(0, half.GetKey()));
  Pump();
  {
    MasterSection::TPresetBox box;
    box._AboutToQuit();
  }
  ASSERT_TRUE(QFile::exists(lastRun));
  // The program's order: the window first, hidden, then the section.
  delete window;
  window = nullptr;
  // The window is gone before the section is, so no widget is left that could still refer to it.
  // From here until the section is fetched again, master must not be used.
  ShutdownMasterSection();
  Pump();
  window = new TWindow;
  frame = window->Frame();
  registry = window->Registry();
  // Asked for while there is no section at all: the request has to last until the pump after the
  // section is made and attached.
  TWindow::LoadLastPresetAtStart();
  ASSERT_TRUE(CreateMasterSection());
  master = TMasterSection::Global();
  // The window was built without a section, so it has to be told of the new one before its rows
  // and buttons can follow it.
  TWindow::AttachToMasterSection();
  Pump();
  QFile::remove(lastRun);
  ASSERT_FALSE(window->isVisible());
  ASSERT_TRUE(master->SlotAt(0)) << "the last run's plug-in comes back before the window shows";
  EXPECT_EQ(master->SlotAt(0)->GetName(), "Half");
  // The rows follow the section: resampling switched on follows the
  // device's rate, and the Device button shows it.
  QToolButton* device = frame->SlotRow(kResamplingSlot)->PreferredRateButton();
  // Clicked in a window that has never been shown, so the link between rows and section can't
  // depend on a first showing.
  frame->Button("m_resamplingOnOff")->click();
  Pump();
  ASSERT_EQ(master->ResamplingMode(), kResamplingFollow);
  EXPECT_TRUE(device->isChecked());
  device->click();
  Pump();
  EXPECT_EQ(master->ResamplingMode(), kResamplingFixed) << "the click chose a rate of its own";
  master->SetResampling(kResamplingOff, 44100);
}
