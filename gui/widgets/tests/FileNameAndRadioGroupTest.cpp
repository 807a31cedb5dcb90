// The file-name control takes a name typed or chosen through the file
// selection (a cancelled choice keeps the name), and a radio group keeps
// its choice on a button the user can press.
#include "framework/appkit/TMessageBox.h"
#include "gui/widgets/RadioGroup.h"
#include "gui/widgets/TFileNameControl.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <vector>

namespace {

// Follows one control through four steps: a name set by code, a typed letter, a chosen file and a
// cancelled choice. The signal count runs along, so each step relies on the ones before it.
TEST(FileNameControl, TakesATypedOrChosenNameAndKeepsItWhenTheChoiceIsCancelled)
{
  TFileNameControl control;
  control.SetupForOpening({}, QStringLiteral("NoiseFiles"), QStringLiteral("/music"));
  QSignalSpy changed(&control, &TFileNameControl::SignalFileNameChanged);
  control.SetFileName(QStringLiteral("/a/first.wav"));
  EXPECT_EQ(changed.count(), 0) << "shown, not the user's change";
  QTest::keyClicks(control.LineEdit(), QStringLiteral("x"));
  EXPECT_EQ(changed.count(), 1);
  {
    TScopedScriptedMessages messages;
    // The scripted answer stands in for the user's choice and must be set before the click that
    // asks for it. Its scope ends before the next script begins.
    messages->ExpectFiles(EMessageKind::kOpenFiles, QString(), {QStringLiteral("/b/second.wav")});
    QTest::mouseClick(control.BrowseButton(), Qt::LeftButton);
    EXPECT_TRUE(messages->Unexpected().isEmpty());
  }
  EXPECT_EQ(control.GetFileName(), QStringLiteral("/b/second.wav"));
  // Stops the test here on a wrong count, since last() must not be called on an empty list.
  ASSERT_EQ(changed.count(), 2);
  EXPECT_EQ(changed.last().at(0).toString(), QStringLiteral("/b/second.wav"));
  {
    TScopedScriptedMessages messages;
    // An empty list of files plays the cancelled selection: Browse() answers false, and neither
    // name nor signal count changes.
    messages->ExpectFiles(EMessageKind::kOpenFiles, QString(), {});
    EXPECT_FALSE(control.Browse());
  }
  EXPECT_EQ(control.GetFileName(), QStringLiteral("/b/second.wav"));
  EXPECT_EQ(changed.count(), 2);
}

// Each case gives the checked button, the enabled state of the three buttons and the expected id.
// With button 2 checked but only 0 enabled, the choice moves to 0; with none enabled the answer is
// -1.
TEST(RadioGroup, SelectFirstEnabledKeepsAnEnabledChoiceElseTakesTheFirstEnabledButton)
{
  const struct
  {
    int checked;
    std::vector<bool> enabled;
    int expected;
  } cases[] = {
      {1, {true, true, true}, 1},   {0, {false, true, true}, 1},    {2, {true, false, false}, 0},
      {1, {false, false, true}, 2}, {0, {false, false, false}, -1},
  };
  for (const auto& test : cases) {
    // The panel owns the buttons; the group only refers to them.
    QWidget panel;
    QButtonGroup group;
    std::vector<QRadioButton*> buttons;
    // Added last to first, so that the ids, not the order of adding, decide.
    for (int id = 2; id >= 0; --id) {
      auto* button = new QRadioButton(&panel);
      group.addButton(button, id);
      // Inserting at the front undoes the reversed loop, so that a button's index in the vector
      // equals its id.
      buttons.insert(buttons.begin(), button);
    }
    buttons[size_t(test.checked)]->setChecked(true);
    for (size_t i = 0; i < buttons.size(); ++i)
      buttons[i]->setEnabled(test.enabled[i]);
    EXPECT_EQ(RadioGroup::SelectFirstEnabled(group), test.expected) << "checked " << test.checked;
    if (test.expected >= 0)
      EXPECT_TRUE(buttons[size_t(test.expected)]->isChecked());
  }
}

} // namespace
