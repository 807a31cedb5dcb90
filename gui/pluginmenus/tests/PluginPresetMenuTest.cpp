#include "gui/pluginmenus/PluginPresetMenu.h"

#include "engine/plugins/host/TQbxOpcodes.h"
#include "engine/plugins/presets/PluginPresetFolders.h"
#include "engine/processing/TPlugin.h"
#include "framework/appkit/TLineEdit.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// A version 2 plug-in handle with a parameter set and no element.
struct TPresetPlugin
{
  TPresetPlugin()
  {
    handle.ref = TPluginRef::Create(QStringLiteral("Preset Glow"), 7, "4711");
    set = new TQbxOpcodes(handle.ref, nullptr);
    set->SetParameterValues({0.1f, 0.2f, 0.3f});
    handle.parameters = &set->GetRef();
  }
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
  return [text, seen](QMenu& menu) -> QAction* {
    QAction* found = nullptr;
    std::function<void(QMenu&)> walk = [&](QMenu& m) {
      for (QAction* action : m.actions()) {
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
  const QString folder = PluginPresets::Folder(plugin.handle.ref.GetName(), QString(), false, 7);
  ASSERT_FALSE(folder.isEmpty());
  EXPECT_TRUE(folder.endsWith(QStringLiteral("Presets/Plugins/Preset Glow")) ||
              folder.contains(QStringLiteral("Presets/Plugins")))
      << folder.toStdString();

  // Without a current preset file "Save Preset" is off.
  QStringList entries;
  TPluginPresetMenuChoices look;
  look.run = Choose(QString(), &entries);
  ExecPluginPresetMenu(nullptr, &plugin.handle, &nameBox, -1, QRect(), look);
  EXPECT_TRUE(entries.contains(QStringLiteral("Save Preset (off)"))) << entries.join('|').toStdString();
  EXPECT_TRUE(entries.contains(QStringLiteral("Save Preset As...")));
  EXPECT_FALSE(entries.contains(QStringLiteral("Factory Presets"))) << "version 2 plug-ins have none";

  TPluginPresetMenuChoices saveAs;
  saveAs.run = Choose(QStringLiteral("Save Preset As..."));
  saveAs.askSaveFile = [](const QString& in) { return in + QStringLiteral("/Bright.preset"); };
  ExecPluginPresetMenu(nullptr, &plugin.handle, &nameBox, -1, QRect(), saveAs);
  ASSERT_TRUE(QFile::exists(folder + QStringLiteral("/Bright.preset")));
  EXPECT_EQ(plugin.handle.fileName, QDir(folder).absoluteFilePath(QStringLiteral("Bright.preset")));
  EXPECT_EQ(nameBox.text(), QStringLiteral("Bright"));

  plugin.set->SetParameterValues({0.9f, 0.9f, 0.9f});
  nameBox.clear();
  plugin.handle.fileName.clear();
  TPluginPresetMenuChoices load;
  load.run = Choose(QStringLiteral("Bright"));
  ExecPluginPresetMenu(nullptr, &plugin.handle, &nameBox, -1, QRect(), load);
  EXPECT_EQ(plugin.Values(), (QVector<float>{0.1f, 0.2f, 0.3f}));
  EXPECT_EQ(nameBox.text(), QStringLiteral("Bright"));
  EXPECT_FALSE(plugin.handle.fileName.isEmpty()) << "a user preset becomes the current file";

  // A damaged preset file changes nothing.
  QFile damaged(folder + QStringLiteral("/Broken.preset"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write("not a preset");
  damaged.close();
  plugin.set->SetParameterValues({0.5f, 0.5f, 0.5f});
  load.run = Choose(QStringLiteral("Broken"));
  ExecPluginPresetMenu(nullptr, &plugin.handle, &nameBox, -1, QRect(), load);
  EXPECT_EQ(plugin.Values(), (QVector<float>{0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(nameBox.text(), QStringLiteral("Bright"));
}

TEST(PluginPresetMenuTest, WithoutAPluginEveryEntryIsOff)
{
  QStringList entries;
  TPluginPresetMenuChoices look;
  look.run = Choose(QString(), &entries);
  ExecPluginPresetMenu(nullptr, nullptr, nullptr, -1, QRect(), look);
  EXPECT_EQ(entries,
            (QStringList{"Save Preset (off)", "Save Preset As... (off)", "Organize Presets... (off)"}));
}

} // namespace
