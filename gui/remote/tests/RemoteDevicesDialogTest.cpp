#include "gui/remote/TRemoteControlDevicesDialog.h"

#include "engine/remote/DeviceMapFile.h"
#include "engine/remote/MidiDeviceEntries.h"
#include "engine/remote/RemoteParameterTables.h"
#include "engine/remote/TFakeMidiBackend.h"
#include "engine/remote/TMidiControlDevice.h"
#include "engine/remote/TRemoteBindingModel.h"
#include "engine/remote/TRemoteControlManager.h"
#include "framework/appkit/TAppSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

class RemoteDevicesDialogTest : public ::testing::Test
{
protected:
  RemoteDevicesDialogTest()
  {
    auto backend =
        std::make_unique<TFakeMidiBackend>(QStringList{"Desk", "Pads"}, QStringList{"Other", "Desk"});
    fake = backend.get();
    ports = std::make_unique<TMidiPorts>(std::move(backend));
    manager = std::make_unique<TRemoteControlManager>(*ports);
    RegisterBuiltInParameters(*manager);
    MidiDeviceEntries::Entries().clear();
    for (int n = 1; n <= 10; ++n)
      MidiDeviceEntries::Entries().push_back(TMidiDeviceEntry::Default(n));
  }
  ~RemoteDevicesDialogTest() override
  {
    dialog.reset();
    manager.reset();
    MidiDeviceEntries::Entries().clear();
  }

  // The user's map of the first slot: a play button and a fader.
  static void StoreUserMap()
  {
    TMidiControlGerm play;
    play.name = "Play";
    play.isSender = play.isReceiver = true;
    play.midi = {0x90, 0, 0, 0, 60, 0, 0, 127, 0};
    play.parameters = {{"Global", "StartPlayback", 0}};
    play.conditions = 1u << Remote::kShiftBit;
    TMidiControlGerm fader = play;
    fader.name = "Fader";
    fader.isReceiver = false;
    fader.conditions = 0;
    fader.midi = {0xE0, 1, 0, 0, 0, 0, 12800, 16383, 12800};
    fader.parameters = {{"Global", "MasterSectionFader", 0}};
    const QString file =
        TAppSettings::GetUserPresetRoot() + "Remote control devices/MIDI/midiControlDevice1.xml";
    ASSERT_TRUE(DeviceMapFile::WriteDeviceMapFile(file, {"My desk", {play, fader}}));
  }

  void Open()
  {
    dialog = std::make_unique<TRemoteControlDevicesDialog>(nullptr, false, manager.get());
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  }
  template <class T> T* Child(const char* name) const
  {
    T* child = dialog->findChild<T*>(name);
    EXPECT_TRUE(child) << name;
    return child;
  }
  static QStringList Items(const QComboBox* combo)
  {
    QStringList items;
    for (int k = 0; k < combo->count(); ++k)
      items << combo->itemText(k);
    return items;
  }
  // The tree's rows with a control: action, name, direction, message and
  // first condition, as the user reads them.
  QStringList BoundRows(const QModelIndex& parent = {}) const
  {
    const QAbstractItemModel* model = Child<QTreeView>("m_treeView")->model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(parent); ++row) {
      const QModelIndex index = model->index(row, 0, parent);
      if (!model->data(index.siblingAtColumn(1)).toString().isEmpty()) {
        QStringList cells;
        for (int column = 0; column < 5; ++column)
          cells << model->data(index.siblingAtColumn(column)).toString();
        rows << cells.join(" | ");
      }
      rows << BoundRows(index);
    }
    return rows;
  }
  // Clicks the parameter's row in the tree.
  void ClickParameter(const TParameterAddress& address) const
  {
    auto* tree = Child<QTreeView>("m_treeView");
    auto* model = qobject_cast<TRemoteBindingModel*>(tree->model());
    TControllableParameter* parameter = manager->FindParameter(address);
    ASSERT_TRUE(model && parameter);
    const QModelIndex index = model->IndexOf(*parameter);
    ASSERT_TRUE(index.isValid()) << "the row is shown";
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    ASSERT_EQ(model->ParameterOf(tree->currentIndex()), parameter);
  }
  void Click(const char* name) const { QTest::mouseClick(Child<QAbstractButton>(name), Qt::LeftButton); }
  static TMidiDeviceEntry& Entry() { return *MidiDeviceEntries::FindMidiDeviceEntry("midiControlDevice1"); }

  TFakeMidiBackend* fake = nullptr;
  std::unique_ptr<TMidiPorts> ports;
  std::unique_ptr<TRemoteControlManager> manager;
  std::unique_ptr<TRemoteControlDevicesDialog> dialog;
};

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
  in->setCurrentIndex(1);
  in->setCurrentIndex(0);
  EXPECT_EQ(Entry().inputPort, "Desk");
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

  out->setCurrentIndex(out->count() - 1);
  EXPECT_EQ(Entry().outputPort, "") << "Unused stores no output";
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
  QTest::keyClicks(name, "Studio desk");
  dialog->done(QDialog::Accepted);
  TResult<TDeviceMap> saved =
      DeviceMapFile::ReadDeviceMapFile(manager->FindDevice("midiControlDevice1")->UserMapPath());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved.Value().name, "Studio desk");
  EXPECT_EQ(saved.Value().controls.size(), 2);
}
