#pragma once

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QWidget;

// The layout the editors made of standard controls share: the view's grid
// of framed rows, and the frame of one row.

// Lays the main grid on the view: a single row sits at the top, the rows
// are one pixel apart.
QGridLayout* LayGenericEditorGrid(QWidget* view, int rowCount);

// A row's frame with its box; when `inner` is asked for, the box starts
// with the grid of the name, value and unit.
QFrame* NewGenericRowFrame(QWidget* parent, QHBoxLayout** box, QGridLayout** inner);

// The width a row's name gets: fourteen capitals in the view's font.
int GenericRowNameWidth(const QWidget* view);
