#pragma once
// The properties record handed to format operations, as an owning C++
// value: it is the C record of the format-library interface (so a pointer
// to it goes to a library as it stands) and copies, clears and frees its
// byte blocks and markers with the interface's allocator.
#include "model/file/FioApi.h"

#include <QByteArray>
#include <QString>

QByteArray FioBytes(const FIO_TBytes& bytes);
// Replaces the block by a copy of the bytes (released when empty).
void SetFioBytes(FIO_TBytes& block, const QByteArray& bytes);
void ReleaseFioBytes(FIO_TBytes& block);

// The allocator of the host table: the system's malloc.
void* FioAllocate(int32_t size, int32_t zero);
void* FioReallocate(void* block, int32_t size);
void FioRelease(void* block);

class TFileProperties : public TFIO_FileProperties
{
public:
  // Every number 0, every block empty, no format.
  TFileProperties();
  TFileProperties(const TFileProperties& other);
  TFileProperties& operator=(const TFileProperties& other);
  ~TFileProperties();

  // Back to the fresh record.
  void Reset();

  QByteArray GetEncoderSettings() const { return FioBytes(encoderSettings); }
  void SetEncoderSettings(const QByteArray& bytes) { SetFioBytes(encoderSettings, bytes); }
  QByteArray GetMetadata() const { return FioBytes(metadata); }
  void SetMetadata(const QByteArray& bytes) { SetFioBytes(metadata, bytes); }
  QByteArray GetExtraMetadata() const { return FioBytes(extraMetadata); }
  void SetExtraMetadata(const QByteArray& bytes) { SetFioBytes(extraMetadata, bytes); }
  QByteArray GetTagText(int index) const;
  void SetTagText(int index, const QByteArray& bytes);
  void ClearTagTexts();
  QString GetFileTitle() const { return QString::fromUtf8(FioBytes(fileTitle)); }
  void SetFileTitle(const QString& title) { SetFioBytes(fileTitle, title.toUtf8()); }

  // Appends a marker entry (the text copied).
  void AddMarker(int64_t position, int64_t length, const QByteArray& text, int32_t type, int32_t flags,
                 int32_t extra);
  void ClearMarkers();

private:
  void CopyFrom(const TFIO_FileProperties& other);
  void ReleaseAll();
};
