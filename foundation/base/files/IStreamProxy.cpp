/*
 * Lets a plug-in's IBStream be used as an FStream by forwarding reads, writes and position calls.
 * The proxy holds one reference on the stream from construction to destruction, and a proxy
 * without a stream answers -1. The plug-in variant also holds a reference on its adapter and
 * reports to it when a stream closes.
 */
#include "foundation/base/files/IStreamProxy.h"

#include "foundation/base/files/FFileSystemAdapter.h"

MetaClass IStreamProxy::metaClassRecord(
    "IStreamProxy", [] { return static_cast<FObject*>(new IStreamProxy); }, nullptr,
    &FStream::metaClassRecord);
MetaClass FPluginStreamProxy::metaClassRecord(
    "FPluginStreamProxy", [] { return static_cast<FObject*>(new FPluginStreamProxy); }, nullptr,
    &IStreamProxy::metaClassRecord);

IStreamProxy::IStreamProxy(IBStream* stream) : m_stream(stream)
{
  if (m_stream)
    m_stream->addRef();
}

// The copy shares the same stream object, so moving the position through one proxy moves it for
// the other.
IStreamProxy::IStreamProxy(const IStreamProxy& other) : FStream(other), IBStream(), m_stream(other.m_stream)
{
  if (m_stream)
    m_stream->addRef();
}

IStreamProxy::~IStreamProxy()
{
  if (m_stream)
    m_stream->release();
}

ResultCode IStreamProxy::queryInterface(const TUID iid, void** object)
{
  // The proxy's own interfaces come first; only those it lacks are asked of the wrapped stream.
  if (FStream::queryInterface(iid, object) == resultOk)
    return resultOk;
  if (!m_stream)
    return resultNoInterface;
  return m_stream->queryInterface(iid, object);
}

std::int32_t IStreamProxy::readRaw(void* buffer, std::int32_t count)
{
  // The result code of the call is not looked at: the caller gets the count the stream stored, or
  // -1 if it stored none.
  std::int32_t done = -1;
  if (m_stream)
    m_stream->read(buffer, count, &done);
  return done;
}

std::int32_t IStreamProxy::writeRaw(const void* buffer, std::int32_t count)
{
  std::int32_t done = -1;
  if (m_stream)
    m_stream->write(const_cast<void*>(buffer), count, &done);
  return done;
}

std::int64_t IStreamProxy::seek(std::int64_t position, std::int32_t mode)
{
  std::int64_t result = -1;
  // Modes above kSeekEnd are treated as kSeekSet.
  if (m_stream)
    m_stream->seek(position, mode > IBStream::kSeekEnd ? IBStream::kSeekSet : mode, &result);
  return result;
}

std::int64_t IStreamProxy::tell()
{
  std::int64_t position = -1;
  if (m_stream)
    m_stream->tell(&position);
  return position;
}

FPluginStreamProxy::FPluginStreamProxy(IBStream* stream, FFileSystemAdapter* adapter)
    : IStreamProxy(stream), m_adapter(adapter)
{
  if (m_adapter)
    m_adapter->addRef();
}

FPluginStreamProxy::FPluginStreamProxy(const FPluginStreamProxy& other)
    : IStreamProxy(other), IBStream(), m_adapter(other.m_adapter)
{
  if (m_adapter) {
    m_adapter->addRef();
    // The destructor reports a close for every proxy with an adapter, so a copy has to count
    // itself as open.
    m_adapter->streamOpened();
  }
}

FPluginStreamProxy::~FPluginStreamProxy()
{
  if (m_adapter) {
    // The close is reported before the release, which may drop the last reference to the adapter.
    m_adapter->streamClosed();
    m_adapter->release();
  }
}
