/*
 * Checks the devices page outside the control editor: bringing a slot online through its check box
 * and port lists, and renaming its map. Both tests store the user's map before the dialog opens;
 * one activates the slot by hand, the other presets the entry so that the device is there at once.
 */
#include "gui/remote/tests/TRemoteDialogFixture.h"

TEST_F(RemoteDevicesDialogTest, ActivatingAndChoosingAPortBringsTheDeviceOnlineWithItsMap)
{
  StoreUserMap();
  Open();
  auto* active = Child<QCheckBox>("m_active");
  auto* in = Child<QComboBox>("m_midiIn");
  auto* out = Child<QComboBox>("m_midiOut");
  EXPECT_EQ(Items(in), QStringList({"Desk", "Pads"}));
  EXPECT_EQ(Items(out), QStringList({"Other", "Desk", "Unused"})) << "the outputs end with Unused";
  EXPECT_FALSE(in->isEnabled()) << "an inactive entry's ports are not chosen";
  EXPECT_FALSE(Child<QWidget>("m_controlMap")->isEnabled());

  QTest::mouseClick(active, Qt::LeftButton, {}, QPoint(8, active->height() / 2));
  EXPECT_TRUE(Entry().active);
  EXPECT_TRUE(in->isEnabled());
  // Setting a combo box to the index it already has emits no change. Going to "Pads" and back
  // makes sure that "Desk" is really chosen.
  in->setCurrentIndex(1);
  in->setCurrentIndex(0);
  EXPECT_EQ(Entry().inputPort, "Desk");
  // "Desk" is first among the inputs but second among the outputs, so the match is by name and not
  // by position.
  EXPECT_EQ(Entry().outputPort, "Desk") << "the output of the same name comes along";
  EXPECT_EQ(out->currentText(), "Desk");
  TMidiControlDevice* device = manager->FindDevice("midiControlDevice1");
  ASSERT_TRUE(device) << "a controller of no known model gets its device too";
  EXPECT_TRUE(fake->IsInputOpen("Desk"));
  EXPECT_TRUE(Child<QWidget>("m_controlMap")->isEnabled());
  EXPECT_EQ(Child<QLineEdit>("m_name")->text(), "My desk");

  EXPECT_EQ(BoundRows().join("; ").toStdString(),
            "Play | Play | In/Out | Ch 1 Note 60 | Shift; Fader 1 | Fader | In | Ch 1 Pitch Bend | ");

  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(dialog->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/remote-devices.png"));

  // "Unused" is the last item, here index 2 of three.
  out->setCurrentIndex(out->count() - 1);
  EXPECT_EQ(Entry().outputPort, "") << "Unused stores no output";
  // The device is looked up again, so the check holds even if the change of port replaced it.
  EXPECT_FALSE(manager->FindDevice("midiControlDevice1")->OutputHandler());
}

TEST_F(RemoteDevicesDialogTest, TheMapNameIsSavedWithTheUsersMap)
{
  StoreUserMap();
  Entry().active = true;
  Entry().inputPort = "Desk";
  Open();
  ASSERT_TRUE(manager->FindDevice("midiControlDevice1"));
  auto* name = Child<QLineEdit>("m_name");
  name->selectAll();
  // With the old text selected, typing replaces "My desk" instead of adding to it.
  QTest::keyClicks(name, "Studio desk");
  // Closing the dialog is what saves the name; no save button is clicked. Both controls have to
  // survive the rewriting of the file.
  dialog->done(QDialog::Accepted);
  TResult<TDeviceMap> saved =
      DeviceMapFile::ReadDeviceMapFile(manager->FindDevice("midiControlDevice1")->UserMapPath());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved.Value().name, "Studio desk");
  EXPECT_EQ(saved.Value().controls.size(), 2);
}
