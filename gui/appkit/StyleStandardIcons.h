#pragma once
// The style's standard icons, made once for each style: a style builds a
// standard icon anew on every call, reading each of its image files, and
// the main window asks for the same arrow in every field that offers hints.
#include <QIcon>
#include <QStyle>

// The icon the style gives for the pixmap without an option or a widget.
// Main thread (icons belong to it).
QIcon StandardIconOf(const QStyle* style, QStyle::StandardPixmap which);
