/*
 * Tests the menu that changes a marker's type and the window that creates markers, both against a
 * real wave document. The menu is answered by a scripted runner, while the creation window is
 * found through its parent and worked by clicks. Where a new marker goes depends on a fake
 * playback and the document's cursor, so the tests set both before each step. The settings and
 * default names are global and are put back at the end.
 */
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/documentdialogs/MarkerTypeMenus.h"
#include "gui/documentdialogs/TMarkerCreationDialog.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/audio/tests/TActiveDocumentViews.h"
#include "model/audio/tests/TFakePlayback.h"
#include "model/document/MarkersUiSettings.h"
#include "model/document/tests/MarkerTestSupport.h"
#include "model/document/tests/WaveTestAudio.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

using namespace WaveTestAudio;
using namespace MarkerTestSupport;

TEST_F(MarkerEditingTest, TheTypeMenuChangesTheTypeOrDeletesTheMarker)
{
  TMarker* marker = Add(*m_wave, 1000);
  bool listed = false;
  TScriptedModalRunner runner;
  QString answer = "Region Start";
  // The answer is captured by reference, so assigning a new text below changes what the next menu
  // returns.
  runner.onMenu = [&answer](const QStringList&) { return answer; };
  EXPECT_TRUE(ChangeMarkerType(nullptr, QPoint(5, 5), *m_wave, marker, &listed));
  EXPECT_TRUE(listed);
  EXPECT_EQ(marker->GetType(), kMarkerRegionStart);
  EXPECT_EQ(LastStep(*m_wave), "Change marker type");

  // Choosing the type the marker already has returns false, as no edit was made.
  EXPECT_FALSE(ChangeMarkerType(nullptr, QPoint(5, 5), *m_wave, marker, &listed)) << "the same type";
  answer = "Delete";
  EXPECT_TRUE(ChangeMarkerType(nullptr, QPoint(5, 5), *m_wave, marker, &listed));
  EXPECT_FALSE(listed);
  EXPECT_TRUE(m_wave->GetMarkerSequence()->IsEmpty());
  EXPECT_EQ(LastStep(*m_wave), "Delete marker");
}

TEST_F(MarkerEditingTest, TheCreationWindowTogglesStartAndEndAndRemembersItsChoices)
{
  // Copies of the global settings, written back on the last lines so that later tests find them as
  // they were.
  const TMarkersUiSettings settings = MarkersUiSettings();
  const TDefaultMarkerNames names = DefaultMarkerNames();
  DefaultMarkerNames().insert(kMarkerRegionStart, "Start of %n%");
  DefaultMarkerNames().insert(kMarkerRegionEnd, "Region end");
  MarkersUiSettings().autoMarkerName = true;
  MarkersUiSettings().toggleStartEnd = true;
  // No marker type in the list has this value, so the window must fall back to the generic type.
  MarkersUiSettings().lastMarkerType = 99; // no longer offered
  TActiveDocumentViews registry;
  registry.MakeCurrent(m_wave.get());
  TFakePlayback active; // the document plays; once it stops, its cursor counts
  active.m_cursorUnlessPlaying = true;
  active.m_playing = m_wave.get();
  active.m_position = 4000;
  QWidget main;
  // The cursor differs from the playback position, so the position checked below tells which of
  // the two was used: 4000 while the document plays.
  m_wave->SetCursor(7000, true);

  FindMarkerCreationDialog(&main);
  auto* dialog = main.findChild<TMarkerCreationDialog*>("MarkerCreationDialog");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->m_markerType->currentData().toInt(), kMarkerGeneric);
  EXPECT_EQ(dialog->GetExplicitPosition(), 4000);
  dialog->m_markerType->setCurrentIndex(dialog->m_markerType->findData(kMarkerRegionStart));
  EXPECT_EQ(dialog->m_name->text(), "Start of %n%");
  // Playback ends after the window took its position. The first marker still lands at 4000, and
  // only the next one uses the cursor at 7000.
  active.m_playing = nullptr;

  dialog->m_create->click();
  EXPECT_EQ(Specs(*m_wave), (std::vector<TSpec>{{4000, kMarkerRegionStart}}));
  EXPECT_EQ(m_wave->GetMarkerSequence()->At(0)->GetName(), "Start of %n%");
  // With toggleStartEnd on, creating a start marker selects the matching end type and, through
  // auto naming, its default name.
  EXPECT_EQ(dialog->m_markerType->currentData().toInt(), kMarkerRegionEnd);
  EXPECT_EQ(dialog->m_name->text(), "Region end");

  FindMarkerCreationDialog(&main); // visible: creates at once
  EXPECT_EQ(Specs(*m_wave), (std::vector<TSpec>{{4000, kMarkerRegionStart}, {7000, kMarkerRegionEnd}}));
  EXPECT_EQ(dialog->m_markerType->currentData().toInt(), kMarkerRegionStart);

  // The click turns auto naming off, so a change of type no longer replaces a typed name.
  dialog->m_autoNaming->click();
  dialog->m_name->setText("typed");
  dialog->m_markerType->setCurrentIndex(dialog->m_markerType->findData(kMarkerGeneric));
  EXPECT_EQ(dialog->m_name->text(), "typed") << "without auto naming the name stays";
  m_wave->SetCursor(9000, true);
  // This button creates a marker too, now at the cursor's new place, 9000.
  dialog->pushButton->click();
  EXPECT_EQ(Specs(*m_wave).back(), (TSpec{9000, kMarkerGeneric}));
  EXPECT_EQ(dialog->m_markerType->currentData().toInt(), kMarkerGeneric) << "generic has no partner";
  // The clicks and the choice of type have reached the global settings, which a later window
  // starts from.
  EXPECT_FALSE(MarkersUiSettings().autoMarkerName);
  EXPECT_EQ(MarkersUiSettings().lastMarkerType, kMarkerGeneric);

  MarkersUiSettings() = settings;
  DefaultMarkerNames() = names;
}
