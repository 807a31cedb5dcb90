#pragma once
// The capability tests on registered format records (see FioApi.h for the
// bits). With properties, formats that answer queryFlags decide for the
// bits that depend on the file; otherwise the record's flags do.
#include "model/file/FioApi.h"

bool CanRead(const FIO_TFormatInfo* format, const TFIO_FileProperties* properties = nullptr);
bool CanWrite(const FIO_TFormatInfo* format, const TFIO_FileProperties* properties = nullptr);
bool DecodesByName(const FIO_TFormatInfo* format, const TFIO_FileProperties* properties = nullptr);
bool EncodesByName(const FIO_TFormatInfo* format, const TFIO_FileProperties* properties = nullptr);
bool ProbesByName(const FIO_TFormatInfo* format, const TFIO_FileProperties* properties = nullptr);
bool HasRestrictedBitDepths(const FIO_TFormatInfo* format, const TFIO_FileProperties* properties = nullptr);
bool CanAccessInPlace(const FIO_TFormatInfo* format, int bitDepth);
// 8, 16, 20, 24 test bits 0 to 3 of bitDepths; -32 bit 5 or 6; others false.
bool SupportsBitDepth(const FIO_TFormatInfo* format, int bits);
