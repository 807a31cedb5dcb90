#pragma once
// The Text/Excel format: audio as plain text that a spreadsheet loads. A
// header of key lines ("BITSPERSAMPLE:", "CHANNELS:", "SAMPLERATE:", each
// followed by a tab and a number), then one line per frame with the values
// of its channels separated by tabs. Registered as a built-in format (type
// 21, extension "txt"); text files are always decoded into a cached copy.
#include "model/file/FioApi.h"

#include <QByteArray>

constexpr int kTextExcelTypeCode = 21;

// The registration callback: fills the record for index 0.
int32_t RegisterTextExcelFormat(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info);

// The text of one value as the writer stores it: integers by the bit
// count, clamped; floats in fixed notation, never with an exponent.
QByteArray TextExcelValue(float sample, int bits);
