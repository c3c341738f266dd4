// The cake flavour screen: the five layered cakes of the strip, each on its stand, the round
// sticker on each cake's lower left and the hanging sign that asks for a flavour.
#include <cmath>
#include <string>

#include "Registry.h"
#include "pictures/Props.h"
#include "pictures/Toolkit.h"

using namespace art;
using assetgen::Canvas;

namespace {

const std::string kSelectFolder = "kelvra/png/cake/select/";

// One flavour of the strip, told apart at a glance by colour and topping.
struct CakeFlavour {
    const char* name;
    CakeLook look;
    Colour sticker;  // the label's disc
};

const CakeFlavour kFlavours[] = {
    {"chocolate",
     {rgb(0x9a5a34), rgb(0x5e321a), rgb(0x8a4f2c), CakeTopping::ChocolateCurls, CakeBase::Stand},
     rgb(0xe9b98a)},
    {"vanilla",
     {rgb(0xf6dd9c), rgb(0xfff1cf), rgb(0xfffaec), CakeTopping::VanillaFlowers, CakeBase::Stand},
     rgb(0xfff0b8)},
    {"strawberry",
     {rgb(0xffc4cf), rgb(0xff7fae), rgb(0xffc6dd), CakeTopping::Strawberries, CakeBase::Stand},
     rgb(0xffc2d6)},
    {"greentea",
     {rgb(0xc4df94), rgb(0x8fce6f), rgb(0xcdeeb4), CakeTopping::TeaLeaves, CakeBase::Stand},
     rgb(0xc9ecb0)},
    {"blueberry",
     {rgb(0xc3b0e6), rgb(0x7469d6), rgb(0xb2a7f2), CakeTopping::Blueberries, CakeBase::Stand},
     rgb(0xc8c0f6)},
};

// The flavour's symbol in the middle of its sticker, `size` across.
void stickerSymbol(cairo_t* cr, CakeTopping topping, double cx, double cy, double size) {
    switch (topping) {
        case CakeTopping::ChocolateCurls:
            cocoaBean(cr, cx, cy, size, -0.6);
            break;
        case CakeTopping::VanillaFlowers:
            vanillaFlower(cr, cx, cy, size * 0.5, 0);
            break;
        case CakeTopping::Strawberries:
            strawberry(cr, cx, cy + size * 0.05, size * 0.9, 0.2);
            break;
        case CakeTopping::TeaLeaves:
            teaLeaf(cr, cx, cy, size, -kPi / 4);
            break;
        case CakeTopping::Blueberries:
            blueberry(cr, cx - size * 0.22, cy + size * 0.12, size * 0.24);
            blueberry(cr, cx + size * 0.22, cy + size * 0.12, size * 0.24);
            blueberry(cr, cx, cy - size * 0.22, size * 0.24);
            break;
    }
}

// A round sticker with a scalloped white edge, the flavour's colour inside and its symbol.
void brandSticker(const Canvas& canvas, const CakeFlavour& flavour) {
    cairo_t* cr = canvas.cr;
    const double cx = canvas.width / 2;
    const double cy = canvas.height / 2;
    const double outer = canvas.width * 0.46;
    auto scallops = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        for (int i = 0; i <= 96; ++i) {
            const double angle = 2 * kPi * i / 96;
            const double r = outer * (0.94 + 0.06 * std::cos(angle * 12));
            cairo_line_to(c, cx + r * std::cos(angle), cy + r * std::sin(angle));
        }
        cairo_close_path(c);
    };
    cartoonShape(cr, scallops, lighter(flavour.sticker, 0.75), 2.5);
    ellipse(cr, cx, cy, outer * 0.76, outer * 0.76);
    fillRadial(cr, cx - outer * 0.2, cy - outer * 0.25, outer, lighter(flavour.sticker, 0.5),
               flavour.sticker);
    outline(cr, darker(flavour.sticker, 0.4), 2.5);
    stickerSymbol(cr, flavour.look.topping, cx, cy, outer * 1.0);
    glossHighlight(cr, cx - outer * 0.3, cy - outer * 0.45, outer * 0.3, outer * 0.12, 0.5);
}

// A little cake that asks to be chosen, for the sign.
void signCake(cairo_t* cr, double x, double y) {
    layerCake(cr, {x, y, 70, 86});
}

}  // namespace

ASSET_FAMILY {
    for (const CakeFlavour& flavour : kFlavours) {
        // The cakes all stand on the same baseline at the same size, so the strip is even.
        assetgen::addPicture(
            kSelectFolder + "choose_" + flavour.name + ".png", 230, 300,
            [&flavour](const Canvas& canvas) {
                layerCake(canvas.cr, {8, 10, canvas.width - 16, canvas.height - 14}, flavour.look);
            });
        assetgen::addPicture(kSelectFolder + "brand_" + flavour.name + ".png", 80, 80,
                             [&flavour](const Canvas& canvas) { brandSticker(canvas, flavour); });
    }
    return true;
}

// The sign drops from above the screen and rests with its top 100 points out of sight: that
// part holds only the two ribbons it hangs from; the board below asks for a flavour, with a
// cake and a hand pointing down at the strip so that it reads without reading.
PICTURE("kelvra/ui/tips/text_flavor.png", 480, 220) {
    cairo_t* cr = canvas.cr;
    const double boardTop = 104;
    for (double x : {70.0, canvas.width - 70}) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, boardTop + 6);
        outline(cr, rgb(0xb5546f), 9);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, boardTop + 6);
        outline(cr, rgb(0xff8fb8), 5);
    }
    auto board = [&](cairo_t* c) { roundedRect(c, 8, boardTop, canvas.width - 16, 108, 30); };
    cartoonShape(cr, board, rgb(0xfff6e4), 5);
    roundedRect(cr, 20, boardTop + 12, canvas.width - 40, 84, 22);
    fillVertical(cr, boardTop + 12, boardTop + 96, rgb(0xff9cc2), rgb(0xff6f9c));
    outline(cr, rgb(0xc94a77), 3);
    for (double x : {70.0, canvas.width - 70}) {
        auto pin = [&](cairo_t* c) { ellipse(c, x, boardTop + 6, 9, 9); };
        cartoonShape(cr, pin, rgb(0xffd23f), 3);
    }
    signCake(cr, 24, boardTop + 8);
    const char* words = "Pick a flavour!";
    text(cr, words, canvas.width / 2 - 6, boardTop + 56, fitTextSize(cr, words, 40, 270), kWhite,
         rgb(0xb53a68), 6);
    // The hand points down at the cakes below the sign.
    cairo_save(cr);
    cairo_translate(cr, canvas.width - 30, boardTop + 112);
    cairo_rotate(cr, kPi);
    cairo_scale(cr, 0.62, 0.62);
    pointingHand(cr);
    cairo_restore(cr);
    sparkle(cr, 112, boardTop + 20, 10, rgb(0xfff3a0));
    sparkle(cr, canvas.width - 104, boardTop + 88, 8, rgb(0xfff3a0));
}
