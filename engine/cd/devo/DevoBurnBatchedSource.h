#pragma once
// A data track's source for libburn that reads the source under it a
// mebibyte at a time and hands out from memory what libburn asks for. libburn
// asks for one 2 KB block a call, and each call of libisofs's volume source
// hands a block over from libisofs's writer thread under a lock: batched,
// the hand-over happens once a mebibyte, and the bytes stay the same.
#include <libburn/libburn.h>

// A new source over `inner`, which it holds a reference of; the caller
// hands its one reference on (burn_source_free).
burn::burn_source* NewBatchedBurnSource(burn::burn_source* inner);
