#pragma once
// Frame payloads built from plain texts, for frames that are created or
// changed. Each payload takes one text encoding: UTF-16 with byte order mark
// when any text that decides needs Unicode, else ISO-8859-1. URLs are always
// ISO-8859-1. Works on values; any thread.
#include <QByteArray>
#include <QString>

// Text frames, "TXXX", "IPLS", URL frames, "POPM" (the value 0 to 10; the
// shown value is the clamped rating), "COMM" and "USLT". For text frames the
// description is not written but still decides the encoding.
QByteArray BuildId3FramePayload(const QByteArray& id, const QString& description, const QString& value,
                                QString* shownValue = nullptr);
// Language "eng"; the text loses its carriage returns and the white space at
// both ends, and an empty text gives an empty payload.
QByteArray BuildId3CommentPayload(const QString& description, const QString& text);
QByteArray BuildId3LyricsPayload(const QString& text);
QByteArray BuildId3PicturePayload(const QByteArray& mimeType, int pictureType, const QString& description,
                                  const QByteArray& pictureBytes);

// "TXXX" and "WXXX": the frames whose description the user edits.
bool IsId3UserFrame(const QByteArray& id);
// Display order: the ids of the on-screen order first, in its order, then
// all others in byte order.
bool Id3FrameOrderLess(const QByteArray& a, const QByteArray& b);
