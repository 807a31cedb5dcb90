#pragma once

#include <QIcon>
#include <QString>

// The icon Icon (ImageLookup.h) gives for the name, its image read when
// first drawn or measured; null at once for a name no image has. Drawn
// images and the developer's own files are read at once, since only reading
// them tells whether they give an image.
QIcon DeferredIcon(const QString& name);
