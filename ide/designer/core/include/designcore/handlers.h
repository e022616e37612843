// Event handlers in a window's source: where a handler is declared, and the
// function written at the end of the source when it is missing.
#pragma once

#include <string>
#include <string_view>

// The 1-based line of the first declaration of the function `name` in a
// source (UTF-8, a byte-order mark allowed, any bytes taken): the keyword
// function or 功能, the name as a whole identifier, then "(", outside
// strings and comments. Lines end at CR, LF or CR LF, as the editor counts
// them; a last line without a line end counts. -1 when there is none.
int FindFunctionLine(std::string_view source, std::u16string_view name);

// Event types of a handler: the window's close, message routing, message
// procedure, and every other event.
enum HandlerEventType { kHandlerClose = 0, kHandlerRouting = 1, kHandlerProcedure = 2, kHandlerPlain = 3 };

// The function appended for a missing handler, in the project's language
// (0 Chinese, 1 English keywords; empty for any other value). The close
// handler of the main window ends the program; that of any other window
// closes that window (`windowName`).
std::u16string HandlerStub(int language, int eventType, bool mainWindow, std::u16string_view handler,
                           std::u16string_view windowName);
