/*
 * Defines the montage destructor out of line, with the default member-by-member teardown.
 */
#include "model/audio/TMontage.h"

TMontage::~TMontage() = default;
