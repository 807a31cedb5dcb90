#pragma once

namespace Zodu {

// Marks a class whose objects are neither copied nor moved.
class NonCopyable
{
public:
  NonCopyable(const NonCopyable&) = delete;
  NonCopyable& operator=(const NonCopyable&) = delete;

protected:
  NonCopyable() = default;
  ~NonCopyable() = default;
};

} // namespace Zodu
