#pragma once

#include <QtGlobal>

class TTaggedInputStream;
class TTaggedOutputStream;

// Two numbers stored as one value (a frame range, a first row and a count):
// in an XML stream one element whose text is the two in decimal joined by a
// comma ("5,12"); in a binary stream a section of that tag holding the two,
// first before second, as 64-bit integers when `wide`, else 32-bit.
void WriteNumberPairState(qint64 first, qint64 second, bool wide, TTaggedOutputStream& stream,
                          const char* tag);
// Reading keeps the values where the stream has none. XML: a text without a
// comma is the first number (the second becomes 0); an empty text reads as
// (0, 0).
void RestoreNumberPairState(qint64& first, qint64& second, bool wide, TTaggedInputStream& stream,
                            const char* tag);
