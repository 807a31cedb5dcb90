#pragma once

#include "foundation/base/TArray.h"

#include <cstdint>

class CmObject;
class FStreamer;
class MetaClass;

// Receives every error an archive reports (the second argument is always 0).
class IArchiveErrorHandler
{
public:
  virtual void archiveError(std::int32_t code, std::int32_t argument) = 0;

protected:
  ~IArchiveErrorHandler() = default;
};

// The abstract object archive that CmObject's readArchive and writeArchive
// receive: the stream the states go to, the direction, the version of the
// object being read and the error state. Concrete archives write whole
// objects; every reader and writer follows the error protocol here.
class FArchive
{
public:
  // The stream failed or a stored object could not be read; sticky.
  static constexpr std::int32_t kStreamError = -100;
  // An object reference is unknown or names an object of the wrong class.
  static constexpr std::int32_t kObjectError = -99;
  // An attribute value could not be read.
  static constexpr std::int32_t kValueError = -97;

  // The stream stays with its owner. A non-zero low byte of `mode` means writing.
  FArchive(FStreamer* stream, std::int32_t mode, IArchiveErrorHandler* errorHandler = nullptr);
  FArchive(const FArchive&) = delete;
  FArchive& operator=(const FArchive&) = delete;
  virtual ~FArchive() = default;

  // A new reference to the object read, or null.
  virtual CmObject* readObject(const char* requiredClass) { return readObject(requiredClass, true); }
  virtual bool writeObject(CmObject* object) { return writeObject(object, true); }
  virtual bool writeObject(CmObject* object, bool shared) = 0;
  virtual CmObject* readObject(const char* requiredClass, bool shared) = 0;
  virtual std::int32_t getObjectVersion() const { return m_objectVersion; }
  // Two queries kept in their places for compatibility; answer none.
  virtual void* reservedQuery1() { return nullptr; }
  virtual void* reservedQuery2() { return nullptr; }
  virtual bool writeClass(const MetaClass* record) = 0;
  virtual const MetaClass* readClass() = 0;

  // Checks the stream, then answers the error (0: none).
  std::int32_t getError();
  void reportError(std::int32_t code);
  // Each distinct code once, in order of first occurrence.
  const TArray<std::int32_t>& errors() const { return m_errors; }

  FStreamer* getStream() const { return m_stream; }
  std::int32_t mode() const { return m_mode; }
  bool isWriting() const { return (m_mode & 0xFF) != 0; }

protected:
  void setObjectVersion(std::int32_t version) { m_objectVersion = version; }

private:
  FStreamer* m_stream;
  std::int32_t m_mode;
  std::int32_t m_objectVersion = 0;
  IArchiveErrorHandler* m_errorHandler;
  std::int32_t m_error = 0;
  TArray<std::int32_t> m_errors{0, 10};
};
