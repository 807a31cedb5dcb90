#pragma once

#include "foundation/base/String.h"

// A String under its own class name.
class FString : public String
{
public:
  using String::String;
  FString() = default;
  FString(const FString& other) = default;
  FString(FString&& other) noexcept = default;
  ~FString() override;
  FString& operator=(const FString& other) = default;
  FString& operator=(FString&& other) noexcept = default;
};
