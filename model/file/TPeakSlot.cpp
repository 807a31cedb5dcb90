#include "model/file/TPeakSlot.h"

#include "foundation/core/TFile.h"

TPeakSlot::TPeakSlot() = default;

TPeakSlot::~TPeakSlot()
{
  Release(false);
}

void TPeakSlot::Pin()
{
  std::lock_guard<std::mutex> hold(m_readersLock);
  ++m_readers;
}

void TPeakSlot::Unpin()
{
  std::lock_guard<std::mutex> hold(m_readersLock);
  if (--m_readers == 0)
    m_readersGone.notify_all();
}

void TPeakSlot::AwaitReaders()
{
  std::unique_lock<std::mutex> hold(m_readersLock);
  m_readersGone.wait(hold, [this] { return m_readers == 0; });
}

bool TPeakSlot::MapFile(const TPeakFileTrailer& trailer)
{
  AwaitReaders();
  m_mapping.Close();
  if (!m_file || !m_mapping.Map(*m_file))
    return false;
  const int64_t dataSize = m_mapping.GetSize() - kPeakTrailerSize;
  if (!ParsePeakFileLevels(trailer, m_mapping.GetData(), dataSize, m_levels, m_maxima)) {
    m_mapping.Close();
    return false;
  }
  m_data = m_mapping.GetData();
  return true;
}

void TPeakSlot::TakeMemory(std::vector<char> data, const TPeakFileTrailer& trailer)
{
  AwaitReaders();
  m_memory = std::move(data);
  m_data = m_memory.data();
  // Built here from the file's own samples, so the table always fits.
  ParsePeakFileLevels(trailer, m_data, int64_t(m_memory.size()), m_levels, m_maxima);
}

void TPeakSlot::Release(bool deletePeakFile)
{
  AwaitReaders();
  m_data = nullptr;
  m_levels.clear();
  m_maxima.clear();
  m_memory.clear();
  m_memory.shrink_to_fit();
  m_mapping.Close();
  if (m_file) {
    if (deletePeakFile)
      m_file->SetDeleteOnClose(true);
    // A peak file that did not reach the disk fails its trailer check when
    // it is next opened and is built again.
    static_cast<void>(m_file->Close());
    m_file.reset();
  }
}
