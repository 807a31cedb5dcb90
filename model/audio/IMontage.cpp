/*
 * Defines the class's virtual destructor out of line, with default behaviour.
 */
#include "model/audio/IMontage.h"

IMontage::~IMontage() = default;
