#pragma once

// How the device side stores lists in tagged streams.
//
// A text list is a section named by the list's tag holding "Cnt" (int32)
// and one 16-bit text per item under the item tag and its index.
//
// A number list (ports, gains) is one value under its tag and index: in a
// binary stream a byte block of a little-endian int32 count followed by as
// many 32-bit values (an int32, or the bits of a float); in an XML stream
// an 8-bit text of the count, then, when it is not 0, "|" and the values
// joined by "|" ("2|0|1"; an empty list is "0"). Reading takes at most
// count values and never more than the text holds.

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <QStringList>

#include <optional>
#include <vector>

void WriteTextList(TTaggedOutputStream& stream, const char* tag, const char* itemTag,
                   const QStringList& list);
// None when the list's section is missing.
std::optional<QStringList> ReadTextList(TTaggedInputStream& stream, const char* tag, const char* itemTag);

void WriteIntList(TTaggedOutputStream& stream, const std::vector<int>& list, const char* tag, int index = 0);
void WriteFloatList(TTaggedOutputStream& stream, const std::vector<float>& list, const char* tag,
                    int index = 0);
// None when the tag is missing.
std::optional<std::vector<int>> ReadIntList(const TTaggedInputStream& stream, const char* tag, int index = 0);
std::optional<std::vector<float>> ReadFloatList(const TTaggedInputStream& stream, const char* tag,
                                                int index = 0);
