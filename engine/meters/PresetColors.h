#pragma once

#include <QColor>

class TTaggedInputStream;
class TTaggedOutputStream;

// Colours of the meters' presets in tagged streams, as 32-bit ARGB values;
// a missing tag keeps the current colour.
void WritePresetColor(TTaggedOutputStream& stream, const QColor& color, const char* tag);
QColor ReadPresetColor(const TTaggedInputStream& stream, const QColor& current, const char* tag);
