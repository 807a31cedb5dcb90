/*
 * Keeps a UTF-8 copy, so what() can return a lasting pointer.
 */
#include "foundation/core/TException.h"

TException::TException(const QString& message, int code, int systemError)
    : m_message(message), m_code(code), m_systemError(systemError), m_utf8(message.toStdString())
{
}
