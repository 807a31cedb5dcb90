#pragma once

#include <array>

// Where the transport bar sits in the edit area's column.
enum ETransportBarPosition
{
  kTransportBarHidden = -1,
  kTransportBarTop = 2,    // above the ribbon
  kTransportBarBottom = 3, // below the documents
  kTransportBarMiddle = 5  // between the ribbon and the documents
};

// The settings group "TransportBar": where the edit area shows the bar
// ("Position") and how the bar's rows are aligned ("PositionH": 1 left,
// 2 centred, 4 right). The transport bar reads and writes the group; the
// edit area places the bar by it. Main thread only.
struct TTransportBarSettings
{
  int position = kTransportBarBottom;
  int positionH = 2;
};
extern TTransportBarSettings g_transportBarSettings;

// A stored code that is none of the four reads as the bottom position, so
// that a damaged setting never loses the bar.
ETransportBarPosition TransportBarPositionFromCode(int code);

// The rows of the edit area's column for a position.
enum EEditAreaRow
{
  kRowNone,
  kRowRibbon,
  kRowDocuments,
  kRowTransportBar
};
std::array<EEditAreaRow, 3> EditAreaRows(ETransportBarPosition position);
