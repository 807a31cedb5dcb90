/*
 * Defines TestNumber's class record, including the function that creates a default instance.
 */
#include "foundation/base/objects/tests/CmTestObjects.h"

MetaClass TestNumber::metaClassRecord(
    "TestNumber", [] { return static_cast<FObject*>(new TestNumber); }, nullptr, &CmObject::metaClassRecord);
