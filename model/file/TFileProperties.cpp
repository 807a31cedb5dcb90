/*
 * Gives the C properties record value semantics: each byte block and the marker array belong to
 * exactly one record and come from malloc, so whoever holds a block can free it through the same
 * three allocator functions. Setting a block always frees the old one first, which is why a block
 * must be null or owned before it is set. The format pointer is only borrowed: it is copied and
 * cleared, but never freed.
 */
#include "model/file/TFileProperties.h"

#include <cstdlib>
#include <cstring>

void* FioAllocate(int32_t size, int32_t zero)
{
  if (size <= 0)
    return nullptr;
  return zero ? std::calloc(size_t(size), 1) : std::malloc(size_t(size));
}

void* FioReallocate(void* block, int32_t size)
{
  // Handled here because realloc with size 0 differs between C libraries. When realloc itself
  // fails, the old block stays valid and still belongs to the caller.
  if (size <= 0) {
    std::free(block);
    return nullptr;
  }
  return std::realloc(block, size_t(size));
}

void FioRelease(void* block)
{
  std::free(block);
}

QByteArray FioBytes(const FIO_TBytes& bytes)
{
  if (!bytes.data || bytes.size <= 0)
    return {};
  return QByteArray(static_cast<const char*>(bytes.data), bytes.size);
}

void ReleaseFioBytes(FIO_TBytes& block)
{
  FioRelease(block.data);
  block.data = nullptr;
  block.size = 0;
}

void SetFioBytes(FIO_TBytes& block, const QByteArray& bytes)
{
  // The old block goes first, so when the allocation below fails the block is left empty rather
  // than with its former content.
  ReleaseFioBytes(block);
  if (bytes.isEmpty())
    return;
  block.data = FioAllocate(int32_t(bytes.size()), 0);
  if (!block.data)
    return;
  std::memcpy(block.data, bytes.constData(), size_t(bytes.size()));
  block.size = int32_t(bytes.size());
}

TFileProperties::TFileProperties()
{
  // Clears the C base record only; null pointers are what make the first set or release of a block
  // harmless.
  std::memset(static_cast<TFIO_FileProperties*>(this), 0, sizeof(TFIO_FileProperties));
}

TFileProperties::TFileProperties(const TFileProperties& other) : TFileProperties()
{
  CopyFrom(other);
}

TFileProperties& TFileProperties::operator=(const TFileProperties& other)
{
  // Assigning a record to itself would otherwise release the blocks it is about to copy.
  if (this != &other) {
    ReleaseAll();
    CopyFrom(other);
  }
  return *this;
}

TFileProperties::~TFileProperties()
{
  ReleaseAll();
}

void TFileProperties::Reset()
{
  ReleaseAll();
}

QByteArray TFileProperties::GetTagText(int index) const
{
  return index >= 0 && index < kFioTagTextCount ? FioBytes(tagTexts[index]) : QByteArray();
}

void TFileProperties::SetTagText(int index, const QByteArray& bytes)
{
  if (index >= 0 && index < kFioTagTextCount)
    SetFioBytes(tagTexts[index], bytes);
}

void TFileProperties::ClearTagTexts()
{
  for (auto& text : tagTexts)
    ReleaseFioBytes(text);
}

void TFileProperties::AddMarker(int64_t position, int64_t length, const QByteArray& text, int32_t type,
                                int32_t flags, int32_t extra)
{
  // The result goes into a separate pointer, so a failed allocation drops only the new marker and
  // keeps the existing array and count. For the first marker the array is null and realloc acts as
  // malloc.
  auto grown =
      static_cast<FIO_TMarker*>(FioReallocate(markers, int32_t(sizeof(FIO_TMarker)) * (markerCount + 1)));
  if (!grown)
    return;
  markers = grown;
  FIO_TMarker& marker = markers[markerCount++];
  // The grown slot holds indeterminate bytes, so its text must become null before SetFioBytes,
  // which frees whatever pointer it finds there.
  marker = FIO_TMarker{position, length, {nullptr, 0}, type, flags, extra};
  SetFioBytes(marker.text, text);
}

void TFileProperties::ClearMarkers()
{
  // The texts are separate blocks and have to go before the array that holds their pointers.
  for (int i = 0; i < markerCount; ++i)
    ReleaseFioBytes(markers[i].text);
  FioRelease(markers);
  markers = nullptr;
  markerCount = 0;
}

void TFileProperties::ReleaseAll()
{
  ReleaseFioBytes(encoderSettings);
  ReleaseFioBytes(metadata);
  ReleaseFioBytes(extraMetadata);
  ClearTagTexts();
  ReleaseFioBytes(extraText);
  ReleaseFioBytes(fileTitle);
  ClearMarkers();
  // The releases reset only the blocks and markers; this also clears the numbers and the format
  // pointer.
  std::memset(static_cast<TFIO_FileProperties*>(this), 0, sizeof(TFIO_FileProperties));
}

void TFileProperties::CopyFrom(const TFIO_FileProperties& other)
{
  // Numbers and the format pointer first, then deep copies of every block.
  std::memcpy(static_cast<TFIO_FileProperties*>(this), &other, sizeof(TFIO_FileProperties));
  // After the memcpy these pointers are still those of the other record. Without clearing them,
  // SetFioBytes would free the other record's blocks. Blocks this record owned before are not
  // freed here, so operator= releases them first.
  encoderSettings = extraMetadata = metadata = extraText = fileTitle = FIO_TBytes{nullptr, 0};
  for (auto& text : tagTexts)
    text = FIO_TBytes{nullptr, 0};
  markers = nullptr;
  // AddMarker counts up from 0 again, so the count matches the markers really copied even if an
  // allocation fails.
  markerCount = 0;
  SetFioBytes(encoderSettings, FioBytes(other.encoderSettings));
  SetFioBytes(metadata, FioBytes(other.metadata));
  SetFioBytes(extraMetadata, FioBytes(other.extraMetadata));
  for (int i = 0; i < kFioTagTextCount; ++i)
    SetFioBytes(tagTexts[i], FioBytes(other.tagTexts[i]));
  SetFioBytes(extraText, FioBytes(other.extraText));
  SetFioBytes(fileTitle, FioBytes(other.fileTitle));
  for (int i = 0; i < other.markerCount; ++i) {
    const FIO_TMarker& m = other.markers[i];
    AddMarker(m.position, m.length, FioBytes(m.text), m.type, m.flags, m.extra);
  }
}
