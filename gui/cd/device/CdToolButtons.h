#pragma once
// The small image buttons of the CD windows (refresh, eject, information,
// erase, reveal, new folder, burn): auto-raised, no text, the program's
// image of the name, or the style's standard image where the program has
// none, so that no button is left invisible.
#include <QStyle>

class QToolButton;
class QWidget;

QToolButton* MakeCdToolButton(QWidget* parent, const char* objectName, const char* imageName,
                              QStyle::StandardPixmap fallback, const QString& whatsThis);
