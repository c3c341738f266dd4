/*
 * Keeps the choices of the running game in static fields and turns them into asset paths for the
 * cookie, fruit-tart and eating screens. The chosen food picks the slot that the plate path and
 * the finished picture go into, so it has to be set before either of them. Saving a finished food
 * writes a picture to the writable folder and then records its file name; a non-empty name is what
 * counts as finished, and the eating paths are built from it. Where a name or a tart file is
 * absent, the path getters answer with a bundled picture instead.
 */
#include "PelmoraFoodData.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

// These values index the per-food arrays and also go into file names such as "eatFood/food_2.csb",
// so renumbering them would break both.
const unsigned CAKE = 0;
const unsigned COOKIES = 1;
const unsigned FRUIT_TART = 2;

const char* const COOKIE_DOUGH_BASES[] = {
    "png/cookies/2/cookie0_original",       "png/cookies/2/cookie1_double-chocolate",
    "png/cookies/2/cookie2_strawberry",     "png/cookies/2/cookie3_Blueberry",
    "png/cookies/2/cookie4_chocolate-chip", "png/cookies/2/cookie5_Raspberry",
    "png/cookies/2/cookie6_mocha",          "png/cookies/2/cookie7_lemon",
};
// Taken from the table itself, so the range check in getMixingCookie follows when a flavour is
// added.
const unsigned COOKIE_FLAVOR_COUNT = std::size(COOKIE_DOUGH_BASES);
const unsigned DOUGH_STAGES = 5;
// Deliberately not consecutive: these are the last numbers in the file names, so flavour 2 gives
// cookies2_1, cookies2_3, cookies2_7 and cookies2_8.
const unsigned ROLL_STAGES[] = {1, 3, 7, 8};
const unsigned ICINGS_PER_SHAPE = 4;
// Icings 0 to 23 belong to the six shapes, four to each; 40 to 52, both ends included, are
// thirteen more offered with every shape.
const unsigned SHARED_ICING_FIRST = 40;
const unsigned SHARED_ICING_LAST = 52;

const char* const FRUIT_TART_PICTURE = "addFruitFritTart.png";
const char* const FRUIT_TART_FALLBACK = "png/Fruit Tart/4/send.png";
const char* const EATEN_FOOD_FALLBACK = "png/cookies/6/cookies0/cookies0_0.png";

std::string writablePath() {
    return FileUtils::getInstance()->getWritablePath();
}

std::string number(unsigned value) {
    return std::to_string(value);
}

}  // namespace

unsigned PelmoraFoodData::foodIndex = 0;
unsigned PelmoraFoodData::cookieFlavor = 2;
unsigned PelmoraFoodData::cookieShape = 0;
// Starts as six cookies of shape 0; setCookieShapes replaces the whole list, so its length may
// differ afterwards.
std::vector<unsigned> PelmoraFoodData::cookieShapes(COOKIE_SHAPE_COUNT, 0);
std::array<std::string, PelmoraFoodData::FOOD_COUNT> PelmoraFoodData::platesPaths;
std::string PelmoraFoodData::forksPath;
std::array<std::string, PelmoraFoodData::FOOD_COUNT> PelmoraFoodData::eatFoodPath;

void PelmoraFoodData::setShape(unsigned shape) {
    cookieShape = shape;
    engine::traceEvent("food", {{"cookieShape", std::to_string(shape)}});
}

void PelmoraFoodData::setCookieShapes(const std::vector<unsigned>& shapes) {
    cookieShapes = shapes;
    // Shapes 0, 2, 2 are traced as "0,2,2"; an empty list gives an empty value.
    std::string list;
    for (unsigned shape : shapes)
        list += (list.empty() ? "" : ",") + std::to_string(shape);
    engine::traceEvent("food", {{"cookieShapes", list}});
}

void PelmoraFoodData::setFoodIndex(unsigned index) {
    if (index >= FOOD_COUNT) {
        log("PelmoraFoodData: there is no food %u; the choice stays %u", index, foodIndex);
        return;
    }
    // The plates of the other foods stay, while the single fork is shared and goes with every
    // accepted choice, even when the same food is chosen again.
    platesPaths[index].clear();
    forksPath.clear();
    foodIndex = index;
}

void PelmoraFoodData::setPlatePath(const std::string& path) {
    // foodIndex is a public field that can be written without setFoodIndex, so the range is
    // checked again before the array is touched.
    if (foodIndex < FOOD_COUNT)
        platesPaths[foodIndex] = path;
}

std::string PelmoraFoodData::getPlatePath() {
    return foodIndex < FOOD_COUNT ? platesPaths[foodIndex] : std::string();
}

std::string PelmoraFoodData::getCookieVanillaBottle() {
    return "vanillaBottle/cookie_" + number(cookieFlavor) + ".csb";
}

std::string PelmoraFoodData::getCookieVanilla() {
    return "vanillaInbowl/cookie_" + number(cookieFlavor) + ".csb";
}

std::vector<std::string> PelmoraFoodData::getMixingCookie() {
    if (cookieFlavor >= COOKIE_FLAVOR_COUNT) {
        log("PelmoraFoodData: cookie flavour %u has no dough pictures", cookieFlavor);
        return {};
    }
    std::vector<std::string> stages;
    // The stage number is appended straight to the base: flavour 2 runs from
    // cookie2_strawberry0.png to cookie2_strawberry4.png.
    for (unsigned k = 0; k < DOUGH_STAGES; ++k)
        stages.push_back(COOKIE_DOUGH_BASES[cookieFlavor] + number(k) + ".png");
    return stages;
}

std::vector<std::string> PelmoraFoodData::getRollCookie() {
    std::vector<std::string> stages;
    for (unsigned k : ROLL_STAGES)
        stages.push_back("png/cookies/3/cookies" + number(cookieFlavor) + "_" + number(k) + ".png");
    return stages;
}

// The flavour appears in both folder and file name: flavour 2 with shape 3 is
// "png/cookies/6/cookies2/cookies2_3.png".
std::string PelmoraFoodData::bakedCookiePicture(unsigned shape) {
    std::string flavor = number(cookieFlavor);
    return "png/cookies/6/cookies" + flavor + "/cookies" + flavor + "_" + number(shape) + ".png";
}

std::vector<std::string> PelmoraFoodData::getBakeEndCookie() {
    std::vector<std::string> cookies;
    for (unsigned shape : cookieShapes)
        cookies.push_back(bakedCookiePicture(shape));
    return cookies;
}

std::string PelmoraFoodData::getEatLayerPath() {
    return "eatFood/food_" + number(foodIndex) + ".csb";
}

std::string PelmoraFoodData::getListViewPath() {
    return "listView/food_" + number(foodIndex) + ".csb";
}

std::string PelmoraFoodData::getDecorateTtitle() {
    return foodIndex == FRUIT_TART ? "ui/dec/text_fruittart.png" : "ui/dec/text_cookie.png";
}

// The cake shares the longer list with the fruit tart; cookies alone have their own.
std::vector<std::string> PelmoraFoodData::getDecorateCategore() {
    if (foodIndex == COOKIES)
        return {"icing", "candy", "cookie_cream", "cookie_fruit"};
    return {"nuts", "cream", "topping", "plates", "forks"};
}

// Shape 2 yields icings 8 to 11 and then 40 to 52, seventeen in all. The position in this list is
// the index that getDecIcing expects, so the two must change together.
std::vector<std::string> PelmoraFoodData::getIcingIcon() {
    std::vector<std::string> icons;
    for (unsigned k = 0; k < ICINGS_PER_SHAPE; ++k)
        icons.push_back("icon_category/icing/icing" + number(k + cookieShape * ICINGS_PER_SHAPE) +
                        ".png");
    for (unsigned n = SHARED_ICING_FIRST; n <= SHARED_ICING_LAST; ++n)
        icons.push_back("icon_category/icing/icing" + number(n) + ".png");
    return icons;
}

std::string PelmoraFoodData::getDecIcing(unsigned index) {
    // With shape 2, index 1 becomes icing 9, index 4 becomes 40 and index 16 becomes 52.
    unsigned picture = index < ICINGS_PER_SHAPE ? index + cookieShape * ICINGS_PER_SHAPE
                                                : index + SHARED_ICING_FIRST - ICINGS_PER_SHAPE;
    return "category/icing/icing" + number(picture) + ".png";
}

std::string PelmoraFoodData::getDecorationFood() {
    if (foodIndex != FRUIT_TART)
        return bakedCookiePicture(cookieShape);
    std::string fruitTart = writablePath() + FRUIT_TART_PICTURE;
    // The topping screen may have just rewritten it.
    TextureCache::getInstance()->removeTextureForKey(fruitTart);
    // The file itself is the record here, not a field, so a tart left in the writable folder is
    // found until the next save removes it.
    return FileUtils::getInstance()->isFileExist(fruitTart) ? fruitTart : FRUIT_TART_FALLBACK;
}

std::string PelmoraFoodData::eatPathOf(unsigned food) {
    if (food >= FOOD_COUNT || eatFoodPath[food].empty())
        return EATEN_FOOD_FALLBACK;
    return writablePath() + eatFoodPath[food];
}

std::string PelmoraFoodData::getEatPath() {
    return eatPathOf(foodIndex);
}

std::vector<std::string> PelmoraFoodData::getAllEatPath() {
    std::vector<std::string> paths;
    for (unsigned food = 0; food < FOOD_COUNT; ++food)
        paths.push_back(eatPathOf(food));
    return paths;
}

Sprite* PelmoraFoodData::createEatDonwFood(unsigned index) {
    // Anything but the cake or the tart gets the plain baked cookie in the current shape, with no
    // saved picture needed; this also keeps an index out of range away from the array below.
    if (index != CAKE && index != FRUIT_TART)
        return Sprite::create(bakedCookiePicture(cookieShape));
    if (eatFoodPath[index].empty()) {
        log("PelmoraFoodData: food %u has no saved picture in this run", index);
        return nullptr;
    }
    return Sprite::create(writablePath() + eatFoodPath[index]);
}

bool PelmoraFoodData::checkPlayAllFoods() {
    for (const std::string& saved : eatFoodPath) {
        if (saved.empty())
            return false;
    }
    return true;
}

void PelmoraFoodData::setEatFoodPath(unsigned index, const std::string& name) {
    if (index >= FOOD_COUNT)
        return;
    eatFoodPath[index] = name;
    // Unfinished foods leave their place empty: with just the cake done the record is
    // "eatFood0.png,,".
    std::string record;
    for (unsigned food = 0; food < FOOD_COUNT; ++food)
        record += (food ? "," : "") + eatFoodPath[food];
    engine::traceEvent("food", {{"eatFoodPath", record}});
}

void PelmoraFoodData::saveFood(RenderTexture* renderTexture) {
    if (foodIndex >= FOOD_COUNT) {
        log("PelmoraFoodData: there is no food %u to save", foodIndex);
        return;
    }
    std::string name = eatFoodName(foodIndex);
    std::string fullPath = writablePath() + name;
    FileUtils::getInstance()->removeFile(fullPath);
    // The name is the same at every save, so a cached texture under this path would go on showing
    // the earlier picture.
    TextureCache::getInstance()->removeTextureForKey(fullPath);
    Director* director = Director::getInstance();
    // Drawing still queued is carried out before the picture is saved; the second flush does the
    // same for whatever the save queued.
    director->flushRenderer();
    bool saved = renderTexture->saveToFile(name, RenderTexture::Format::PNG, true);
    director->flushRenderer();
    // The earlier picture is gone already, so a failed save must not leave a name behind that
    // points at nothing: the eating screen then shows its stand-in picture instead.
    setEatFoodPath(foodIndex, saved ? name : std::string());
    if (!saved)
        log("PelmoraFoodData: the picture of food %u could not be saved to %s", foodIndex,
            fullPath.c_str());
}

// Records no name in eatFoodPath, so this intermediate picture does not make the tart count as
// finished; getDecorationFood finds it by its file name.
void PelmoraFoodData::saveAddFruitFritTart(RenderTexture* renderTexture) {
    // A failed save must not leave an earlier run's tart behind to be shown as this one.
    const std::string fullPath = writablePath() + FRUIT_TART_PICTURE;
    FileUtils::getInstance()->removeFile(fullPath);
    TextureCache::getInstance()->removeTextureForKey(fullPath);
    if (!renderTexture->saveToFile(FRUIT_TART_PICTURE, RenderTexture::Format::PNG, true))
        log("PelmoraFoodData: the fruit tart with its fruit could not be saved");
    Director::getInstance()->flushRenderer();
}
