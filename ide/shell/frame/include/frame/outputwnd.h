// The output pane: three lists on three tabs (the output of builds and runs,
// the variables of a paused script, the results of a project-wide search).
// Workers add rows from their own threads; the rows reach the lists on the UI
// thread in the order they were added, and adding one costs a queue push, not
// a repaint.
#pragma once

#include <wx/listctrl.h>
#include <wx/timer.h>
#include <wx/panel.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "frame/varlist.h"

class wxAuiNotebook;

// A list of text rows in one column, virtual so that it takes any number of
// rows. Error rows are drawn in their own colour when the colour switch is on.
class CQKListCtrl : public wxListCtrl {
 public:
  CQKListCtrl(wxWindow* parent, wxWindowID id, long style);
  ~CQKListCtrl() override;

  // Appends a row; from any thread.
  void AddRow(const wxString& text, bool error);
  // Appends rows in order, handed over at once; from any thread.
  void AddRows(std::vector<std::wstring> texts, bool error);
  // Deletes every row and forgets the error marks; from any thread.
  void DeleteAllRows();

  // UI thread: the rows, counting those still on their way from workers.
  size_t RowCount();
  wxString RowText(size_t row);
  bool IsErrorRow(size_t row);
  // Moves the rows workers queued into the list and scrolls to the end.
  void FlushPending();

  void SetColourSwitch(bool on) { m_bColourSwitch = on; }
  bool colourSwitch() const { return m_bColourSwitch; }
  // The row the user acts on: the selected one, -1 when none.
  long SelectionMark() const;
  // The colour a row is drawn in; invalid for the list's default colour.
  wxColour RowColour(size_t row);

  static const wxColour kErrorColour;   // RGB(205, 55, 0)
  static const wxColour kNormalColour;  // RGB(0, 128, 0)

 protected:
  wxString OnGetItemText(long item, long column) const override;
  wxItemAttr* OnGetItemAttr(long item) const override;

 private:
  // Rows are held as std::wstring: it moves without copying, so queues and
  // the row list grow cheaply; a row becomes a wxString only when drawn.
  struct Op {
    std::wstring text;
    bool error = false;
    bool clear = false;
  };
  // What workers share with the UI thread: the queue and whether a flush is on its way.
  struct Shared {
    std::mutex mutex;
    std::deque<Op> pending;
    std::atomic<bool> flushQueued{false};
  };
  // The rows one pass of the event loop takes from the queue: a flood of rows
  // reaches the list in slices, and the window answers in between.
  static constexpr size_t kRowsPerFlush = 4096;

  void Apply(std::vector<Op>& ops);
  // Moves up to `limit` queued rows into the list; true when some are left.
  bool DrainPending(size_t limit = SIZE_MAX);
  void ScheduleFlush();
  void UpdateView();

  std::shared_ptr<Shared> m_shared;
  std::vector<std::wstring> m_rows;
  std::vector<bool> m_errors;
  bool m_bColourSwitch = false;
  bool m_viewDirty = false;
  // Takes the next slice of a flood after the window had its turn.
  wxTimer m_nextSlice;
  mutable wxItemAttr m_errorAttr, m_normalAttr;
};

class COutputWnd : public wxPanel {
 public:
  explicit COutputWnd(wxWindow* parent, wxWindowID id = wxID_ANY);

  // Appends a row to the output list; an error row is drawn in the error
  // colour. `file` and `line` name the place when the caller knows it (the row
  // text names it in any case). From any thread.
  void AddLine(const wxString& text, bool error = false, const wxString& file = wxString(), int line = -1);
  // Appends a row to the find-results list. From any thread.
  void AddFindLine(const wxString& text);
  // Appends rows to the find-results list in one hand-over. From any thread.
  void AddFindLines(std::vector<std::wstring> texts);
  // Empty the output list and the find-results list (with their marks).
  void ClearOutput();
  void ClearFind();
  // Empties the variables list and closes its element list.
  void ClearVariables();
  // The hover text of a variable (name in UTF-8): "name = value", or an
  // array's elements one per line; empty when it is not listed.
  wxString GetVariableText(const std::string& utf8Name);
  // Shows tab 0 output, 1 variables, 2 find results.
  void ActivateTab(int tab);
  int ActiveTab() const;
  wxAuiNotebook* tabs() const { return m_wndTabs; }

  CQKListCtrl* outputList() const { return m_wndOutputBuild; }
  // The variables and the find-results lists are made when their tab is
  // first shown or when they are first asked for (on the UI thread).
  CQKListCtrl* findList() { return FindList(); }
  CQKVarListCtrl* varList() { return VarList(); }
  bool hexDisplay() const { return m_bHexDisplay; }

  // The context menu of the active tab, with its entries enabled and checked
  // as they are now (the caller owns it).
  wxMenu* BuildContextMenu();
  // Acting on a row as a double click does; false when nothing was opened.
  bool OpenRowPlace(CQKListCtrl* list, long row);
  // The find list's jump to reference (command 32999).
  bool JumpToReference();
  // Saves the output list to a UTF-16LE text file chosen by the user.
  void SaveOutputToFile();
  // Whether the frame's find results are not empty (the jump needs them).
  std::function<bool()> hasFindResults;

 private:
  void OnContextMenu(wxContextMenuEvent& event);
  void OnCommand(wxCommandEvent& event);
  void OnRowActivated(wxListEvent& event);
  void CopyRow(CQKListCtrl* list);
  CQKListCtrl* FindList();
  CQKVarListCtrl* VarList();
  wxAuiNotebook* m_wndTabs = nullptr;
  // The find list once made; a worker reads it under m_findEarlyMutex until
  // then, and rows it hands over before go to m_findEarly.
  std::atomic<CQKListCtrl*> m_wndOutputFind{nullptr};
  std::mutex m_findEarlyMutex;
  std::vector<std::wstring> m_findEarly;
  bool m_findMakeQueued = false;
  CQKListCtrl* m_wndOutputBuild = nullptr;
  CQKVarListCtrl* m_wndOutputDebug = nullptr;
  wxWindow* m_findPage = nullptr;
  wxWindow* m_varPage = nullptr;
  int m_nColumnWidth = 1024;
  bool m_bHexDisplay = false;
};

// The bytes the output list is saved as: FF FE and every row followed by
// "\r\n", in UTF-16LE.
std::string BuildSavedOutput(const std::vector<wxString>& rows);
