#pragma once

class QListWidget;
class TTemplateHelper;

// Fills the list with the names (without extension) of a document kind's
// templates, then, when withSpecialEntries, two special entries whose user
// data is "add" (make a template of the active document) and "explore" (show
// the folder); keeps the current item by name when selectCurrent.
void FillTemplateList(const TTemplateHelper& templates, QListWidget* list, bool withSpecialEntries,
                      bool selectCurrent);
