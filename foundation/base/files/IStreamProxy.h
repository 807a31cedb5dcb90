#pragma once

#include "foundation/base/files/FStream.h"

class FFileSystemAdapter;

// A stream of the older layer over a plug-in's IBStream.
class IStreamProxy : public FStream
{
  CM_CLASS(IStreamProxy, FStream)
public:
  // Takes a reference on `stream`.
  explicit IStreamProxy(IBStream* stream = nullptr);
  IStreamProxy(const IStreamProxy& other);
  ~IStreamProxy() override;

  ResultCode queryInterface(const TUID iid, void** object) override;
  std::uint32_t addRef() override { return FStream::addRef(); }
  std::uint32_t release() override { return FStream::release(); }

  std::int32_t readRaw(void* buffer, std::int32_t count) override;
  std::int32_t writeRaw(const void* buffer, std::int32_t count) override;
  std::int64_t seek(std::int64_t position, std::int32_t mode) override;
  std::int64_t tell() override;
  void rewind() override { seek(0, IBStream::kSeekSet); }
  CmObject* clone() const override { return new IStreamProxy(*this); }

  IBStream* wrapped() const { return m_stream; }

protected:
  IBStream* m_stream = nullptr;
};

// A stream that a mounted archive opened: it keeps the archive's file
// system alive and counted as open while it lives.
class FPluginStreamProxy : public IStreamProxy
{
  CM_CLASS(FPluginStreamProxy, IStreamProxy)
public:
  FPluginStreamProxy(IBStream* stream = nullptr, FFileSystemAdapter* adapter = nullptr);
  FPluginStreamProxy(const FPluginStreamProxy& other);
  ~FPluginStreamProxy() override;
  CmObject* clone() const override { return new FPluginStreamProxy(*this); }

private:
  FFileSystemAdapter* m_adapter = nullptr;
};
