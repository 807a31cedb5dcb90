/*
 * Adapts a QIODevice to WavPack's stream callbacks: each function casts the opaque id back to the
 * device, so the id must be a QIODevice pointer, and the shared table holds no state of its own.
 */
#include "model/codecs/QIODeviceWavpackReader.h"

#include <QIODevice>

namespace {

QIODevice* Device(void* id)
{
  return static_cast<QIODevice*>(id);
}

int32_t ReadBytes(void* id, void* data, int32_t count)
{
  return int32_t(Device(id)->read(static_cast<char*>(data), count));
}

uint32_t GetPosition(void* id)
{
  return uint32_t(Device(id)->pos());
}

int SetAbsolute(void* id, uint32_t position)
{
  return Device(id)->seek(qint64(position)) ? 0 : -1;
}

// The target is computed in 64 bits and refused when negative: SEEK_END with delta -128 on a
// 1000-byte device seeks to 872.
int SetRelative(void* id, int32_t delta, int mode)
{
  QIODevice* device = Device(id);
  qint64 base = 0;
  if (mode == SEEK_CUR)
    base = device->pos();
  else if (mode == SEEK_END)
    base = device->size();
  else if (mode != SEEK_SET)
    return -1;
  return base + delta >= 0 && device->seek(base + delta) ? 0 : -1;
}

int PushBackByte(void* id, int c)
{
  Device(id)->ungetChar(char(c));
  return 0;
}

uint32_t GetLength(void* id)
{
  return uint32_t(Device(id)->size());
}

int CanSeek(void*)
{
  return 1;
}

int32_t WriteBytes(void* id, void* data, int32_t count)
{
  return int32_t(Device(id)->write(static_cast<const char*>(data), count));
}

} // namespace

WavpackStreamReader* QIODeviceWavpackReader()
{
  // Filled by position, so the order must be that of the struct's fields.
  static WavpackStreamReader reader{ReadBytes,    GetPosition, SetAbsolute, SetRelative,
                                    PushBackByte, GetLength,   CanSeek,     WriteBytes};
  return &reader;
}
