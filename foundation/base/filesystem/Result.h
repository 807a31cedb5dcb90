#pragma once

#include <cstdint>
#include <string>
#include <system_error>
#include <utility>
#include <variant>

namespace FS {

// Why an operation of the file-system layer failed.
struct Error
{
  std::int32_t code = 0;
  const std::error_category* category = &std::system_category();
  std::string message; // UTF-8, may be empty

  // The system's error number with its description.
  static Error fromSystem(int number);
  // The C library's error number alone, without a description.
  static Error fromErrno(int number) { return Error{number, &std::system_category(), {}}; }
  static Error fromErrorCode(const std::error_code& code)
  {
    return Error{code.value(), &std::system_category(), code.message()};
  }
};

// Either a value or the error that prevented it. Moved, never shared.
template <class T> class Result
{
public:
  Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : m_state(std::in_place_index<1>, std::move(error)) {}

  bool isOk() const { return m_state.index() == 0; }
  explicit operator bool() const { return isOk(); }

  // Only valid when isOk().
  const T& value() const& { return std::get<0>(m_state); }
  T& value() & { return std::get<0>(m_state); }
  T&& value() && { return std::get<0>(std::move(m_state)); }
  // Only valid when !isOk().
  const Error& error() const { return std::get<1>(m_state); }

private:
  std::variant<T, Error> m_state;
};

template <> class Result<void>
{
public:
  Result() = default;
  Result(Error error) : m_error(std::move(error)), m_ok(false) {}

  bool isOk() const { return m_ok; }
  explicit operator bool() const { return m_ok; }
  const Error& error() const { return m_error; }

private:
  Error m_error;
  bool m_ok = true;
};

} // namespace FS
