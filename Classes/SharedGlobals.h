#pragma once

#include <string>

// Paths and choices many screens share; every path is relative to the resource root.

// Cake-line pictures, the curtain and the dialog pictures.
extern const std::string g_path;
// Interface pictures shared by the screens (home, reset, next buttons).
extern const std::string g_path_ui;
// Cake decoration pictures.
extern const std::string g_path_dec;
// The rounded display font of the confirmation dialog.
extern const std::string g_dialog_font;

// The cake flavour: preselected until the player picks one on the flavour screen.
extern std::string g_choose_waste;

// The cake decoration categories in tab order, with the number of items of each.
constexpr int DEC_ITEM_COUNT = 5;
extern const char* const DEC_ITEM[DEC_ITEM_COUNT];
extern const int DEC_ITEM_Num[DEC_ITEM_COUNT];
