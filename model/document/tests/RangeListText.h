#pragma once
// A range list as short text: "[first,second)" per range (F when final),
// "Lend>startxN" per loop.
#include "model/document/TSampleRangeList.h"

#include <string>

inline std::string Describe(const TSampleRangeList& list)
{
  std::string text;
  for (int i = 0; i < list.Count(); ++i) {
    const auto& e = list.At(i);
    if (!text.empty())
      text += " ";
    if (e.IsPlayable())
      text += "[" + std::to_string(e.first) + "," + std::to_string(e.second) + ")" + (e.kind ? "F" : "");
    else
      text += "L" + std::to_string(e.first) + ">" + std::to_string(e.second) + "x" + std::to_string(e.kind);
  }
  return text;
}
