// The list of the cutting table as it is drawn: its items are clipped to its strip, items
// beyond it are left out, and an item pulled out of it is drawn above everything, outside the
// strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "common/DragBtnAdapter.h"
#include "common/MoveSprite.h"
#include "common/MyScollView.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Scene.h"
#include "tests/unit/platform/TestSupport.h"

using namespace engine;
using namespace render_test;

namespace {

const Color4B kTable(40, 60, 160, 255);
const Color4B kDough(200, 150, 90, 255);
const Color4B kItemColours[] = {
    {230, 40, 40, 255}, {40, 200, 60, 255}, {240, 220, 30, 255}, {220, 40, 220, 255}};

TEST(CutterListRender, ItemsStayInTheStripAndAPulledOneIsDrawnOverTheDough) {
    platform_test::TempFolder folder;
    std::vector<std::string> paths;
    for (const Color4B& colour : kItemColours) {
        Image* image = makeImage(30, 30, [&](int, int) { return colour; });
        paths.push_back(folder.path() + "item" + std::to_string(paths.size()) + ".png");
        ASSERT_TRUE(image->savePng(paths.back(), true));
    }
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(kTable));
    LayerColor* dough = LayerColor::create(kDough, 120, 100);
    dough->setPosition(20, 120);
    scene->addChild(dough);
    // A strip 110 wide: items at 10..40, 50..80 and 90..120 (cut at 110), the last beyond it.
    KDS::MyScollView* list = KDS::MyScollView::create(110, 40);
    list->setSpace(10);
    KDS::DragBtnAdapter* adapter = KDS::DragBtnAdapter::create(paths);
    list->changeAdapter(adapter);
    list->setPosition(80, 40);
    scene->addChild(list);
    // The second item is pulled onto the dough's middle.
    KDS::MoveSprite* pulled = adapter->getMoveItem(1);
    const Vec2 grab = pulled->getCheckPointInWorld();
    pulled->pullStarted(grab, Vec2(80, 170));

    Image* frame = renderToScreen(scene);
    EXPECT_TRUE(matchesReference(*frame, "cutter_list"));
    // Image rows run from the top: y = 240 - world y.
    EXPECT_TRUE(pixelNear(*frame, 40, 200, kItemColours[0]));  // item 0 at world (40, 40)
    EXPECT_TRUE(pixelNear(*frame, 80, 70, kItemColours[1]));   // on the dough, above it
    EXPECT_TRUE(pixelNear(*frame, 60, 70, kDough));
    EXPECT_TRUE(pixelNear(*frame, 80, 200, kTable));            // its slot in the strip is empty
    EXPECT_TRUE(pixelNear(*frame, 125, 200, kItemColours[2]));  // the third item, inside
    EXPECT_TRUE(pixelNear(*frame, 138, 200, kTable));           // ... and cut at the strip's end
    EXPECT_TRUE(adapter->getItem(3)->isCulled());
}

}  // namespace
