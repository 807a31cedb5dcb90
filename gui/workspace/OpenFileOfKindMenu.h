#pragma once
// A menu with one entry per kind of document that can be opened (audio
// files, montages, podcasts, as far as they exist): each asks for files of
// its kind and hands the chosen names to the handler.
#include <QList>

#include <functional>

class QMenu;
class QWidget;
class TFileName;

QMenu* CreateOpenFileOfKindMenu(QWidget* parent, std::function<void(const QList<TFileName>&)> handler);
