#pragma once
// Byte blocks that cross the format interface (settings blobs, comment blobs,
// texts) are owned by the record that holds them and live in host memory.
#include "model/file/FioApi.h"

#include <QByteArray>

// Replaces the block's bytes by a copy of the given ones, with a zero after
// them so that texts read as C strings; an empty copy leaves no block. False
// when memory runs out: the block is then unchanged.
bool SetHostBytes(FIO_TBytes& block, const QByteArray& bytes, const FIO_THostInfo& host);
