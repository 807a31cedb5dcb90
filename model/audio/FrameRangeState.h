#pragma once

#include "model/audio/AudioTypes.h"

class TTaggedInputStream;
class TTaggedOutputStream;

// A frame range as a stored value: in an XML stream one element whose text
// is the first and the last frame in decimal joined by a comma ("5,12"); in
// a binary stream a section of that tag holding the two as 64-bit integers,
// first before last.
void WriteFrameRangeState(const TFrameRange& range, TTaggedOutputStream& stream, const char* tag);
// Reading keeps the range's values where the stream has none. XML: a text
// without a comma is the first frame (the last becomes 0); an empty text
// reads as (0, 0).
void RestoreFrameRangeState(TFrameRange& range, TTaggedInputStream& stream, const char* tag);
