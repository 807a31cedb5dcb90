/*
 * Keeps one shared upload function, empty until a caller assigns it.
 */
#include "gui/render/RenderedFileUpload.h"

std::function<void(const QString& file)>& RenderedFileUpload()
{
  static std::function<void(const QString& file)> upload;
  return upload;
}
