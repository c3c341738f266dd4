/*
 * Turns launch options into a prepared food record and, if one is named, a start screen. One table
 * maps screen names to a food number and a maker; another maps food keys to parsers that check the
 * text and hand back a deferred change. createStartScreen works in two phases: it looks up the
 * screen and parses the food values first, then applies the collected changes and calls the maker
 * last. The first phase leaves the food record alone, so a mistake in a late option cannot leave
 * earlier ones half applied.
 */
#include "StartOption.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

#include "CookieBake/CookieBake.h"
#include "CookieChooseFlavor/CookieChooseFlavor.h"
#include "CookieCut/CookieCut.h"
#include "CookieIngredients/CookieIngredients.h"
#include "CookieRoll/CookieRoll.h"
#include "DecorationLayer/DecorationLayer.h"
#include "EatLayer/EatLayer1.h"
#include "FruitTartAddFruit/FruitTartAddFruit.h"
#include "FruitTartBake/FruitTartBake.h"
#include "FruitTartIngredients/FruitTartIngredients.h"
#include "FruitTartPour/FruitTartPour.h"
#include "MakeScene/MakeScene.h"
#include "OvenScene/OvenScene.h"
#include "PelmoraFoodData.h"
#include "SL_DecorationLayer/SL_DecorationLayer.h"
#include "SelectLayer/SelectLayer.h"
#include "SharedGlobals.h"
#include "engine/platform/FileUtils.h"

namespace {

using ScreenMaker = std::function<engine::Node*()>;
// The numbers agree with those the foodIndex key takes: 0 cake, 1 cookies, 2 fruit tart.
// createStartScreen hands them to setFoodIndex, so they can't be renumbered here alone.
constexpr unsigned kCake = 0;
constexpr unsigned kCookies = 1;
constexpr unsigned kFruitTart = 2;

// A screen, the food whose line it belongs to, and its maker.
struct StartableScreen {
    std::string name;
    unsigned food;
    ScreenMaker make;
};

const std::vector<StartableScreen>& screenTable() {
    // Built on the first call and kept from then on, so createStartScreen can hold a pointer to an
    // entry. The makers are stored, not run, so listing the names creates no screen.
    static const std::vector<StartableScreen> table = {
        // "--food cakeFlavor=NAME" picks the flavour the cake screens show.
        {"MakeScene", kCake, [] { return MakeScene::create(); }},
        {"OvenScene", kCake, [] { return OvenScene::create(); }},
        // The cake as the oven leaves it.
        {"SL_DecorationLayer", kCake, [] { return SL_DecorationLayer::create(); }},
        {"CookieChooseFlavor", kCookies, [] { return CookieChooseFlavor::create(); }},
        {"CookieIngredients", kCookies, [] { return CookieIngredients::create(); }},
        {"CookieRoll", kCookies, [] { return CookieRoll::create(); }},
        {"CookieCut", kCookies, [] { return CookieCut::create(); }},
        {"CookieBake", kCookies, [] { return CookieBake::create(); }},
        {"FruitTartIngredients", kFruitTart, [] { return FruitTartIngredients::create(); }},
        {"FruitTartPour", kFruitTart, [] { return FruitTartPour::create(); }},
        {"FruitTartBake", kFruitTart, [] { return FruitTartBake::create(); }},
        {"FruitTartAddFruit", kFruitTart, [] { return FruitTartAddFruit::create(); }},
        // Both the cookies and the fruit tart are decorated here; "--food foodIndex=2" picks the
        // tart.
        {"DecorationLayer", kCookies, [] { return DecorationLayer::create(); }},
        // The party, for runs by hand: "--food finishedFoods=0,1,2" gives it all three foods.
        {"EatLayer1", kCookies, [] { return EatLayer1::create(); }},
    };
    return table;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// For an unsigned, from_chars takes no sign or leading space and reports overflow; requiring it to
// stop at the end rejects trailing text. So "12" gives 12, while "12x" stops at the x and fails,
// as do "-1" and an empty text.
bool parseWhole(const std::string& text, unsigned& out) {
    const char* end = text.data() + text.size();
    auto [stop, problem] = std::from_chars(text.data(), end, out);
    return problem == std::errc() && stop == end && !text.empty();
}

bool parseShapes(const std::string& text, std::vector<unsigned>& shapes) {
    std::stringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        unsigned shape = 0;
        if (!parseWhole(item, shape))
            return false;
        shapes.push_back(shape);
    }
    // getline yields no empty item after a final comma, so "1,2,3,4,5,6," would pass as six
    // numbers without the check of the last character. The size is compared first because back()
    // must not be called on an empty text, which gives no items.
    return shapes.size() == PelmoraFoodData::COOKIE_SHAPE_COUNT && text.back() != ',';
}

std::vector<std::string> cakeFlavours() {
    return {std::begin(SelectLayer::tastPath), std::end(SelectLayer::tastPath)};
}

// Finished foods as "0,2": each a food number whose saved picture is in the writable folder.
bool parseFinishedFoods(const std::string& text, std::vector<unsigned>& foods) {
    std::stringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        unsigned food = 0;
        if (!parseWhole(item, food) || food >= PelmoraFoodData::FOOD_COUNT)
            return false;
        const std::string picture = engine::FileUtils::getInstance()->getWritablePath() +
                                    PelmoraFoodData::eatFoodName(food);
        if (!engine::FileUtils::getInstance()->isFileExist(picture))
            return false;
        foods.push_back(food);
    }
    // As in parseShapes, the emptiness test comes first and guards back(). A repeated number such
    // as "0,0" is accepted.
    return !foods.empty() && text.back() != ',';
}

// One "food" value checked and turned into the change it makes, or an error.
struct FoodKey {
    std::string allowed;  // for the error message
    // Returns false on a bad value; on success it fills in the change but doesn't run it, since a
    // later option may still be wrong.
    std::function<bool(const std::string&, std::function<void()>&)> parse;
};

// The allowed texts are written by hand except for the cake flavours, while the range checks use
// constants, so a changed limit needs both edited. The map keeps its keys sorted, and foodKeyNames
// lists them in that order.
const std::map<std::string, FoodKey>& foodKeys() {
    static const std::map<std::string, FoodKey> keys = {
        {"cakeFlavor",
         {"one of " + joined(cakeFlavours()),
          [](const std::string& value, std::function<void()>& apply) {
              const std::vector<std::string> flavours = cakeFlavours();
              if (std::find(flavours.begin(), flavours.end(), value) == flavours.end())
                  return false;
              // Captured by value, because the change runs after this parser has returned.
              apply = [value] { g_choose_waste = value; };
              return true;
          }}},
        {"cookieFlavor",
         {"a flavour from 0 to 7",
          [](const std::string& value, std::function<void()>& apply) {
              unsigned flavour = 0;
              if (!parseWhole(value, flavour) || flavour >= CookieChooseFlavor::kFlavourCount)
                  return false;
              apply = [flavour] { PelmoraFoodData::setCookieFlavor(flavour); };
              return true;
          }}},
        {"cookieShapes",
         {"six whole numbers separated by commas",
          [](const std::string& value, std::function<void()>& apply) {
              std::vector<unsigned> shapes;
              if (!parseShapes(value, shapes))
                  return false;
              apply = [shapes] { PelmoraFoodData::setCookieShapes(shapes); };
              return true;
          }}},
        {"foodIndex",
         {"0 (cake), 1 (cookies) or 2 (fruit tart)",
          [](const std::string& value, std::function<void()>& apply) {
              unsigned food = 0;
              if (!parseWhole(value, food) || food >= PelmoraFoodData::FOOD_COUNT)
                  return false;
              apply = [food] { PelmoraFoodData::foodIndex = food; };
              return true;
          }}},
        {"finishedFoods",
         {"food numbers 0 to 2 separated by commas, each with its eatFood<n>.png in the "
          "writable folder",
          [](const std::string& value, std::function<void()>& apply) {
              std::vector<unsigned> foods;
              if (!parseFinishedFoods(value, foods))
                  return false;
              // Stores the bare name from eatFoodName; the writable path was joined on only for
              // the existence check.
              apply = [foods] {
                  for (unsigned food : foods)
                      PelmoraFoodData::setEatFoodPath(food, PelmoraFoodData::eatFoodName(food));
              };
              return true;
          }}},
        {"cookieShape",
         {"a whole number",
          [](const std::string& value, std::function<void()>& apply) {
              unsigned shape = 0;
              if (!parseWhole(value, shape))
                  return false;
              apply = [shape] { PelmoraFoodData::setShape(shape); };
              return true;
          }}},
    };
    return keys;
}

std::vector<std::string> foodKeyNames() {
    std::vector<std::string> names;
    for (const auto& [name, key] : foodKeys())
        names.push_back(name);
    return names;
}

// The changes of every "food" option, or false with `error` set.
bool parseFood(const engine::LaunchOptions& options, std::vector<std::function<void()>>& changes,
               std::string& error) {
    auto [first, last] = options.equal_range("food");
    for (auto option = first; option != last; ++option) {
        const std::string& text = option->second;
        // Splits at the first '=' only: "foodIndex=2" gives the name "foodIndex" and the value
        // "2", and a later '=' stays in the value. With no '=' the whole text is the name and the
        // value is empty.
        const size_t equals = text.find('=');
        const std::string name = text.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : text.substr(equals + 1);
        auto key = foodKeys().find(name);
        if (key == foodKeys().end()) {
            error = "--food: no key named \"" + name + "\"; keys: " + joined(foodKeyNames());
            return false;
        }
        std::function<void()> change;
        if (!key->second.parse(value, change)) {
            error = "--food: bad value \"" + value + "\" for " + name + ": " + key->second.allowed +
                    " is needed";
            return false;
        }
        changes.push_back(std::move(change));
    }
    return true;
}

}  // namespace

std::vector<std::string> StartOption::startableScreens() {
    std::vector<std::string> names;
    for (const StartableScreen& screen : screenTable())
        names.push_back(screen.name);
    return names;
}

// Without start-at the food values still apply and null comes back with error untouched, so the
// caller must look at error to tell this from a mistake.
engine::Node* StartOption::createStartScreen(const engine::LaunchOptions& options,
                                             std::string& error) {
    const StartableScreen* start = nullptr;
    auto screen = options.find("start-at");
    if (screen != options.end()) {
        for (const StartableScreen& startable : screenTable()) {
            if (startable.name == screen->second)
                start = &startable;
        }
        if (!start) {
            error = "--start-at: no screen named \"" + screen->second +
                    "\" can be started; startable: " + joined(startableScreens());
            return nullptr;
        }
    }
    std::vector<std::function<void()>> changes;
    if (!parseFood(options, changes, error))
        return nullptr;
    // The table's food goes in first so that an explicit foodIndex can override it: for
    // DecorationLayer with "foodIndex=2", the table's 1 is passed here and the option then assigns
    // 2.
    if (start)
        PelmoraFoodData::setFoodIndex(start->food);
    // Run in option order, so of two foodIndex values the later one stands.
    for (const std::function<void()>& change : changes)
        change();
    // Made last, so the screen is created with the chosen food values in place.
    return start ? start->make() : nullptr;
}
