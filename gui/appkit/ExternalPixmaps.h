#pragma once
// The developer's own images: with the developer user interface on, the
// image lookups can take images from a folder of the developer's before the
// compiled-in ones, so that new artwork is seen without a rebuild. The
// choice and the folder are kept in the settings group "ExternalPixmaps".
#include <QString>

class QWidget;

// Whether the developer user interface (its commands and menus) is on.
extern bool g_developerUi;

bool UsingExternalPixmaps();
void UseExternalPixmaps(bool use);
QString ExternalPixmapPath();
void SetExternalPixmapPath(const QString& folder);
// Lets the developer choose the folder; false when cancelled.
bool EditExternalPixmapPath(QWidget* parent = nullptr);
// The image file of a name in the external folder, when the folder is in
// use and has one; names that leave the folder are never looked up.
QString ExternalPixmapFile(const QString& name);
