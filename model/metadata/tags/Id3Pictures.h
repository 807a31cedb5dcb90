#pragma once
// Taking an "APIC" payload apart: encoding byte, MIME type with its zero
// byte, picture type, terminated description, picture data. No step reads
// beyond the payload; a payload cut short leaves the later parts empty.
#include <QByteArray>
#include <QPixmap>
#include <QString>

// The raw picture data and the other parts; needs no user interface, so
// file threads use it.
QByteArray SplitId3Picture(const QByteArray& payload, quint32& pictureType, QString& description,
                           QByteArray& mimeType);
// The picture as a pixmap (null when the data are no image), its format
// recognised from the data. Main thread only, as pixmaps are.
QPixmap DecodeId3Picture(const QByteArray& payload, quint32& pictureType, QString& description,
                         QByteArray& mimeType, QByteArray* pictureBytes = nullptr);
