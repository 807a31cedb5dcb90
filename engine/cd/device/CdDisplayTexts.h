#pragma once
// Disc identifiers and speed lists as the CD windows show them.
#include <QByteArray>
#include <QString>

#include <cstdint>

// "1x, 4x, 10x" for a list of up to 64 speeds ended by 0.
QString FormatSpeedList(const uint16_t* speeds);
// A UPC of 12 characters gets a leading "0"; 13 characters are shown in
// groups 1-6-6 ("0-123456-789012"); any other length unchanged.
QString FormatCatalogNumber(const QString& text);
QString FormatCatalogNumber(const QByteArray& latin1);
// 12 characters are shown in groups 2-3-2-5 ("DE-A12-99-00001"); any other
// length unchanged.
QString FormatIsrc(const QString& text);
QString FormatIsrc(const QByteArray& latin1);
