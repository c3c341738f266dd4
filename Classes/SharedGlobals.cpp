/*
 * Defines the shared resource paths, the mutable cake flavour and the decoration table, whose
 * names and item counts pair up by index.
 */
#include "SharedGlobals.h"

const std::string g_path = "kelvra/png/cake/";
const std::string g_path_ui = "kelvra/ui/public/";
const std::string g_path_dec = "kelvra/png/cake/dec/";
const std::string g_dialog_font = "kelvra/png/cake/dialog/HELVETICA_ROUNDED_LT_BLACK.TTF";

std::string g_choose_waste = "strawberry";

const char* const DEC_ITEM[DEC_ITEM_COUNT] = {"cake", "icing", "caketopper", "candy", "plates"};
const int DEC_ITEM_Num[DEC_ITEM_COUNT] = {34, 38, 30, 15, 20};
