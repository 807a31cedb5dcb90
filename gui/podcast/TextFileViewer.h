#pragma once

// Shows a text file read-only in a window of its own (the feed's XML).

class QString;
class QWidget;

void ViewTextFile(QWidget* parent, const QString& fileName);
