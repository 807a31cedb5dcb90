#include "foundation/base/FString.h"

FString::~FString() = default;
