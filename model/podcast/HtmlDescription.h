#pragma once

// The images of an HTML description: the local files its <img> elements
// refer to are uploaded beside the feed, and the references are rewritten
// to the names the files get on the server.
//
// A description may come from someone else's podcast or HTML file, so only
// references that are images (by extension and by their first bytes) and,
// when the description names a folder, lie inside that folder's tree are
// taken; any other reference is left as it is and reported, and never
// uploaded. Two different images of the same name get distinct names on
// the server, so that one cannot overwrite the other.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

struct THtmlImages
{
  QStringList files;   // the local images, in order of appearance
  QStringList refused; // references to existing files that are not taken
};

struct THtmlProcessing
{
  // The folder relative references start from; empty: none.
  QString baseFolder;
  // The folder every image must lie in (or below); empty: any.
  QString confineTo;
  bool rewrite = false;
  // The names already given on the server (name -> local file), shared by
  // all the descriptions of one feed; none: names are not made unique.
  QHash<QString, QString>* remoteNames = nullptr;
};

// The text's charset ("utf-8" when it declares none), from its META element.
QByteArray HtmlDescriptionCharset(const QByteArray& html);
// Appends the images to the result; with rewrite, the references in the
// text become the server names. A charset other than UTF-8 or Windows-1252
// leaves the text as it is and takes no file.
THtmlImages ProcessHtmlDescription(QByteArray& html, const THtmlProcessing& processing);
// The name a local image gets on the server.
QString RemoteImageName(const QString& localFile, QHash<QString, QString>* remoteNames);
// Whether the file is an image: a known extension and the bytes of its kind.
bool IsLocalImageFile(const QString& file);
