// Text variables as a user meets them: a user variable made on the
// Preferences page's Variables entry, a variable chosen from the menu of a
// metadata field and from the render title's hint menu; the rendered file
// is named by the values and its tags hold them.
#include "app/wiring/tests/TRenderTab.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "foundation/variables/TVariablesAndSnippets.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageOptionsPage.h"
#include "gui/metadata/TRiffMetaDataDialog.h"
#include "gui/preferences/TDialogAdapter.h"
#include "gui/variables/TVariablesAndSnippetsDialog.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/document/tests/OutsideToolTags.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace TRunningProgram;

namespace {

TVariablesAndSnippetsDialog* EmbeddedVariables()
{
  auto* page = MainWindow().findChild<TBackstageOptionsPage*>();
  if (!page || !page->isVisible() || !page->Adapter())
    return nullptr;
  return qobject_cast<TVariablesAndSnippetsDialog*>(page->Adapter()->Dialog());
}

bool StoreHas(const QString& code, const QString& value)
{
  for (const TTextVariable& variable : GlobalVariablesAndSnippets().userVariables.Variables())
    if (variable.code == code && variable.value == value)
      return true;
  return false;
}

// Clicks the hint button of the line edit and picks the entry of the menu
// it opens; the entries it offered.
QStringList ChooseFromHintMenu(TLineEdit& edit, const QString& entry)
{
  TScriptedModalRunner runner;
  QStringList offered;
  runner.onMenu = [&](const QStringList& texts) {
    offered = texts;
    return entry;
  };
  QAction* hint = edit.findChild<QAction*>(QStringLiteral("HintButton"));
  EXPECT_TRUE(hint);
  if (hint)
    hint->trigger();
  return offered;
}

} // namespace

TEST(TextVariableScenarios, AUserVariableMadeOnThePreferencesPageNamesARenderedFile)
{
  ShowMainWindowAt({1600, 1000});
  const QString source = NewFolder("variables-render") + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(source, 2, "-b 16 -e signed-integer", 0.5));
  TWave* wave = OpenFiles({source});
  ASSERT_TRUE(wave);

  // Preferences > Variables and Text Snippets: a new variable, typed in.
  ASSERT_TRUE(Commands().TriggerAction("ActVariablesAndSnippets"));
  ASSERT_TRUE(RunUntil([] { return EmbeddedVariables() != nullptr; }));
  TVariablesAndSnippetsDialog* dialog = EmbeddedVariables();
  auto* add = dialog->findChild<QToolButton*>("m_addVariable");
  auto* view = dialog->findChild<QTableView*>("m_userVariablesView");
  ASSERT_TRUE(add && view);
  EXPECT_FALSE(dialog->findChild<QWidget*>("m_buttonBox")->isVisible()) << "embedded: no buttons";
  add->click();
  // A double click opens the cell's editor; Tab goes on to the next cell.
  const auto typeInto = [view](int column, const QString& text) {
    ASSERT_TRUE(ActivateWindowOf(*view));
    // A user's double click arrives as a click and then a press that is a
    // double click.
    const QPoint centre = view->visualRect(view->model()->index(0, column)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
    // The cell's editor takes the keys.
    const auto editor = [view] {
      auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      return edit && view->viewport()->isAncestorOf(edit) ? edit : nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return editor() != nullptr; }));
    editor()->selectAll();
    TypeIntoFocus(text);
    TypeIntoFocus(QKeySequence(Qt::Key_Return));
    ASSERT_TRUE(RunUntil([&] { return editor() == nullptr; }));
  };
  typeInto(0, QStringLiteral("Band"));
  typeInto(2, QStringLiteral("AC/DC"));
  ASSERT_TRUE(RunUntil([&] {
    const QList<TTextVariable>& typed = dialog->WorkingCopy().userVariables.Variables();
    return !typed.isEmpty() && typed.at(0).value == "AC/DC";
  }));
  EXPECT_EQ(dialog->WorkingCopy().userVariables.Variables().at(0).code, "%Band%");
  SettleEvents();
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-variables-page.png"));
  dialog->Tabs()->setCurrentIndex(TVariablesAndSnippetsDialog::kAutoVariablesTab);
  SettleEvents();
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-variables-auto.png"));

  // Leaving the entry keeps what was typed, in the store and its file.
  auto* page = MainWindow().findChild<TBackstageOptionsPage*>();
  page->EntryAction(kSubPageFolders)->trigger();
  ASSERT_TRUE(RunUntil([] { return StoreHas("%Band%", "AC/DC"); }));
  EXPECT_TRUE(QFileInfo::exists(VariablesAndSnippetsFileName()));
  MainWindow().HideBackstageView();
  ASSERT_TRUE(RunUntil([] { return !EmbeddedVariables(); }));

  // The render title takes the variable from its hint menu.
  ShowRibbonTab(QStringLiteral("Render"));
  const TRenderTab tab;
  ASSERT_TRUE(tab.Found());
  const QString output = NewFolder("variables-rendered");
  tab.location->SetFolder(output);
  tab.ChooseFormat(QStringLiteral("FLAC 16 bit"));
  auto* title = qobject_cast<TLineEdit*>(tab.title);
  ASSERT_TRUE(title);
  title->clear();
  const QStringList offered = ChooseFromHintMenu(*title, "User Variables/Band (AC/DC)");
  EXPECT_TRUE(offered.contains("Audio/Sample Rate (44.1 kHz)")) << offered.join(" | ").toStdString();
  EXPECT_EQ(title->text(), "%Band%");
  title->end(false);
  title->insert(" ");
  ChooseFromHintMenu(*title, "Audio/Sample Rate (44.1 kHz)");
  EXPECT_EQ(title->text(), "%Band% @SampleRate3@");

  // The whole file selected, whatever range a rendering before this one
  // left chosen.
  wave->SetSelection(0, wave->GetLength() - 1, 3, false, false);
  const QStringList told = StartRenderAndWait();
  ASSERT_FALSE(told.isEmpty());
  EXPECT_TRUE(told[0].startsWith("Processing is complete")) << told[0].toStdString();
  // The value's "/" cannot make a folder of the name.
  const QString rendered = output + "/AC-DC 44.1 kHz.flac";
  EXPECT_EQ(QDir(output).entryList(QDir::Files), QStringList({"AC-DC 44.1 kHz.flac"}));
  ASSERT_TRUE(QFileInfo::exists(rendered));
  EXPECT_TRUE(RunUntil([&] { return !wave->IsBeingProcessed(); }));
  CloseAllDocuments();
  ASSERT_TRUE(RunUntil([] { return !ActiveWave(); }));

  // A metadata field takes a variable from its menu; the saved file's tag
  // holds its value.
  TWave* tagged = OpenFiles({source});
  ASSERT_TRUE(tagged);
  {
    TScriptedModalRunner runner;
    QStringList offered;
    runner.onDialog = [&](QDialog& shown) {
      auto* metadata = dynamic_cast<TRiffMetaDataDialog*>(&shown);
      ASSERT_TRUE(metadata);
      // The ID3 tab, and in it the page of the ID3v1 fields.
      metadata->m_tabs->setCurrentIndex(6);
      for (QWidget* page = metadata->m_title; page; page = page->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget() ? page->parentWidget()->parentWidget()
                                                                        : nullptr))
          if (tabs != metadata->m_tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
      SettleEvents();
      runner.onMenu = [&](const QStringList& texts) {
        offered = texts;
        return QStringLiteral("User Variables/Band (AC/DC)");
      };
      QAction* hint = metadata->m_title->findChild<QAction*>(QStringLiteral("HintButton"));
      ASSERT_TRUE(hint);
      hint->trigger();
      EXPECT_EQ(metadata->m_title->text(), "%Band%");
      // The title of the file's INFO list, typed into its cell.
      QTableWidget& info = *metadata->m_infoTable;
      for (int row = 0; row < info.rowCount(); ++row)
        if (info.item(row, 0) && info.item(row, 0)->text().startsWith(QLatin1String("INAM")))
          info.item(row, 2)->setText(QStringLiteral("%Band% @SampleRate3@ @SrceName@"));
      metadata->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-metadata-variables.png");
      metadata->accept();
    };
    FileMenuEntry("Meta-Data...")->trigger();
    SettleEvents();
    EXPECT_EQ(runner.dialogs, 1);
    EXPECT_TRUE(offered.contains("File (Source)/Name without Extension (tone)"))
        << offered.join(" | ").toStdString();
  }
  const QDateTime before = QFileInfo(source).lastModified();
  PressKeys(QKeySequence("Ctrl+S"));
  EXPECT_TRUE(RunUntil([&] { return QFileInfo(source).lastModified() != before; }, 20));
  CloseAllDocuments();
  if (!QStandardPaths::findExecutable("ffprobe").isEmpty())
    EXPECT_EQ(OutsideToolTags::FfprobeTags(source).value("title"), "AC/DC 44.1 kHz tone");
  GlobalVariablesAndSnippets() = TVariablesAndSnippets();
}

// "Edit Variables..." of a variables menu opens the dialog on its own; OK
// keeps a snippet typed there, trimmed, and the next menu offers it.
TEST(TextVariableScenarios, TheMenusEditorOpensTheDialogAndItsSnippetsAreOffered)
{
  ShowMainWindowAt({1600, 1000});
  const QString source = NewFolder("variables-editor") + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(source, 2, "-b 16 -e signed-integer", 0.2));
  ASSERT_TRUE(OpenFiles({source}));
  ShowRibbonTab(QStringLiteral("Render"));
  const TRenderTab tab;
  ASSERT_TRUE(tab.Found());
  auto* title = qobject_cast<TLineEdit*>(tab.title);
  ASSERT_TRUE(title);
  {
    TScriptedModalRunner runner;
    runner.onMenu = [](const QStringList&) { return QStringLiteral("Edit Variables..."); };
    runner.onDialog = [](QDialog& shown) {
      auto* dialog = qobject_cast<TVariablesAndSnippetsDialog*>(&shown);
      ASSERT_TRUE(dialog);
      EXPECT_TRUE(dialog->findChild<QWidget*>("m_buttonBox")->isVisible());
      dialog->Tabs()->setCurrentIndex(TVariablesAndSnippetsDialog::kTextSnippetsTab);
      ASSERT_TRUE(ActivateWindowOf(shown));
      dialog->findChild<QToolButton*>("m_addSnippet")->click();
      // The new snippet's editor is open: the user types into it.
      auto* list = dialog->findChild<QListView*>("m_snippets");
      ASSERT_TRUE(RunUntil([list] { return list->viewport()->findChild<QLineEdit*>() != nullptr; }));
      ASSERT_TRUE(FocusForTyping(*list->viewport()->findChild<QLineEdit*>()));
      TypeIntoFocus(QStringLiteral("  Live at the Hall "));
      TypeIntoFocus(QKeySequence(Qt::Key_Return));
      SettleEvents();
      shown.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-variables-dialog.png");
      shown.accept();
    };
    QAction* hint = title->findChild<QAction*>(QStringLiteral("HintButton"));
    ASSERT_TRUE(hint);
    hint->trigger();
    EXPECT_EQ(runner.dialogs, 1);
  }
  EXPECT_EQ(GlobalVariablesAndSnippets().snippets.stringList(), QStringList({"Live at the Hall"}));
  title->clear();
  ChooseFromHintMenu(*title, "Text Snippets/Live at the Hall");
  EXPECT_EQ(title->text(), "Live at the Hall");
  CloseAllDocuments();
  GlobalVariablesAndSnippets() = TVariablesAndSnippets();
}
