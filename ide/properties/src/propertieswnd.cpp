#include "properties/propertieswnd.h"

CPropertiesWnd::CPropertiesWnd(wxWindow* parent, wxWindowID id) : wxPanel(parent, id) {}
