#pragma once

// The upload of a rendered file that the render options ask for ("Upload
// to SoundCloud"), done by the sharing commands' folder above, which sets
// it in its install function; unset, a rendering uploads nothing. Main thread.

#include <QString>

#include <functional>

std::function<void(const QString& file)>& RenderedFileUpload();
