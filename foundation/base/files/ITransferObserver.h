#pragma once

#include <cstdint>

// Watches the bytes a file stream moves and may stop a transfer.
class ITransferObserver
{
public:
  virtual bool mayTransfer(std::int32_t count) = 0;
  virtual std::int64_t position() const = 0;
  virtual void setPosition(std::int64_t position) = 0;

protected:
  ~ITransferObserver() = default;
};
