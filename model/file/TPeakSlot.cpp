#include "model/file/TPeakSlot.h"

#include "foundation/core/TFile.h"

TPeakSlot::TPeakSlot() = default;

TPeakSlot::~TPeakSlot()
{
  Release(false);
}

bool TPeakSlot::MapFile(const TPeakFileTrailer& trailer)
{
  m_readers.Close();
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
  m_readers.Close();
  m_memory = std::move(data);
  m_data = m_memory.data();
  // Built here from the file's own samples, so the table always fits.
  ParsePeakFileLevels(trailer, m_data, int64_t(m_memory.size()), m_levels, m_maxima);
}

void TPeakSlot::Release(bool deletePeakFile)
{
  m_readers.Close();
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
