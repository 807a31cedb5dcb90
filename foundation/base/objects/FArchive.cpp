/*
 * Keeps an archive's error state: a stream failure found while polling takes the same report path
 * as a reader's own error, and kStreamError, once stored, is not replaced by a later code.
 */
#include "foundation/base/objects/FArchive.h"

#include "foundation/base/objects/FStreamer.h"

FArchive::FArchive(FStreamer* stream, std::int32_t mode, IArchiveErrorHandler* errorHandler)
    : m_stream(stream), m_mode(mode), m_errorHandler(errorHandler)
{
}

std::int32_t FArchive::getError()
{
  if (m_error == kStreamError)
    return m_error;
  if (m_stream && !m_stream->isValid())
    reportError(kStreamError);
  return m_error;
}

void FArchive::reportError(std::int32_t code)
{
  if (m_errorHandler)
    m_errorHandler->archiveError(code, 0);
  if (m_error != kStreamError)
    m_error = code;
  if (!m_errors.contains(code))
    m_errors.add(code);
}
