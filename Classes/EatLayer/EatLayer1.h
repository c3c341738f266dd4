#pragma once

#include "EatLayer/EatLayer.h"

// The party after a cake, cookies and a fruit tart were all made in one run: the three foods
// fly onto the party table, the crowd behind it dances to party music, and the child eats
// until more than 45 % of the three together is gone.
class EatLayer1 : public EatLayer {
  public:
    static constexpr const char* kSceneFile = "EatLayer1.csb";
    static constexpr float kEatenShare = 0.45f;
    static constexpr float kFlightGap = 0.5f;
    static constexpr float kDanceGap = 2.5f;
    static constexpr int kDances = 4;
    static constexpr const char* kMusic = "sound/rock-that-party.mp3";

    ENGINE_CREATE_FUNC(EatLayer1)
    bool init() override;
    void onEnterTransitionDidFinish() override;

    int getDanceCounter() const { return m_danceCounter; }

  protected:
    // The curtain, then the food choice.
    void goOn() override;

  private:
    engine::Node* food(unsigned index) const;
    void buttonsIn();
    void danceForEver();
    void dance();

    int m_danceCounter = 0;
};
