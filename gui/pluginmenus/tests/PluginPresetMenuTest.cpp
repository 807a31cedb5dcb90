/*
 * Runs the preset menu with the user's part replaced: Choose picks an entry by its text, and the
 * other callbacks in TPluginPresetMenuChoices answer the file dialog and receive the folder to
 * open. The tests work with real preset files on disk and judge a command by the parameter values,
 * the name box and the handle's current file name. Between saving and loading they change the
 * values, so that a match has to come from the file.
 */
#include "gui/pluginmenus/PluginPresetMenu.h"

#include "engine/plugins/host/TQbxOpcodes.h"
#include "engine/plugins/presets/PluginPresetFolders.h"
#include "engine/processing/TPlugin.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "gui/appkit/TLineEdit.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// A version 2 plug-in handle with a parameter set and no element.
struct TPresetPlugin
{
  TPresetPlugin()
  {
    // The tests ask PluginPresets::Folder with this name and the same 7; both must agree with the
    // handle to reach the folder the menu uses.
    handle.ref = TPluginRef::Create(QStringLiteral("Preset Glow"), 7, "4711");
    set = new TQbxOpcodes(handle.ref, nullptr);
    set->SetParameterValues({0.1f, 0.2f, 0.3f});
    handle.parameters = &set->GetRef();
  }
  // The handle's pointer is cleared before the set is released, because handle itself is destroyed
  // only after this body has run.
  ~TPresetPlugin()
  {
    handle.parameters = nullptr;
    set->Release();
  }
  QVector<float> Values() const { return set->ParameterValues(); }
  TPlugin handle;
  TQbxOpcodes* set;
};

// Chooses the entry with that text, in the menu or its submenus.
std::function<QAction*(QMenu&)> Choose(const QString& text, QStringList* seen = nullptr)
{
  // A submenu is entered instead of compared, so its title can be recorded but not chosen. The
  // first match wins, yet the walk goes on so that seen gets the complete list. The callback keeps
  // the bare pointer seen, so the list must live as long as the callback is used.
  return [text, seen](QMenu& menu) -> QAction* {
    QAction* found = nullptr;
    // Held in a std::function so that the lambda can call itself for submenus.
    std::function<void(QMenu&)> walk = [&](QMenu& m) {
      for (QAction* action : m.actions()) {
        // A disabled entry is recorded with " (off)" at its end, so looking for "Save Preset" in
        // the list finds it only while it is on.
        if (seen && !action->isSeparator())
          seen->append(action->text() + (action->isEnabled() ? "" : " (off)"));
        if (action->menu())
          walk(*action->menu());
        else if (action->text() == text && !found)
          found = action;
      }
    };
    walk(menu);
    return found;
  };
}

TEST(PluginPresetMenuTest, SavedPresetsComeBackIntoThePluginByName)
{
  TPresetPlugin plugin;
  TLineEdit nameBox;
  // The folder is worked out separately from the menu, to check where the menu saves.
  const QString folder = PluginPresets::Folder(plugin.handle.ref.GetName(), QString(), false, 7);
  ASSERT_FALSE(folder.isEmpty());
  EXPECT_TRUE(folder.endsWith(QStringLiteral("Presets/Plugins/Preset Glow")) ||
              folder.contains(QStringLiteral("Presets/Plugins")))
      << folder.toStdString();

  // Without a current preset file "Save Preset" is off.
  QStringList entries;
  TPluginPresetMenuChoices look;
  look.run = Choose(QString(), &entries);
  ShowPluginPresetMenu(nullptr, &plugin.handle, &nameBox, -1, QRect(), look);
  EXPECT_TRUE(entries.contains(QStringLiteral("Save Preset (off)"))) << entries.join('|').toStdString();
  EXPECT_TRUE(entries.contains(QStringLiteral("Save Preset As...")));
  EXPECT_FALSE(entries.contains(QStringLiteral("Factory Presets"))) << "version 2 plug-ins have none";

  TPluginPresetMenuChoices saveAs;
  saveAs.run = Choose(QStringLiteral("Save Preset As..."));
  // Receives the folder the menu proposes and answers a full path in it, as a user would who types
  // a name and accepts.
  saveAs.askSaveFile = [](const QString& in) { return in + QStringLiteral("/Bright.preset"); };
  ShowPluginPresetMenu(nullptr, &plugin.handle, &nameBox, -1, QRect(), saveAs);
  ASSERT_TRUE(QFile::exists(folder + QStringLiteral("/Bright.preset")));
  EXPECT_EQ(plugin.handle.fileName, QDir(folder).absoluteFilePath(QStringLiteral("Bright.preset")));
  EXPECT_EQ(nameBox.text(), QStringLiteral("Bright"));

  // Values, name box and current file are all changed or emptied here, so the checks after the
  // load cannot pass on what the save left behind.
  plugin.set->SetParameterValues({0.9f, 0.9f, 0.9f});
  nameBox.clear();
  plugin.handle.fileName.clear();
  TPluginPresetMenuChoices load;
  load.run = Choose(QStringLiteral("Bright"));
  ShowPluginPresetMenu(nullptr, &plugin.handle, &nameBox, -1, QRect(), load);
  EXPECT_EQ(plugin.Values(), (QVector<float>{0.1f, 0.2f, 0.3f}));
  EXPECT_EQ(nameBox.text(), QStringLiteral("Bright"));
  EXPECT_FALSE(plugin.handle.fileName.isEmpty()) << "a user preset becomes the current file";

  // A damaged preset file changes nothing.
  QFile damaged(folder + QStringLiteral("/Broken.preset"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write("not a preset");
  damaged.close();
  // These values differ from the saved 0.1, 0.2, 0.3, so a load that did take effect would show.
  plugin.set->SetParameterValues({0.5f, 0.5f, 0.5f});
  load.run = Choose(QStringLiteral("Broken"));
  ShowPluginPresetMenu(nullptr, &plugin.handle, &nameBox, -1, QRect(), load);
  EXPECT_EQ(plugin.Values(), (QVector<float>{0.5f, 0.5f, 0.5f}));
  // The name is still that of the last preset that loaded.
  EXPECT_EQ(nameBox.text(), QStringLiteral("Bright"));
}

TEST(PluginPresetMenuTest, SavePresetWritesOverTheCurrentFileAndACancelKeepsIt)
{
  TPresetPlugin plugin;
  TLineEdit nameBox;
  TPluginPresetMenuChoices saveAs;
  saveAs.run = Choose(QStringLiteral("Save Preset As..."));
  saveAs.askSaveFile = [](const QString& in) { return in + QStringLiteral("/Dark.preset"); };
  ShowPluginPresetMenu(nullptr, &plugin.handle, &nameBox, -1, QRect(), saveAs);
  // Kept to compare with later: a cancelled "Save Preset As..." must leave exactly this path.
  const QString file = plugin.handle.fileName;
  ASSERT_TRUE(QFile::exists(file));

  // "Save Preset" now writes the plug-in's new state over that file.
  plugin.set->SetParameterValues({0.7f, 0.7f, 0.7f});
  // No file callback is set, since "Save Preset" takes its path from the handle's current file.
  TPluginPresetMenuChoices save;
  save.run = Choose(QStringLiteral("Save Preset"));
  ShowPluginPresetMenu(nullptr, &plugin.handle, &nameBox, -1, QRect(), save);
  // The file first held 0.1, 0.2, 0.3 and was then saved with 0.7. Zeros in the plug-in mean that
  // 0.7 after the load proves the second save.
  plugin.set->SetParameterValues({0.0f, 0.0f, 0.0f});
  TPluginPresetMenuChoices load;
  load.run = Choose(QStringLiteral("Dark"));
  ShowPluginPresetMenu(nullptr, &plugin.handle, &nameBox, -1, QRect(), load);
  EXPECT_EQ(plugin.Values(), (QVector<float>{0.7f, 0.7f, 0.7f}));

  // A cancelled "Save Preset As..." keeps the current file.
  saveAs.askSaveFile = [](const QString&) { return QString(); };
  ShowPluginPresetMenu(nullptr, &plugin.handle, &nameBox, -1, QRect(), saveAs);
  EXPECT_EQ(plugin.handle.fileName, file);

  // Organize opens the user folder.
  QString explored;
  TPluginPresetMenuChoices organize;
  organize.run = Choose(QStringLiteral("Organize Presets..."));
  organize.explore = [&](const QString& folder) { explored = folder; };
  ShowPluginPresetMenu(nullptr, &plugin.handle, &nameBox, -1, QRect(), organize);
  // Both sides are turned into absolute paths, so that the same folder written in two ways still
  // compares equal.
  EXPECT_EQ(QDir(explored).absolutePath(), QFileInfo(file).absolutePath());
}

TEST(PluginPresetMenuTest, AVersion3PluginListsItsInstalledFactoryPresetsInASubmenu)
{
  const QString system = TTestEnvironment::NewFolder(QStringLiteral("factory-presets"));
  // The root is set outside any handle and would stay for later tests, so the last line of this
  // test empties it again.
  PluginPresets::SetSystemPresetRoot(system);
  // No parameter set is attached; listing the presets needs only the reference.
  TPlugin handle;
  handle.ref = TPluginRef::Create(QStringLiteral("Acme: Verb"), 5, "{00000000-0000-0000-0000-000000000001}");
  QStringList entries;
  TPluginPresetMenuChoices look;
  look.run = Choose(QString(), &entries);
  ShowPluginPresetMenu(nullptr, &handle, nullptr, -1, QRect(), look);
  EXPECT_FALSE(entries.contains(QStringLiteral("Factory Presets"))) << "none installed";

  // Installed under the plug-in's name without its maker's prefix.
  ASSERT_TRUE(TTestEnvironment::WriteFile(system + QStringLiteral("/Verb/Hall.qbxpreset"), "x"));
  // The callback appends to the list, so the entries of the first menu must go before the second
  // look. The installed file holds just "x", which is enough because it is listed here and not
  // loaded.
  entries.clear();
  ShowPluginPresetMenu(nullptr, &handle, nullptr, -1, QRect(), look);
  EXPECT_TRUE(entries.contains(QStringLiteral("Factory Presets"))) << entries.join('|').toStdString();
  EXPECT_TRUE(entries.contains(QStringLiteral("Hall")));
  PluginPresets::SetSystemPresetRoot(QString());
}

TEST(PluginPresetMenuTest, WithoutAPluginEveryEntryIsOff)
{
  QStringList entries;
  TPluginPresetMenuChoices look;
  look.run = Choose(QString(), &entries);
  ShowPluginPresetMenu(nullptr, nullptr, nullptr, -1, QRect(), look);
  // The exact comparison also shows that neither the temporary presets nor any saved preset appear
  // without a plug-in.
  EXPECT_EQ(entries,
            (QStringList{"Save Preset (off)", "Save Preset As... (off)", "Organize Presets... (off)"}));
}

} // namespace

namespace {

TEST(PluginPresetMenuTest, ATemporaryStateIsKeptAndRestoredWithoutBecomingAPreset)
{
  TPresetPlugin plugin;
  // A name of its own gives this test a preset folder of its own, which it can delete without
  // touching the files of the other tests.
  plugin.handle.ref = TPluginRef::Create(QStringLiteral("Preset Temp"), 7, "4712");
  TLineEdit nameBox;
  const QString folder = PluginPresets::Folder(plugin.handle.ref.GetName(), QString(), false, 7);
  // A state left by an earlier run would switch on "Temporary #2", so the folder is removed before
  // the first look and again at the end.
  QDir(folder).removeRecursively();

  QStringList before;
  TPluginPresetMenuChoices look;
  look.run = Choose(QString(), &before);
  ShowPluginPresetMenu(nullptr, &plugin.handle, &nameBox, -1, QRect(), look);
  EXPECT_TRUE(before.contains(QStringLiteral("Temporary Presets"))) << before.join('|').toStdString();
  EXPECT_TRUE(before.contains(QStringLiteral("Temporary #2 (off)"))) << "nothing stored yet";

  TPluginPresetMenuChoices store;
  store.run = Choose(QStringLiteral("Store as Temporary #2"));
  ShowPluginPresetMenu(nullptr, &plugin.handle, &nameBox, -1, QRect(), store);
  EXPECT_TRUE(plugin.handle.fileName.isEmpty()) << "a temporary state is no current preset file";

  // Changed after the store, so that 0.1, 0.2, 0.3 can return only from the temporary file.
  plugin.set->SetParameterValues({0.6f, 0.6f, 0.6f});
  QStringList after;
  look.run = Choose(QString(), &after);
  ShowPluginPresetMenu(nullptr, &plugin.handle, &nameBox, -1, QRect(), look);
  EXPECT_TRUE(after.contains(QStringLiteral("Temporary #2")));
  EXPECT_TRUE(after.contains(QStringLiteral("Temporary #1 (off)")));
  // State #2 is kept in "Temporary 2.preset". If the preset list reached into the hidden folder,
  // the file would appear under this name, without the "#".
  EXPECT_FALSE(after.contains(QStringLiteral("Temporary 2"))) << "not listed among the presets";

  TPluginPresetMenuChoices restore;
  restore.run = Choose(QStringLiteral("Temporary #2"));
  ShowPluginPresetMenu(nullptr, &plugin.handle, &nameBox, -1, QRect(), restore);
  EXPECT_EQ(plugin.Values(), (QVector<float>{0.1f, 0.2f, 0.3f}));
  // The name box shows the temporary state, but the current file stays empty, so "Save Preset"
  // gets no file to write over.
  EXPECT_EQ(nameBox.text(), QStringLiteral("Temporary #2"));
  EXPECT_TRUE(plugin.handle.fileName.isEmpty());
  QDir(folder).removeRecursively();
}

} // namespace
