#pragma once

// An owned payload that audio values carry without knowing its type: the CD
// track record of a marker, the metadata record of a region. Its owner copies
// it through Clone and stores it through Write and Read.

#include <memory>

class TTaggedOutputStream;
class TTaggedInputStream;

class TAttachedData
{
public:
  virtual ~TAttachedData() = default;

  virtual std::unique_ptr<TAttachedData> Clone() const = 0;
  // Writes the payload as one section named `tag`.
  virtual void Write(TTaggedOutputStream& stream, const char* tag) const = 0;
  // Reads the section `tag`; false when it is missing.
  virtual bool Read(TTaggedInputStream& stream, const char* tag) = 0;
};

inline std::unique_ptr<TAttachedData> CloneAttachedData(const std::unique_ptr<TAttachedData>& data)
{
  return data ? data->Clone() : nullptr;
}
