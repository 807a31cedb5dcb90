#pragma once

#include "gui/transport/TransportBarPosition.h"

class TTaggedInputStream;
class TTaggedOutputStream;

// Reading and writing the group "TransportBar" (g_transportBarSettings).
// A missing key keeps the value held before.
void ReadTransportBarSettings(TTaggedInputStream& stream);
void WriteTransportBarSettings(TTaggedOutputStream& stream);
