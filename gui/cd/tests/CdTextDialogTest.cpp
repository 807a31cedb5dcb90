/*
 * Drives the CD-Text editor, its read-only browser, the UPC/EAN dialog and the CD import dialog
 * through their real widgets and compares the texts, states and results they give. Most editor
 * tests go through RunEditor, which hands a list of steps to a scripted modal runner and then
 * presses OK or cancels. A confirmed run replaces the record list by the changed records, so a
 * test refills it with ThreeRecords before it needs the full set again. The ASCII restriction is
 * state outside the dialogs, which the CdTextEditor fixture resets around its tests.
 */
#include "gui/appkit/ModalRunner.h"
#include "gui/cd/TCdTextDialog.h"
#include "gui/cd/TCdTextDialogRO.h"
#include "gui/cd/TMontageCdImportDialog.h"
#include "gui/cd/TUpcEanDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The indexes serve both the texts of a record and the line edits of the dialogs, so title is
// texts[0] and Edit(0).
constexpr int kTitle = 0;
constexpr int kPerformer = 1;

// The album and two tracks, owned by the montage's clips 7 and 9.
QList<TCdTextInfo> ThreeRecords()
{
  // Record 0 is the album and keeps the default owner. The last record has a text only in slot 6,
  // the one the disc id edit shows, to see how a track page treats a text that belongs to the
  // album.
  QList<TCdTextInfo> records{TCdTextInfo(), TCdTextInfo(), TCdTextInfo()};
  records[0].texts[kTitle] = "Album";
  records[1].clipId = 7;
  records[1].texts[kTitle] = "One";
  records[2].clipId = 9;
  records[2].texts[6] = "not for a track";
  return records;
}

// One name for each track: record 1 goes with kNames[0], record 2 with kNames[1]. The second name
// ends in a letter beyond ASCII, which the restriction test needs.
const QStringList kNames = {"first clip", "Zweiter Schritt \u00e9"};

// Types into the line edit as a user does (textEdited runs).
void Type(QLineEdit* edit, const QString& text)
{
  // With everything selected the first character replaces the old text. An empty text sends no key
  // and so leaves the edit as it was.
  edit->setFocus();
  edit->selectAll();
  // Each character as its key event carries it: QTest knows no keys for
  // letters beyond ASCII.
  for (const QChar c : text)
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void Screenshot(QWidget& widget, const QString& name)
{
  QDir().mkpath(QStringLiteral(SONMIRA_SCREENSHOT_DIR));
  widget.show();
  // Lets the event loop run for a moment, so that the widget is laid out and painted before it is
  // grabbed. The widget stays shown afterwards.
  QTest::qWait(50);
  EXPECT_TRUE(widget.grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR "/") + name));
}

struct CdTextEditor : ::testing::Test
{
  // Reset on both sides: before, so that a test does not depend on what ran earlier, and after, so
  // that a test ending with the restriction on does not pass it to the next.
  CdTextEditor() { SetCdTextRestrictedToAscii(false); }
  ~CdTextEditor() override { SetCdTextRestrictedToAscii(false); }
};

// Runs the editor on the records with the steps, confirmed or cancelled.
bool RunEditor(QList<TCdTextInfo>& records, bool& flag, const std::function<void(TCdTextDialog&)>& steps,
               bool confirm = true, int start = -1)
{
  // The runner must be alive while RunCdTextEditor opens its dialog, since it supplies the steps
  // instead of a user. The cast below holds only as long as the dialog opened is the editor
  // itself.
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& dialog) {
    auto& editor = static_cast<TCdTextDialog&>(dialog);
    steps(editor);
    if (confirm)
      editor.ButtonBox()->button(QDialogButtonBox::Ok)->click();
    else
      editor.reject();
  };
  return RunCdTextEditor(nullptr, records, flag, kNames, start);
}

} // namespace

TEST_F(CdTextEditor, PagesShowTheirRecordsAndEnableWhatAppliesThere)
{
  const QList<TCdTextInfo> records = ThreeRecords();
  // Pages count from -1 for the album, so the first track is page 0 and three records end at page
  // 1. The scroll bar counts from the album as well and reaches 2.
  TCdTextDialog editor(nullptr, records, true, kNames, -1);
  EXPECT_EQ(editor.ScrollBar()->maximum(), 2);
  EXPECT_EQ(editor.Edit(kTitle)->text(), "Album");
  EXPECT_TRUE(editor.Legend()->text().contains("Album"));
  EXPECT_FALSE(editor.CopyTitleButton()->isEnabled());
  EXPECT_TRUE(editor.CopyToNextButton(0)->isEnabled()) << "the album copies to every track";
  EXPECT_TRUE(editor.Edit(TCdTextDialog::kDiscIdEdit)->isEnabled());
  Screenshot(editor, "CdTextEditor.png");

  QTest::keyClick(&editor, Qt::Key_PageDown);
  EXPECT_EQ(editor.CurrentPage(), 0);
  EXPECT_EQ(editor.Edit(kTitle)->text(), "One");
  EXPECT_TRUE(editor.Legend()->text().contains("Track 1:"));
  EXPECT_TRUE(editor.Legend()->text().contains("first clip"));
  EXPECT_TRUE(editor.CopyTitleButton()->isEnabled());
  // Control with the page keys jumps to the last track or back to the album; without it the keys
  // move by one page.
  QTest::keyClick(&editor, Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(editor.CurrentPage(), 1);
  EXPECT_EQ(editor.Edit(TCdTextDialog::kDiscIdEdit)->text(), "not for a track");
  EXPECT_FALSE(editor.Edit(TCdTextDialog::kDiscIdEdit)->isEnabled()) << "shown, disabled";
  EXPECT_FALSE(editor.CopyToNextButton(0)->isEnabled()) << "nothing follows the last track";
  QTest::keyClick(&editor, Qt::Key_PageDown);
  EXPECT_EQ(editor.CurrentPage(), 1) << "no page beyond the last";
  QTest::keyClick(&editor, Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(editor.CurrentPage(), -1);

  // Start pages out of range open the last track, or the album.
  EXPECT_EQ(TCdTextDialog(nullptr, records, true, kNames, 5).CurrentPage(), 1);
  EXPECT_EQ(TCdTextDialog(nullptr, records, true, kNames, -3).CurrentPage(), -1);
  // With the album as the only record even start page 0 is out of range and falls back to -1. The
  // copy buttons have no track to act on and are disabled.
  TCdTextDialog albumOnly(nullptr, {records[0]}, true, {}, 0);
  EXPECT_EQ(albumOnly.CurrentPage(), -1);
  EXPECT_EQ(albumOnly.ScrollBar()->maximum(), 0);
  EXPECT_FALSE(albumOnly.CopyAllButton()->isEnabled());
  EXPECT_FALSE(albumOnly.CopyToNextButton(4)->isEnabled());
}

TEST_F(CdTextEditor, OnlyChangedRecordsComeBackWithTheirOwners)
{
  QList<TCdTextInfo> records = ThreeRecords();
  bool flag = true;
  // OK without a change returns false and leaves the list alone, so the next run can go on with
  // the same three records.
  EXPECT_FALSE(RunEditor(records, flag, [](TCdTextDialog& editor) {
    editor._NextTrack();
    editor._LastTrack();
  })) << "paging changes nothing";
  EXPECT_EQ(records.size(), 3);

  // Typed text survives a page change; the owner key tells whose it is.
  EXPECT_TRUE(RunEditor(records, flag, [](TCdTextDialog& editor) {
    editor._LastTrack();
    Type(editor.Edit(kPerformer), "Band");
    editor._FirstTrack();
    // The album's performer is still empty: the text typed on the last track was stored for that
    // page and not carried along in the line edit.
    EXPECT_EQ(editor.Edit(kPerformer)->text(), "");
    editor._LastTrack();
    EXPECT_EQ(editor.Edit(kPerformer)->text(), "Band");
  }));
  // Only the second track was changed, so one record comes back. Its position no longer tells the
  // track; clip id 9 does.
  ASSERT_EQ(records.size(), 1);
  EXPECT_EQ(records[0].clipId, 9);
  EXPECT_EQ(records[0].texts[kPerformer], "Band");
  EXPECT_TRUE(flag);

  // The write flag alone: a change without records.
  records = ThreeRecords();
  EXPECT_TRUE(RunEditor(records, flag, [](TCdTextDialog& editor) { editor.WriteCdTextBox()->click(); }));
  EXPECT_TRUE(records.isEmpty());
  EXPECT_FALSE(flag);

  // Reset then Cancel changes nothing; Reset then OK returns every record
  // that had text.
  records = ThreeRecords();
  EXPECT_FALSE(RunEditor(
      records, flag,
      [](TCdTextDialog& editor) { editor.ButtonBox()->button(QDialogButtonBox::Reset)->click(); }, false));
  EXPECT_EQ(records.size(), 3);
  // All three records return because each had a text to lose: two titles and the text in slot 6.
  // Records without texts tell the caller to clear them.
  EXPECT_TRUE(RunEditor(records, flag, [](TCdTextDialog& editor) {
    editor.ButtonBox()->button(QDialogButtonBox::Reset)->click();
    EXPECT_EQ(editor.Edit(kTitle)->text(), "");
  }));
  ASSERT_EQ(records.size(), 3);
  EXPECT_EQ(records[1].clipId, 7);
  for (const TCdTextInfo& record : std::as_const(records))
    EXPECT_TRUE(record.texts[kTitle].isEmpty() && record.texts[6].isEmpty());
}

TEST_F(CdTextEditor, CopyCommandsFillTheFollowingTracksAndTheTitles)
{
  QList<TCdTextInfo> records = ThreeRecords();
  bool flag = true;
  // Copy button 0 belongs to the performer, not the title. Pressed on the album page it fills both
  // tracks; the titles then come from the clip names by CopyAllButton, which also reaches the
  // track that is not on show.
  EXPECT_TRUE(RunEditor(records, flag, [](TCdTextDialog& editor) {
    Type(editor.Edit(kPerformer), "Everyone");
    editor.CopyToNextButton(0)->click();
    editor._NextTrack();
    EXPECT_EQ(editor.Edit(kPerformer)->text(), "Everyone");
    editor.CopyAllButton()->click();
    EXPECT_EQ(editor.Edit(kTitle)->text(), "first clip");
  }));
  ASSERT_EQ(records.size(), 3);
  EXPECT_EQ(records[0].texts[kPerformer], "Everyone");
  EXPECT_EQ(records[1].texts[kPerformer], "Everyone");
  EXPECT_EQ(records[2].texts[kPerformer], "Everyone");
  EXPECT_EQ(records[2].texts[kTitle], kNames[1]);
}

TEST_F(CdTextEditor, TheAsciiRestrictionReplacesWhatIsNotAsciiWhileWesternEuropeanIsChosen)
{
  QList<TCdTextInfo> records = ThreeRecords();
  bool flag = true;
  EXPECT_TRUE(RunEditor(records, flag, [](TCdTextDialog& editor) {
    editor.RestrictToAsciiBox()->setChecked(true);
    EXPECT_TRUE(IsCdTextRestrictedToAscii());
    // Four characters are typed and four remain: the last one becomes a single question mark, and
    // the beep tells the user.
    Type(editor.Edit(kTitle), QString::fromUtf8("Caf\u00e9"));
    EXPECT_EQ(editor.Edit(kTitle)->text(), "Caf?");
    EXPECT_TRUE(editor.TakeBeep());
    editor._LastTrack();
    // A copied clip name passes through the same filter as typed text.
    editor.CopyTitleButton()->click();
    EXPECT_EQ(editor.Edit(kTitle)->text(), "Zweiter Schritt ?");
    EXPECT_TRUE(editor.TakeBeep());
    Type(editor.Edit(kPerformer), "plain");
    // TakeBeep also clears the beep, otherwise the one from the copied title would still be
    // reported here.
    EXPECT_FALSE(editor.TakeBeep()) << "ASCII passes";
  }));
  EXPECT_EQ(records[0].texts[kTitle], "Caf?");

  // Japanese never filters; choosing it clears the restriction, also when
  // the editor is then cancelled, and the album takes the code 0x80.
  records = ThreeRecords();
  EXPECT_FALSE(RunEditor(
      records, flag,
      [](TCdTextDialog& editor) {
        editor.CharacterSetBox()->setCurrentIndex(1);
        EXPECT_FALSE(editor.RestrictToAsciiBox()->isEnabled());
        EXPECT_FALSE(editor.RestrictToAsciiBox()->isChecked());
      },
      false));
  EXPECT_FALSE(IsCdTextRestrictedToAscii());
  EXPECT_TRUE(RunEditor(records, flag, [](TCdTextDialog& editor) {
    editor.CharacterSetBox()->setCurrentIndex(1);
    Type(editor.Edit(kTitle), QString::fromUtf8("\u65e5\u672c"));
    EXPECT_FALSE(editor.TakeBeep());
  }));
  ASSERT_EQ(records.size(), 1);
  // The cast compares the bare byte: read as a signed char, 0x80 would be -128.
  EXPECT_EQ(quint8(records[0].characterCode), 0x80);
  EXPECT_EQ(records[0].texts[kTitle], QString::fromUtf8("\u65e5\u672c"));

  // An album already in Shift-JIS opens with the restriction off.
  SetCdTextRestrictedToAscii(true);
  // The list still holds the single album record of the run above, with its code 0x80, and this is
  // what the constructor finds.
  TCdTextDialog japanese(nullptr, records, true, kNames, -1);
  EXPECT_EQ(japanese.CharacterSetBox()->currentData().toInt(), 128);
  EXPECT_FALSE(IsCdTextRestrictedToAscii());
}

TEST(CdTextBrowser, ShowsTheRecordsReadOnly)
{
  const QList<TCdTextInfo> records = ThreeRecords();
  // The browser counts records, not pages: the album is 0 here, where the editor has -1, and track
  // 2 is record 2.
  TCdTextDialogRO browser(nullptr, records, 9);
  EXPECT_EQ(browser.CurrentRecord(), 2) << "a request beyond the last shows the last";
  EXPECT_TRUE(browser.Legend()->text().contains("Track 2"));
  EXPECT_TRUE(browser.Edit(0)->isReadOnly());
  EXPECT_FALSE(browser.Edit(6)->isEnabled());
  Screenshot(browser, "CdTextBrowser.png");
  QTest::keyClick(&browser, Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(browser.CurrentRecord(), 0);
  EXPECT_EQ(browser.Edit(0)->text(), "Album");
  EXPECT_TRUE(browser.Edit(6)->isEnabled());
}

TEST(UpcEanDialog, TwelveDigitsGetALeadingZero)
{
  // Only twelve digits are padded: 123456789012 gains a zero, while thirteen digits, five digits
  // and an empty field stay as they are. Letters are dropped, so 12ab34 leaves 1234.
  const struct
  {
    const char* typed;
    const char* stored;
  } cases[] = {{"123456789012", "0123456789012"},
               {"1234567890123", "1234567890123"},
               {"12345", "12345"},
               {"", ""},
               {"12ab34", "1234"}};
  for (const auto& c : cases) {
    TUpcEanDialog dialog(nullptr, QString());
    dialog.CodeEdit()->setFocus();
    // keyClicks types at the cursor, so it is put at the start of the field first.
    dialog.CodeEdit()->setCursorPosition(0);
    QTest::keyClicks(dialog.CodeEdit(), c.typed);
    EXPECT_EQ(dialog.Code(), QByteArray(c.stored)) << c.typed;
  }
  TUpcEanDialog shown(nullptr, QStringLiteral("0123456789012"));
  // The hyphens exist only on the screen; Code gives the bare digits.
  EXPECT_EQ(shown.CodeEdit()->text(), "0-123456-789012");
  EXPECT_EQ(shown.Code(), "0123456789012");
  Screenshot(shown, "UpcEan.png");

  TScriptedModalRunner runner;
  QByteArray code = "0123456789012";
  runner.onDialog = [](QDialog& dialog) { dialog.reject(); };
  EXPECT_FALSE(EditUpcEan(nullptr, code));
  EXPECT_EQ(code, "0123456789012");
}

TEST(MontageCdImportDialog, StartsAtTheRememberedChoiceAndHidesTheChecksums)
{
  TMontageCdImportDialog dialog(nullptr, ECdImportMode::kOnlyIndexes);
  EXPECT_EQ(dialog.Mode(), ECdImportMode::kOnlyIndexes);
  EXPECT_TRUE(dialog.findChild<QRadioButton*>("m_onlyIndexes")->isChecked());
  dialog.findChild<QRadioButton*>("m_standard")->click();
  EXPECT_EQ(dialog.Mode(), ECdImportMode::kStandard);
  // The dialog has to be on the screen before the next check: a child of a hidden dialog is never
  // visible, and the check would pass for any check box.
  Screenshot(dialog, "AudioMontageImportCd.png");
  EXPECT_FALSE(dialog.findChild<QCheckBox*>("m_verifyChecksums")->isVisible());
}
