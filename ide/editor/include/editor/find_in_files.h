// The find tab's rows: CMainFrame::FindInFiles shows the frame's list of hits
// in the output pane's find tab, one row per hit, written by a worker thread
// that works on its own copy of the hits, so the list may change under it.
// A new run (or shutdown) stops the running writer and waits for it first,
// so the rows of two runs never mix.
#pragma once

#include <wx/string.h>

#include <vector>

#include "frame/findresult.h"

class CMainFrame;

// The row of a hit: "行号:( <line + 1> ) -- <line text> -- <path>".
wxString FormatFindRow(const FIND_RESULT& hit);

// Shows the output pane (activated), empties the find list, makes the find
// tab the active one and starts the writer over a copy of
// frame.m_findResults. Returns at once. UI thread.
void FindInFiles(CMainFrame& frame);

// Stops the running writer and waits for it at most `waitMs`; true when no
// writer runs any more. UI thread.
bool StopFindInFiles(int waitMs = 2000);
// Whether a writer is still writing rows.
bool FindInFilesRunning();
