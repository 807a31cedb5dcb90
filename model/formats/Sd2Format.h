#pragma once
// Sound Designer II files as MacBinary II files: a 128-byte header, the
// data fork of big-endian PCM (16 or 24 bits), read and written in place,
// and a resource fork whose "STR " resources 1000, 1001 and 1002 hold the
// bytes per sample, the sample rate and the channel count. Registered as a
// built-in format (type 12, extension "sd2").
#include "model/file/FioApi.h"

constexpr int kSd2TypeCode = 12;

// The registration callback: fills the record for index 0.
int32_t RegisterSd2Format(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info);
