/*
 * Tests the tag table dialog, which edits the values of a fixed table of tags and reports whether
 * anything has changed. Most tests call the run function with a scripted runner that works the
 * table while the dialog is open and then presses OK or cancels. The current tags go in and the
 * edited ones come out through a separate result, which is written only when the dialog is
 * confirmed with a real change.
 */
#include "gui/appkit/ModalRunner.h"
#include "gui/formatdialogs/TTagStringDialog.h"
#include "model/codecs/tests/TagStringTable.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace TagStringTests;

namespace {

TTags TitleAndArtist()
{
  TTags tags;
  tags.SetTagString(T(u"TITLE"), T(u"Song"));
  tags.SetTagString(T(u"ARTIST"), T(u"Ana"));
  return tags;
}

// Presses the real button, so the dialog's own handling of OK runs, which calling accept from the
// test might bypass.
void ClickOk(QDialog& dialog)
{
  dialog.findChild<QDialogButtonBox*>(QStringLiteral("m_buttonBox"))->button(QDialogButtonBox::Ok)->click();
}

// Runs the editor over the tags with a step that works the table, then OK.
bool EditAndConfirm(const TTags& current, TTags& result, const std::function<void(QTableWidget&)>& step)
{
  // The runner must be alive before the dialog is opened and until it closes. The lambda holds the
  // step by reference, which is enough because the dialog is finished before this function
  // returns.
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& dialog) {
    step(*dialog.findChild<QTableWidget*>(QStringLiteral("m_list")));
    ClickOk(dialog);
  };
  return RunTagStringDialog(nullptr, kTable, current, result, {});
}

} // namespace

TEST(TagStringDialog, FormShowsLabelsValuesAndInertSeparators)
{
  TTags tags = TitleAndArtist();
  TTagStringDialog dialog(nullptr, &tags, kTable, {});
  EXPECT_EQ(dialog.objectName(), QStringLiteral("GenericFileTags"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("File Attributes"));
  EXPECT_EQ(dialog.size(), QSize(577, 355));
  EXPECT_EQ(dialog.m_autoTitle->text(), QStringLiteral("Automatic Title"));
  // The rows are Title, Artist, a separator and Comment, so the value cells used in these tests
  // are rows 0, 1 and 3 of column 1.
  ASSERT_EQ(dialog.m_list->rowCount(), 4);
  EXPECT_EQ(dialog.m_list->horizontalHeaderItem(0)->text(), QStringLiteral("Attribute"));
  EXPECT_EQ(dialog.m_list->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
  EXPECT_EQ(dialog.m_list->item(0, 0)->text(), QStringLiteral("Title"));
  EXPECT_EQ(dialog.m_list->item(0, 1)->text(), QStringLiteral("Song"));
  // The tags hold no COMMENT, so its row is there with an empty value.
  EXPECT_EQ(dialog.m_list->item(3, 1)->text(), QString());
  // Labels are enabled but cannot be edited; only the value column can. Separators have no flags
  // at all, so they cannot be selected or typed into.
  EXPECT_EQ(dialog.m_list->item(0, 0)->flags(), Qt::ItemIsEnabled);
  EXPECT_EQ(dialog.m_list->item(0, 1)->flags(), Qt::ItemIsEnabled | Qt::ItemIsEditable);
  for (int column = 0; column < 2; ++column)
    EXPECT_EQ(dialog.m_list->item(2, column)->flags(), Qt::NoItemFlags) << column;
  EXPECT_EQ(dialog.m_list->editTriggers(), QAbstractItemView::AllEditTriggers);
}

TEST(TagStringDialog, WhatChangesCountsAsAnEdit)
{
  // One edit and its expected outcome. The title, artist and count are compared only when the edit
  // counts as a change.
  struct TCase
  {
    const char* name;
    std::function<void(QTableWidget&)> step;
    bool changed;
    QString title, artist;
    int count;
  };
  // Values are trimmed before they are compared: "  Song \t" becomes "Song", equals the old value
  // and is no edit, while two blanks become an empty value and remove the tag.
  const TCase cases[] = {
      {"untouched", [](QTableWidget&) {}, false, {}, {}, 0},
      {"same value inside blanks",
       [](QTableWidget& t) { t.item(0, 1)->setText(QStringLiteral("  Song \t")); },
       false,
       {},
       {},
       0},
      {"value cleared removes the tag", [](QTableWidget& t) { t.item(1, 1)->setText(QStringLiteral("  ")); },
       true, QStringLiteral("Song"), QString(), 1},
      {"value changed", [](QTableWidget& t) { t.item(1, 1)->setText(QStringLiteral("Bo")); }, true,
       QStringLiteral("Song"), QStringLiteral("Bo"), 2},
      {"new value trimmed", [](QTableWidget& t) { t.item(3, 1)->setText(QStringLiteral(" nice ")); }, true,
       QStringLiteral("Song"), QStringLiteral("Ana"), 3},
  };
  for (const TCase& c : cases) {
    TTags result;
    // A marker that tells both outcomes apart. Without a change it must still be there; with one
    // it must be gone, as the counts show: clearing the artist leaves 1 tag, not 2.
    result.SetTagString(T(u"UNTOUCHED"), T(u"x"));
    const TTags before = result;
    EXPECT_EQ(EditAndConfirm(TitleAndArtist(), result, c.step), c.changed) << c.name;
    if (!c.changed) {
      EXPECT_TRUE(result == before) << c.name;
      continue;
    }
    // In the last case the two starting tags and the new COMMENT make 3.
    EXPECT_EQ(result.Count(), c.count) << c.name;
    EXPECT_EQ(result.GetStringFromTag(T(u"TITLE")),
              TTags::TText(reinterpret_cast<const char16_t*>(c.title.utf16())))
        << c.name;
    // A removed tag reads as an empty text, so the case that clears the artist expects an empty
    // string here.
    EXPECT_EQ(result.GetStringFromTag(T(u"ARTIST")),
              TTags::TText(reinterpret_cast<const char16_t*>(c.artist.utf16())))
        << c.name;
  }
  // Starting from no tags at all, one value typed in row 3 is a change and gives COMMENT as the
  // first tag.
  TTags result;
  EXPECT_TRUE(
      EditAndConfirm({}, result, [](QTableWidget& t) { t.item(3, 1)->setText(QStringLiteral("c")); }));
  EXPECT_EQ(result.Tag(0), T(u"COMMENT"));
}

TEST(TagStringDialog, TagsComeOutInTableOrder)
{
  TTags current;
  // Set in the opposite order to the table, so a result that merely kept the order of insertion
  // would fail below.
  current.SetTagString(T(u"COMMENT"), T(u"c"));
  current.SetTagString(T(u"TITLE"), T(u"t"));
  TTags result;
  ASSERT_TRUE(
      EditAndConfirm(current, result, [](QTableWidget& t) { t.item(1, 1)->setText(QStringLiteral("a")); }));
  ASSERT_EQ(result.Count(), 3);
  EXPECT_EQ(result.Tag(0), T(u"TITLE"));
  EXPECT_EQ(result.Tag(1), T(u"ARTIST"));
  EXPECT_EQ(result.Tag(2), T(u"COMMENT"));
}

TEST(TagStringDialog, AutomaticTitleStoresTheFileNameVariable)
{
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& dialog) {
    dialog.findChild<QToolButton*>(QStringLiteral("m_autoTitle"))->click();
    ClickOk(dialog);
  };
  TTags result;
  ASSERT_TRUE(RunTagStringDialog(nullptr, kTable, TitleAndArtist(), result, {}));
  // The variable is stored as text, in place of "Song", and is not resolved here.
  EXPECT_EQ(result.GetStringFromTag(T(u"TITLE")), T(u"%FileName1%"));
  EXPECT_EQ(result.GetStringFromTag(T(u"ARTIST")), T(u"Ana"));
}

TEST(TagStringDialog, CancelLeavesEverything)
{
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& dialog) {
    dialog.findChild<QTableWidget*>()->item(0, 1)->setText(QStringLiteral("other"));
    dialog.reject();
  };
  TTags result;
  EXPECT_FALSE(RunTagStringDialog(nullptr, kTable, TitleAndArtist(), result, {}));
  // The changed cell must not reach the result when the dialog is rejected.
  EXPECT_TRUE(result.IsEmpty());
}

TEST(TagStringDialog, ValueStillBeingTypedCounts)
{
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& dialog) {
    auto* table = dialog.findChild<QTableWidget*>();
    // The cell has to be the current one, because the open editor is looked up through the current
    // index below.
    table->setCurrentCell(1, 1);
    table->editItem(table->item(1, 1));
    auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(table->currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Typed"));
    // The text is still in the line edit and not yet in the table item. A programmatic click does
    // not move the focus, so the dialog itself has to commit the open editor before it reads the
    // table.
    ClickOk(dialog);
  };
  TTags result;
  ASSERT_TRUE(RunTagStringDialog(nullptr, kTable, TitleAndArtist(), result, {}));
  EXPECT_EQ(result.GetStringFromTag(T(u"ARTIST")), T(u"Typed"));
}
