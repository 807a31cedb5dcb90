#pragma once

class QComboBox;
class TMidiNoteDisplay;

// Fills the box with the notes from lowest to highest, each named by the
// display and carrying its number, and selects the note that was selected
// before (60 when none was).
void FillMidiNoteCombo(QComboBox* combo, int lowest, int highest, const TMidiNoteDisplay& display);
