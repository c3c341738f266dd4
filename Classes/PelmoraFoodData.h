#pragma once

#include <array>
#include <string>
#include <vector>

namespace engine {
class RenderTexture;
class Sprite;
}  // namespace engine

// What the player is making in this run: the food, the cookie flavour and shapes, plate and
// fork, and the saved pictures of the finished foods. Lives in memory only; the screens read
// and write it directly and turn it into the asset paths of the cookie and fruit-tart steps.
class PelmoraFoodData {
  public:
    static constexpr unsigned FOOD_COUNT = 3;  // 0 cake, 1 cookies, 2 fruit tart
    static constexpr unsigned COOKIE_SHAPE_COUNT = 6;

    static unsigned foodIndex;
    static unsigned cookieFlavor;  // 0..7
    static unsigned cookieShape;
    static std::vector<unsigned> cookieShapes;  // one per cut cookie, in tray order
    static std::array<std::string, FOOD_COUNT> platesPaths;
    static std::string forksPath;
    // Relative to the writable folder; empty while that food was not finished in this run.
    static std::array<std::string, FOOD_COUNT> eatFoodPath;

    // Choosing a food forgets the plate chosen for it before and the fork. An index that is
    // no food is refused (logged).
    static void setFoodIndex(unsigned index);
    static unsigned getFoodIndex() { return foodIndex; }
    static void setCookieFlavor(unsigned flavor) { cookieFlavor = flavor; }
    static unsigned getCookieFlavor() { return cookieFlavor; }
    // The two cookie setters write a "food" trace line, so scripted plays see the choices.
    static void setShape(unsigned shape);
    static unsigned getShape() { return cookieShape; }
    static void setCookieShapes(const std::vector<unsigned>& shapes);
    static std::vector<unsigned> getCookieShapes() { return cookieShapes; }
    static void setPlatePath(const std::string& path);
    static std::string getPlatePath();
    static std::array<std::string, FOOD_COUNT> getAllPlatePath() { return platesPaths; }
    static void setForksPath(const std::string& path) { forksPath = path; }
    static std::string getForksPath() { return forksPath; }

    // --- Asset paths of the cookie and fruit-tart screens ---------------------------------
    static std::string getCookieVanillaBottle();
    static std::string getCookieVanilla();
    // The five dough stages of the flavour; empty (logged) for a flavour with no dough.
    static std::vector<std::string> getMixingCookie();
    static std::vector<std::string> getRollCookie();
    static std::vector<std::string> getBakeEndCookie();
    static std::string getEatLayerPath();
    static std::string getListViewPath();
    static std::string getDecorateTtitle();
    static std::vector<std::string> getDecorateCategore();
    static std::vector<std::string> getIcingIcon();
    static std::string getDecIcing(unsigned index);
    static std::string getDecorationFood();
    // Full paths of the finished foods' pictures, with a stand-in for a food not made yet.
    static std::string getEatPath();
    static std::vector<std::string> getAllEatPath();
    // Null when that food's picture was never saved in this run: callers must check.
    static engine::Sprite* createEatDonwFood(unsigned index);
    // True once a cake, cookies and a fruit tart were all finished in this run.
    static bool checkPlayAllFoods();
    // The saved picture's file name (in the writable folder) of one food, empty for none;
    // every change is traced with the whole record.
    static void setEatFoodPath(unsigned index, const std::string& name);
    static std::string eatFoodName(unsigned index) {
        return "eatFood" + std::to_string(index) + ".png";
    }

    // --- Pictures of the finished foods -----------------------------------------------------
    // Saves the current food as "eatFood<index>.png" in the writable folder, ready for a
    // screen made right afterwards. When the save fails the food counts as not finished.
    static void saveFood(engine::RenderTexture* renderTexture);
    static void saveAddFruitFritTart(engine::RenderTexture* renderTexture);

  private:
    static std::string bakedCookiePicture(unsigned shape);
    static std::string eatPathOf(unsigned food);
};
