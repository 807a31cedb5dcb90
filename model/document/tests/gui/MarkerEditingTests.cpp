#include "framework/appkit/ModalRunner.h"
#include "framework/appkit/TLineEdit.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/MarkersUiSettings.h"
#include "model/document/TMarkerCreationDialog.h"
#include "model/document/TWave.h"
#include "model/document/WaveMarkerCommands.h"
#include "model/document/WaveMarkerEdits.h"
#include "model/document/WaveMarkerHooks.h"
#include "model/document/tests/WaveTestAudio.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

using namespace WaveTestAudio;

namespace {

struct TSpec
{
  frame_t position;
  qint32 type;
  bool operator==(const TSpec& other) const { return position == other.position && type == other.type; }
};

std::ostream& operator<<(std::ostream& out, const TSpec& marker)
{
  return out << marker.position << "/" << marker.type;
}

std::vector<TSpec> Specs(const TWave& wave)
{
  std::vector<TSpec> specs;
  const TMarkerSequence& markers = *wave.GetMarkerSequence();
  for (int i = 0; i < markers.Count(); ++i)
    specs.push_back({markers.At(i)->GetPosition(), markers.At(i)->GetType()});
  return specs;
}

std::vector<frame_t> SelectedPositions(const TWave& wave)
{
  std::vector<frame_t> positions;
  for (const TMarker* marker : wave.GetMarkerSequence()->SelectedList())
    positions.push_back(marker->GetPosition());
  return positions;
}

TMarker* Add(TWave& wave, frame_t position, qint32 type = kMarkerGeneric, const QString& name = "m")
{
  TMarkerSequence& markers = *wave.GetMarkerSequence();
  const int index = markers.InsertSorted(std::make_unique<TMarker>(name, QString(), position, type));
  markers.RebuildRanges();
  return markers.At(index);
}

QString LastStep(const TWave& wave)
{
  return wave.GetLastUndoMemento() ? wave.GetLastUndoMemento()->GetName() : QString();
}

// The view in which markers are made: a stand-in control, and the ribbon's
// names.
class TMarkerAnswers : public IWaveMarkerHook
{
public:
  QObject* GetFocusedWaveControl() const override { return focused ? &control : nullptr; }
  QString NextMarkerName(qint32 type) const override { return QString("Next %1").arg(type); }
  QString NextEndMarkerName(qint32 type) const override { return QString("End %1").arg(type); }

  bool focused = true;
  mutable QObject control;

private:
  TScopedHook<THook<IWaveMarkerHook>> m_installed{g_waveMarkerHook, this};
};

// The documents the dialog works on, and whether they play.
class TActiveDocument : public IAudioObjectRegistryHook, public IAudioPlaybackHook
{
public:
  TAudioObject* GetActiveDocument(int kind) const override { return kind == kAudioFile ? document : nullptr; }
  bool IsPlayingDocument(const TAudioObject& d) const override { return playing && &d == document; }
  frame_t GetPlaybackPosition(const TAudioObject& d, int) const override
  {
    return playing && &d == document ? playPosition : d.GetCursor();
  }

  TAudioObject* document = nullptr;
  bool playing = false;
  frame_t playPosition = 0;

private:
  TScopedHook<THook<IAudioObjectRegistryHook>> m_registry{g_audioObjectRegistryHook, this};
  TScopedHook<THook<IAudioPlaybackHook>> m_playback{g_audioPlaybackHook, this};
};

class MarkerEditingTest : public ::testing::Test
{
protected:
  TScriptedMessages m_messages;
  TCleanup m_cleanup;
  TMarkerAnswers m_answers;
  std::unique_ptr<TWave> m_wave = MakeWave(2, 100000, DocumentSample);
};

} // namespace

TEST_F(MarkerEditingTest, EachEditIsOneStepAndAnEditThatChangesNothingRecordsNone)
{
  TMarker* marker = Add(*m_wave, 1000);
  EXPECT_FALSE(RenameMarker(*m_wave, marker, "m"));
  EXPECT_FALSE(SetMarkerLocked(m_wave.get(), marker, false));
  EXPECT_FALSE(MoveMarker(*m_wave, marker, 1000));
  EXPECT_EQ(m_wave->GetNumUndoMementos(), 0);

  EXPECT_TRUE(RenameMarker(*m_wave, marker, "Verse"));
  EXPECT_EQ(LastStep(*m_wave), "Change marker name");
  EXPECT_TRUE(SetMarkerLocked(m_wave.get(), marker, true));
  EXPECT_EQ(LastStep(*m_wave), "Change marker lock");
  EXPECT_TRUE(marker->IsLocked());
  bool repaired = true;
  EXPECT_TRUE(MoveMarker(*m_wave, marker, 2000, &repaired));
  EXPECT_FALSE(repaired);
  EXPECT_EQ(LastStep(*m_wave), "Change marker position");
  EXPECT_EQ(m_wave->GetNumUndoMementos(), 3);
  EXPECT_TRUE(m_wave->GetMarkerSequence()->IsModified());

  ASSERT_TRUE(m_wave->UndoCurrentState());
  EXPECT_EQ(Specs(*m_wave), (std::vector<TSpec>{{1000, kMarkerGeneric}}));
  EXPECT_FALSE(SetMarkerLocked(nullptr, marker, true));
}

TEST_F(MarkerEditingTest, MovingACdStartOntoACdEndRepairsTheList)
{
  Add(*m_wave, 1000, kMarkerCdTrackStart);
  Add(*m_wave, 5000, kMarkerCdTrackEnd);
  TMarker* second = Add(*m_wave, 8000, kMarkerCdTrackStart);
  Add(*m_wave, 9000, kMarkerCdTrackEnd);
  bool repaired = false;
  EXPECT_TRUE(MoveMarker(*m_wave, second, 5000, &repaired));
  EXPECT_TRUE(repaired) << "the start and the end that meet are merged";
}

TEST_F(MarkerEditingTest, TheTypeMenuChangesTheTypeOrDeletesTheMarker)
{
  TMarker* marker = Add(*m_wave, 1000);
  bool listed = false;
  TScriptedModalRunner runner;
  QString answer = "Region Start";
  runner.onMenu = [&answer](const QStringList&) { return answer; };
  EXPECT_TRUE(ChangeMarkerType(nullptr, QPoint(5, 5), *m_wave, marker, &listed));
  EXPECT_TRUE(listed);
  EXPECT_EQ(marker->GetType(), kMarkerRegionStart);
  EXPECT_EQ(LastStep(*m_wave), "Change marker type");

  EXPECT_FALSE(ChangeMarkerType(nullptr, QPoint(5, 5), *m_wave, marker, &listed)) << "the same type";
  answer = "Delete";
  EXPECT_TRUE(ChangeMarkerType(nullptr, QPoint(5, 5), *m_wave, marker, &listed));
  EXPECT_FALSE(listed);
  EXPECT_TRUE(m_wave->GetMarkerSequence()->IsEmpty());
  EXPECT_EQ(LastStep(*m_wave), "Delete marker");
}

TEST_F(MarkerEditingTest, DeletingTheSelectedMarkersTakesLockedOnesUnlessTheFileIsBusy)
{
  Add(*m_wave, 100)->SetFlag(kMarkerSelected, true);
  TMarker* locked = Add(*m_wave, 200);
  locked->SetFlags(kMarkerSelected | kMarkerLocked);
  Add(*m_wave, 300);
  {
    TProcessingGuard busy(m_wave.get());
    m_messages.presenter->Expect(EMessageKind::kStop, "is already being edited");
    EXPECT_FALSE(DeleteSelectedMarkers(m_wave.get(), nullptr));
    EXPECT_EQ(m_wave->GetMarkerSequence()->Count(), 3);
  }
  EXPECT_TRUE(DeleteSelectedMarkers(m_wave.get(), nullptr));
  EXPECT_EQ(Specs(*m_wave), (std::vector<TSpec>{{300, kMarkerGeneric}}));
  EXPECT_EQ(LastStep(*m_wave), "Delete markers");
}

TEST_F(MarkerEditingTest, AMarkerIsMadeOnlyWhereItMayShareThePlaceAndIsSelectedAlone)
{
  Add(*m_wave, 500)->SetFlag(kMarkerSelected, true);
  m_wave->SetCursor(1000, true);
  TMarker* generic = TWave::CreateMarkerAt(*m_wave, -1, kMarkerGeneric, nullptr, "a", QString());
  ASSERT_TRUE(generic);
  EXPECT_EQ(generic->GetPosition(), 1000);
  EXPECT_EQ(SelectedPositions(*m_wave), (std::vector<frame_t>{1000}));
  EXPECT_EQ(LastStep(*m_wave), "New Marker");
  const int steps = m_wave->GetNumUndoMementos();
  EXPECT_FALSE(TWave::CreateMarkerAt(*m_wave, 1000, kMarkerGeneric, nullptr, "b", QString()));
  EXPECT_EQ(m_wave->GetNumUndoMementos(), steps);
  EXPECT_TRUE(TWave::CreateMarkerAt(*m_wave, 1000, kMarkerLoopStart, nullptr, "c", QString()));

  Add(*m_wave, 3000, kMarkerCdTrackStart);
  Add(*m_wave, 5000, kMarkerCdTrackEnd);
  EXPECT_FALSE(TWave::CreateMarkerAt(*m_wave, 5000, kMarkerCdTrackStart, nullptr, "d", QString()));
  TMarker* end =
      TWave::CreateMarkerAt(*m_wave, 4000, kMarkerCdTrackIndex, &m_answers.control, "e", QString());
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->HasFlag(kMarkerNewCdMark));

  TMarker* clamped =
      TWave::CreateMarkerAt(*m_wave, 200000, kMarkerGeneric, &m_answers.control, "f", QString());
  ASSERT_TRUE(clamped);
  EXPECT_EQ(clamped->GetPosition(), 100000) << "placed by the control, within the file";

  TProcessingGuard busy(m_wave.get());
  m_messages.presenter->Expect(EMessageKind::kStop, "is already being edited");
  EXPECT_FALSE(TWave::CreateMarkerAt(*m_wave, 10, kMarkerGeneric, nullptr, "g", QString()));
}

TEST_F(MarkerEditingTest, APairFromTheSelectionIsOneStepNamedByItsType)
{
  Add(*m_wave, 100)->SetFlag(kMarkerSelected, true);
  m_wave->SetSelection(1000, 1999, 3, false, true);
  QSignalSpy selection(m_wave.get(), &TWave::SignalMarkerSelection);
  CreateMarkerPairCommand(m_wave.get(), nullptr, kMarkerLoopStart);
  EXPECT_EQ(Specs(*m_wave),
            (std::vector<TSpec>{{100, kMarkerGeneric}, {1000, kMarkerLoopStart}, {2000, kMarkerLoopEnd}}));
  EXPECT_EQ(SelectedPositions(*m_wave), (std::vector<frame_t>{1000, 2000}));
  EXPECT_EQ(m_wave->GetMarkerSequence()->At(1)->GetName(), "Next 6");
  EXPECT_EQ(m_wave->GetMarkerSequence()->At(2)->GetName(), "End 6");
  EXPECT_EQ(selection.count(), 1);
  EXPECT_EQ(m_wave->GetNumUndoMementos(), 1);
  EXPECT_EQ(LastStep(*m_wave), "New Loop markers");

  m_wave->ClearSelection();
  EXPECT_FALSE(CreateMarkerPairFromSelection(*m_wave, kMarkerRegionStart));
  EXPECT_EQ(m_wave->GetNumUndoMementos(), 1);
}

TEST_F(MarkerEditingTest, SelectionCommandsAndFilters)
{
  for (frame_t position : {999, 1000, 1500, 2000, 2001})
    Add(*m_wave, position);
  m_wave->SetSelection(1000, 1999, 3, false, true);
  QSignalSpy selection(m_wave.get(), &TWave::SignalMarkerSelection);
  SelectMarkersInTimeRange(m_wave.get(), nullptr);
  EXPECT_EQ(SelectedPositions(*m_wave), (std::vector<frame_t>{1000, 1500, 2000}));
  InvertMarkerSelection(m_wave.get(), nullptr);
  EXPECT_EQ(SelectedPositions(*m_wave), (std::vector<frame_t>{999, 2001}));
  DeselectMarkers(m_wave.get(), nullptr);
  EXPECT_TRUE(SelectedPositions(*m_wave).empty());
  EXPECT_EQ(selection.count(), 3);

  m_wave->GetMarkerSequence()->At(2)->SetFlag(kMarkerSelected, true);
  LockSelectedMarker(m_wave.get(), nullptr);
  EXPECT_TRUE(m_wave->GetMarkerSequence()->At(2)->IsLocked());

  const bool modified = m_wave->HasUnsavedChanges();
  ToggleMarkerFilter(m_wave.get(), nullptr, kLoopMarkersMask);
  EXPECT_EQ(m_wave->GetMarkerSequence()->GetVisibleTypes() & kLoopMarkersMask, 0);
  ToggleMarkerFilter(m_wave.get(), nullptr, kLoopMarkersMask);
  EXPECT_EQ(m_wave->GetMarkerSequence()->GetVisibleTypes() & kLoopMarkersMask, kLoopMarkersMask);
  EXPECT_EQ(m_wave->HasUnsavedChanges(), modified) << "filters do not change the file";
}

TEST_F(MarkerEditingTest, TheCreationWindowTogglesStartAndEndAndRemembersItsChoices)
{
  const TMarkersUiSettings settings = MarkersUiSettings();
  const TDefaultMarkerNames names = DefaultMarkerNames();
  DefaultMarkerNames().insert(kMarkerRegionStart, "Start of %n%");
  DefaultMarkerNames().insert(kMarkerRegionEnd, "Region end");
  MarkersUiSettings().autoMarkerName = true;
  MarkersUiSettings().toggleStartEnd = true;
  MarkersUiSettings().lastMarkerType = 99; // no longer offered
  TActiveDocument active;
  active.document = m_wave.get();
  active.playing = true;
  active.playPosition = 4000;
  QWidget main;
  m_wave->SetCursor(7000, true);

  FindMarkerCreationDialog(&main);
  auto* dialog = main.findChild<TMarkerCreationDialog*>("MarkerCreationDialog");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->m_markerType->currentData().toInt(), kMarkerGeneric);
  EXPECT_EQ(dialog->GetExplicitPosition(), 4000);
  dialog->m_markerType->setCurrentIndex(dialog->m_markerType->findData(kMarkerRegionStart));
  EXPECT_EQ(dialog->m_name->text(), "Start of %n%");
  active.playing = false;

  dialog->m_create->click();
  EXPECT_EQ(Specs(*m_wave), (std::vector<TSpec>{{4000, kMarkerRegionStart}}));
  EXPECT_EQ(m_wave->GetMarkerSequence()->At(0)->GetName(), "Start of %n%");
  EXPECT_EQ(dialog->m_markerType->currentData().toInt(), kMarkerRegionEnd);
  EXPECT_EQ(dialog->m_name->text(), "Region end");

  FindMarkerCreationDialog(&main); // visible: creates at once
  EXPECT_EQ(Specs(*m_wave), (std::vector<TSpec>{{4000, kMarkerRegionStart}, {7000, kMarkerRegionEnd}}));
  EXPECT_EQ(dialog->m_markerType->currentData().toInt(), kMarkerRegionStart);

  dialog->m_autoNaming->click();
  dialog->m_name->setText("typed");
  dialog->m_markerType->setCurrentIndex(dialog->m_markerType->findData(kMarkerGeneric));
  EXPECT_EQ(dialog->m_name->text(), "typed") << "without auto naming the name stays";
  m_wave->SetCursor(9000, true);
  dialog->pushButton->click();
  EXPECT_EQ(Specs(*m_wave).back(), (TSpec{9000, kMarkerGeneric}));
  EXPECT_EQ(dialog->m_markerType->currentData().toInt(), kMarkerGeneric) << "generic has no partner";
  EXPECT_FALSE(MarkersUiSettings().autoMarkerName);
  EXPECT_EQ(MarkersUiSettings().lastMarkerType, kMarkerGeneric);

  MarkersUiSettings() = settings;
  DefaultMarkerNames() = names;
}
