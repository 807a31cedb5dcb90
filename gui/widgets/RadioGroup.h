#pragma once
// Radio groups whose buttons are enabled and disabled as the target
// changes: the choice must stay on a button the user can press.
class QButtonGroup;

namespace RadioGroup {

// Leaves the checked button when it is enabled, else checks the first
// enabled one (in the order of the ids); answers the checked button's id,
// -1 when every button is disabled.
int SelectFirstEnabled(QButtonGroup& group);

} // namespace RadioGroup
