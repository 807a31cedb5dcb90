// The montage's clip and copy commands as a user reaches them: the clip
// menu of a right press plays the clip alone (with and without a pre-roll,
// or its part inside the time selection) to the simulated output, which
// records what it gets; the New page makes an exact duplicate and an empty
// copy of the montage; a clip's audio file is replaced through the file
// dialog; the zoom and the cursor position are typed in their dialogs; the
// nudge commands move the focused clip, and what a press took hold of; a
// nudge skips ahead in the playing montage; a montage file is saved, closed
// and opened again through the menu of its file group.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/montage/MontagePlayCommands.h"
#include "foundation/core/TOperation.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TProject.h"
#include "framework/appkit/TSaveMode.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageNewPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackLayout.h"
#include "gui/transport/TDocumentTransportAnswer.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/waveview/TCursorPositionDialog.h"
#include "gui/waveview/TZoomDialog.h"
#include "gui/widgets/TTimeEditControl.h"
#include "gui/workspace/FileGroupMenu.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/TSelectFilesToCloseDialog.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"
#include "model/montage/MarkerOperations.h"
#include "model/montage/MontageFileInsertion.h"
#include "model/montage/MontageNudge.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

using namespace TRunningProgram;

namespace {

TMontage* ActiveMontage()
{
  return qobject_cast<TMontage*>(TDocManager::Instance().ActiveDoc());
}

void KeepPicture(QWidget& widget, const QString& name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  SettleEvents();
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name)) << name.toStdString();
}

// Stereo noise in 32-bit float, made with sox: no stretch of it repeats, so
// a played stretch is found at one place only.
bool MakeNoiseFile(const QString& path, double seconds)
{
  QProcess sox;
  sox.start("sox", {"-n", "-r", "44100", "-c", "2", "-b", "32", "-e", "floating-point", path, "synth",
                    QString::number(seconds), "whitenoise", "gain", "-6"});
  return sox.waitForFinished(30000) && sox.exitStatus() == QProcess::NormalExit && sox.exitCode() == 0;
}

TClip* AddClip(TMontage& montage, TWave& wave, frame_t start, TFrameRange source, int track)
{
  TChannelSet channels;
  channels.SetChannelCount(wave.GetChannelCount());
  return montage.CreateClip(start, TMediaReference(&wave.Media(), nullptr), wave.GetTitle(), channels, source,
                            track, false, true);
}

// The frames the simulated output got since the recording had the size,
// one vector a channel.
struct TPlayed
{
  std::vector<float> channel[2];
  size_t Frames() const { return channel[0].size(); }
};

TPlayed PlayedSince(const QString& recording, qint64 before)
{
  const QByteArray bytes = TTestEnvironment::ReadFile(recording).mid(before);
  const auto* samples = reinterpret_cast<const float*>(bytes.constData());
  TPlayed played;
  const size_t frames = size_t(bytes.size()) / sizeof(float) / 2;
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < 2; ++c)
      played.channel[c].push_back(samples[2 * i + size_t(c)]);
  return played;
}

// Where the file's frame lies in what was played (found by the 64 frames
// from it), -1 when it is not there.
qint64 PlayedAt(const TPlayed& played, const std::vector<float>& file, qint64 frame)
{
  const auto from = file.begin() + frame;
  const auto found = std::search(played.channel[0].begin(), played.channel[0].end(), from, from + 64);
  return found == played.channel[0].end() ? -1 : qint64(found - played.channel[0].begin());
}

// The played frames from at are the file's from its frame, on both outputs.
void ExpectFileAt(const TPlayed& played, qint64 at, const std::vector<std::vector<float>>& file, qint64 frame,
                  qint64 count)
{
  ASSERT_GE(at, 0);
  ASSERT_GE(qint64(played.Frames()), at + count);
  for (int c = 0; c < 2; ++c)
    EXPECT_TRUE(std::equal(played.channel[c].begin() + at, played.channel[c].begin() + at + count,
                           file[size_t(c)].begin() + frame))
        << "output " << c;
}

// The montage plays until it ends by itself; what the output got.
TPlayed PlayToTheEnd(TMontage& montage, int sessionsBefore, const QString& recording, qint64 before)
{
  EXPECT_TRUE(RunUntilPlayedThrough(montage, sessionsBefore)) << "the montage plays and ends by itself";
  SettleEvents();
  WaitForRecordingWritten(recording);
  return PlayedSince(recording, before);
}

} // namespace

TEST(MontageClipCommands, TheClipMenuPlaysTheClipAloneWithAndWithoutPreRollAndItsSelectedPart)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-play-clip");
  const QString recording = SimulatedOutputRecording();
  ASSERT_TRUE(MakeNoiseFile(folder + "/noise.wav", 3.0));
  TWave* wave = OpenFiles({folder + "/noise.wav"});
  ASSERT_TRUE(wave);
  const std::vector<std::vector<float>> file = DocumentSamples(*wave);
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  montage->CreateTrack(1, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, true);
  const frame_t second = montage->GetSampleRate();
  // The clip plays the file's second second at 4 s; a clip on the track
  // below plays the whole file from 2.5 s, under the clip and its pre-roll:
  // the clip played alone does not mix it in.
  TClip* clip = AddClip(*montage, *wave, 4 * second, TFrameRange(second, 2 * second - 1), 0);
  TClip* other = AddClip(*montage, *wave, 5 * second / 2, TFrameRange(0, 3 * second - 1), 1);
  ASSERT_TRUE(clip && other);
  TMontageView* view = ActiveMontageView();
  ASSERT_TRUE(view);
  view->GetTrackArea()->ShowWhole(true);
  montage->Selection().DeselectAllClips();
  SettleEvents();

  // What was heard, from its first to its last audible frame, is the file's
  // frames from the first one given, and nothing else.
  const auto expectHeard = [&](const TPlayed& played, qint64 fileFrame, qint64 count) {
    const auto audible = [](float sample) { return sample != 0.0f; };
    const auto first = std::find_if(played.channel[0].begin(), played.channel[0].end(), audible);
    ASSERT_TRUE(first != played.channel[0].end()) << "something was heard";
    const qint64 at = qint64(first - played.channel[0].begin());
    const auto last = std::find_if(played.channel[0].rbegin(), played.channel[0].rend(), audible);
    EXPECT_EQ(qint64(played.channel[0].rend() - last) - at, count) << "as long as the part played";
    EXPECT_EQ(PlayedAt(played, file[0], fileFrame), at) << "the part begins where the file's frame is";
    ExpectFileAt(played, at, file, fileFrame, count);
  };

  // Play Clip: the clip alone, from its start to its end.
  qint64 before = TTestEnvironment::ReadFile(recording).size();
  int sessions = PlaybackSessions();
  QStringList entries;
  ChooseFromClipMenu(*view, *clip, "Play Clip", &entries, "wiring-montage-clip-menu.png");
  EXPECT_EQ(entries,
            QStringList({"Edit Plug-ins...", "Edit Source", "Edit Hexmor/Palrix Project",
                         "Display Whole Clip", "Play Clip", "Play Clip with Pre-Roll",
                         "Play Clip Inside Selection Range", "Split at Cursor", "Cut", "Copy", "Delete"}));
  EXPECT_EQ(montage->GetFocusedClip(false), clip) << "the pressed clip is the active one";
  expectHeard(PlayToTheEnd(*montage, sessions, recording, before), second, second);

  // With the pre-roll: playback starts the roll step of no modifier key
  // before the clip, where only silence is heard, then the clip.
  const frame_t preRoll = TTransportCommands::GetModifierRollStep(int(second));
  ASSERT_GT(preRoll, 0);
  ASSERT_LE(preRoll, 4 * second);
  before = TTestEnvironment::ReadFile(recording).size();
  sessions = PlaybackSessions();
  ChooseFromClipMenu(*view, *clip, "Play Clip with Pre-Roll");
  ASSERT_TRUE(RunUntil([&] { return montage->IsPlaying(); }, 10));
  const frame_t early = montage->GetPlaybackPosition();
  EXPECT_GE(early, 4 * second - preRoll) << "from the pre-roll's start";
  EXPECT_LT(early, 4 * second) << "before the clip";
  expectHeard(PlayToTheEnd(*montage, sessions, recording, before), second, second);

  // Inside the selection range: only the clip's frames under it.
  montage->SetSelection(4 * second + second / 4, 4 * second + second / 2 - 1, true);
  SettleEvents();
  before = TTestEnvironment::ReadFile(recording).size();
  sessions = PlaybackSessions();
  ChooseFromClipMenu(*view, *clip, "Play Clip Inside Selection Range");
  expectHeard(PlayToTheEnd(*montage, sessions, recording, before), second + second / 4, second / 4);

  delete montage; // before the audio file its clips play
  SettleEvents();
  CloseAllDocuments();
}

TEST(MontageClipCommands, TheNewPageMakesAnExactDuplicateAndAnEmptyCopyInTabsOfTheirOwn)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-copies");
  ASSERT_TRUE(MakeToneFile(folder + "/tone.wav", 2, "-b 16 -e signed-integer", 2.0));
  TWave* wave = OpenFiles({folder + "/tone.wav"});
  ASSERT_TRUE(wave);
  TMontage* source = NewMontage();
  ASSERT_TRUE(source);
  source->CreateTrack(1, 1, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, true);
  const frame_t second = source->GetSampleRate();
  ASSERT_TRUE(AddClip(*source, *wave, second, TFrameRange(0, second - 1), 0));
  ASSERT_TRUE(AddClip(*source, *wave, 0, TFrameRange(0, 2 * second - 1), 0));
  SettleEvents();

  const auto makeFromCurrent = [&](const char* key) -> TMontage* {
    MainWindow().OpenBackstagePage(kBackstageNew, kSubPageNone);
    SettleEvents();
    TSonmiraBackstageView* backstage = MainWindow().OwnBackstage().ExistingView();
    EXPECT_TRUE(backstage);
    if (!backstage)
      return nullptr;
    TBackstageNewPage* page = backstage->NewPage();
    EXPECT_TRUE(page->Navigator()->TriggerParentAndChild("AudioMontage",
                                                         int(TBackstageNewPage::kMontageFromCurrent)));
    SettleEvents();
    QListWidgetItem* entry = nullptr;
    for (int i = 0; i < page->m_list->count(); ++i)
      if (page->m_list->item(i)->data(Qt::UserRole).toByteArray() == key)
        entry = page->m_list->item(i);
    EXPECT_TRUE(entry && (entry->flags() & Qt::ItemIsEnabled)) << key;
    if (!entry)
      return nullptr;
    if (QByteArray(key) == "ActCloneMontage")
      KeepPicture(*backstage, "wiring-montage-new-from-current.png");
    page->m_list->setCurrentItem(entry);
    page->m_create->click();
    EXPECT_TRUE(RunUntil([&] { return ActiveMontage() && ActiveMontage() != source; })) << key;
    return ActiveMontage() != source ? ActiveMontage() : nullptr;
  };

  TMontage* duplicate = makeFromCurrent("ActCloneMontage");
  ASSERT_TRUE(duplicate);
  EXPECT_TRUE(ActiveMontageView() && ActiveMontageView()->isVisible()) << "the duplicate has its own tab";
  ASSERT_EQ(duplicate->Clips().Count(), 2);
  EXPECT_EQ(duplicate->GetTrackCount(), source->GetTrackCount());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(duplicate->Clips().At(i)->GetPosition(), source->Clips().At(i)->GetPosition());
    EXPECT_EQ(duplicate->Clips().At(i)->GetMediaReference().GetMedia(), &wave->Media())
        << "the duplicate's clips play the same audio file";
  }
  EXPECT_TRUE(duplicate->GetFileName().IsEmpty()) << "the duplicate is not saved over the original";
  EXPECT_TRUE(duplicate->HasUnsavedChanges()) << "closing the duplicate asks";
  KeepPicture(MainWindow(), "wiring-montage-duplicate.png");

  // The empty copy is made from the montage it is asked of.
  ASSERT_TRUE(TProject::Instance().ActivateViewOf(source, false));
  ASSERT_TRUE(RunUntil([&] { return ActiveMontage() == source; }));
  TMontage* empty = makeFromCurrent("ActMontageEmptyCopy");
  ASSERT_TRUE(empty);
  EXPECT_NE(empty, duplicate);
  EXPECT_EQ(empty->Clips().Count(), 0);
  EXPECT_EQ(empty->GetTrackCount(), source->GetTrackCount());
  EXPECT_EQ(empty->GetTrack(1)->GetChannelCount(), 1) << "the tracks are the source's";
  EXPECT_EQ(empty->GetSampleRate(), source->GetSampleRate());
  EXPECT_FALSE(empty->HasUnsavedChanges());
  EXPECT_EQ(empty->GetNumUndoableOperations(), 0);

  for (TMontage* montage : {empty, duplicate, source})
    delete montage; // before the audio file the clips play
  SettleEvents();
  CloseAllDocuments();
}

TEST(MontageClipCommands, AClipsFileIsReplacedTheZoomAndCursorAreTypedAndTheClipIsNudged)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-replace-source");
  ASSERT_TRUE(MakeToneFile(folder + "/first.wav", 2, "-b 16 -e signed-integer", 2.0));
  ASSERT_TRUE(MakeToneFile(folder + "/second.wav", 2, "-b 16 -e signed-integer", 2.0));
  ASSERT_TRUE(MakeToneFile(folder + "/mono.wav", 1, "-b 16 -e signed-integer", 2.0));
  TWave* wave = OpenFiles({folder + "/first.wav"});
  ASSERT_TRUE(wave);
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  const frame_t second = montage->GetSampleRate();
  TClip* clip = AddClip(*montage, *wave, second, TFrameRange(second / 2, second + second / 2 - 1), 0);
  ASSERT_TRUE(clip);
  clip->SetSelected(true);
  montage->InvalidateSelection();
  SettleEvents();

  // A mono file is refused with the reason; the stereo one replaces the
  // clip's file, the clip staying where it is, in one step.
  const auto replaceWith = [&](const QString& name, const char* message) {
    TScriptedModalRunner runner;
    int dialogs = 0;
    runner.onDialog = [&](QDialog& dialog) {
      ++dialogs;
      if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
        files->selectFile(folder + "/" + name);
        dialog.accept();
        return;
      }
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_TRUE(box) << dialog.metaObject()->className();
      EXPECT_TRUE(message && box->text().contains(message)) << box->text().toStdString();
      EXPECT_TRUE(box->text().contains(name)) << "the message names the file";
      box->accept();
    };
    ASSERT_TRUE(Commands().TriggerAction("ActReplaceClipSource"));
    SettleEvents();
    EXPECT_EQ(dialogs, message ? 2 : 1) << name.toStdString();
  };
  const int steps = montage->GetNumUndoableOperations();
  replaceWith("mono.wav", "stereo and mono files cannot replace each other");
  EXPECT_EQ(clip->GetMediaReference().GetMedia(), &wave->Media());
  replaceWith("second.wav", nullptr);
  EXPECT_EQ(clip->GetMediaReference().GetMedia()->GetMediaFileName().GetTitleQ(true),
            QStringLiteral("second.wav"));
  EXPECT_EQ(clip->GetPosition(), TFrameRange(second, 2 * second - 1));
  EXPECT_EQ(clip->GetSourceRange(), TFrameRange(second / 2, second + second / 2 - 1));
  EXPECT_EQ(montage->GetNumUndoableOperations(), steps + 1);
  ASSERT_TRUE(Commands().TriggerAction("ActUndo"));
  SettleEvents();
  EXPECT_EQ(clip->GetMediaReference().GetMedia(), &wave->Media()) << "undo gives the clip its file back";

  // The cursor position and the zoom typed in their dialogs.
  TTrackArea& area = *ActiveMontageView()->GetTrackArea();
  {
    TScriptedModalRunner runner;
    runner.onDialog = [&](QDialog& dialog) {
      auto* position = qobject_cast<TCursorPositionDialog*>(&dialog);
      ASSERT_TRUE(position) << dialog.metaObject()->className();
      KeepPicture(dialog, "wiring-montage-cursor-position.png");
      position->PositionEdit()->SetInitValueInt64(3 * second / 2);
      dialog.accept();
    };
    ASSERT_TRUE(Commands().TriggerAction("ActMoveCursorCustom"));
  }
  EXPECT_EQ(montage->GetCursor(), 3 * second / 2);
  {
    TScriptedModalRunner runner;
    runner.onDialog = [&](QDialog& dialog) {
      auto* zoom = qobject_cast<TZoomDialog*>(&dialog);
      ASSERT_TRUE(zoom) << dialog.metaObject()->className();
      zoom->SelectMode(TZoomDialog::kModeFramesPerPoint);
      zoom->FactorEdit()->SetInitValue(40);
      KeepPicture(dialog, "wiring-montage-zoom-factor.png");
      dialog.accept();
    };
    ASSERT_TRUE(Commands().TriggerAction("ActZoomCustom"));
  }
  EXPECT_DOUBLE_EQ(area.GetZoom().m_samplesPerPixel, 40.0);
  EXPECT_TRUE(area.FirstVisibleFrame() <= montage->GetCursor() &&
              montage->GetCursor() <= area.LastVisibleFrame())
      << "the zoom keeps the cursor in sight";

  // Nudge Right and Left move the focused clip by the nudge step; steps in
  // a row are one undo step.
  montage->SetActiveClip(clip, false);
  const frame_t start = clip->GetClipStart();
  const frame_t step = frame_t(std::lround(0.01 * double(second)));
  const int before = montage->GetNumUndoableOperations();
  ASSERT_TRUE(Commands().TriggerAction("ActWaveNudgeRight"));
  ASSERT_TRUE(Commands().TriggerAction("ActWaveNudgeRight"));
  ASSERT_TRUE(Commands().TriggerAction("ActWaveNudgeRight"));
  ASSERT_TRUE(Commands().TriggerAction("ActWaveNudgeLeft"));
  SettleEvents();
  EXPECT_EQ(clip->GetClipStart(), start + 2 * step);
  EXPECT_EQ(montage->GetNumUndoableOperations(), before + 1);
  ASSERT_TRUE(Commands().TriggerAction("ActUndo"));
  SettleEvents();
  EXPECT_EQ(clip->GetClipStart(), start);

  delete montage; // before the audio file its clip plays
  SettleEvents();
  CloseAllDocuments();
}

// A press on a clip's end, on the clip and on a marker chooses what Nudge
// Left and Right move next, and the transport bar takes the end as its
// anchor; with the running playback as the montage's stored target, a
// nudge while it plays skips the step's frames of what is heard.
TEST(MontageClipCommands, APressChoosesWhatANudgeMovesAndANudgeSkipsAheadInThePlayback)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-nudge-target");
  const QString recording = SimulatedOutputRecording();
  ASSERT_TRUE(MakeNoiseFile(folder + "/noise.wav", 2.0));
  TWave* wave = OpenFiles({folder + "/noise.wav"});
  ASSERT_TRUE(wave);
  const std::vector<std::vector<float>> file = DocumentSamples(*wave);
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  const frame_t second = montage->GetSampleRate();
  TClip* clip = AddClip(*montage, *wave, second / 2, TFrameRange(0, 2 * second - 1), 0);
  ASSERT_TRUE(clip);
  TMarker* marker =
      InsertMarker(*montage, kMarkerGeneric, QStringLiteral("Cue"), 3 * second).ValueOr(nullptr);
  ASSERT_TRUE(marker);
  const qint32 markerId = marker->GetUniqueId();
  montage->SetActiveClip(clip, true); // the clip nudged is a selected one
  TMontageView* view = ActiveMontageView();
  ASSERT_TRUE(view);
  TTrackArea& area = *view->GetTrackArea();
  area.SetVisibleRange(TFrameRange(0, 4 * second - 1));
  SettleEvents();
  TTransportBar* bar = TDocumentTransportAnswer::MainBar();
  ASSERT_TRUE(bar);
  // The transport's anchor and its choice by a press are the program's for
  // the scenarios after this one as they were before it.
  TTransportConfig* options = bar->CurrentOptions();
  const auto restoreAnchor =
      qScopeGuard([options, anchor = options->m_anchor, autoSelect = options->m_autoSelectAnchor] {
        options->m_anchor = anchor;
        options->m_autoSelectAnchor = autoSelect;
      });
  TTransportCommands::SetAutoSelectAnchor(*bar, true);
  const frame_t step = frame_t(std::lround(0.01 * double(second)));
  const QRect& row = view->GetTrackLayout().rows[0].rect;
  const int body = row.top() + row.height() / 4 + 2;
  // The track area takes the keyboard focus from a click, as on a desktop.
  const auto click = [&](QPoint at) {
    area.setFocus();
    QTest::mouseClick(&area, Qt::LeftButton, Qt::NoModifier, at);
    SettleEvents();
  };

  // The clip's end: Nudge Left takes a step off it; the transport plays
  // up to and from the clip's end.
  const frame_t end = clip->GetClipEnd();
  click(QPoint(int(area.FrameToX(end)) - 1, body));
  EXPECT_EQ(bar->CurrentOptions()->m_anchor, int(TTransportConfig::kAnchorClipEnd));
  ASSERT_TRUE(Commands().TriggerAction("ActWaveNudgeLeft"));
  SettleEvents();
  EXPECT_EQ(clip->GetClipEnd(), end - step);
  EXPECT_EQ(clip->GetClipStart(), second / 2) << "the start stays";

  // The marker: Nudge Right moves it a step later.
  click(QPoint(int(area.FrameToX(3 * second)), area.MarkerBandHeight() / 2));
  ASSERT_TRUE(Commands().TriggerAction("ActWaveNudgeRight"));
  SettleEvents();
  const TMarker* moved = montage->GetMarkerSequence()->FindById(markerId);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->GetPosition(), 3 * second + step);
  EXPECT_EQ(view->NudgeMarker(), markerId);

  // The clip: Nudge Right moves all of it.
  click(QPoint(int(area.FrameToX(second)), body));
  ASSERT_TRUE(Commands().TriggerAction("ActWaveNudgeRight"));
  SettleEvents();
  EXPECT_EQ(clip->GetClipStart(), second / 2 + step);
  ASSERT_TRUE(Commands().TriggerAction("ActWaveNudgeLeft"));
  SettleEvents();

  // The running playback, as a montage file may keep its target: a nudge
  // while it plays skips a step of the clip, and nothing is edited.
  montage->Options().nudgeTarget = qint32(ENudgeTarget::kPlayback);
  const int steps = montage->GetNumUndoableOperations();
  const qint64 before = TTestEnvironment::ReadFile(recording).size();
  const int sessions = PlaybackSessions();
  ASSERT_TRUE(PlayFrom(*montage, 0));
  ASSERT_TRUE(RunUntil([&] { return montage->IsPlaying() && montage->GetPlaybackPosition() > second; }, 10));
  ASSERT_TRUE(Commands().TriggerAction("ActWaveNudgeRight"));
  TPlayed played = PlayToTheEnd(*montage, sessions, recording, before);
  EXPECT_EQ(montage->GetNumUndoableOperations(), steps);
  // Silence (before the clip, and any a busy machine let through) aside,
  // what was heard is the clip's audio less one step of it, taken after
  // the first half second.
  std::vector<float> heard;
  std::copy_if(played.channel[0].begin(), played.channel[0].end(), std::back_inserter(heard),
               [](float v) { return v != 0.0f; });
  const qint64 length = clip->GetLength();
  ASSERT_EQ(qint64(heard.size()), length - step) << "one step was skipped";
  const auto skipped = std::mismatch(heard.begin(), heard.end(), file[0].begin()).first - heard.begin();
  EXPECT_GT(skipped, second / 2) << "not before the nudge";
  EXPECT_TRUE(std::equal(heard.begin() + skipped, heard.end(), file[0].begin() + skipped + step))
      << "and the rest from a step later on";

  delete montage; // before the audio file its clip plays
  SettleEvents();
  CloseAllDocuments();
}

TEST(MontageFileGroup, TheFileGroupMenuSavesClosesAndReopensAMontageFile)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("montage-file-group");
  ASSERT_TRUE(MakeToneFile(folder + "/tone.wav", 2, "-b 16 -e signed-integer", 2.0));
  const QString file = folder + "/mix.mon";
  {
    // A montage of one clip on disk, as an earlier session left it.
    TMontage* made = NewMontage();
    ASSERT_TRUE(made);
    const TResult<bool> inserted = InsertFileAtEnd(*made, TFileName(folder + "/tone.wav"));
    ASSERT_TRUE(inserted.IsOk() && inserted.Value());
    TSaveMode mode(TSaveMode::kSaveAs);
    ASSERT_TRUE(made->SaveWithName(TFileName(file), nullptr, mode, 0).IsOk());
    delete made;
    SettleEvents();
    CloseAllDocuments();
  }
  const TResult<TDocument*> opened = TDocManager::Instance().OpenDocument(TFileName(file));
  ASSERT_TRUE(opened.IsOk()) << opened.Error().text.toStdString();
  auto* montage = qobject_cast<TMontage*>(opened.Value());
  ASSERT_TRUE(montage) << "the file opens as a montage";
  ASSERT_TRUE(RunUntil([&] { return ActiveMontage() == montage; }));
  ASSERT_EQ(montage->Clips().Count(), 1);
  TProject& project = TProject::Instance();
  TFileGroup* group = project.ActiveFileGroup();
  ASSERT_TRUE(group);
  ASSERT_TRUE(project.FileItemOfDocument(*group, montage)) << "the montage is an item of the group";

  const auto entry = [](QMenu& menu, const QString& text) -> QAction* {
    for (QAction* action : menu.actions())
      if (action->text() == text)
        return action;
    return nullptr;
  };
  {
    std::unique_ptr<QMenu> menu(BuildFileGroupMenu(&MainWindow(), *group, true));
    ASSERT_TRUE(entry(*menu, "Save Modified Files"));
    EXPECT_FALSE(entry(*menu, "Save Modified Files")->isEnabled()) << "nothing changed yet";
    EXPECT_TRUE(entry(*menu, "mix.mon")) << "the montage file is a recent file";
  }
  // A split changes the montage: the group has a file to save.
  montage->SetFocusedTrack(0);
  montage->SetCursor(montage->Clips().At(0)->GetClipStart() + montage->GetSampleRate() / 2, false, true);
  montage->SetActiveClip(montage->GetFocusedClip(true), false);
  ASSERT_TRUE(Commands().TriggerAction("ActSplitAtCursor"));
  ASSERT_EQ(montage->Clips().Count(), 2);
  {
    std::unique_ptr<QMenu> menu(BuildFileGroupMenu(&MainWindow(), *group, true));
    EXPECT_TRUE(entry(*menu, "Save Modified Files")->isEnabled());
    menu->adjustSize();
    KeepPicture(*menu, "wiring-filegroup-menu-montage.png");
  }

  // Chosen among the group's files, the montage closes after its question
  // (its change thrown away), the file on disk as it was.
  const int items = int(group->items.size());
  {
    TScriptedModalRunner runner;
    runner.onMenu = [](const QStringList&) { return QStringLiteral("Select Files to Close..."); };
    QStringList listed;
    int questions = 0;
    runner.onDialog = [&](QDialog& dialog) {
      if (auto* choose = qobject_cast<TSelectFilesToCloseDialog*>(&dialog)) {
        for (int i = 0; i < choose->FileList()->count(); ++i)
          listed << choose->FileList()->item(i)->text();
        dialog.accept();
        return;
      }
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_TRUE(box) << dialog.metaObject()->className();
      ++questions;
      for (QAbstractButton* button : box->buttons())
        if (box->buttonRole(button) == QMessageBox::DestructiveRole ||
            box->buttonRole(button) == QMessageBox::NoRole)
          button->click();
    };
    ShowFileGroupMenu(&MainWindow(), group, MainWindow().geometry().center(), true);
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [](const QString& text) {
      return text.startsWith("mix.mon");
    })) << listed.join(", ").toStdString();
    EXPECT_FALSE(std::any_of(listed.begin(), listed.end(), [](const QString& text) {
      return text.startsWith("tone.wav");
    })) << "the file only the clip plays is no file of the group";
    EXPECT_EQ(questions, 1) << "the changed montage asks once";
  }
  ASSERT_TRUE(RunUntil([&] { return int(group->items.size()) == items - 1; }));
  EXPECT_FALSE(ActiveMontage());

  // The recent entry of the group's menu opens it again, as it was saved.
  {
    TScriptedModalRunner runner;
    runner.onMenu = [](const QStringList&) { return QStringLiteral("mix.mon"); };
    ShowFileGroupMenu(&MainWindow(), group, MainWindow().geometry().center(), true);
  }
  ASSERT_TRUE(RunUntil([&] { return ActiveMontage() != nullptr; }));
  EXPECT_EQ(ActiveMontage()->Clips().Count(), 1);
  EXPECT_EQ(ActiveMontage()->GetFileName().qString(), file);
  CloseAllDocuments();
}
