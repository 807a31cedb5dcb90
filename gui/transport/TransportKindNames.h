#pragma once

#include <QString>

class TActionRegistry;

// The names of range and anchor kinds, as the play buttons' tool tips show
// them: the text of the kind's command, "None" for no kind.
QString GetRangeKindName(int kind, const TActionRegistry* registry);
QString GetAnchorKindName(int kind, const TActionRegistry* registry);
