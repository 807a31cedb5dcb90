#pragma once

#include "foundation/base/Buffer.h"
#include "foundation/base/objects/CmObject.h"

// A byte Buffer as a CmObject, equal to another by its bytes. It persists as
// its memory size, its fill size and the whole memory.
class CmBuffer : public Buffer, public CmObject
{
  CM_CLASS(CmBuffer, CmObject)

public:
  CmBuffer() = default;
  explicit CmBuffer(std::uint32_t memorySize) : Buffer(memorySize) {}
  CmBuffer(const void* data, std::uint32_t size) : Buffer(data, size) {}
  CmBuffer(const CmBuffer& other) : Buffer(other), CmObject() {}

  bool isEqual(const CmObject* other) const override;
  CmObject* clone() const override { return new CmBuffer(*this); }
  bool writeArchive(FArchive& archive) override;
  // Refuses sizes the stream cannot hold and a fill beyond the memory.
  bool readArchive(FArchive& archive) override;
};
