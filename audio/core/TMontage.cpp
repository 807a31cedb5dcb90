/*
 * Defines the destructor of TMontage out of line, with default behaviour.
 */
#include "audio/core/TMontage.h"

TMontage::~TMontage() = default;
