/*
 * Plays a short timed animation for the dropped ingredient, chosen by the tool's tag, and tells
 * the MakeScene when it is in. A sequence runs on the tool itself, on an opened pack that pourer
 * puts in the content layer, or on a picture that inBowl puts in the bowl. The pictures left in
 * the bowl are its children and build up the batter. The step is reported from inside the
 * sequence, by finishDrop, by landInBowl with countStep, or by landInBowl with setStep and
 * switchTools, so a sequence stopped before that point reports nothing.
 */
#include "MakeScene/BatterDrops.h"

#include <functional>

#include "AudioHelp.h"
#include "MakeScene/MakeScene.h"
#include "SharedGlobals.h"
#include "common/ActionHelper.h"
#include "common/SpriteLoader.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/StringUtils.h"
#include "engine/fx/ParticleSystem.h"

using engine::Vec2;

namespace {
const char* const kSugarParticle = "kelvra/particles/sugarParticle.plist";
const char* const kTeaParticle = "kelvra/particles/sugarParticle1.plist";
const char* const kMilkParticle = "kelvra/particles/milkParticle.plist";
constexpr int kPourZOrder = 2;
constexpr int kOpenBoxZOrder = 100;
constexpr int kCartonTag = 101;
constexpr int kStrawberryBoxTag = 102;
constexpr int kBlueberryBoxTag = 203;
constexpr int kMilkCartonTag = 102;
constexpr int kButterPieceTag = 100;

// How a pour's particles leave the thing that pours.
struct Pour {
    const char* file;
    float scale;
    Vec2 anchor;
    float seconds;
    // Turns the emitter against the tilt of its parent: the flour bag at -80 takes 80, the tea tin
    // at 90 takes -90 and the milk carton at -100 takes 100, so the sum is 0 and the stream keeps
    // its direction on screen. The sugar box, at -30, takes 0 and its stream tilts along.
    float rotation;
    Vec2 at;
};

// The particles move with the emitter, so they follow the box as it tilts.
void startPour(engine::Node* on, const Pour& pour) {
    engine::ParticleSystem* particles = engine::ParticleSystem::createWithFile(pour.file);
    if (!particles)
        return;
    particles->setPositionType(engine::ParticlePositionType::Grouped);
    particles->setVisible(true);
    particles->setScale(pour.scale);
    particles->setAnchorPoint(pour.anchor);
    particles->setDuration(pour.seconds);
    particles->setRotation(pour.rotation);
    particles->setPosition(pour.at);
    on->addChild(particles, kPourZOrder);
}

void sound(const char* name) {
    AudioHelp::getInstance()->playEffect(name);
}

// Makes a function into a step that takes no time. The lambdas hold bare pointers and own nothing,
// so the screen and sprites they name must still exist when the step comes up.
engine::CallFunc* then(std::function<void()> function) {
    return engine::CallFunc::create(std::move(function));
}

// A little knock: up by 10 and back down, 0.25 s each.
engine::ActionInterval* knock() {
    // The two moves cancel out, so knocks can be repeated without shifting the thing. They work in
    // the parent's space, which keeps the tea tin's knock vertical although the tin is turned by
    // 90.
    return engine::Sequence::create(engine::MoveBy::create(0.25f, Vec2(0, 10)),
                                    engine::MoveBy::create(0.25f, Vec2(0, -10)));
}

engine::ActionInterval* fall(const Vec2& by) {
    return engine::EaseSineIn::create(engine::MoveBy::create(0.5f, by));
}

engine::ActionInterval* elasticOff(const Vec2& by, float seconds) {
    return engine::EaseElasticIn::create(engine::MoveBy::create(seconds, by), 1.0f);
}
}  // namespace

void BatterDrops::play(MakeScene* screen, ToolSprite* tool) {
    using Scene = void (*)(MakeScene*, ToolSprite*);
    // The index is the tool's tag, so the order here must match the tags. If kToolCount grows,
    // this table needs an entry too: the new slot would otherwise be null, and the range check
    // below would let its tag through.
    static const Scene kScenes[MakeScene::kToolCount] = {
        &sugar,    &flour,      &egg,     &blueberry, &chocolate,
        &greentea, &strawberry, &vanilla, &milk,      &butter};
    const int tag = tool->getTag();
    if (tag >= 0 && tag < MakeScene::kToolCount)
        kScenes[tag](screen, tool);
}

// The place is in the bowl's own coordinates; with anchor Vec2::ZERO it is the picture's lower
// left corner.
engine::Sprite* BatterDrops::inBowl(MakeScene* screen, const std::string& picture,
                                    const Vec2& anchor, const Vec2& at, int z) {
    engine::Sprite* sprite = SpriteLoader::loadOrEmpty(MakeScene::makePicture(picture));
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    screen->m_bowl->addChild(sprite, z);
    return sprite;
}

// Unlike inBowl, places the sprite in the content layer. Its end is up to the caller: flour,
// chocolate, greentea and vanilla finish with RemoveSelf, while milk only hides the carton.
engine::Sprite* BatterDrops::pourer(MakeScene* screen, const std::string& picture, const Vec2& at,
                                    int z) {
    engine::Sprite* sprite = SpriteLoader::loadOrEmpty(MakeScene::makePicture(picture));
    sprite->setPosition(at);
    screen->addToContentLayer(sprite, z);
    return sprite;
}

void BatterDrops::hide(ToolSprite* tool) {
    tool->setVisible(false);
    tool->cancelEvent(true);
}

// The box itself tips over the bowl's right rim and leaves.
void BatterDrops::sugar(MakeScene* screen, ToolSprite* tool) {
    screen->dropTool(tool);
    tool->cancelEvent(true);
    sound("add.mp3");
    const engine::Size bowl = screen->m_bowl->getContentSize();
    // The sugar shows 2 s in (0.5 to move, 0.5 to tip, 1 to pour), and the step is reported before
    // the box turns back and leaves.
    tool->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, screen->onBowl(338, 362)), engine::RotateTo::create(0.5f, -30),
        then([tool] {
            startPour(tool, {kSugarParticle, 0.7f, Vec2(1, 1), 0.25f, 0, Vec2(-8, 49)});
            sound("add sugar.mp3");
        }),
        engine::DelayTime::create(1.0f), then([screen, bowl] {
            inBowl(screen, "bowl_sugar.png", Vec2(0.5f, 0.5f),
                   Vec2(bowl.width / 2 - 150, bowl.height / 2 - 50));
            screen->finishDrop("sugar");
        }),
        engine::RotateTo::create(0.25f, 0), elasticOff(Vec2(500, 0), 1.0f)));
}

// An open bag pours in the closed one's stead; the closed one stays out of sight.
void BatterDrops::flour(MakeScene* screen, ToolSprite* tool) {
    hide(tool);
    engine::Sprite* bag =
        pourer(screen, "make_flour1.png", screen->onBowl(318, 300), kOpenBoxZOrder);
    bag->setTag(kCartonTag);
    const engine::Size size = bag->getContentSize();
    bag->runAction(engine::Sequence::create(
        engine::RotateTo::create(0.5f, -80), then([bag, size] {
            startPour(bag, {kSugarParticle, 0.7f, Vec2(0.5f, 0.5f), 1.0f, 80,
                            Vec2(size.width - 170, size.height - 25)});
            sound("add sugar.mp3");
        }),
        engine::DelayTime::create(1.5f), then([screen, bag] {
            screen->landInBowl();
            // Takes off the emitter with any particles still in the air, since grouped ones would
            // swing round with the bag.
            bag->removeAllChildren();
            bag->runAction(engine::Sequence::create(
                engine::Spawn::create(engine::RotateTo::create(1.0f, 0),
                                      engine::MoveBy::create(1.0f, Vec2(1000, 0))),
                engine::RemoveSelf::create()));
            inBowl(screen, "bowl_flour.png", Vec2::ZERO, Vec2(0, 10));
            screen->countStep("flour");
        })));
}

// The egg knocks on the rim, cracks open over the bowl and the carton has one egg less.
void BatterDrops::egg(MakeScene* screen, ToolSprite* tool) {
    const Vec2 bowlAt = screen->m_bowl->getPosition();
    // Copied now, because the last step runs more than 1.5 s later and the screen's fields may
    // have changed by then.
    const Vec2 home = screen->m_touchedPlace;
    const int depth = screen->m_touchedDepth;
    // The sideways move is fixed here, with the count still before this egg: 100 for the first,
    // 180 for the second. The picture is placed after the count goes up, at x 87 and 167, so both
    // advance by the same 80.
    tool->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, bowlAt + Vec2(-132, 118)),
        engine::MoveBy::create(0.35f, Vec2(54, -10)), engine::MoveBy::create(0.35f, Vec2(-54, 10)),
        engine::MoveBy::create(0.5f, Vec2(float(screen->m_iEggNum) * 80 + 100, -50)),
        then([] { sound("crack egg.mp3"); }),
        ActionHelper::framesOrWait(
            {MakeScene::makePicture("egg1.png"), MakeScene::makePicture("egg2.png"),
             MakeScene::makePicture("egg3.png")},
            0.4f, tool),
        then([screen, tool, home, depth] {
            const int eggs = ++screen->m_iEggNum;
            engine::log("m_iEggNum---->%d", eggs);
            screen->m_container->removeChildByTag(kCartonTag);
            // The tool serves for both eggs: after the first it goes back to its saved place and
            // depth with the picture for that count, and only the second drops and hides it.
            tool->setPosition(home);
            tool->setLocalZOrder(depth);
            tool->setTexture(engine::format("%smake/make_egg%d.png", g_path.c_str(), eggs));
            if (eggs == 2) {
                screen->dropTool(tool);
                hide(tool);
            }
            inBowl(screen, "egg.png", Vec2(0.5f, 0.5f), Vec2(float(eggs) * 80 + 7, 190));
            screen->finishDrop("egg");
        })));
}

// The berries start above their resting place and fall 200 in 0.5 s: in a bowl 300 high, from y
// 245 to 45. The box goes and the step counts 0.5 s after they land.
void BatterDrops::blueberry(MakeScene* screen, ToolSprite* tool) {
    sound("add.mp3");
    screen->dropTool(tool);
    hide(tool);
    const float bowlHeight = screen->m_bowl->getContentSize().height;
    engine::Sprite* berries =
        inBowl(screen, "bowl_blueberry.png", Vec2::ZERO, Vec2(50, bowlHeight * 0.5f - 5 + 100));
    berries->runAction(
        engine::Sequence::create(fall(Vec2(0, -200)), then([screen] { screen->landInBowl(); }),
                                 engine::DelayTime::create(0.5f), then([screen] {
                                     screen->m_container->removeChildByTag(kBlueberryBoxTag);
                                     screen->countStep("blueberry");
                                 })));
}

// The bar drops chips twice; the first half of the chocolate shows between the two.
void BatterDrops::chocolate(MakeScene* screen, ToolSprite* tool) {
    hide(tool);
    const float bowlHeight = screen->m_bowl->getContentSize().height;
    engine::Sprite* bar =
        pourer(screen, "make_chocolate1.png", screen->onBowl(111, 90) + Vec2(-49, 172), 0);
    // Each 1 s wait outlasts the chips: the last starts at 0.35 s and falls for 0.5 s, ending at
    // 0.85 s. So none is still falling when the bar knocks again or is removed with its children.
    bar->runAction(engine::Sequence::create(
        knock(), then([bar] { dropChips(bar); }), engine::DelayTime::create(1.0f),
        then([screen, bowlHeight] {
            inBowl(screen, "bowl_chocolate.png", Vec2::ZERO, Vec2(100, bowlHeight * 0.5f - 135))
                ->setScaleY(0.5f);
            engine::AudioEngine::getInstance()->stopAllEffects();
        }),
        knock(), then([bar] { dropChips(bar); }), engine::DelayTime::create(1.0f),
        then([screen, bowlHeight] {
            // The chips' patter stops first, so the landing is heard.
            engine::AudioEngine::getInstance()->stopAllEffects();
            screen->landInBowl();
            inBowl(screen, "bowl_chocolate.png", Vec2::ZERO, Vec2(40, bowlHeight * 0.5f - 95));
            screen->countStep("chocolate");
        }),
        engine::RemoveSelf::create()));
    screen->dropTool(tool);
}

void BatterDrops::dropChips(engine::Node* bar) {
    for (float delay : {0.0f, 0.15f, 0.35f}) {
        engine::Sprite* chip = SpriteLoader::loadOrEmpty(MakeScene::makePicture("chocolate.png"));
        chip->setAnchorPoint(Vec2(0.5f, 1));
        chip->setPosition(241, -5);
        chip->setRotation(90);
        // Delayed chips stay hidden until their Show step, or they would hang in the air for 0.15
        // and 0.35 s.
        chip->setVisible(delay == 0.0f);
        bar->addChild(chip, kPourZOrder);
        chip->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                 engine::Show::create(), fall(Vec2(0, -70)),
                                                 engine::RemoveSelf::create()));
    }
    sound("pour ice.mp3");
}

// The tin turns over the bowl and is tapped twice; half the powder shows after the first.
void BatterDrops::greentea(MakeScene* screen, ToolSprite* tool) {
    hide(tool);
    const float bowlHeight = screen->m_bowl->getContentSize().height;
    engine::Sprite* tin =
        pourer(screen, "make_greentea1.png", screen->onBowl(106, 131) + Vec2(-108, 130), 0);
    // Half the powder shows after 1.85 s (0.35 + 0.5 + 1), all of it after 3.35 s.
    tin->runAction(engine::Sequence::create(
        engine::RotateBy::create(0.35f, 90), knock(), then([tin] { sprinkleTea(tin); }),
        engine::DelayTime::create(1.0f), then([screen, bowlHeight] {
            inBowl(screen, "bowl_greentea.png", Vec2::ZERO, Vec2(50, bowlHeight * 0.5f - 115))
                ->setScaleY(0.5f);
        }),
        knock(), then([tin] { sprinkleTea(tin); }), engine::DelayTime::create(1.0f),
        then([screen, bowlHeight] {
            inBowl(screen, "bowl_greentea.png", Vec2::ZERO, Vec2(50, bowlHeight * 0.5f - 85));
            screen->finishDrop("greentea");
        }),
        engine::RemoveSelf::create()));
    screen->dropTool(tool);
}

void BatterDrops::sprinkleTea(engine::Node* tin) {
    startPour(tin, {kTeaParticle, 0.7f, Vec2(0, 1), 0.25f, -90, Vec2(160, 183)});
    sound("add sugar.mp3");
}

void BatterDrops::strawberry(MakeScene* screen, ToolSprite* tool) {
    screen->dropTool(tool);
    hide(tool);
    sound("add.mp3");
    const float bowlHeight = screen->m_bowl->getContentSize().height;
    engine::Sprite* berries =
        inBowl(screen, "bowl_strawberry.png", Vec2::ZERO, Vec2(100, bowlHeight * 0.5f + 100));
    // Unlike the blueberries, these wait 0.5 s after the fall before landInBowl. In a bowl 300
    // high they drop from y 250 to 90.
    berries->runAction(engine::Sequence::create(
        fall(Vec2(0, -160)), engine::DelayTime::create(0.5f), then([screen] {
            screen->landInBowl();
            screen->setStep(screen->m_istep + 1, "strawberry");
            if (engine::Node* box = screen->m_container->getChildByTag(kStrawberryBoxTag)) {
                // Loses its tag before the half-second fade, so a search by tag no longer finds
                // the box on its way out.
                box->setTag(-1);
                box->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f),
                                                        engine::RemoveSelf::create()));
            }
            screen->switchTools(true);
        })));
}

// Four drops from the bottle, 0.75 s apart.
void BatterDrops::vanilla(MakeScene* screen, ToolSprite* tool) {
    hide(tool);
    engine::Sprite* bottle =
        pourer(screen, "make_vanilla1.png", screen->onBowl(4, 153) + Vec2(23, 96), 0);
    auto drip = [bottle] { return then([bottle] { dripVanilla(bottle); }); };
    // Drops start at 0.5, 1.25, 2 and 2.75 s. Each lives 0.5 s, so it is gone before the next one,
    // and the last before the bottle removes itself at 3.75 s.
    bottle->runAction(engine::Sequence::create(
        engine::RotateBy::create(0.5f, 90), drip(), engine::DelayTime::create(0.75f), drip(),
        engine::DelayTime::create(0.75f), drip(), engine::DelayTime::create(0.75f), drip(),
        engine::DelayTime::create(1.0f), then([screen] {
            inBowl(screen, "bowl_vanilla.png", Vec2::ZERO, Vec2(103, 130));
            screen->finishDrop("vanilla");
        }),
        engine::RemoveSelf::create()));
    screen->dropTool(tool);
}

void BatterDrops::dripVanilla(engine::Node* bottle) {
    engine::Sprite* drop = SpriteLoader::loadOrEmpty(MakeScene::makePicture("oil drop.png"));
    drop->setAnchorPoint(Vec2(0.5f, 1));
    drop->setPosition(100, 286);
    drop->setRotation(-90);
    bottle->addChild(drop, kPourZOrder);
    // Moves along the bottle's own x axis, which points down on screen while the bottle is turned
    // by 90. The drop's -90 cancels that turn for its picture.
    drop->runAction(engine::Sequence::create(engine::MoveBy::create(0.5f, Vec2(100, 0)),
                                             engine::RemoveSelf::create()));
    sound("drop_oil.mp3");
}

// The open carton pours for three seconds while the milk rises in the bowl, with its glug
// looping until the milk is in.
void BatterDrops::milk(MakeScene* screen, ToolSprite* tool) {
    hide(tool);
    engine::Sprite* carton =
        pourer(screen, "make_milk1.png", screen->onBowl(295, 351), kOpenBoxZOrder);
    carton->setTag(kMilkCartonTag);
    screen->dropTool(tool);
    carton->runAction(engine::Sequence::create(
        engine::RotateTo::create(0.5f, -100), then([screen, carton] {
            const engine::Size size = carton->getContentSize();
            startPour(carton, {kMilkParticle, 0.7f, Vec2(0.5f, 0.5f), 3.0f, 100,
                               Vec2(size.width - 172, size.height - 10)});
            const Vec2 bottom(screen->m_bowl->getContentSize().width / 2, 0);
            // Depth -1 draws this half behind the bowl itself, while 20 puts the other in front of
            // it.
            engine::Sprite* behind = inBowl(screen, "bowl_milk.png", Vec2(0.5f, 0), bottom, -1);
            engine::Sprite* surface = inBowl(screen, "bowl_milk1.png", Vec2(0.5f, 0), bottom, 20);
            behind->setOpacity(0);
            surface->setOpacity(0);
            AudioHelp::getInstance()->playLoofEffect("add milk.mp3");
            surface->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                        engine::FadeIn::create(3.0f)));
            // Both fades take the same 3.5 s, but the ending hangs on this one alone. It comes 0.5
            // s after the emitter stops.
            behind->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.5f),
                                         engine::FadeIn::create(3.0f), then([screen, carton] {
                                             screen->landInBowl();
                                             carton->setVisible(false);
                                             screen->switchTools(true);
                                             AudioHelp::getInstance()->stopLoofEffect();
                                             screen->setStep(screen->m_istep + 1, "milk");
                                         })));
        })));
}

// The plate tips over the bowl's left rim, the piece slides off into the bowl and the empty
// plate leaves.
void BatterDrops::butter(MakeScene* screen, ToolSprite* tool) {
    tool->cancelEvent(true);
    screen->dropTool(tool);
    // The plate must carry its piece under this tag, as the sequence below both moves it and reads
    // its position.
    engine::Node* piece = tool->getChildByTag(kButterPieceTag);
    // TargetedAction lets the plate's sequence move the piece and wait for it. The shift is in the
    // plate's space, so the tilt of 30 makes the slide steeper on screen.
    tool->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, screen->onBowl(137, 345)), engine::RotateTo::create(0.5f, 30),
        engine::TargetedAction::create(piece, engine::MoveBy::create(0.5f, Vec2(135, -68))),
        then([screen, tool, piece] {
            piece->setVisible(false);
            // Goes through world coordinates to find the piece's spot in the bowl's space, so the
            // new picture takes over close to where the piece vanished. Its rotation of 30 matches
            // the plate's tilt.
            const Vec2 at =
                screen->m_bowl->convertToNodeSpace(tool->convertToWorldSpace(piece->getPosition()));
            engine::Sprite* inside = inBowl(screen, "butter.png", Vec2::ZERO, at + Vec2(0, 40));
            inside->setRotation(30);
            inside->runAction(engine::Sequence::create(
                engine::MoveTo::create(0.5f, Vec2(107, 70)), then([screen, tool] {
                    screen->landInBowl();
                    // The plate's exit and the wait before countStep both take 0.5 s, so the step
                    // counts about when the plate has left.
                    tool->runAction(elasticOff(Vec2(-500, 0), 0.5f));
                    ActionHelper::delayFunc(screen, 0.5f,
                                            [screen] { screen->countStep("butter"); });
                })));
        })));
}
