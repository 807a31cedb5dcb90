/*
 * Gives the interface's virtual destructor its one out-of-line definition.
 */
#include "model/montage/IMontage.h"

IMontage::~IMontage() = default;
