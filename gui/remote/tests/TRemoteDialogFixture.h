#pragma once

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

// A MIDI message as the fake backend carries it.
inline QByteArray Packet(std::initializer_list<int> bytes)
{
  QByteArray packet;
  for (int byte : bytes)
    packet.append(char(byte));
  return packet;
}

// The devices page over a fake backend with the ports "Desk" and "Pads",
// the built-in parameters registered and the ten default entries.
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
  // The first slot on the port "Desk", the page in edit mode with every
  // parameter shown.
  void OpenForEditing()
  {
    Entry().active = true;
    Entry().inputPort = "Desk";
    Entry().outputPort = "Desk";
    Open();
    ASSERT_TRUE(Device());
    Click("m_editButton");
    if (Child<QCheckBox>("m_onlyShowAssignments")->isChecked())
      Click("m_onlyShowAssignments");
  }
  TMidiControlDevice* Device() const { return manager->FindDevice("midiControlDevice1"); }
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
  // A check box is clicked on its box, which a wide one has at its left.
  void Click(const char* name) const
  {
    auto* button = Child<QAbstractButton>(name);
    const QPoint at =
        qobject_cast<QCheckBox*>(button) ? QPoint(8, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
  }
  static TMidiDeviceEntry& Entry() { return *MidiDeviceEntries::FindMidiDeviceEntry("midiControlDevice1"); }

  TFakeMidiBackend* fake = nullptr;
  std::unique_ptr<TMidiPorts> ports;
  std::unique_ptr<TRemoteControlManager> manager;
  std::unique_ptr<TRemoteControlDevicesDialog> dialog;
};
