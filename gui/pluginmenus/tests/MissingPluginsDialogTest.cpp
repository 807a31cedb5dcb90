/*
 * Drives the dialog without a user: a chooser lambda takes the place of the plug-in menu, and
 * scripted messages answer the questions. The fixture puts in its own audio engine and clears the
 * remapping history, in memory and on disk, before and after each test, because both outlive a
 * single test. The dialog works on the fixture's table by reference, so a choice made in one
 * dialog is still in m_missing when the next one opens.
 */
#include "engine/plugins/presets/PluginRemappingHistory.h"
#include "engine/processing/TAudioEngine.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/pluginmenus/TMissingPluginsDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

// The details as lines (the browser keeps line breaks as line separators).
QString Lines(const QTextBrowser* browser)
{
  return browser->toPlainText().replace(QChar(0x2028), QLatin1Char('\n')).trimmed();
}

// An audio engine of the test's own whose registry holds two installed
// plug-ins, and a montage that names three that are not installed.
class MissingPluginsDialogTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // SetAudioEngine answers the engine it replaces; TearDown needs it to restore the state before
    // the test.
    m_previous = SetAudioEngine(&m_engine);
    m_installed = Add(QStringLiteral("Room Verb"), kPluginTypeQbx2, "11");
    m_other = Add(QStringLiteral("Gate"), kPluginTypeQbx3, "gate-id");
    m_missing = {{TPluginRef::Create(QStringLiteral("Old Verb"), kPluginTypeQbx2, "1"), {}},
                 {TPluginRef::Create(QStringLiteral("Old Gate"), kPluginTypeQbx3, "old-gate"), {}},
                 {TPluginRef::Create(QStringLiteral("Gone"), kPluginTypeQbx2, "3"), {}}};
    // Old Verb: two clips and a track; Old Gate: the montage output.
    const QByteArray verb = m_missing[0].missing.GetKey();
    // Several uses share one key, so Old Verb gets three entries. Gone gets none, which covers a
    // plug-in that is missing but used nowhere.
    m_uses.insert(verb, {m_missing[0].missing, EPluginContext::kMontageClip, QStringLiteral("Intro")});
    m_uses.insert(verb, {m_missing[0].missing, EPluginContext::kMontageClip, QStringLiteral("Outro")});
    m_uses.insert(verb, {m_missing[0].missing, EPluginContext::kMontageTrack, QStringLiteral("Voice")});
    m_uses.insert(m_missing[1].missing.GetKey(), {m_missing[1].missing, EPluginContext::kMontageOutput, {}});
    PluginRemappingHistory::History().clear();
    QFile::remove(PluginRemappingHistory::FileName());
    // The setting outlives the dialog, and a test that unchecks the box leaves it false, so it is
    // set again for each test.
    MissingPluginsSaveAsDefault() = true;
  }
  void TearDown() override
  {
    SetAudioEngine(m_previous);
    PluginRemappingHistory::History().clear();
    QFile::remove(PluginRemappingHistory::FileName());
  }
  TPluginRef Add(const QString& name, int type, const QByteArray& uid)
  {
    const TPluginRef ref = TPluginRef::Create(name, type, uid);
    m_engine.AddExternalPlugIn(ref, QString(), QStringLiteral("Acme"), QString(), QString(), false, false);
    return ref;
  }
  // Saves the pairs and then empties the memory, so that the dialog has to read its proposals back
  // from the file. ASSERT_TRUE needs a function that returns void and leaves only this helper; the
  // calling test goes on after a failed save.
  void WriteHistory(const PluginRemappingHistory::THistory& history)
  {
    PluginRemappingHistory::History() = history;
    ASSERT_TRUE(PluginRemappingHistory::Save());
    PluginRemappingHistory::History().clear();
  }

  // Destroyed with the fixture, after TearDown has taken it out of use as the current engine.
  TAudioEngine m_engine;
  TAudioEngine* m_previous = nullptr;
  TPluginRef m_installed, m_other;
  TMissingPluginTable m_missing;
  TMissingPluginUses m_uses;
};

} // namespace

TEST_F(MissingPluginsDialogTest, RememberedReplacementsAreProposedWhileTheyAreInstalled)
{
  // The pairs go from missing key to replacement key, one for each outcome: an installed plug-in,
  // a key the engine does not know, and the removal marker.
  WriteHistory({{m_missing[0].missing.GetKey(), m_installed.GetKey()},
                {m_missing[1].missing.GetKey(), "uninstalled-id"},
                {m_missing[2].missing.GetKey(), MissingPlugins::RemoveMarker().GetKey()}});
  TMissingPluginsDialog dialog(nullptr, QStringLiteral("Album.mon"), m_missing, m_uses);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Missing plug-ins in Album.mon"));
  QTableWidget* table = dialog.Table();
  ASSERT_EQ(table->rowCount(), 3);
  EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Original"));
  EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("Replacement"));
  EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("Old Verb"));
  EXPECT_EQ(table->item(0, 0)->data(Qt::UserRole).toByteArray(), m_missing[0].missing.GetKey());
  EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("Room Verb"));
  EXPECT_EQ(table->item(0, 1)->data(Qt::UserRole).toByteArray(), m_installed.GetKey());
  // The proposal is already in the caller's table once the dialog is built, before any click or
  // OK.
  EXPECT_TRUE(m_missing[0].replacement.HasSameKey(m_installed));
  // No longer installed, and a remembered removal: nothing proposed.
  EXPECT_EQ(table->item(1, 1)->text(), QString());
  // The cell is empty; a removal chosen in the dialog itself would read "Remove plug-in slot".
  EXPECT_EQ(table->item(2, 1)->text(), QString());
  EXPECT_EQ(table->currentRow(), 0);
  EXPECT_EQ(table->currentColumn(), 1);
}

TEST_F(MissingPluginsDialogTest, TheDetailsCountAndListTheUses)
{
  TMissingPluginsDialog dialog(nullptr, QStringLiteral("Album.mon"), m_missing, m_uses);
  EXPECT_EQ(Lines(dialog.Details()), QStringLiteral("Type: QBX-2\nUsed 3 times:\nUsed by clip: \"Intro\"\n"
                                                    "Used by clip: \"Outro\"\nUsed by track: \"Voice\""));
  dialog.Table()->selectRow(1);
  // A single use reads "once" instead of a count, and the montage output is listed without a name
  // in quotes.
  EXPECT_EQ(Lines(dialog.Details()), QStringLiteral("Type: QBX-3\nUsed once:\nUsed by Montage Output"));
  dialog.Table()->clearSelection();
  // With no row selected the details are emptied; they do not stay on the last plug-in.
  EXPECT_TRUE(Lines(dialog.Details()).isEmpty());
}

TEST_F(MissingPluginsDialogTest, TheMenuOfTheFirstUsingChainChoosesTheReplacement)
{
  TMissingPluginsDialog dialog(nullptr, QStringLiteral("Album.mon"), m_missing, m_uses);
  QList<EPluginContext> asked;
  QVariant answer;
  // Both variables are captured by reference: setting answer before a click scripts the next
  // choice, and asked collects the chain of each menu.
  dialog.SetMenuChooser([&](EPluginContext chain, const QPoint&) {
    asked << chain;
    return answer;
  });
  dialog._ItemClicked(0, 0); // the left column does nothing
  EXPECT_TRUE(asked.isEmpty());

  answer = QByteArray("RemovePlugin");
  dialog._ItemClicked(0, 1);
  EXPECT_EQ(dialog.Table()->item(0, 1)->text(), QStringLiteral("Remove plug-in slot"));
  // The word from the menu is not what the table stores. A removal becomes a replacement with a
  // fixed key of its own.
  EXPECT_EQ(m_missing[0].replacement.GetKey(), QByteArray("{C27B8C22-A943-4DE0-BEFF-F3FFB2BA68F1}"));
  answer = m_other.GetKey();
  dialog._ItemClicked(1, 1);
  EXPECT_EQ(dialog.Table()->item(1, 1)->text(), QStringLiteral("Gate"));
  // A key that belongs to no registered plug-in leaves the replacement empty and the cell blank.
  answer = QByteArray("[not registered]");
  dialog._ItemClicked(2, 1);
  EXPECT_TRUE(m_missing[2].replacement.IsEmpty());
  EXPECT_EQ(dialog.Table()->item(2, 1)->text(), QString());
  // An invalid value is not treated like an unknown key: the earlier choice stays, though the menu
  // was asked.
  answer = QVariant();
  dialog._ItemClicked(1, 1); // nothing chosen: kept
  EXPECT_EQ(dialog.Table()->item(1, 1)->text(), QStringLiteral("Gate"));
  // Old Verb is first used by a clip, Old Gate by the montage output, Gone nowhere.
  EXPECT_EQ(asked, (QList<EPluginContext>{EPluginContext::kMontageClip, EPluginContext::kMontageOutput,
                                          EPluginContext::kMontageClip, EPluginContext::kMontageOutput}));
}

TEST_F(MissingPluginsDialogTest, OkAsksAboutUnreplacedPluginsAndRemembersOnlyWhatChanged)
{
  {
    TMissingPluginsDialog dialog(nullptr, QStringLiteral("Album.mon"), m_missing, m_uses);
    dialog.SetMenuChooser([&](EPluginContext, const QPoint&) { return QVariant(m_installed.GetKey()); });
    // Only row 0 gets a replacement; rows 1 and 2 stay open and cause the question on OK.
    dialog._ItemClicked(0, 1);
    TScopedScriptedMessages script;
    script->Expect(EMessageKind::kOkCancel,
                   QStringLiteral("Some plug-ins have not been replaced. Continue anyway?"), kMessageCancel);
    // The dialog is shown first so that isVisible can tell a refused accept from a closed dialog.
    dialog.show();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible()); // stays open
    // The question comes before the history is written, so Cancel leaves no file.
    EXPECT_FALSE(QFileInfo::exists(PluginRemappingHistory::FileName()));
    script->Expect(EMessageKind::kOkCancel, QStringLiteral("Continue anyway?"), kMessageOk);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(script->Unexpected().isEmpty());
  }
  ASSERT_TRUE(QFileInfo::exists(PluginRemappingHistory::FileName()));
  // The two plug-ins left without a replacement add no pair.
  EXPECT_EQ(PluginRemappingHistory::History(),
            (PluginRemappingHistory::THistory{{m_missing[0].missing.GetKey(), m_installed.GetKey()}}));

  // New choices are written; the same choices again are not.
  QFile::remove(PluginRemappingHistory::FileName());
  {
    TMissingPluginsDialog dialog(nullptr, QStringLiteral("Album.mon"), m_missing, m_uses);
    dialog.SetMenuChooser(
        [&](EPluginContext, const QPoint&) { return QVariant(QByteArray("RemovePlugin")); });
    dialog._ItemClicked(1, 1);
    dialog._ItemClicked(2, 1); // all replaced: no question
    TScopedScriptedMessages script;
    dialog.accept();
    EXPECT_TRUE(script->Shown().isEmpty());
  }
  ASSERT_TRUE(QFileInfo::exists(PluginRemappingHistory::FileName()));
  // Only the file is removed. The history in memory and the choices in m_missing stay, so the next
  // dialog accepts the same pairs and has nothing new to write; a file that reappears would mean a
  // needless save.
  QFile::remove(PluginRemappingHistory::FileName());
  {
    TMissingPluginsDialog dialog(nullptr, QStringLiteral("Album.mon"), m_missing, m_uses);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_FALSE(QFileInfo::exists(PluginRemappingHistory::FileName()));

  // Without the check box nothing is remembered, and the box's state is kept.
  QFile::remove(PluginRemappingHistory::FileName());
  // With the memory empty and row 0 changed to another plug-in there is something new to remember,
  // so the missing file afterwards is due to the unchecked box.
  PluginRemappingHistory::History().clear();
  m_missing[0].replacement = m_other;
  {
    TMissingPluginsDialog dialog(nullptr, QStringLiteral("Album.mon"), m_missing, m_uses);
    dialog.SaveAsDefault()->setChecked(false);
    dialog.accept();
  }
  // OK carries the state of the box into the setting even though no replacement is remembered.
  EXPECT_FALSE(MissingPluginsSaveAsDefault());
  EXPECT_FALSE(QFileInfo::exists(PluginRemappingHistory::FileName()));
  // Abort stores nothing.
  {
    TMissingPluginsDialog dialog(nullptr, QStringLiteral("Album.mon"), m_missing, m_uses);
    // A new dialog takes its box from the setting the last OK left.
    EXPECT_FALSE(dialog.SaveAsDefault()->isChecked());
    dialog.SaveAsDefault()->setChecked(true);
    dialog.reject();
  }
  EXPECT_FALSE(MissingPluginsSaveAsDefault());
}

TEST_F(MissingPluginsDialogTest, Screenshot)
{
  // One installed replacement, one removal and one open row put each state of the right column
  // into the picture.
  m_missing[0].replacement = m_installed;
  m_missing[1].replacement = MissingPlugins::RemoveMarker();
  TMissingPluginsDialog dialog(nullptr, QStringLiteral("Album.mon"), m_missing, m_uses);
  dialog.show();
  // Saving an image does not create folders, so the path is made first.
  QDir().mkpath(QStringLiteral(SONMIRA_SCREENSHOT_DIR));
  EXPECT_TRUE(dialog.grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR "/missing-plugins.png")));
}
