#pragma once

#include <cstdint>

class Buffer;

// The escapes of texts written into XML attribute values and contents. The
// 8-bit form keeps the bytes of a text in its own code page: besides the
// markup characters it escapes "$", "^", "`", line breaks and every byte from
// 128 up, so that the document stays plain ASCII and the parser gives the
// same bytes back. The 16-bit form escapes the markup characters and writes
// UTF-8. Both append to the buffer; a length of -1 means up to the zero.
namespace XmlEscape {

bool appendEscaped8(Buffer& out, const char* text, std::int32_t length = -1);
bool appendEscaped16(Buffer& out, const char16_t* text, std::int32_t length = -1);

} // namespace XmlEscape
