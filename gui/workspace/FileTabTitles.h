#pragma once
// The title of a file's tab: the document's title, told apart from the
// other open documents of the same title, first by the file's extension
// ("take.wav", "take.flac"), then by its folder as well ("take.wav (A)").
#include <QList>
#include <QString>

class TDocument;

QString FileTabTitle(const TDocument& document, const QList<TDocument*>& openDocuments);
