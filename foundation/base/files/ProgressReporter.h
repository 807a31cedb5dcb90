#pragma once

#include <cstdint>

// What a long file operation tells its caller: a range, a position, a text,
// and a cancel flag that the caller or the reporter may own. Positions are
// counted in units of getScale() bytes.
class ProgressReporter
{
public:
  virtual ~ProgressReporter() = default;

  virtual bool isCancelled() = 0;
  virtual void begin() = 0;
  virtual void end() = 0;
  virtual void setText(const char16_t* text) = 0;
  virtual void setCancelFlag(std::uint8_t* flag) = 0;
  virtual std::uint8_t* getCancelFlag() = 0;
  virtual void setMinimum(std::int32_t minimum) = 0;
  virtual void setMaximum(std::int32_t maximum) = 0;
  virtual void setPosition(std::int32_t position) = 0;
  virtual std::int32_t getScale() = 0;
};
