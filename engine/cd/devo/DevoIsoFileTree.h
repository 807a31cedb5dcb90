#pragma once
// The files of a data session put into an ISO 9660 tree with streams of
// our own: libisofs reads a file's contents one 2 KB block a call, and its
// own file streams make each call a read of the disk, which costs a data
// session several times what copying the files costs. These streams read
// the file a mebibyte at a time and hand out the blocks from memory, and
// hand out a hole as its zeros without reading it, as cp does; the bytes
// and the nodes' names, permissions, owners and times stay what libisofs's
// own import of the folder gives them.
#include <QByteArray>
#include <QString>

struct Iso_Image;
struct Iso_Dir;

// Adds the entries of `folder` below `parent`, folders recursively; a
// failure answers libisofs's code with the path it met it at. Symbolic links are left out
// (the caller refuses a tree with one).
int AddDevoIsoFolder(Iso_Image* image, Iso_Dir* parent, const QString& folder, QString& failedPath);
// Adds the regular file `file` below `parent` as `name`, read the same way;
// anything else is refused with libisofs's code.
int AddDevoIsoFile(Iso_Image* image, Iso_Dir* parent, const QByteArray& name, const QString& file);
