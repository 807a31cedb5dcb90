/*
 * Holds the shared transport bar settings, turns an integer code into a bar position and gives the
 * order of the edit area's rows for each position.
 */
#include "gui/transport/TransportBarPosition.h"

TTransportBarSettings g_transportBarSettings;

ETransportBarPosition TransportBarPositionFromCode(int code)
{
  switch (code) {
  case kTransportBarHidden:
  case kTransportBarTop:
  case kTransportBarBottom:
  case kTransportBarMiddle:
    return ETransportBarPosition(code);
  default:
    // An unknown code becomes the bottom position, so callers get only named values.
    return kTransportBarBottom;
  }
}

std::array<EEditAreaRow, 3> EditAreaRows(ETransportBarPosition position)
{
  switch (position) {
  case kTransportBarTop:
    return {kRowTransportBar, kRowRibbon, kRowDocuments};
  case kTransportBarMiddle:
    return {kRowRibbon, kRowTransportBar, kRowDocuments};
  case kTransportBarHidden:
    // The array has three slots, so kRowNone fills the one the hidden bar leaves.
    return {kRowRibbon, kRowDocuments, kRowNone};
  case kTransportBarBottom:
  default:
    return {kRowRibbon, kRowDocuments, kRowTransportBar};
  }
}
