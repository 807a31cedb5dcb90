/*
 * Configures a document factory in its constructor alone: translated names, a *.* filter and the
 * kDeclarative option.
 */
#include "model/document/TUnknownWaveDocFactory.h"

#include <QCoreApplication>

TUnknownWaveDocFactory::TUnknownWaveDocFactory() : TDocFactory("UnknownWave", 0x4000, "926")
{
  SetNames(QCoreApplication::translate("QObject", "Unknown Wave File"),
           QCoreApplication::translate("QObject", "Unknown Wave Files"));
  SetFilterText(QStringLiteral("*.*|*.*"));
  SetOptions(kDeclarative);
}
