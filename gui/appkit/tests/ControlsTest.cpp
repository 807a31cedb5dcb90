/*
 * Checks the input controls, the combo box helpers and the table model base through their public
 * calls, with key presses and signals where a user would cause them. Tables of cases hold the
 * input beside the expected result, and signal spies count how often a change is announced. Where
 * a control would open a message box, a script set up beforehand lists the expected messages in
 * order and gives the answers.
 */
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TTableModel.h"
#include "gui/appkit/ComboBox.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TLineEdit.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

TEST(TDecimalNumberEditControl, LimitsComeFromPropertiesInAnyOrder)
{
  TDecimalNumberEditControl edit;
  edit.setProperty("max", 50);
  // The minimum comes second and must not disturb the maximum already set.
  edit.setProperty("min", -50); // after max: both still hold
  EXPECT_EQ(edit.Minimum(), -50);
  EXPECT_EQ(edit.Maximum(), 50);

  TDecimalNumberEditControl size;
  size.setProperty("NumDecimals", 1);
  size.setProperty("suffix", "MB");
  size.setProperty("min", 1);
  size.setProperty("max", 2000);
  size.SetInitValue(12.24);
  EXPECT_EQ(size.text(), "12.2 MB"); // one decimal shown

  // The cases build on each other: after each one the value read back becomes the control's new
  // start value. So " 700 " leaves 700 as the last good value, which "abc", the empty text and
  // "inf" then fall back to. Numbers outside 1 to 2000 are clamped instead, 5000 to 2000 and -3 to
  // 1. Changing the order would change the expected values.
  const struct
  {
    const char* text;
    double value;
  } cases[] = {
      {"12.5 MB", 12.5}, {"12,5", 12.5}, {" 700 ", 700}, {"abc", 700}, // not a number: the last good value
      {"", 700},         {"inf", 700},   {"5000", 2000}, {"0", 1},     {"-3", 1},
  };
  for (const auto& c : cases) {
    size.setText(c.text);
    EXPECT_DOUBLE_EQ(size.GetSafeValue(), c.value) << c.text;
    size.SetInitValue(size.GetSafeValue());
  }
  // Finishing the edit shows the clamped value.
  size.setText("9999");
  // Emitted by hand in place of the Return key or a loss of focus.
  emit size.editingFinished();
  EXPECT_EQ(size.text(), "2000.0 MB");
}

// From 125 the three Up keys give 126, 127 and 127. The last one changes nothing and so must not
// be announced, which leaves two signals. Page Down then steps by ten, from 127 to 117.
TEST(TDecimalNumberEditControl, KeysStepWithinTheLimits)
{
  TDecimalNumberEditControl edit;
  edit.setProperty("max", 127);
  edit.SetInitValueInt(125);
  QSignalSpy changes(&edit, &TNumericEditControl::SignalValueChanged);
  QTest::keyClick(&edit, Qt::Key_Up);
  QTest::keyClick(&edit, Qt::Key_Up);
  QTest::keyClick(&edit, Qt::Key_Up); // stays at the maximum
  EXPECT_EQ(edit.GetSafeValueInt(), 127);
  EXPECT_EQ(changes.size(), 2);
  QTest::keyClick(&edit, Qt::Key_PageDown);
  EXPECT_EQ(edit.GetSafeValueInt64(), 117);
}

TEST(TLineEdit, PropertiesAddButtonsAndTextModes)
{
  TLineEdit edit;
  EXPECT_FALSE(edit.HasHintButton());
  edit.setProperty("HintButton", true);
  edit.setProperty("EraseButton", true);
  EXPECT_TRUE(edit.HasHintButton());
  EXPECT_TRUE(edit.isClearButtonEnabled());
  QSignalSpy hints(&edit, &TLineEdit::SignalWantHintMenu);
  // The button is an action found by its object name, so that name is part of what the control
  // promises.
  QAction* hint = edit.findChild<QAction*>("HintButton");
  ASSERT_NE(hint, nullptr);
  hint->trigger();
  EXPECT_EQ(hints.size(), 1);
  edit.setProperty("HintButton", false);
  EXPECT_FALSE(edit.HasHintButton());

  // "Take" becomes "My Take" by the insertion at position 0, then "My Take 1"; appending goes to
  // the end wherever the cursor stands.
  edit.SetText5("Take");
  edit.setCursorPosition(0);
  edit.SetText5("My ", TLineEdit::kInsertAtCursor);
  edit.SetText5(" 1", TLineEdit::kAppend);
  EXPECT_EQ(edit.Text(), "My Take 1");
  edit.setProperty("CanVariables", true);
  EXPECT_TRUE(edit.CanHoldVariables());
}

// A reported key is the edit's alone: neither the window's command bound to
// it nor the dialog around it sees it; an unreported one goes on as usual.
TEST(TLineEdit, ReportsReturnAndEnterAsItIsToldAndKeepsThemFromTheWindow)
{
  // Each row gives the keys to report, the key pressed and how often the edit's two signals and
  // the window's command must come. The third row reports Return only, so Enter on the keypad
  // passes the edit and reaches the command.
  const struct
  {
    int reported;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int returns, enters, windowCommands;
  } cases[] = {
      {TLineEdit::kReportReturnKey | TLineEdit::kReportEnterKey, Qt::Key_Return, Qt::NoModifier, 1, 0, 0},
      {TLineEdit::kReportReturnKey | TLineEdit::kReportEnterKey, Qt::Key_Enter, Qt::KeypadModifier, 0, 1, 0},
      {TLineEdit::kReportReturnKey, Qt::Key_Enter, Qt::KeypadModifier, 0, 0, 1},
      {0, Qt::Key_Return, Qt::NoModifier, 0, 0, 1},
  };
  for (const auto& c : cases) {
    // A new window for each case keeps focus, shortcuts and counts apart.
    QWidget window;
    auto* edit = new TLineEdit(&window);
    edit->SetReportedKeys(c.reported);
    QAction command(&window);
    // Both keys are bound to the command, so a key the edit lets through shows up in its count.
    command.setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::KeypadModifier | Qt::Key_Enter)});
    window.addAction(&command);
    window.show();
    // Window shortcuts answer in the active window only.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QSignalSpy returns(edit, &TLineEdit::SignalReturnKey);
    QSignalSpy enters(edit, &TLineEdit::SignalEnterKey);
    QSignalSpy commands(&command, &QAction::triggered);
    QTest::keyClick(edit, c.key, c.modifiers);
    EXPECT_EQ(returns.count(), c.returns) << c.reported << " " << c.key;
    EXPECT_EQ(enters.count(), c.enters) << c.reported << " " << c.key;
    EXPECT_EQ(commands.count(), c.windowCommands) << c.reported << " " << c.key;
  }
}

// The limit is 255 bytes, not characters: 255 times "x" just fits, while 128 characters of two
// UTF-8 bytes each make 256 and are refused.
TEST(TFileTitleControl, RefusesTitlesThatAreNoFileName)
{
  const struct
  {
    QString title;
    bool valid;
  } cases[] = {
      {"Take 1", true},
      {"a.b.c", true},
      {"", false},
      {"   ", false},
      {".", false},
      {"..", false},
      {"a/b", false},
      {QString(255, 'x'), true},
      {QString(256, 'x'), false},
      {QString(128, QChar(0xE9)), false}, // 256 bytes in UTF-8
  };
  for (const auto& c : cases)
    EXPECT_EQ(CheckWarnValidFileTitle(c.title, false), c.valid) << c.title.toStdString();

  TScopedScriptedMessages script;
  // Just one message is scripted, for the empty control; the valid title later must not bring up
  // another.
  script->Expect(EMessageKind::kStop, "enter a file name");
  TFileTitleControl control;
  EXPECT_FALSE(control.CheckWarnValidFileTitle(true));
  QTest::keyClicks(&control, "a/b");
  EXPECT_EQ(control.GetFileTitle(), "ab"); // the separator cannot be typed
  EXPECT_TRUE(control.CheckWarnValidFileTitle(true));
  EXPECT_TRUE(script->Unexpected().isEmpty()) << script->Unexpected().join('|').toStdString();
}

// The five scripted messages are used up in order by the calls that pass true: empty, relative,
// missing and refused, missing and accepted, and a plain file. Calls that pass false must leave
// the script untouched.
TEST(TFolderNameControl, AcceptsOnlyWritableFoldersAndOffersToCreateMissingOnes)
{
  QTemporaryDir root;
  TFolderNameControl control;
  QSignalSpy texts(&control, &TFolderNameControl::SignalTextChanged);
  TScopedScriptedMessages script;
  script->Expect(EMessageKind::kStop, "enter a folder");
  script->Expect(EMessageKind::kStop, "whole path");
  script->Expect(EMessageKind::kYesNo, "does not exist", kMessageNo);
  script->Expect(EMessageKind::kYesNo, "does not exist", kMessageYes);
  script->Expect(EMessageKind::kStop, "not a folder");

  EXPECT_FALSE(control.CheckWarnValid(true));
  control.SetFolder("relative/folder");
  EXPECT_FALSE(control.CheckWarnValid(true));
  const QString missing = root.filePath("new/sub");
  control.SetFolder(missing);
  EXPECT_FALSE(control.CheckWarnValid(false)); // not asked without warnings
  EXPECT_FALSE(control.CheckWarnValid(true));
  EXPECT_FALSE(QFileInfo::exists(missing));
  // The Yes creates the folder together with its missing parent "new".
  EXPECT_TRUE(control.CheckWarnValid(true));
  EXPECT_TRUE(QFileInfo(missing).isDir());
  EXPECT_TRUE(control.CheckWarnValid(false)); // exists now

  QFile file(root.filePath("plain"));
  // Opening for writing creates the file, so the path exists but is no folder.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  control.SetFolder(file.fileName());
  EXPECT_FALSE(control.CheckWarnValid(true));
  EXPECT_TRUE(script->Unexpected().isEmpty()) << script->Unexpected().join('|').toStdString();
  EXPECT_EQ(script->PendingSteps(), 0);
  // One signal for each of the three SetFolder calls; checking and creating the folder add none.
  EXPECT_EQ(texts.size(), 3);
}

TEST(ComboBoxHelpers, SelectAndReadEntriesByTheirData)
{
  QComboBox combo;
  EXPECT_EQ(ComboBox::GetSelectedInt(&combo, 7), 7); // no entry
  combo.addItem("44.1 kHz", 44100);
  combo.addItem("48 kHz", 48000);
  // The separator takes up an index of its own: the entries are 0, 1 and 3, and the count below is
  // 4.
  ComboBox::AddLineSeparator(&combo);
  combo.addItem("Wave", QByteArray("wav"));
  EXPECT_TRUE(ComboBox::SelectFromInt(&combo, 48000));
  EXPECT_EQ(ComboBox::GetSelectedInt(&combo), 48000);
  EXPECT_FALSE(ComboBox::SelectFromInt(&combo, 96000));
  EXPECT_EQ(combo.currentIndex(), 1); // unchanged
  EXPECT_TRUE(ComboBox::SelectFromBA(&combo, "wav"));
  EXPECT_EQ(ComboBox::GetSelectedBA(&combo), QByteArray("wav"));
  EXPECT_EQ(ComboBox::GetSelectedInt(&combo, -2), -2); // bytes are no number
  EXPECT_EQ(combo.count(), 4);
  EXPECT_EQ(ComboBox::GetSelectedAString(&combo), "wav");

  // New entries keep the current number when it is still offered.
  ComboBox::SelectFromInt(&combo, 48000);
  // Sorted by number, not by text, 22050 comes first and 48000 stays selected.
  ComboBox::SortAndSetItemsInt(&combo, {{"96 kHz", 96000}, {"48 kHz", 48000}, {"22.05 kHz", 22050}});
  EXPECT_EQ(combo.itemText(0), "22.05 kHz");
  EXPECT_EQ(ComboBox::GetSelectedInt(&combo), 48000);
  EXPECT_TRUE(ComboBox::HasIntValue(&combo, 96000));
  ComboBox::SetItemsInt(&combo, {{"8 kHz", 8000}});
  // 48000 is no longer offered, so the selection falls to the only entry left.
  EXPECT_EQ(ComboBox::GetSelectedInt(&combo), 8000);
  ComboBox::SetItemsInt(&combo, {});
  EXPECT_EQ(ComboBox::GetSelectedInt(&combo, -5), -5);
}

namespace {

// A small table with two columns, the number and its double, whose refill nests the reset calls on
// purpose.
class TNumbersModel : public TTableModel
{
public:
  int rowCount(const QModelIndex& parent = QModelIndex()) const override
  {
    // Rows have no children; a flat table must answer 0 for a valid parent.
    return parent.isValid() ? 0 : int(values.size());
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override
  {
    return parent.isValid() ? 0 : 2;
  }
  QVariant data(const QModelIndex& index, int role) const override
  {
    if (!index.isValid() || index.row() >= values.size())
      return QVariant();
    if (role == Qt::DisplayRole)
      return index.column() == 0 ? QVariant(values.at(index.row())) : QVariant(values.at(index.row()) * 2);
    if (role == kRowObjectRole)
      return index.row();
    return QVariant();
  }
  void Refill(const QList<int>& list)
  {
    BeginResetModel();
    BeginResetModel(); // nested: one reset for the views
    // The values change only between begin and end, while the views know that their indexes are
    // void.
    values = list;
    EndResetModel();
    EndResetModel();
    EndResetModel(); // unmatched: ignored
  }
  QList<int> values;
};

} // namespace

// The model tester watches every signal and aborts the run when the model breaks the rules of Qt's
// item models, so the nested reset is checked for more than its count.
TEST(TTableModel, ResetsNestAndAllDataChangedCoversTheTable)
{
  TNumbersModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
  model.Refill({1, 2, 3});
  EXPECT_EQ(resets.size(), 1);
  EXPECT_FALSE(model.IsResetting());
  model._NotifyAllDataChanged();
  ASSERT_EQ(changes.size(), 1);
  // Argument 1 of dataChanged is the bottom right corner: row 2 and column 1 for three rows of two
  // columns.
  EXPECT_EQ(changes.at(0).at(1).toModelIndex(), model.index(2, 1));
  EXPECT_EQ(model.index(1, 0).data(TTableModel::kRowObjectRole).toInt(), 1);
  model._Reset();
  EXPECT_EQ(resets.size(), 2);
  model.Refill({});
  // An empty table has no corner cells to name, so no signal may come and the count stays at 1.
  model._NotifyAllDataChanged(); // nothing to change
  EXPECT_EQ(changes.size(), 1);
}
