#pragma once
// The global preferences as a user reaches them: File > Preferences... in
// the backstage, one of its tabs shown by a click, closed with OK.

#include <QString>

class QWidget;

namespace TRunningProgram {

// The global preferences with the tab of the title shown; null, and a
// failure of the test, when they or the tab did not come.
QWidget* OpenGlobalPreferences(const QString& tab);
// A click on the page's OK, once the backstage has gone; false when it did not.
bool AcceptGlobalPreferences();
// Escape leaves the preferences (what acts at once stays); false when the backstage stayed.
bool LeaveGlobalPreferences();
// A click on the check box of the preferences, at its box.
void ClickCheckBox(QWidget* box);

} // namespace TRunningProgram
