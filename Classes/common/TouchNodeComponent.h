/*
 * Declares a touch component that answers the touch callbacks with events alone; it adds no
 * fields, so each callback is judged by its own touch and the owner's present place.
 */
#pragma once

#include "common/TouchComponent.h"

// Reports presses on its owner without moving it.
class TouchNodeComponent : public TouchComponent {
    DYN_DECLARE_CLASS(TouchNodeComponent)

  public:
    ENGINE_CREATE_FUNC(TouchNodeComponent)
    bool isCotain(engine::Touch* touch) override;
    bool touchBeganLis(engine::Touch* touch, engine::Event* event) override;
    void touchMoveLis(engine::Touch* touch, engine::Event* event) override;
    void touchEndLis(engine::Touch* touch, engine::Event* event) override;
    void touchCanceLis(engine::Touch* touch, engine::Event* event) override;
};
