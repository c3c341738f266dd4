/*
 * Adds two handlers to the drag component's own events at init: the move event makes the owner
 * itself transparent, the cancel event fades it back to full opacity. Both leave an owner without
 * the marked child untouched.
 */
#include "common/MoveHideShade.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

DYN_IMPLEMENT_CLASS(MoveHideShade)

namespace {

const char* const kNoShadeChild = "noshade";
const float kShadeBackDuration = 0.15f;

bool hasNoShadeVersion(const engine::Node* owner) {
    return owner && owner->getChildByName(kNoShadeChild);
}

}  // namespace

bool MoveHideShade::init() {
    if (!TouchMoveComponent::init())
        return false;
    addListners("ComponentTouchMove",
                [](engine::Node* owner, LQComponent*, OperateListner*, const DynAny&) {
                    if (!hasNoShadeVersion(owner))
                        return;
                    // Without cascading the children keep their own opacity: only "noshade" stays.
                    owner->setCascadeOpacityEnabled(false);
                    owner->setOpacity(0);
                });
    addListners("ComponentTouchCancle",
                [](engine::Node* owner, LQComponent*, OperateListner*, const DynAny&) {
                    if (!hasNoShadeVersion(owner))
                        return;
                    owner->setCascadeOpacityEnabled(false);
                    // The fade starts from the owner's current opacity, so an owner still at 255
                    // shows no change.
                    owner->runAction(engine::FadeTo::create(kShadeBackDuration, 255));
                });
    return true;
}
