#pragma once
// Every place that lets the user choose an output format runs the format
// dialog through this function, with the name of its context ("saveAs",
// "RenderWave", "RenderMontage", "Record", "BatchConvert", "CdReader").
#include <QByteArray>
#include <QSharedPointer>

class QWidget;
class TAudioFileFormatSelection;
class TContextualVariableSet;
class TSamplePattern;

// Runs the dialog on the selection. A multi-format request of 2 switches
// the selection's multi-format use on before the dialog opens, 1 off.
// True when the user pressed OK and changed the format preset (which then
// becomes the context's recent format), the multi-format use or the list.
// presetSaved, when given, tells whether a preset was saved meanwhile.
bool EditAudioFileFormat(QWidget* parent, const QByteArray& context, TAudioFileFormatSelection& selection,
                         const TSamplePattern* source, int options,
                         const QSharedPointer<TContextualVariableSet>& contextData, int multiRequest = 0,
                         bool* presetSaved = nullptr);
