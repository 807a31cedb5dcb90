/*
 * Runs ExecQbx2PresetMenu on plug-in modules loaded from the fixture folder, with TPick choosing
 * the entry and scripted messages answering the file dialogs. A chosen program answers its
 * zero-based index, a command one of the kQbx2Preset constants, and a failure an error text.
 * Program names are remembered per file and instance, so each test ends by forgetting its own.
 */
#include "gui/pluginmenus/Qbx2PresetMenu.h"
#include "engine/plugins/presets/TQbxProgramNameList.h"
#include "engine/plugins/scan/TPlugInDLL.h"
#include "foundation/base/plugins/AEffect.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TMessageBox.h"

#include <QAction>
#include <QFileInfo>
#include <QLibrary>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// Answers 0 to every request of the plug-in.
QbxIntPtr Host(AEffect*, std::int32_t, std::int32_t, QbxIntPtr, void*, float)
{
  return 0;
}

// An instance of the program fixture, opened from its module.
struct TLivePlugin
{
  // If the module or its entry point cannot be loaded, effect stays null; the tests check this
  // before they use it.
  explicit TLivePlugin(const QString& file) : library(file)
  {
    auto main = reinterpret_cast<AEffect* (*)(QbxHostCallback)>(library.resolve("QBXPluginMain"));
    effect = main ? main(&Host) : nullptr;
  }
  ~TLivePlugin()
  {
    if (effect)
      effect->dispatch(effect, QbxOpcode::kClose, 0, 0, nullptr, 0);
  }
  QLibrary library;
  AEffect* effect = nullptr;
  std::recursive_mutex lock;
};

QString FixtureFile(const char* name)
{
  return QStringLiteral(SONMIRA_PRESET_FIXTURE_DIR "/%1.qbx").arg(QLatin1String(name));
}

// Runs the menu by picking the entry of that text, and remembers the texts.
struct TPick
{
  QString text;
  QStringList shown;
  QStringList disabled;
  QString checked;
  bool ran = false;
  QAction* operator()(QMenu& menu)
  {
    ran = true;
    QAction* found = nullptr;
    // Looks at the top level only and records every entry, also after the match. If two entries
    // have the same text, the later one is chosen.
    for (QAction* action : menu.actions()) {
      shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
      if (!action->isEnabled())
        disabled << action->text();
      if (action->isChecked())
        checked = action->text();
      if (action->text() == text)
        found = action;
    }
    return found;
  }
};

TResult<int> RunMenu(const QString& file, TLivePlugin& plugin, TPick& pick)
{
  // std::ref is needed because a std::function would otherwise hold a copy of the pick, and the
  // recorded texts would be lost to the test.
  return ExecQbx2PresetMenu(nullptr, file, plugin.effect, plugin.lock, std::ref(pick));
}

} // namespace

TEST(Qbx2PresetMenu, AnUnscannedPluginShowsNoMenuFirstAndThenNoPrograms)
{
  const QString file = FixtureFile("PresetChunks");
  TLivePlugin plugin(file);
  ASSERT_NE(plugin.effect, nullptr);
  TPick pick;
  // The first call answers "nothing" without running the menu. The second shows the commands, with
  // no program after the last separator and the name entry off.
  TResult<int> first = RunMenu(file, plugin, pick);
  ASSERT_TRUE(first.IsOk());
  EXPECT_EQ(first.Value(), kQbx2PresetNothing);
  EXPECT_FALSE(pick.ran);
  TResult<int> second = RunMenu(file, plugin, pick);
  ASSERT_TRUE(second.IsOk());
  EXPECT_TRUE(pick.ran);
  EXPECT_EQ(pick.shown,
            (QStringList{"Load Bank...", "Save Bank...", "-", "Load Default Bank", "Save Default Bank", "-",
                         "Load Effect...", "Save Effect...", "-", "Edit Name of Current Program...", "-"}));
  EXPECT_EQ(pick.disabled, QStringList{"Edit Name of Current Program..."});
  ForgetProgramNames(file, plugin.effect);
}

TEST(Qbx2PresetMenu, ProgramsAreListedAndTheCommandsAnswerAsTheEditorsExpect)
{
  const QString file = FixtureFile("PresetValues");
  // Entered in the list of scanned plug-ins, this one gets its menu on the very first call, unlike
  // the one in the test above.
  TPlugInDLL scanned;
  scanned.file = TFileName(file);
  scanned.name = QStringLiteral("PresetValues");
  scanned.uniqueId = "1";
  PluginDllList::Append(scanned);
  TLivePlugin plugin(file);
  ASSERT_NE(plugin.effect, nullptr);
  // Program 1 is "Warm". It differs from the default 0, so the check mark and the later query show
  // that the live instance was not moved.
  plugin.effect->dispatch(plugin.effect, QbxOpcode::kSetProgram, 0, 1, nullptr, 0);

  TPick pick{QStringLiteral("Bright")};
  TResult<int> chosen = RunMenu(file, plugin, pick);
  ASSERT_TRUE(chosen.IsOk()) << chosen.Error().text.toStdString();
  EXPECT_EQ(chosen.Value(), 2);
  // Eleven entries come first, six commands, four separators and the name entry counted among
  // them; the programs start at index 11.
  EXPECT_EQ(pick.shown.mid(11), (QStringList{"Init", "Warm", "Bright"}));
  EXPECT_EQ(pick.checked, QStringLiteral("Warm"));
  EXPECT_TRUE(pick.disabled.isEmpty());
  // The names came from a second instance: the live one stayed on its program.
  EXPECT_EQ(plugin.effect->dispatch(plugin.effect, QbxOpcode::kGetProgram, 0, 0, nullptr, 0), 1);

  TPick edit{QStringLiteral("Edit Name of Current Program...")};
  EXPECT_EQ(RunMenu(file, plugin, edit).Value(), kQbx2PresetEditName);
  // The pick returns null here, as QMenu does when the user closes it without a choice.
  TPick none{QStringLiteral("no such entry")};
  EXPECT_EQ(RunMenu(file, plugin, none).Value(), kQbx2PresetNothing);

  const QString folder = TTestEnvironment::NewFolder(QStringLiteral("menu-fx"));
  {
    TScopedScriptedMessages script;
    // The scripted path has no extension; the file is then found as "warm.fxp", so saving adds it.
    script->ExpectFiles(EMessageKind::kSaveFile, QStringLiteral("Single Program"), {folder + "/warm"});
    TPick save{QStringLiteral("Save Effect...")};
    EXPECT_EQ(RunMenu(file, plugin, save).Value(), kQbx2PresetNothing);
    EXPECT_TRUE(QFileInfo::exists(folder + "/warm.fxp"));
    script->ExpectFiles(EMessageKind::kOpenFiles, QStringLiteral("Single Program"), {folder + "/warm.fxp"});
    TPick load{QStringLiteral("Load Effect...")};
    EXPECT_EQ(RunMenu(file, plugin, load).Value(), kQbx2PresetLoaded);
    // An empty list of files is a cancelled dialog, which is no error.
    script->ExpectFiles(EMessageKind::kOpenFiles, QStringLiteral("Bank"), {});
    TPick cancel{QStringLiteral("Load Bank...")};
    EXPECT_EQ(RunMenu(file, plugin, cancel).Value(), kQbx2PresetNothing);
    // A file with a single program is refused as a bank, with an error in place of a result
    // constant.
    script->ExpectFiles(EMessageKind::kOpenFiles, QStringLiteral("Bank"), {folder + "/warm.fxp"});
    TPick wrong{QStringLiteral("Load Bank...")};
    TResult<int> refused = RunMenu(file, plugin, wrong);
    ASSERT_FALSE(refused.IsOk());
    EXPECT_EQ(refused.Error().text,
              QStringLiteral("Error: this QBX effect file is not valid for this plug-in!"));
    TPick missing{QStringLiteral("Load Default Bank")};
    TResult<int> noBank = RunMenu(file, plugin, missing);
    ASSERT_FALSE(noBank.IsOk());
    EXPECT_TRUE(noBank.Error().text.startsWith(QStringLiteral("No default bank could be found!")));
    script->Expect(EMessageKind::kOkCancel,
                   QStringLiteral("Please confirm you want to save the default bank."), kMessageCancel);
    TPick keep{QStringLiteral("Save Default Bank")};
    EXPECT_EQ(RunMenu(file, plugin, keep).Value(), kQbx2PresetNothing);
    EXPECT_TRUE(script->Unexpected().isEmpty()) << script->Unexpected().join('\n').toStdString();
    // Counts answers nobody asked for: a command that skipped its dialog would leave one behind.
    EXPECT_EQ(script->PendingSteps(), 0);
  }
  ForgetProgramNames(file, plugin.effect);
  EXPECT_EQ(GetProgramNameList(file, plugin.effect, false), nullptr);
}
