#include "foundation/core/TException.h"

TException::TException(const QString& message, int code)
    : m_message(message), m_code(code), m_utf8(message.toStdString())
{
}
