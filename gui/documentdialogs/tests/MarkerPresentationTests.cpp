/*
 * Tests how marker types and regions are presented: the type menu, the combo boxes filled with
 * types or regions, and the dialog for default names. Entries are checked by label and by item
 * data, because the data is what callers use to find the type or range behind an entry. Menus and
 * modal dialogs are answered by a scripted runner, and the naming tests check that the shared
 * default names change only after an accepted edit.
 */
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTimeMetrics.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/documentdialogs/MarkerTypeMenus.h"
#include "gui/documentdialogs/TMarkerNamingDialog.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/document/MarkersUiSettings.h"
#include "model/document/tests/MarkerTestSupport.h"
#include "model/document/tests/WaveTestAudio.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

using namespace WaveTestAudio;
using namespace MarkerTestSupport;

namespace {

QStringList Labels(const QComboBox& combo)
{
  QStringList labels;
  for (int i = 0; i < combo.count(); ++i)
    labels << combo.itemText(i);
  return labels;
}

// Reads the item data as numbers; for type combos these are marker types, or negative values for
// the extra entries.
QList<int> Values(const QComboBox& combo)
{
  QList<int> values;
  for (int i = 0; i < combo.count(); ++i)
    values << combo.itemData(i).toInt();
  return values;
}

} // namespace

TEST(MarkerTypeMenus, TheTypeMenuAnswersTheChosenTypeDeleteOrNothing)
{
  TScriptedModalRunner runner;
  QString answer = "Loop End";
  // Captured by reference, so each new value of answer decides the next menu.
  runner.onMenu = [&answer](const QStringList&) { return answer; };
  EXPECT_EQ(ExecMarkerTypeMenu(nullptr, QPoint(10, 10)), kMarkerLoopEnd);
  EXPECT_EQ(runner.menus.value(0),
            QStringList({"Delete", "Generic", "Loop Start", "Loop End", "Exclusion Start", "Exclusion End",
                         "Region Start", "Region End"}));
  answer = "Delete";
  EXPECT_EQ(ExecMarkerTypeMenu(nullptr, QPoint(10, 10)), kMarkerMenuDelete);
  // An empty answer stands for a menu closed without a choice and gives -1.
  answer = QString();
  EXPECT_EQ(ExecMarkerTypeMenu(nullptr, QPoint(10, 10)), -1);
}

TEST(MarkerTypeMenus, CombosListTheTypesSinglyOrAsPairsWithoutChangeSignals)
{
  QComboBox combo;
  combo.addItem("old");
  // The spy is created after the first item was added, since adding to an empty combo box moves
  // the current index from -1 to 0 and would be counted. The overload is named because some Qt
  // versions have two signals of this name.
  QSignalSpy changes(&combo, qOverload<int>(&QComboBox::currentIndexChanged));
  SetupMarkerTypeCombo(&combo, kAllMarkerTypesMask, false, kComboSingleTypes);
  EXPECT_EQ(Labels(combo),
            QStringList({"Generic Marker", "Temporary Marker", "CD Track Start", "CD Track End",
                         "CD Track Splice", "CD Track Index", "Loop Start", "Loop End", "Exclusion Start",
                         "Exclusion End", "Region Start", "Region End", "Error Start", "Error End",
                         "Correction Start", "Correction End", "Playback Marker"}));
  // An item's index is not its type: index 10 holds type 11, and the playback marker, type 10,
  // comes last at index 16. Code that selects a type must therefore look it up with findData.
  EXPECT_EQ(Values(combo), QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 10}));

  SetupMarkerTypeCombo(&combo, kLoopMarkersMask | kRegionMarkersMask, false, kComboShortPairLabels);
  EXPECT_EQ(Labels(combo), QStringList({"Loops", "Regions"}));
  // A pair is stored under its start type: 6 for loops and 11 for regions.
  EXPECT_EQ(Values(combo), QList<int>({6, 11}));

  // The mask names only the start of a CD track, yet the list has the start/end pair as well as
  // the splice entry, which the splice pair mode adds. The two extra entries come first, with -1
  // for nothing and -2 for all types.
  SetupMarkerTypeCombo(&combo, MarkerTypeBit(kMarkerCdTrackStart) | MarkerTypeBit(kMarkerGeneric), false,
                       kComboAddNothing | kComboAddAllTypes | kComboPairModeSplice);
  EXPECT_EQ(Labels(combo), QStringList({"Nothing", "All Marker Types", "Generic Marker",
                                        "CD Track Markers (Start/End)", "CD Track Splice"}));
  EXPECT_EQ(Values(combo), QList<int>({-1, -2, 0, 2, 4}));
  // Counts across all three fillings, including the one that removed the "old" item; a signal here
  // would look like a choice by the user.
  EXPECT_EQ(changes.count(), 0);
}

TEST(MarkerTypeMenus, TheRegionComboListsRegionsAndPreselectsTheSelectedOne)
{
  TCleanup cleanup;
  auto wave = MakeWave(1, 100000, DocumentSample);
  TMarkerSequence& markers = *wave->GetMarkerSequence();
  markers.InsertSorted(std::make_unique<TMarker>("Intro", QString(), 0, kMarkerRegionStart));
  markers.InsertSorted(std::make_unique<TMarker>("", QString(), 44100, kMarkerRegionEnd));
  markers.InsertSorted(std::make_unique<TMarker>("Loop", QString(), 50000, kMarkerLoopStart));
  markers.InsertSorted(std::make_unique<TMarker>("", QString(), 60000, kMarkerLoopEnd));
  markers.RebuildRanges();

  QComboBox combo;
  std::vector<TAudioRegion> regions;
  // The selection covers exactly the first region. Its end marker stands at 44100, the first frame
  // after the region, so the last frame is 44099, as in the item data "0:44099".
  wave->SetSelection(0, 44099, 1, false, true);
  const int preselected = FillAudioRegionCombo(&combo, wave.get(), kTimeSamples, TTimeMetrics(44100),
                                               kRegionMarkersMask | kLoopMarkersMask, nullptr, &regions);
  ASSERT_EQ(combo.count(), 2);
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_TRUE(combo.itemText(0).startsWith("Intro > "));
  EXPECT_EQ(combo.itemData(0).toString(), "0:44099");
  EXPECT_EQ(combo.itemData(0, kRegionTypeRole).toInt(), kMarkerRegionStart);
  // The returned index fits both the combo box and the vector, since they are filled in the same
  // order.
  EXPECT_EQ(regions[size_t(preselected)].name, "Intro");

  // A range passed in wins over the document's selection, which still covers "Intro". The loop's
  // end marker at 60000 gives 59999 as its last frame.
  const TFrameRange loop(50000, 59999);
  // This call passes no vector, so the index is looked up in the one filled before; that works
  // because the markers and the mask are the same.
  EXPECT_EQ(regions[size_t(FillAudioRegionCombo(&combo, wave.get(), kTimeSamples, TTimeMetrics(44100),
                                                kRegionMarkersMask | kLoopMarkersMask, &loop))]
                .name,
            "Loop");

  // A document without markers gives -1 and an empty vector, but the combo box keeps its two
  // items, so a caller must look at the result and not at the item count.
  auto bare = MakeWave(1, 100, DocumentSample);
  EXPECT_EQ(
      FillAudioRegionCombo(&combo, bare.get(), kTimeSamples, TTimeMetrics(44100), -1, nullptr, &regions), -1);
  EXPECT_EQ(combo.count(), 2) << "left as it was";
  EXPECT_TRUE(regions.empty());
}

TEST_F(MarkersUiTest, TheNamingDialogEditsACopyThatOkTakesOnlyWhenChanged)
{
  TMarkerNamingDialog dialog(nullptr, DefaultMarkerNames(), false);
  EXPECT_EQ(dialog.m_markerType->currentData().toInt(), kMarkerGeneric);
  EXPECT_EQ(dialog.m_name->text(), "Marker");
  dialog.m_markerType->setCurrentIndex(dialog.m_markerType->findData(kMarkerLoopStart));
  dialog.m_name->clear();
  // Key clicks act like a user and emit textEdited, which a call of setText would not.
  QTest::keyClicks(dialog.m_name, "Loop here");
  // Going to another type and back shows that each type has its own text in the dialog's copy and
  // that an edit survives the change of type.
  dialog.m_markerType->setCurrentIndex(dialog.m_markerType->findData(kMarkerRegionStart));
  EXPECT_EQ(dialog.m_name->text(), "Marker");
  dialog.m_markerType->setCurrentIndex(dialog.m_markerType->findData(kMarkerLoopStart));
  EXPECT_EQ(dialog.m_name->text(), "Loop here");
  EXPECT_EQ(dialog.GetNames().value(kMarkerLoopStart), "Loop here");
  EXPECT_EQ(DefaultMarkerName(kMarkerLoopStart), "Marker") << "only the copy changed";

  TScriptedModalRunner runner;
  // Runs the dialog once with a given ending; an empty text means that nothing is typed.
  const auto run = [&runner](bool accept, const QString& typed) {
    // Both parameters are captured by value, because the runner still holds this function after
    // run() has returned.
    runner.onDialog = [accept, typed](QDialog& dialog) {
      auto& shown = static_cast<TMarkerNamingDialog&>(dialog);
      if (!typed.isEmpty()) {
        // Selecting the shown name first makes the typed text replace it; otherwise the keys would
        // be added to it.
        shown.m_name->selectAll();
        QTest::keyClicks(shown.m_name, typed);
      }
      accept ? shown.accept() : shown.reject();
    };
    TMarkerNamingDialog::Run(nullptr, nullptr);
  };
  run(false, "x");
  EXPECT_EQ(DefaultMarkerName(kMarkerGeneric), "Marker") << "Cancel changes nothing";
  // Copying shares the container's data, and the two stay shared until one is changed or replaced.
  // isSharedWith therefore notices even an assignment of equal names, which a comparison of the
  // contents would miss.
  const TDefaultMarkerNames before = DefaultMarkerNames();
  run(true, QString());
  EXPECT_TRUE(DefaultMarkerNames().isSharedWith(before)) << "nothing replaced";
  run(true, "Take");
  EXPECT_EQ(DefaultMarkerName(kMarkerGeneric), "Take") << "the shown name is typed over";
}
