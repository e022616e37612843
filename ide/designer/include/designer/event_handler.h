// Opens the handler of an event in the active design's source: the window's
// .q file of the project's source folder is shown in the code editor (the
// registered CodeEditorHost); a handler the source does not declare is
// appended as a stub in the project's language and the source saved; the
// caret then goes to the handler.
#pragma once

#include <string>

// `eventType` is one of HandlerEventType (designcore/handlers.h).
void GoToEventHandler(const std::u16string& handler, int eventType);
