#pragma once

class TTaggedInputStream;
class TTaggedOutputStream;

// The settings group "TransportBar": where the edit area shows the bar
// ("Position": 2 top, 5 middle, 3 bottom, -1 hidden) and how the bar's rows
// are aligned ("PositionH": 1 left, 2 centred, 4 right). Main thread only.
struct TTransportBarSettings
{
  int position = 3;
  int positionH = 2;
};
extern TTransportBarSettings g_transportBarSettings;

// A missing key keeps the value held before.
void ReadTransportBarSettings(TTaggedInputStream& stream);
void WriteTransportBarSettings(TTaggedOutputStream& stream);
