/*
 * Gives FString's destructor its one out-of-line definition, with the default body.
 */
#include "base/FString.h"

FString::~FString() = default;
