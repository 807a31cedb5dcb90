#pragma once

// The montage's CD editing commands: the CD-Text of the disc and of every
// CD track in the CD-Text editor, applied as one undo step "Change CD-Text",
// and the disc's UPC/EAN code (no undo step).

class QWidget;
class TMontage;

// startPage: -1 the album, t the page of CD track t+1. True when a change
// was applied.
bool EditCdText(QWidget* parent, TMontage& montage, int startPage);
void SetUpcEan(QWidget* parent, TMontage& montage);
