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
