// The numeric ids of the main frame: commands of the ribbon, the application
// menu and the accelerator table, the docking panes and the status bar
// elements. The numbers are part of the program's vocabulary: handlers of every
// subsystem bind to them.
#pragma once

enum FrameCommandId {
  // Application menu
  ID_FILE_NEW = 57600,
  ID_FILE_OPEN = 57601,
  ID_FILE_CLOSE = 57602,
  ID_FILE_SAVE = 57603,
  ID_APP_ABOUT = 57664,
  ID_APP_EXIT = 57665,
  ID_NEXT_PANE = 57680,
  ID_PREV_PANE = 57681,
  ID_VIEW_STATUS_BAR = 59393,
  ID_WINDOW_MANAGER = 131,

  // Looks
  ID_VIEW_APPLOOK_WIN_2000 = 205,
  ID_VIEW_APPLOOK_OFF_XP = 206,
  ID_VIEW_APPLOOK_WIN_XP = 207,
  ID_VIEW_APPLOOK_OFF_2003 = 208,
  ID_VIEW_APPLOOK_VS_2005 = 209,
  ID_VIEW_APPLOOK_VS_2008 = 210,
  ID_VIEW_APPLOOK_OFF_2007_BLUE = 215,
  ID_VIEW_APPLOOK_OFF_2007_BLACK = 216,
  ID_VIEW_APPLOOK_OFF_2007_SILVER = 217,
  ID_VIEW_APPLOOK_OFF_2007_AQUA = 218,
  ID_VIEW_APPLOOK_WINDOWS_7 = 219,

  // 视图: the pane toggles share the panes' ids
  ID_VIEW_MORE = 32821,
  ID_VIEW_PROJFILE = 132,
  ID_VIEW_CLASSVIEW = 133,
  ID_VIEW_OUTPUTWND = 149,
  ID_VIEW_PROPERTIESWND = 136,
  ID_VIEW_TOOLBOXWND = 108,
  ID_VIEW_DECFUNWNDS = 161,

  // 调试
  ID_QK_DEBUGRUN = 32957,
  ID_QK_DEBUGSTEP = 32960,
  ID_QK_DEBUGPRO = 32959,
  ID_QK_DEBUGSTOP = 32958,
  ID_QK_NEW_DEL_BP = 32961,
  ID_QK_DELETEALLBP = 32962,

  // 生成
  ID_QK_BUILD = 32954,
  ID_QK_APP_SETUP = 33021,
  ID_QK_COMPILE = 32953,
  ID_QK_CLEAR = 32955,
  ID_QK_OPENBUILD = 32956,
  ID_QK_DEBUGMODE = 33023,

  // 编辑
  ID_EDIT_CUT = 57635,
  ID_EDIT_PASTE = 57637,
  ID_EDIT_COPY = 57634,
  ID_EDIT_DELETE = 32793,
  ID_EDIT_SELECT_ALL = 57642,
  ID_EDIT_UNDO = 57643,
  ID_EDIT_REDO = 57644,
  ID_EDIT_FIND = 57636,
  ID_EDIT_ADDCOMMENT = 32791,
  ID_EDIT_REMOVECOMMENT = 32792,

  // The design view's own commands (its context menu "编辑").
  ID_DESIGN_LOCK = 32974,
  ID_DESIGN_UNLOCK = 32975,
  ID_DESIGN_BRING_TO_TOP = 33029,
  ID_DESIGN_SEND_TO_BOTTOM = 33030,
  ID_DESIGN_VIEW_SOURCE = 32976,
  ID_DESIGN_PROPERTIES = 32977,

  // 高级
  ID_QK_TYPESETTING = 32773,
  ID_EDIT_TOGGLEFOLDALL = 32774,
  ID_EDIT_GOBACK = 32845,
  ID_EDIT_GOFORWARD = 32822,
  ID_EDIT_FINDREFERENCES = 32870,

  // 面板设计, 界面对齐, 使大小相同, 均匀间隔, 对话框居中
  ID_QK_OPENDESIGNWIN = 32963,
  ID_QK_ALIGNLEFT = 109,
  ID_QK_CENTERALIGNH = 110,
  ID_QK_ALIGNRIGHT = 111,
  ID_QK_ALIGNTOP = 112,
  ID_QK_CENTERALIGNV = 113,
  ID_QK_ALIGNBOTTOM = 114,
  ID_QK_SAMEHEIGHT = 115,
  ID_QK_SAMEWIDTH = 116,
  ID_QK_SAMESIZE = 117,
  ID_QK_UNIFORMSPACEH = 118,
  ID_QK_UNIFORMSPACEV = 119,
  ID_QK_CENTERWINH = 32843,
  ID_QK_CENTERWINV = 32842,

  // 连接管理
  ID_DEVICES_MANAGE = 32784,
  ID_WIFI_MANAGER = 32857,
  ID_BTN_DISCONNECT = 32814,
  ID_BTN_GETAPPINFO = 32920,

  // 工具箱
  ID_ASSISTANT = 32800,
  ID_QK_LXPRYX = 32964,
  ID_QK_COMLOOK = 32965,
  ID_QK_OPENSTARTVIEW = 32966,
  ID_BTN_WIN32 = 33004,
  ID_BTN_INSTALLQKAPK = 32825,
  ID_RESETADBSERVER = 32860,

  // 中英文转换, 备份, 选项, Nimbra
  ID_BTN_ENTOCH = 33050,
  ID_BTN_CHTOEN = 33051,
  ID_QK_REAL_BAK = 33025,
  ID_QK_BAKMANAGER = 33022,
  ID_BUTTON_QKSETTING = 32854,
  ID_BTN_NMB = 33005,

  // Not on the ribbon
  ID_GOTO_LINE = 121,
  ID_SAVE_ALL_CLASSIC = 32813,
  ID_CLASSIC_EMPTY = 33033,
};

// The docking panes (window ids; the toggles above use the same numbers).
enum FramePaneId {
  kPaneToolBox = 108,
  kPaneFileView = 132,
  kPaneClassView = 133,
  kPaneProperties = 136,
  kPaneOutput = 149,
  kPaneFunctionDescription = 161,
};

// The status bar elements.
enum StatusElementId {
  kStatusMain = 120,
  kStatusCaret = 121,
  kStatusFileSize = 159,
  kStatusProgress = 160,
  kStatusLink = 162,
};

// The output pane's context-menu commands.
enum OutputMenuId {
  ID_VAR_COPY_VALUE = 32968,
  ID_VAR_COPY_ROW = 32969,
  ID_VAR_HEX = 32970,
  ID_OUTPUT_COPY = 32971,
  ID_OUTPUT_SAVE = 32972,
  ID_OUTPUT_CLEAR = 32973,
  ID_FIND_JUMP = 32999,
  ID_FIND_COPY = 33000,
  ID_FIND_CLEAR = 33001,
};

// Menu items take ids below 0x7FFF only. A command id above that (57600,
// 32968, ...) appears in menus as the id 30000 lower, and the window that
// shows the menu turns the item back into its command (see ForwardMenuItems).
constexpr int kMenuItemIdShift = 30000;
constexpr int MenuItemId(int commandId) { return commandId >= 0x7FFF ? commandId - kMenuItemIdShift : commandId; }
constexpr int CommandOfMenuItem(int menuItemId) {
  return menuItemId >= 0x7FFF - kMenuItemIdShift && menuItemId < 0x7FFF && menuItemId + kMenuItemIdShift >= 0x7FFF
             ? menuItemId + kMenuItemIdShift
             : menuItemId;
}
