/*
 * Both constructors only hand their arguments to the base iterator: one starts ready on a buffer
 * and a range of a document, the other starts unbound.
 */
#include "model/document/TWaveInputIterator.h"

#include "model/document/TAudioFileReadBuffer.h"
#include "model/document/TVirtualWave.h"

TWaveInputIterator::TWaveInputIterator(const TFileAccessOptions& options, TAudioFileReadBuffer* buffer,
                                       int bufferIndex, const TVirtualWave* wave, frame_t first, frame_t last,
                                       int /*channels*/)
    : TVirtualFileIterator(buffer, bufferIndex, wave, first, last, 0, 0, false, options)
{
}

// No buffer, no document, and the range 0 to -1, which holds no frame.
TWaveInputCachedIterator::TWaveInputCachedIterator(const TFileAccessOptions& options)
    : TVirtualFileIterator(nullptr, 0, nullptr, 0, -1, 0, 0, false, options)
{
}
