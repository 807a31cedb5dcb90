#pragma once
// The INFO fields the program knows: their four-character ids in the order
// they are offered for editing, a display name and a description each. The
// texts are translated (context "TRiffMetaDataDialog") when first asked for.
// Used from the user-interface thread.
#include <QByteArray>
#include <QList>
#include <QString>

QList<QByteArray> RiffInfoFieldOrder();
// Empty for an id the table does not hold; ids are compared byte for byte.
QString RiffInfoFieldName(const QByteArray& id);
QString RiffInfoFieldDescription(const QByteArray& id);
