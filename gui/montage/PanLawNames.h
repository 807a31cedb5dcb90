#pragma once

#include <QString>

// "Channel Damp | 0 dB" ... for the pan laws 0 to 3 of clips and tracks;
// with withLevel false the name alone. Empty for another law.
QString PanLawName(int law, bool withLevel);
