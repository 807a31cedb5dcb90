#pragma once

#include <QByteArray>

#include <functional>

class TTaggedOutputStream;

// A state written whole as a tagged block of its own: the root name, then
// the section "sta" that the writer fills. Empty when the writing fails, so
// that a caller never stores half a state.
QByteArray StateToByteArray(const char* rootName,
                            const std::function<void(TTaggedOutputStream&)>& writeState);
