/*
 * Rebuilds a note list while carrying the selected note number across the rebuild.
 */
#include "gui/widgets/MidiNoteCombo.h"

#include "foundation/core/TMidiNoteDisplay.h"
#include "gui/appkit/ComboBox.h"

#include <QComboBox>
#include <QSignalBlocker>

void FillMidiNoteCombo(QComboBox* combo, int lowest, int highest, const TMidiNoteDisplay& display)
{
  // Read before clear() drops the item data.
  const int selected = combo->currentIndex() >= 0 ? ComboBox::GetSelectedInt(combo, 60) : 60;
  {
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (int note = lowest; note <= highest; ++note)
      combo->addItem(display.ToString(note), note);
  }
  // Signals are unblocked here, so listeners can hear this selection.
  ComboBox::SelectFromInt(combo, selected);
}
