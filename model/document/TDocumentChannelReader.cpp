/*
 * Reads one channel of a document through an agent kept for the reader's lifetime, into a buffer
 * that each read reuses. The document is held by reference and must outlive the reader.
 */
#include "model/document/TDocumentChannelReader.h"

#include "foundation/core/TException.h"
#include "model/document/TWave.h"

#include <QCoreApplication>

namespace {

TFileAccessOptions StreamingOptions()
{
  TFileAccessOptions options;
  options.Init(0x85, 0, TFileAccessOptions::kNoLimit, TFileAccessOptions::kDefaultCacheMode);
  return options;
}

} // namespace

// The mask has one bit per channel: channel 0 gives 1, channel 2 gives 4.
TDocumentChannelReader::TDocumentChannelReader(const TWave& document, int channel)
    : m_document(document),
      m_agent(document.CreateReadAgent(TChannelSet(1, quint64(1) << channel), StreamingOptions()))
{
}

TDocumentChannelReader::~TDocumentChannelReader() = default;

const float* TDocumentChannelReader::Read(frame_t start, int count)
{
  m_samples.resize(size_t(count));
  float* buffers[1] = {m_samples.data()};
  m_document.ReadBlock(*m_agent, buffers, 0, start, count, true, nullptr, 0, false);
  // Checked before the samples are handed out, so the caller gets no pointer to a failed block.
  if (m_agent->HasReadError())
    throw TException(QCoreApplication::translate("QFile", "The audio of \"%1\" could not be read.")
                         .arg(m_document.GetTitle(1)));
  return m_samples.data();
}
