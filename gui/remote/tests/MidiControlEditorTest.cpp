/*
 * Drives the control editor of the remote devices page with simulated clicks, keys and MIDI
 * packets, then checks the widgets, the device's controls and the map files. A test opens the page
 * through the fixture and selects a parameter in the tree, which loads the editor; packets
 * delivered on the fake port "Desk" or changed combo boxes then edit the control. Edits pass
 * through two stages: the editor's own save puts a control into the device's map, and the map's
 * save writes the file. Message boxes and file dialogs are answered by scripted steps, which have
 * to be queued before the action that raises them.
 */
#include "gui/remote/tests/TRemoteDialogFixture.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TDecimalNumberEditControl.h"

#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>

using MidiControlEditor = RemoteDevicesDialogTest;

namespace {

QStringList Items(const QComboBox* combo)
{
  QStringList items;
  for (int k = 0; k < combo->count(); ++k)
    items << combo->itemText(k);
  return items;
}

} // namespace

// A parameter without a control gets a new one; a note sent by the
// controller becomes its message, and saving the control and the map
// keeps it in the user's map file.
TEST_F(MidiControlEditor, ANoteLearnedForATriggerIsSavedInTheUsersMap)
{
  // The file has to exist before the dialog opens: its two controls, Play and Fader, are counted
  // on at the end of the test.
  StoreUserMap();
  OpenForEditing();
  ClickParameter({"Global", "LoopPlayback", 0});
  auto* editor = Child<QGroupBox>("m_paramControls");
  auto* message = Child<QLineEdit>("m_midiMess");
  EXPECT_TRUE(editor->isEnabled());
  EXPECT_TRUE(message->text().isEmpty()) << "a new control has no message yet";
  EXPECT_FALSE(Child<QPushButton>("m_removeControl")->isEnabled());
  EXPECT_FALSE(Child<QComboBox>("m_controlRequirements")->isEnabled());
  EXPECT_EQ(Items(Child<QComboBox>("m_controlRequirements")), QStringList{"Trigger"});
  EXPECT_EQ(Items(Child<QComboBox>("m_encodingEx")),
            QStringList({"Note On", "HUI Switch", "JL-Cooper Switch", "NRPN Switch", "Control Change",
                         "Program Change"}));
  EXPECT_TRUE(Items(Child<QComboBox>("m_condition1")).contains("Shift")) << "a button may be a shifted one";

  // Status 0x91 is a note-on (0x90) with channel index 1, which the editor shows counted from one:
  // "Ch 2". 62 is the note and 100 the velocity, which the message text leaves out.
  ASSERT_TRUE(fake->Deliver("Desk", Packet({0x91, 62, 100})));
  // qWaitFor keeps the event loop running until the text appears, so the test holds whether the
  // packet is handled at once or queued.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !message->text().isEmpty(); }));
  EXPECT_EQ(message->text(), "Ch 2 Note 62");
  EXPECT_TRUE(Child<QPushButton>("m_save")->isEnabled());
  EXPECT_FALSE(Child<QTreeView>("m_treeView")->isEnabled()) << "the selection stays under unsaved edits";
  // The name is typed after the learning, because a message that belongs to another control would
  // put that control's name into this field.
  QTest::keyClicks(Child<QLineEdit>("m_controlName"), "Loop");
  // Saving a pixmap does not create missing folders, so the folder is made first.
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(dialog->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/remote-control-editor.png"));
  // This puts the control into the device's map in memory only; the label below reports the map as
  // modified until m_saveDevice writes the file.
  Click("m_save");

  EXPECT_TRUE(Child<QTreeView>("m_treeView")->isEnabled());
  // The row ends with a separator because its fifth cell, the first condition, is empty.
  EXPECT_TRUE(BoundRows().contains("Loop mode | Loop | In | Ch 2 Note 62 | "))
      << BoundRows().join("\n").toStdString();
  EXPECT_TRUE(Child<QLabel>("m_labModifMap")->text().contains("The map is modified."));
  ASSERT_TRUE(Child<QPushButton>("m_saveDevice")->isEnabled());
  Click("m_saveDevice");
  EXPECT_TRUE(Child<QLabel>("m_labModifMap")->text().isEmpty());
  // The file is read back from disk, so the checks below cover what was written and not just what
  // the device holds.
  TResult<TDeviceMap> saved = DeviceMapFile::ReadDeviceMapFile(Device()->UserMapPath());
  ASSERT_TRUE(saved);
  // Two stored controls and the new one make three; the new one is appended, hence back() below.
  ASSERT_EQ(saved.Value().controls.size(), 3);
  const TMidiControlGerm& loop = saved.Value().controls.back();
  EXPECT_EQ(loop.name, "Loop");
  // The packet's 0x91 is stored in two parts, status 0x90 and channel 1, with the channel counted
  // from zero here.
  EXPECT_EQ(loop.midi.status, 0x90u);
  EXPECT_EQ(loop.midi.channel, 1u);
  EXPECT_EQ(loop.midi.address, 62);
  EXPECT_EQ(loop.parameters, QVector<TParameterAddress>({{"Global", "LoopPlayback", 0}}));
  // Pointers are compared: the lookup has to return the very control that was added last, not just
  // one with equal values.
  EXPECT_EQ(Device()->FindMidiControl(1, 0x90, 62, false), Device()->Controls().back().get())
      << "the device matches the new message";
}

// The message of another control under the same conditions is that
// control: its name comes along.
TEST_F(MidiControlEditor, LearningAnotherControlsMessageTakesItsName)
{
  StoreUserMap();
  OpenForEditing();
  ClickParameter({"Global", "StopPlayback", 0});
  auto* condition = Child<QComboBox>("m_condition1");
  // Shift is chosen before the packet arrives because the stored Play control carries that
  // condition; a message counts as another control's only under the same conditions.
  condition->setCurrentIndex(condition->findText("Shift"));
  // Channel index 0 and note 60 are what StoreUserMap gave to Play.
  ASSERT_TRUE(fake->Deliver("Desk", Packet({0x90, 60, 90})));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Child<QLineEdit>("m_midiMess")->text().isEmpty(); }));
  EXPECT_EQ(Child<QLineEdit>("m_controlName")->text(), "Play");
}

// A fader offers absolute and relative values; Shift and Alt scale its
// steps and are no conditions; a wheel learned for it gives the 14-bit
// range and the pitch-bend kind, and relative values take no feedback.
TEST_F(MidiControlEditor, AFadersChoicesFollowItsRequirement)
{
  OpenForEditing();
  TScopedScriptedMessages messages;
  ClickParameter({"Global", "MasterSectionFader", 1});
  auto* requirement = Child<QComboBox>("m_controlRequirements");
  auto* io = Child<QComboBox>("m_io");
  EXPECT_TRUE(requirement->isEnabled());
  EXPECT_EQ(Items(requirement),
            QStringList({"Absolute Values (with Midpoint)", "Relative Values (Infinite Knob)"}));
  EXPECT_FALSE(Items(Child<QComboBox>("m_condition1")).contains("Shift"));
  EXPECT_FALSE(Items(Child<QComboBox>("m_condition1")).contains("Alt"));
  EXPECT_TRUE(Items(Child<QComboBox>("m_condition1")).contains("Control"));
  EXPECT_TRUE(Child<QWidget>("m_mid")->isVisibleTo(dialog.get()));

  // A pitch-bend packet carries the low seven bits first: 0 and 70 make 70 * 128 = 8960. The
  // position sent does not shape the range, which becomes the full 0 to 16383 with its midpoint at
  // 8192.
  ASSERT_TRUE(fake->Deliver("Desk", Packet({0xE0, 0, 70})));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Child<QLineEdit>("m_midiMess")->text().isEmpty(); }));
  EXPECT_EQ(Child<QComboBox>("m_encodingEx")->currentText(), "Pitch bend (linear mapping)");
  EXPECT_EQ(Child<TDecimalNumberEditControl>("m_min")->GetSafeValueInt(), 0);
  EXPECT_EQ(Child<TDecimalNumberEditControl>("m_mid")->GetSafeValueInt(), 8192);
  EXPECT_EQ(Child<TDecimalNumberEditControl>("m_max")->GetSafeValueInt(), 16383);

  // Index 1 is sending with feedback. It is chosen first so that the change to relative values,
  // also index 1 in its own list, has a feedback to switch off.
  io->setCurrentIndex(1);
  requirement->setCurrentIndex(1);
  EXPECT_EQ(io->currentData().toInt(), int(Remote::kSends)) << "relative values take no feedback";
  EXPECT_TRUE(Child<QLineEdit>("m_midiMess")->text().isEmpty())
      << "another kind of value needs another message";
  EXPECT_FALSE(Child<QWidget>("m_mid")->isVisibleTo(dialog.get()));
  // Queued only now, because the change of requirement above drops the feedback without a message;
  // only choosing feedback by hand is answered with one.
  messages->Expect(EMessageKind::kStop,
                   "This option is not possible for controls that send relative values.");
  io->setCurrentIndex(1);
  EXPECT_EQ(io->currentData().toInt(), int(Remote::kSends));
  // Together the two checks show that the one scripted message came and no other did.
  EXPECT_TRUE(messages->Unexpected().isEmpty());
  EXPECT_EQ(messages->PendingSteps(), 0);

  // The unsaved edits have to go first: they keep the tree disabled, and the next click on a
  // parameter would not reach its row.
  Click("m_undo");
  ClickParameter({"Wave|AudioMontage", "ScrollTime", 0});
  EXPECT_FALSE(io->isEnabled()) << "a knob that sends steps gets no feedback";
  EXPECT_EQ(Items(requirement), QStringList{"Relative Values (Infinite Knob)"});
}

// A control with a condition takes no feedback: the choice is refused and
// falls back.
TEST_F(MidiControlEditor, AConditionedControlRefusesFeedback)
{
  OpenForEditing();
  TScopedScriptedMessages messages;
  ClickParameter({"Global", "LoopPlayback", 0});
  auto* io = Child<QComboBox>("m_io");
  // Without a condition feedback is accepted, which gives the condition below something to switch
  // off.
  io->setCurrentIndex(1);
  EXPECT_EQ(io->currentData().toInt(), int(Remote::kSends | Remote::kReceives));
  auto* condition = Child<QComboBox>("m_condition1");
  condition->setCurrentIndex(condition->findText("Shift"));
  EXPECT_EQ(io->currentData().toInt(), int(Remote::kSends)) << "a condition switches the feedback off";
  // The condition itself removed the feedback silently; the message is expected for the attempt to
  // choose it again.
  messages->Expect(EMessageKind::kStop,
                   "When a condition is attached to a control, this option is deactivated.");
  io->setCurrentIndex(1);
  EXPECT_EQ(io->currentData().toInt(), int(Remote::kSends));
  EXPECT_EQ(messages->PendingSteps(), 0);
}

// Clear erases the control's definition; Undo of the map brings the
// stored map back, Reset empties it after asking.
TEST_F(MidiControlEditor, ClearUndoAndResetOfTheMap)
{
  StoreUserMap();
  OpenForEditing();
  // Kept as the reference for both Undo and a cancelled Reset, which have to bring back or leave
  // exactly these rows.
  const QStringList stored = BoundRows();
  ASSERT_EQ(stored.size(), 2);
  ClickParameter({"Global", "StartPlayback", 0});
  ASSERT_TRUE(Child<QPushButton>("m_removeControl")->isEnabled()) << "a defined control can be cleared";
  // Clearing takes effect on the device at once, without the editor's save: one of two rows is
  // left and the lookup of note 60 finds nothing.
  Click("m_removeControl");
  EXPECT_EQ(BoundRows().size(), 1);
  EXPECT_FALSE(Device()->FindMidiControl(0, 0x90, 60, true)) << "the device no longer matches its message";
  EXPECT_TRUE(Child<QPushButton>("m_undoDevice")->isEnabled());

  // The map was not saved after the clearing, so the file still holds both controls to return to.
  Click("m_undoDevice");
  EXPECT_EQ(BoundRows(), stored);
  EXPECT_TRUE(Child<QLabel>("m_labModifMap")->text().isEmpty());

  TScopedScriptedMessages messages;
  // The last argument is the answer given to the question: Cancel in this round, OK in the next.
  messages->Expect(EMessageKind::kOkCancel, "All control definitions will be removed.", kMessageCancel);
  Click("m_resetDevice");
  EXPECT_EQ(BoundRows(), stored) << "Cancel keeps the map";
  messages->Expect(EMessageKind::kOkCancel, "All control definitions will be removed.", kMessageOk);
  // The path is taken before the reset, so the check of the file does not depend on the device's
  // state afterwards.
  const QString file = Device()->UserMapPath();
  Click("m_resetDevice");
  EXPECT_TRUE(BoundRows().isEmpty());
  // Reset removes the user's map file as well as the controls in memory.
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_TRUE(messages->Unexpected().isEmpty());
}

// Export writes the map where the user says; an import of a broken file is
// refused with the file named and leaves the bindings; a good one replaces
// them.
TEST_F(MidiControlEditor, ExportAndImportOfMapFiles)
{
  StoreUserMap();
  OpenForEditing();
  const QStringList stored = BoundRows();
  QTemporaryDir folder;
  const QString exported = folder.filePath("desk.xml");
  TScopedScriptedMessages messages;
  messages->ExpectFiles(EMessageKind::kSaveFile, "Export", {exported});
  Click("m_export");
  TResult<TDeviceMap> written = DeviceMapFile::ReadDeviceMapFile(exported);
  ASSERT_TRUE(written);
  EXPECT_EQ(written.Value().controls.size(), 2);
  EXPECT_TRUE(folder.isValid() && QDir(folder.path()).entryList(QDir::Files) == QStringList{"desk.xml"})
      << "no temporary file is left";

  const QString broken = folder.filePath("broken.xml");
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The text breaks off inside a tag, so it cannot be parsed as XML.
  file.write("<xmlMidiControlDevice><Controls");
  // Closing flushes the text to disk before the import reads it.
  file.close();
  // One click on Import uses two steps, the file dialog and then the refusal.
  messages->ExpectFiles(EMessageKind::kOpenFiles, "Import", {broken});
  messages->Expect(EMessageKind::kStop, "broken.xml");
  Click("m_import");
  EXPECT_EQ(BoundRows(), stored) << "the bindings are kept";
  // A refused import does not mark the map as modified either.
  EXPECT_TRUE(Child<QLabel>("m_labModifMap")->text().isEmpty());

  TMidiControlGerm stop;
  stop.name = "Stop";
  stop.isSender = true;
  // Status 0xB0 is a control change and 20 its number, which the tree shows as "Ch 1 CC 20".
  stop.midi = {0xB0, 0, 0, 0, 20, 0, 0, 127, 0};
  stop.parameters = {{"Global", "StopPlayback", 0}};
  const QString other = folder.filePath("other.xml");
  ASSERT_TRUE(DeviceMapFile::WriteDeviceMapFile(other, {"Other desk", {stop}}));
  messages->ExpectFiles(EMessageKind::kOpenFiles, "Import", {other});
  Click("m_import");
  // The import replaces and does not merge: Play and Fader are gone. Like an edit, it stays
  // unsaved until the map is saved.
  EXPECT_EQ(BoundRows(), QStringList{"Stop | Stop | In | Ch 1 CC 20 | "});
  EXPECT_TRUE(Child<QLabel>("m_labModifMap")->text().contains("The map is modified."));
  EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join("; ").toStdString();
  EXPECT_EQ(messages->PendingSteps(), 0);
}
