#include "foundation/base/StringObject.h"

void StringObject::setText(const char* text)
{
  setText8(text);
}

void StringObject::setText8(const char* text)
{
  if (text && text != ptr())
    assign(text);
}

void StringObject::setText16(const char16_t* text)
{
  if (text && text != ptr())
    assign(text);
}

const char* StringObject::getText8()
{
  return text8();
}

const char16_t* StringObject::getText16()
{
  return text16();
}

void StringObject::takeBuffer(void* buffer, bool wide)
{
  adoptBuffer(buffer, wide);
}

bool StringObject::isWideString() const
{
  return isWide();
}
