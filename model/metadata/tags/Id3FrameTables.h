#pragma once
// The fixed tables that tell the ID3v2 model how to treat a frame by its id:
// the frames listed in the frame table with their display names, the order
// of on-screen frame lists, the ids the model keeps apart from the frames it
// only carries along, and the ID3v2.2 ids with their ID3v2.3 counterparts.
// Each table is built once, on first use, safely when several threads come
// first together; after that it is only read, from any thread.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

// Builds the display names, the order and the handled ids (first call only).
void InitId3FrameTables();

// 48 ids with their names, translated in the context "Audio" when built;
// "TXXX" and "WXXX" are listed with an empty name.
const QMap<QByteArray, QString>& Id3FrameDisplayNames();
// The 20 ids of on-screen frame lists, in display order.
const QList<QByteArray>& Id3FrameOrder();
// The listed ids plus "USLT" and "APIC".
const QSet<QByteArray>& Id3HandledFrameIds();
// 46 ID3v2.2 ids with their ID3v2.3 ids.
const QMap<QByteArray, QByteArray>& Id3v22FrameIds();

// The display name, or empty for an id that is not listed.
QString Id3FrameDisplayName(const QByteArray& id);
// True for every listed id, "TXXX" and "WXXX" included.
bool IsId3ListedFrame(const QByteArray& id);
// The ID3v2.3 id of an ID3v2.2 id, or empty.
QByteArray MapId3v22FrameId(const QByteArray& id);
