/*
 * Clicks the command buttons of the editor and checks what follows in the envelope, in the enabled
 * and checked states of the buttons and in the number of undo steps. The tests start from the
 * fixture's flat envelope with its two end points and add inner points directly, so the step count
 * begins at zero. Points are selected with control clicks at positions worked out from the last
 * paint.
 */
#include "framework/appkit/TMessageBox.h"
#include "gui/envelopeeditor/tests/EnvelopeEditorFixture.h"

namespace {

class SceneCommandsTest : public EnvelopeEditorFixture
{
protected:
  // Filled by position in the tests: deselect, reset selected, delete selected, flip, reset all.
  struct TButtons
  {
    bool deselect, resetSelected, deleteSelected, flip, resetAll;
    bool operator==(const TButtons& o) const
    {
      return deselect == o.deselect && resetSelected == o.resetSelected &&
             deleteSelected == o.deleteSelected && flip == o.flip && resetAll == o.resetAll;
    }
  };
  // Both flip buttons share one entry, which is true only when both are enabled.
  TButtons Buttons()
  {
    return {m_control.m_deselectPoints->isEnabled(), m_control.m_resetSelectedPoints->isEnabled(),
            m_control.m_deleteSelectedPoints->isEnabled(),
            m_control.m_flipVertically->isEnabled() && m_control.m_flipHorizontally->isEnabled(),
            m_control.m_resetWholeEnvelope->isEnabled()};
  }
  // The values in the order of the points, without positions; a test that cares about time has to
  // read the positions itself.
  std::vector<float> Values()
  {
    std::vector<float> values;
    for (const TEnvelopePoint& p : Envelope().Points())
      values.push_back(p.value);
    return values;
  }
};

std::ostream& operator<<(std::ostream& out, const std::vector<float>& values)
{
  for (float v : values)
    out << v << " ";
  return out;
}

} // namespace

TEST_F(SceneCommandsTest, TheButtonsFollowTheSelectionAndTheEnvelopes)
{
  // Every envelope neutral, nothing selected.
  EXPECT_TRUE(Buttons() == TButtons({false, false, false, false, false}));
  EXPECT_FALSE(m_control.m_undo->isEnabled());
  // Only fixed points selected: they cannot be deleted, but reset.
  Click(AtPoint(0), Qt::ControlModifier);
  EXPECT_TRUE(Buttons() == TButtons({true, true, false, false, false}));
  // The value 0.5 takes the envelope away from neutral, which is what enables flip and reset all.
  // The first point stays selected, so the control click that follows adds a second one, and this
  // one can be deleted.
  AddPoints({{1000, 0.5f}});
  Click(AtPoint(1), Qt::ControlModifier);
  EXPECT_TRUE(Buttons() == TButtons({true, true, true, true, true}));
  m_control.m_deselectPoints->click();
  EXPECT_EQ(Selection(), std::vector<bool>(3, false));
  // Flip and reset all stay enabled because they depend on the shape of the curve and not on the
  // selection.
  EXPECT_TRUE(Buttons() == TButtons({false, false, false, true, true}));
  EXPECT_EQ(Scene().GetNumUndoableOperations(), 0) << "deselecting is no step";
}

TEST_F(SceneCommandsTest, EachCommandIsOneUndoStepThatUndoPutsBack)
{
  // With the two ends the values are 1.0, 0.5, 1.5, 1.0. Flipping vertically turns a value v into
  // 2 - v, so 0.5 becomes 1.5 and 1.5 becomes 0.5. Reversing the order gives the same list, which
  // is why the first two cases expect equal values.
  AddPoints({{500, 0.5f}, {1000, 1.5f}});
  struct TCase
  {
    const char* name;
    QToolButton* button;
    std::vector<float> values; // after the command
  };
  const TCase cases[] = {
      {"flip vertically", m_control.m_flipVertically, {1.0f, 1.5f, 0.5f, 1.0f}},
      {"flip horizontally", m_control.m_flipHorizontally, {1.0f, 1.5f, 0.5f, 1.0f}},
      {"reset selected", m_control.m_resetSelectedPoints, {1.0f, 1.0f, 1.5f, 1.0f}},
      {"delete selected", m_control.m_deleteSelectedPoints, {1.0f, 1.5f, 1.0f}},
      {"reset all", m_control.m_resetWholeEnvelope, {1.0f, 1.0f}},
  };
  for (const TCase& c : cases) {
    // Control toggles, so this selects point 1 only because the previous round ended with
    // _DeselectPoints. The two commands on selected points need it.
    Click(AtPoint(1), Qt::ControlModifier);
    const std::vector<float> before = Values();
    const int steps = Scene().GetNumUndoableOperations();
    // Created after the selecting click, so that it counts just the signals of the command and of
    // its undo, at least one for each.
    QSignalSpy changes(&Scene(), &TWaveEnvelopeScene::SignalEnvelopeChange);
    c.button->click();
    EXPECT_EQ(Values(), c.values) << c.name;
    EXPECT_EQ(Scene().GetNumUndoableOperations(), steps + 1) << c.name;
    EXPECT_TRUE(m_control.m_undo->isEnabled()) << c.name;
    m_control.m_undo->click();
    EXPECT_EQ(Values(), before) << c.name;
    EXPECT_TRUE(m_control.m_redo->isEnabled()) << c.name;
    EXPECT_GE(changes.count(), 2) << c.name;
    Scene()._DeselectPoints();
  }
  // Flipping horizontally mirrors the positions.
  m_control.m_flipHorizontally->click();
  // The inner points were at 500 and 1000. Mirrored in 1999 they land at 1499 and 999, so the
  // point from 1000 now comes first.
  EXPECT_EQ(Envelope().Points()[1].position, 1999 - 1000);
  // A command that changes nothing is no step.
  Scene()._DeselectPoints();
  const int steps = Scene().GetNumUndoableOperations();
  // With nothing selected the button is disabled, and click() on a disabled button does nothing.
  // Enabling it by force lets the command run and find nothing to change.
  m_control.m_resetSelectedPoints->setEnabled(true);
  m_control.m_resetSelectedPoints->click();
  EXPECT_EQ(Scene().GetNumUndoableOperations(), steps);
}

TEST_F(SceneCommandsTest, SmoothingWarnsWithTooFewPointsAndSurvivesReset)
{
  {
    TScopedScriptedMessages messages;
    // The envelope has just its two end points here, so there is nothing to smooth and the user is
    // told so. No pending step means that the box did appear.
    messages->Expect(EMessageKind::kInfo, "at least one additional point");
    m_control.m_smoothEnvelope->click();
    EXPECT_EQ(messages->PendingSteps(), 0);
    EXPECT_TRUE(messages->Unexpected().isEmpty());
  }
  EXPECT_TRUE(Envelope().Points()[0].flags & kPointSmoothing) << "the flag stays on";
  EXPECT_TRUE(m_control.m_smoothEnvelope->isChecked());

  AddPoints({{1000, 0.5f}});
  {
    TScopedScriptedMessages messages;
    // The reset removes the inner point and leaves too few points again, yet no box may appear,
    // since the user did not ask for smoothing this time.
    m_control.m_resetWholeEnvelope->click();
    EXPECT_TRUE(messages->Shown().isEmpty());
  }
  EXPECT_EQ(Envelope().PointCount(), 2);
  EXPECT_TRUE(Envelope().Points()[0].flags & kPointSmoothing);
  EXPECT_TRUE(m_control.m_smoothEnvelope->isChecked());

  // Off again: no box; undo brings smoothing back.
  TScopedScriptedMessages messages;
  m_control.m_smoothEnvelope->click();
  EXPECT_FALSE(m_control.m_smoothEnvelope->isChecked());
  // The check mark has to follow the restored envelope, as the click on undo does not touch the
  // smoothing button itself.
  m_control.m_undo->click();
  EXPECT_TRUE(m_control.m_smoothEnvelope->isChecked());
  EXPECT_TRUE(messages->Shown().isEmpty());
}

TEST_F(SceneCommandsTest, TheButtonsCarryTheirTooltipsAsHelp)
{
  for (QToolButton* button : m_control.Buttons()) {
    EXPECT_FALSE(button->toolTip().isEmpty()) << button->objectName().toStdString();
    // The form gives the buttons tooltips only, so this holds that the same words also serve as
    // their What's This help.
    EXPECT_EQ(button->whatsThis(), button->toolTip());
  }
  EXPECT_EQ(m_control.m_undo->toolTip(), "Undo the Last Operation");
  // The source text has $CtrlKey$ and $ShiftKey$ at this place, so the match shows that the tokens
  // were replaced.
  EXPECT_TRUE(Scene().whatsThis().contains("pressing both the Ctrl and Shift"));
}
