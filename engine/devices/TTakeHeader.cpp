#include "engine/devices/TTakeHeader.h"

#include "model/formats/FormatRegistry.h"
#include "model/formats/TAudioFileFormatConfig.h"

namespace {

constexpr int kWaveFileType = 3;

} // namespace

std::unique_ptr<TTakeHeader> TTakeHeader::Open(const QString& writtenName,
                                               const TAudioFileFormatConfig& format, int frameBytes)
{
  // A registered format goes through its encoder, whose bytes are not the
  // frames counted here.
  if (format.FileType() != kWaveFileType || FindFioFormat(format.Format()) || frameBytes <= 0)
    return nullptr;
  std::unique_ptr<TTakeHeader> header(new TTakeHeader);
  header->m_file.setFileName(writtenName);
  if (!header->m_file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
    return nullptr;
  Riff::TSizes sizes;
  if (!Riff::ReadSizeFields(header->m_file, header->m_fields, sizes) ||
      header->m_fields.dataSizePosition <= 0)
    return nullptr;
  header->m_dataOffset = header->m_fields.dataSizePosition + 4;
  header->m_frameBytes = frameBytes;
  return header;
}

bool TTakeHeader::Update(qint64 dataBytes)
{
  dataBytes -= dataBytes % m_frameBytes;
  const qint64 dataEnd = m_dataOffset + dataBytes;
  const std::optional<std::vector<Riff::TBytePatch>> patches =
      Riff::SizePatches(m_fields, {dataEnd + (dataBytes & 1), dataBytes, dataBytes / m_frameBytes});
  if (!patches)
    return false;
  // An odd "data" chunk is followed by its pad byte; the next frames written
  // go over it.
  if ((dataBytes & 1) && !(m_file.seek(dataEnd) && m_file.write("\0", 1) == 1))
    return false;
  for (const Riff::TBytePatch& patch : *patches)
    if (!m_file.seek(patch.position) || m_file.write(patch.bytes) != patch.bytes.size())
      return false;
  return true;
}
