#pragma once

#include "common/BaseStepLayer.h"

// What the oven screens share. Their studio scenes have the oven button "button" (a check box
// whose "Audio" is the oven sound), the door as "open" and "close", the oven light "light" and the
// hint "finger". The food goes in, the door closes and the
// finger wiggles at the button; the press starts the oven sound and the flickering light; when
// the food is done the door opens. What bakes and what follows is the screen's own.
class OvenStepLayer : public BaseStepLayer {
  public:
    // A release of the oven button bakes once.
    void touchEnd(engine::ui::Widget* widget) override;

  protected:
    // `screenName` begins the screen's log lines.
    explicit OvenStepLayer(const char* screenName) : m_screenName(screenName) {}

    // The oven button can not be pressed before the door has closed; the finger becomes the
    // prompt; the scene's particles wait for their moment.
    void prepareOven();
    engine::ui::Widget* ovenButton() const;
    // The food is in: the finger wiggles, the door closes and the button waits for the child.
    void closeDoor();
    // The oven button was released for the first time.
    virtual void startBaking(engine::ui::Widget* button) = 0;
    // The button comes to rest and the prompt stops; the oven sound plays as the screen's loop
    // sound, the button goes off at the next frame and the light flickers.
    void startOven(engine::ui::Widget* button);
    // The button flips back, the oven sound stops and the door opens.
    void openDoor();

  private:
    const char* const m_screenName;
    // A second release in the frame of the first, before the button is disabled, bakes once.
    bool m_baking = false;
};
