#pragma once
// The object names of the controls of the CD device forms, by which their
// help texts, styles and tests find them.
#include <QLatin1String>

template <class T> T* Named(T* widget, const char* name)
{
  widget->setObjectName(QLatin1String(name));
  return widget;
}
