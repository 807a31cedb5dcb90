#pragma once

#include <span>

class MetaClass;

// The class records of the whole older object family. A reader of archives
// refers to them, so that every class a file may name is linked into the
// program and registered with the class factory, not only those the
// program happens to use by name.
std::span<const MetaClass* const> cmClassRecords();
