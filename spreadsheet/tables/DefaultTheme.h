#pragma once
// The default theme of the newer XML workbook format: the text of a workbook's theme part, with
// its scheme of twelve colours, its major and minor fonts (Latin, East Asian, complex script and
// one font per script) and its fill, line, effect and background styles. A writer of that format
// puts it into a workbook that brings no theme of its own.
//
// The start-up of the format's constants unit fills the text; before it (and after shut-down)
// the text is empty.

#include <string>

const std::u16string& DefaultThemeText();

void InitializeXmlConstantsUnit();
void FinalizeXmlConstantsUnit();
