#pragma once
#include <QByteArray>
#include <QMultiMap>

// Frame id → raw frame payload, ordered by id in byte order. Several entries
// may share an id; among them the entry inserted last comes first (the
// multi-map's own insertion rule), which the readers rely on to end with
// the frames of one id in file order.
using TId3FrameMap = QMultiMap<QByteArray, QByteArray>;
